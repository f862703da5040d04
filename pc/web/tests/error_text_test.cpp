// The page's file errors are worded as on Linux: natively the C library is
// the GNU one, so its strerror is what a terminal's filepager prints.
#include "pc/web/error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(ErrorTextTest, WordsThePagesErrorsAsLinuxDoes) {
    for (int error : {ENOENT, EACCES, EISDIR, EIO, ENOMEM, ENAMETOOLONG, EMFILE, EBADF}) {
        const char* text = pc::web::linuxErrorText(error);
        ASSERT_NE(text, nullptr) << std::strerror(error);
        EXPECT_STREQ(text, std::strerror(error));
    }
    EXPECT_EQ(pc::web::linuxErrorText(EPIPE), nullptr);
}

}  // namespace
