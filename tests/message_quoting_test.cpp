// Outside text in messages: what each kind of reader is shown, and that the
// programs' output on the emulated PC goes through the same quoting.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "messages/message_format.h"
#include "test_support.h"

int filepagerMain(int argc, char* argv[]);

namespace testing_pc {
namespace {

using pc::TextEncoding;

std::string formatted(TextEncoding encoding, const char* format, ...) {
    std::string out;
    auto append = [](void* to, const char* bytes, size_t size) {
        static_cast<std::string*>(to)->append(bytes, size);
    };
    va_list args;
    va_start(args, format);
    formatMessage(TextSink{append, &out}, encoding, format, args);
    va_end(args);
    return out;
}

std::string quoted(TextEncoding encoding, const std::string& text) {
    return formatted(encoding, "%s", text.c_str());
}

struct Case {
    const char* what;
    std::string in;
    std::string shown;
};

TEST(MessageQuoting, Utf8ReadersSeeValidPrintableTextOnly) {
    const Case cases[] = {
        {"empty", "", ""},
        {"printable ASCII", " notes~1.txt 'a' \"b\" %d", " notes~1.txt 'a' \"b\" %d"},
        {"UTF-8 of every length",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf \xc2\xa0",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf \xc2\xa0"},
        {"the seven named controls", "\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
        {"other C0 controls and DEL", "\x01\x1b\x1f\x7f", "\\001\\033\\037\\177"},
        {"a title sequence", "\x1b]0;pwned\a", "\\033]0;pwned\\a"},
        {"a backslash", "a\\033b\\", "a\\\\033b\\\\"},
        {"C1 controls as bytes",
         "\x80\x9b"
         "2J",
         "\\200\\2332J"},
        {"C1 controls as UTF-8", "\xc2\x80\xc2\x9b\xc2\x9f", "\\302\\200\\302\\233\\302\\237"},
        {"a sequence cut short at the end", "ab\xe2\x82", "ab\\342\\202"},
        {"a four-byte sequence cut short", "\xf0\x9f\x98", "\\360\\237\\230"},
        {"a sequence cut short by ASCII", "\xe2\x82x", "\\342\\202x"},
        {"overlong forms", "\xc0\xaf\xc1\xbf\xe0\x80\xaf\xf0\x80\x80\xaf",
         "\\300\\257\\301\\277\\340\\200\\257\\360\\200\\200\\257"},
        {"surrogates", "\xed\xa0\x80\xed\xbf\xbf", "\\355\\240\\200\\355\\277\\277"},
        {"past U+10FFFF", "\xf4\x90\x80\x80\xf5\x80", "\\364\\220\\200\\200\\365\\200"},
        {"lone continuation bytes",
         "a\x80"
         "b\xbf",
         "a\\200b\\277"},
        {"bytes that never start UTF-8", "\xfe\xff", "\\376\\377"},
        {"a valid character after an invalid byte", "\xff\xc3\xa9", "\\377\xc3\xa9"},
    };
    for (const Case& c : cases) EXPECT_EQ(quoted(TextEncoding::Utf8, c.in), c.shown) << c.what;
}

TEST(MessageQuoting, SingleByteReadersSeeTheirOwnCharacters) {
    const Case eightBit[] = {
        {"C1 controls", "\x80\x9b\x9f", "\\200\\233\\237"},
        {"Latin letters and UTF-8 bytes", "caf\xe9 \xa0\xff caf\xc3\xa9",
         "caf\xe9 \xa0\xff caf\xc3\xa9"},
        {"UTF-8 of a C1 control", "\xc2\x9b", "\xc2\\233"},
        {"C0, DEL and a backslash", "\x1b\n\x7f\\", "\\033\\n\\177\\\\"},
    };
    for (const Case& c : eightBit)
        EXPECT_EQ(quoted(TextEncoding::EightBit, c.in), c.shown) << c.what;
    // Every byte from 80h is a letter or a line of the PC's code page.
    const Case pcCodePage[] = {
        {"the code page's upper half", "CAF\x90 \x80\x9b\xc4\xff", "CAF\x90 \x80\x9b\xc4\xff"},
        {"C0 and DEL, in octal only", "\x1b[2J\x7f\n", "\\033[2J\\177\\012"},
        {"a path's backslashes", "C:\\DOCS\\new\\A.TXT\\", "C:\\DOCS\\new\\A.TXT\\"},
        {"backslashes that would read as escapes", "A\\033\\\\B\\\x1b", "A\\\\033\\\\\\B\\\\\\033"},
    };
    for (const Case& c : pcCodePage)
        EXPECT_EQ(quoted(TextEncoding::PcCodePage, c.in), c.shown) << c.what;
}

TEST(MessageQuoting, OnlyTheFormatsOwnTextGoesOutRaw) {
    EXPECT_EQ(formatted(TextEncoding::Utf8, "%s: %c%c|%d\n", "a\nb", '\x1b', 'x', -5),
              "a\\nb: \\033x|-5\n");
    EXPECT_EQ(formatted(TextEncoding::Utf8, "[%s]", static_cast<const char*>(nullptr)), "[(null)]");
    // One byte of a longer sequence, with nothing after it to complete it.
    EXPECT_EQ(formatted(TextEncoding::Utf8, "%c%c", '\xc3', '\xa9'), "\\303\\251");
}

// Reads a quoted text back into its bytes, as a person reading a message
// would; `named` for the letters \\a ... \\r, which DOS does not use.
std::string unquoted(const std::string& text, bool named) {
    auto octal = [](char c) { return c >= '0' && c <= '7'; };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* letter =
            named && i + 1 < text.size() ? std::strchr("abtnvfr", text[i + 1]) : nullptr;
        if (text[i] != '\\') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < text.size() && octal(text[i + 1]) && octal(text[i + 2]) &&
                   octal(text[i + 3])) {
            out += static_cast<char>((text[i + 1] - '0') << 6 | (text[i + 2] - '0') << 3 |
                                     (text[i + 3] - '0'));
            i += 3;
        } else if (letter != nullptr && *letter != '\0') {
            out += static_cast<char>('\a' + (letter - "abtnvfr"));
            ++i;
        } else {
            out += '\\';
        }
    }
    return out;
}

// Every text of one and two bytes, and longer ones made of the bytes that
// matter most, read back to what was quoted, with no control left in them.
TEST(MessageQuoting, EveryQuotedTextReadsBackAsItsBytes) {
    std::vector<std::string> texts;
    for (int a = 0; a < 256; ++a) {
        texts.emplace_back(1, static_cast<char>(a));
        for (int b = 0; b < 256; ++b) texts.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    const char kTricky[] = "\\017ab\n\x1b\x7f\x80\x9b\xbf\xc2\xc3\xe0\xe2\xed\xf0\xf4\xff";
    uint32_t seed = 12345;
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (int length = 3 + n % 6; length > 0; --length) {
            seed = seed * 1103515245u + 12345u;
            text += kTricky[(seed >> 16) % (sizeof kTricky - 1)];
        }
        texts.push_back(text);
    }
    for (TextEncoding encoding :
         {TextEncoding::Utf8, TextEncoding::EightBit, TextEncoding::PcCodePage}) {
        bool named = encoding != TextEncoding::PcCodePage;
        for (const std::string& text : texts) {
            std::string shown;
            auto append = [](void* to, const char* bytes, size_t size) {
                static_cast<std::string*>(to)->append(bytes, size);
            };
            writeQuoted(TextSink{append, &shown}, text.data(), text.size(), encoding);
            ASSERT_EQ(unquoted(shown, named), text) << "shown as " << shown;
            for (unsigned char byte : shown) {
                bool c1 = encoding == TextEncoding::EightBit && byte >= 0x80 && byte <= 0x9F;
                ASSERT_FALSE(byte < 0x20 || byte == 0x7F || c1) << "shown as " << shown;
            }
        }
    }
}

using ProgramMessages = PcTest;

TEST_F(ProgramMessages, StandardOutputAndErrorQuoteForTheirReader) {
    const std::string name = "\x1b[2J\x90";
    handles.textEncoding = TextEncoding::Utf8;
    printError("%s\n", name.c_str());
    printOut("%s\n", name.c_str());
    handles.textEncoding = TextEncoding::PcCodePage;
    printError("%s\n", name.c_str());
    EXPECT_EQ(handles.error, "\\033[2J\\220\n\\033[2J\x90\n");
    EXPECT_EQ(handles.output, "\\033[2J\\220\n");
}

// Runs the pager on a name of `length` bytes that cannot be opened; exits 0
// when it ends with status 1 and the whole name in its message.
[[noreturn]] void reportLongName(size_t length, const pc::virt::CapturedHandles& handles) {
    std::string name(length, 'A');
    char program[] = "filepager";
    char* argv[] = {program, &name[0], nullptr};
    int status = filepagerMain(2, argv);
    bool whole = handles.error == "filepager: cannot open " + name + ": File name too long\n";
    _exit(status == 1 && whole ? 0 : 3);
}

// A name longer than any 16-bit count. It runs in a child with an alarm: a
// count that wraps spins for ever.
TEST_F(ProgramMessages, ANameOfAnyLengthIsReportedWhole) {
    for (size_t length : {size_t{65535}, size_t{65536}, size_t{200 * 1024}}) {
        EXPECT_EXIT((alarm(30), reportLongName(length, handles)), ::testing::ExitedWithCode(0), "")
            << length << " bytes";
    }
}

}  // namespace
}  // namespace testing_pc
