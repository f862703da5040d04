// The reason a file failed, in the words a Linux user reads: the browser's
// C library words some errors its own way ("Filename too long", "I/O
// error"), and the pages should say what the terminal's programs say.
#ifndef PC_WEB_ERROR_TEXT_H
#define PC_WEB_ERROR_TEXT_H

namespace pc::web {

// The GNU C library's text for an error a file can give in the page
// (the page's own failures, a bad handle, too many files); null for any
// other, which the caller words with strerror.
const char* linuxErrorText(int error);

}  // namespace pc::web

#endif
