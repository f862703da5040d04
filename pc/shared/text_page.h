// The size of the text page every front end shows: 80 columns of 25 rows.
#ifndef PC_SHARED_TEXT_PAGE_H
#define PC_SHARED_TEXT_PAGE_H

namespace pc {

constexpr int kPageColumns = 80;
constexpr int kPageRows = 25;

}  // namespace pc

#endif
