// Names and TERM values built to act on the terminal that shows a message:
// set its title, clear it, forge a line of their own. Each reaches the
// terminal only as visible escapes; ordinary names are printed as they are.
// And names longer than any 16-bit count are reported at once.
#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>
#include <wchar.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/piped_run.h"

namespace e2e {
namespace {

// What in `message` a terminal could act on, or "" when nothing: a C0
// control other than the line end it finishes with, DEL, a C1 control as a
// byte or in UTF-8, and where UTF-8 is expected anything that is not valid
// UTF-8. The C library's own UTF-8 decoder is the judge of validity.
std::string firstRawControl(const std::string& message, const std::string& lineEnd, bool utf8) {
    if (message.size() < lineEnd.size() ||
        message.compare(message.size() - lineEnd.size(), lineEnd.size(), lineEnd) != 0) {
        return "the message does not end in its line end";
    }
    std::string text = message.substr(0, message.size() - lineEnd.size());
    auto describe = [&](size_t at) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(text[at]));
        return std::string("byte ") + hex + " at " + std::to_string(at) + " of: " + text;
    };
    locale_t utf8Locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (utf8Locale == static_cast<locale_t>(0)) return "no C.UTF-8 locale to judge with";
    locale_t previous = uselocale(utf8Locale);
    std::string found;
    mbstate_t state{};
    for (size_t i = 0; i < text.size() && found.empty();) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F || (!utf8 && byte >= 0x80 && byte <= 0x9F)) {
            found = describe(i);
        } else if (utf8 && byte >= 0x80) {
            wchar_t wide = 0;
            size_t length = mbrtowc(&wide, text.data() + i, text.size() - i, &state);
            if (length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2) ||
                (wide >= 0x80 && wide <= 0x9F)) {
                found = "not valid printable UTF-8: " + describe(i);
            } else {
                i += length;
                continue;
            }
        }
        ++i;
    }
    uselocale(previous);
    freelocale(utf8Locale);
    return found;
}

const std::string kOpenFailure = ": No such file or directory\n";

TEST(HostileText, NamesInMessagesAreShownEscaped) {
    const struct {
        const char* what;
        const char* locale;
        std::string name;
        std::string shown;
    } cases[] = {
        {"a window title", "C.UTF-8", "\x1b]0;pwned\a", "\\033]0;pwned\\a"},
        {"a screen clear", "C.UTF-8", "\x1b[2J", "\\033[2J"},
        {"a forged message line", "C.UTF-8", "a\nfilepager: fake", "a\\nfilepager: fake"},
        {"a carriage return over the message", "C.UTF-8", "x\rfilepager: ok", "x\\rfilepager: ok"},
        {"tab, backspace, DEL", "C.UTF-8", "a\tb\bc\x7f", "a\\tb\\bc\\177"},
        {"a C1 CSI byte", "C.UTF-8",
         "\x9b"
         "2J",
         "\\2332J"},
        {"a C1 CSI in UTF-8", "C.UTF-8",
         "\xc2\x9b"
         "2J",
         "\\302\\2332J"},
        {"bytes that are not UTF-8", "C.UTF-8", "\xff\xfe\xc0\xaf\xed\xa0\x80",
         "\\377\\376\\300\\257\\355\\240\\200"},
        {"a UTF-8 sequence cut short", "C.UTF-8", "end\xe2\x82", "end\\342\\202"},
        {"a backslash", "C.UTF-8", "dir\\033name", "dir\\\\033name"},
        {"an ordinary name", "C.UTF-8", "notes.txt", "notes.txt"},
        {"spaces and quotes", "C.UTF-8", "my 'own' \"notes\".txt", "my 'own' \"notes\".txt"},
        {"a UTF-8 name", "C.UTF-8", "caf\xc3\xa9 \xe6\x97\xa5\xe8\xaa\x9e \xf0\x9f\x98\x80.txt",
         "caf\xc3\xa9 \xe6\x97\xa5\xe8\xaa\x9e \xf0\x9f\x98\x80.txt"},
        {"a title in the C locale", "C", "\x1b]0;pwned\a", "\\033]0;pwned\\a"},
        {"a C1 byte in the C locale", "C",
         "\x9b"
         "2J\xc2\x9b",
         "\\2332J\xc2\\233"},
        {"a UTF-8 name in the C locale", "C", "caf\xc3\xa9.txt", "caf\xc3\xa9.txt"},
    };
    for (const auto& c : cases) {
        PipedResult run = runPiped({programPath("filepager"), c.name},
                                   {{"LANG", c.locale}, {"LC_ALL", c.locale}});
        EXPECT_EQ(describeStatus(run.status), exitedWith(1)) << c.what;
        EXPECT_EQ(run.errors, "filepager: cannot open " + c.shown + kOpenFailure) << c.what;
        bool utf8 = std::string(c.locale) == "C.UTF-8";
        EXPECT_EQ(firstRawControl(run.errors, "\n", utf8), "") << c.what;
    }
}

