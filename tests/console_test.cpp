/*
 * Checks the DOS-style console routines on an emulated machine: keys taken through interrupt 21h,
 * formatted output, and reading of text files. The fixture supplies the machine, a scripted front
 * end for input and captured standard handles, so a test sets those up, calls the routine and then
 * looks at the logged requests or the captured text. Whether the handles pose as a device or a
 * file decides whether output is held back.
 */
#include "console/console.h"

#include <string>

#include "console/textfile.h"
#include "test_support.h"

namespace testing_pc {
namespace {

using ConsoleTest = PcTest;

// The log shows four requests: one poll with function 0Bh, then three reads. The first consumeKey
// reads 0 and so has to read again for the 0x48; stopping after the 0 would leave 0x48 behind to
// be taken for an 'H'.
TEST_F(ConsoleTest, ConsumeKeyTakesBothBytesOfAnExtendedKey) {
    machine.keyboard().typeExtended(0x48);  // cursor up
    machine.keyboard().type('q');
    EXPECT_NE(keyAvailable(), 0);
    consumeKey();
    EXPECT_EQ(machine.keyboard().size(), 1u);
    consumeKey();
    EXPECT_TRUE(machine.keyboard().empty());
    auto dos = requests(0x21);
    ASSERT_EQ(dos.size(), 4u);
    EXPECT_EQ(dos[0].in.ah(), 0x0B);
    EXPECT_EQ(dos[0].out.al(), 0xFF);
    EXPECT_EQ(dos[1].in.ah(), 0x07);
    EXPECT_EQ(dos[1].out.al(), 0);
    EXPECT_EQ(dos[2].out.al(), 0x48);
    EXPECT_EQ(dos[3].out.al(), 'q');
    // Nothing queued: the first poll answers at once, without waiting.
    EXPECT_EQ(keyAvailable(), 0);
}

// The keyboard starts empty, so the first read has to wait once and takes one snapshot. The script
// has no second step, so the next read throws where a real one would block.
TEST_F(ConsoleTest, ReadKeyWaitsForTheFrontEnd) {
    script.then(ScriptedFrontEnd::keys("x"));
    EXPECT_EQ(readKey(), 'x');
    EXPECT_EQ(script.snapshots().size(), 1u);
    EXPECT_THROW(readKey(), pc::virt::ScriptExhausted);
}

// The values sit at the ends of the 16-bit ranges: -32768 and 32767 signed, 65535 unsigned.
TEST_F(ConsoleTest, FormatsSixteenBitNumbers) {
    printOut("%d|%d|%d|%u|%x|%s|%c|100%%|%d\n", 0, -1, -32768, 65535u, 0xBEEFu, "str", 'c', 32767);
    printOut("pressed :  x = %d, y = %d\n", 632, 192);
    EXPECT_EQ(handles.output,
              "0|-1|-32768|65535|beef|str|c|100%|32767\npressed :  x = 632, y = 192\n");
}

// The line is 26 bytes long, so the loop stops after 19 lines, 494 bytes, with nothing written
// yet. One more line makes 520: a block of 512 goes out and the last 8 bytes stay until
// flushOutput.
TEST_F(ConsoleTest, OutputToAFileIsWrittenIn512ByteBlocks) {
    handles.device = false;
    std::string line = "released :  x = 8, y = 16\n";
    size_t written = 0;
    while (written + line.size() <= 512) {
        printOut("released :  x = %d, y = %d\n", 8, 16);
        written += line.size();
    }
    EXPECT_EQ(handles.output, "");
    // A message is not held with the output: it is on standard error at once.
    printError("mousedemo: cannot write standard output\n");
    EXPECT_EQ(handles.error, "mousedemo: cannot write standard output\n");
    printOut("released :  x = %d, y = %d\n", 8, 16);
    EXPECT_EQ(handles.output.size(), 512u);
    EXPECT_TRUE(flushOutput());
    EXPECT_EQ(handles.output.size(), written + line.size());
    EXPECT_EQ(handles.output.substr(0, line.size()), line);
}

// The text is only held at first, so no write has been tried and no failure is known before the
// flush.
TEST_F(ConsoleTest, AFailedWriteIsReported) {
    handles.device = false;
    handles.failWrites = true;
    printOut("middle :  x = %d, y = %d\n", 1, 2);
    EXPECT_FALSE(outputFailed());
    EXPECT_FALSE(flushOutput());
    EXPECT_TRUE(outputFailed());
}

// Reads a whole file through the DOS text rules.
std::string readAll(const std::string& contents, bool* failed = nullptr) {
    TempFile file(contents);
    TextFile text;
    EXPECT_TRUE(text.open(file.path()));
    std::string out;
    // readByte returns more than eight bits, so that a data byte of 0xFF can be told from kEnd.
    for (int16_t b; (b = text.readByte()) != TextFile::kEnd;) out += static_cast<char>(b);
    if (failed != nullptr) *failed = text.failed();
    return out;
}

// Carriage returns are dropped wherever they stand and the byte 0x1A ends the text. The case with
// a zero byte gives its length, 6, because a plain literal would stop at the zero.
TEST_F(ConsoleTest, TextFileFollowsTheDosTextRules) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"a\r\nb\n", "a\nb\n"},
        {"ab\rcd", "abcd"},
        {"\r\r\r", ""},
        {"one\x1atwo", "one"},
        {"\x1a rest", ""},
        {std::string("a\0b\xff\t\x0c", 6), std::string("a\0b\xff\t\x0c", 6)},
        {std::string(1500, 'x') + "\r\n\x1a" + std::string(600, 'y'),
         std::string(1500, 'x') + "\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(readAll(c.in), c.out);
}

// The second call skips the rest of "next" after its 'n' was read. The third meets 0x1A before a
// line feed and returns false, and from there on the text after that byte is out of reach.
TEST_F(ConsoleTest, SkipLineStopsAtTheLineFeedOrTheEndOfFileByte) {
    // The literal is split after \x1a because the 'a' and 'f' of "after" are hex digits and would
    // otherwise become part of the escape.
    TempFile file(std::string(2000, 'x') + "\nnext\n" + std::string(700, 'z') +
                  "\x1a"
                  "after\n");
    TextFile text;
    ASSERT_TRUE(text.open(file.path()));
    EXPECT_TRUE(text.skipLine());
    EXPECT_EQ(text.readByte(), 'n');
    EXPECT_TRUE(text.skipLine());
    EXPECT_FALSE(text.skipLine());
    EXPECT_EQ(text.readByte(), TextFile::kEnd);
    EXPECT_FALSE(text.failed());
}

// A directory has to be refused by open itself, not at the first read.
TEST_F(ConsoleTest, OpenFailureSaysWhy) {
    TextFile text;
    EXPECT_FALSE(text.open("/nonexistent/file"));
    EXPECT_STREQ(pc::errorText(text.error()), "No such file or directory");
    EXPECT_FALSE(text.open("/tmp"));
    EXPECT_STREQ(pc::errorText(text.error()), "Is a directory");
}

}  // namespace
}  // namespace testing_pc