TEST(HostileText, AReadErrorNamesTheFileEscaped) {
    // A link with a hostile name to a file whose every read fails.
    char folder[] = "/tmp/textmode-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string name = "\x1b]0;pwned\a\x1b[2J\nfilepager: fake";
    std::string link = std::string(folder) + "/" + name;
    ASSERT_EQ(symlink("/proc/self/mem", link.c_str()), 0);
    {
        PtySession s({programPath("filepager"), link});
        ASSERT_TRUE(s.waitUntil([&] { return s.altScreen(); }));
        s.settle();
        s.send(" ");
        EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(1));
        EXPECT_TRUE(terminalRestored(s));
        const std::string message =
            "filepager: error reading " + std::string(folder) +
            "/\\033]0;pwned\\a\\033[2J\\nfilepager: fake: Input/output error\r\n";
        size_t at = s.output().find("filepager: error reading ");
        ASSERT_NE(at, std::string::npos) << s.output();
        EXPECT_EQ(s.output().substr(at), message);
        EXPECT_EQ(firstRawControl(s.output().substr(at), "\r\n", true), "");
        EXPECT_EQ(s.output().find(name), std::string::npos) << "the raw name reached the terminal";
    }
    unlink(link.c_str());
    rmdir(folder);
}

TEST(HostileText, TermValuesInMessagesAreShownEscaped) {
    const struct {
        const char* what;
        std::string term;
        std::string shown;
    } cases[] = {
        {"a window title", "\x1b]0;pwned\a", "\\033]0;pwned\\a"},
        {"a screen clear", "\x1b[2J", "\\033[2J"},
        {"a forged message line", "xterm\nfilepager: fake", "xterm\\nfilepager: fake"},
        {"a C1 CSI in UTF-8",
         "\xc2\x9b"
         "2J",
         "\\302\\2332J"},
        {"bytes that are not UTF-8", "vt\xff\x80", "vt\\377\\200"},
        {"a backslash", "a\\b", "a\\\\b"},
        {"a name longer than 64 KiB", std::string(70000, 'x'), std::string(70000, 'x')},
    };
    TempFile text(numberedLines(3));
    for (const char* program : {"filepager", "screendemo"}) {
        for (const auto& c : cases) {
            PtyOptions options;
            options.term = c.term;
            std::vector<std::string> argv = {programPath(program)};
            if (std::string(program) == "filepager") argv.push_back(text.path());
            PtySession s(argv, options);
            EXPECT_EQ(describeStatus(s.waitExit(60000)), exitedWith(1))
                << program << ": " << c.what;
            EXPECT_EQ(s.output(),
                      std::string(program) + ": unknown terminal type '" + c.shown + "'\r\n")
                << program << ": " << c.what;
            EXPECT_EQ(firstRawControl(s.output(), "\r\n", true), "") << program << ": " << c.what;
            EXPECT_TRUE(terminalRestored(s)) << program << ": " << c.what;
        }
    }
}

// A name that no 16-bit count can hold: at once the usual message, whole,
// and status 1. 128 KiB less one is the longest argument Linux passes on.
TEST(HostileText, AnArgumentOfAnyLengthIsReportedAtOnce) {
    for (size_t length : {size_t{65536}, size_t{128 * 1024 - 1}}) {
        std::string name(length, 'A');
        PipedResult run = runPiped({programPath("filepager"), name}, {}, 30000);
        EXPECT_EQ(describeStatus(run.status), exitedWith(1)) << length << " bytes";
        EXPECT_TRUE(run.errors == "filepager: cannot open " + name + ": File name too long\n")
            << length << " bytes: " << run.errors.size() << " bytes of message, beginning "
            << run.errors.substr(0, 60);
    }
}

}  // namespace
}  // namespace e2e
