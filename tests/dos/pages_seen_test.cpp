// Pages as a person sees them on the DOS machine, written out here by hand
// rather than taken from the class code on the emulated PC, so that a fault
// the two builds share cannot pass on both. Each cell is shown as its code
// page 437 glyph; the start page is '.' on yellow over blue (1Eh).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/shared/cp437.h"
#include "tests/dos/dos_fixture.h"
#include "tests/dos/dosbox_runner.h"
#include "tests/dos/snapshot.h"

namespace dostest {
namespace {

// Row r of the page as glyphs, in UTF-8.
std::string seenRow(const Snapshot& shot, int r) {
    std::string text;
    for (int c = 0; c < 80; ++c) pc::appendUtf8(text, pc::cp437ToUnicode(shot[(r * 80 + c) * 2]));
    return text;
}

// Row r's attributes as letters: 'w' 07h, 'g' 2Fh, '.' the start page's
// 1Eh, '?' anything else.
std::string attributeRow(const Snapshot& shot, int r) {
    std::string text;
    for (int c = 0; c < 80; ++c) {
        uint8_t a = shot[(r * 80 + c) * 2 + 1];
        text += a == 0x07 ? 'w' : a == 0x2F ? 'g' : a == 0x1E ? '.' : '?';
    }
    return text;
}

// `text` of 80 glyphs, filled out with `fill` from the column after it.
std::string padded(const std::string& text, int glyphs, char fill) {
    return text + std::string(static_cast<size_t>(80 - glyphs), fill);
}

int glyphCount(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// A row of the pager's window: a start-page cell, 60 cells of the window
// holding `line`, and 19 start-page cells.
std::string windowRow(const std::string& line) {
    std::string text = "." + line + std::string(static_cast<size_t>(60 - glyphCount(line)), ' ');
    return text + std::string(19, '.');
}

void expectPage(const Snapshot& shot, const std::vector<std::string>& glyphs,
                const std::vector<std::string>& attributes) {
    ASSERT_EQ(shot.size(), kSnapshotBytes);
    for (int r = 0; r < 25; ++r) {
        EXPECT_EQ(seenRow(shot, r), glyphs[static_cast<size_t>(r)]) << "row " << r;
        EXPECT_EQ(attributeRow(shot, r), attributes[static_cast<size_t>(r)])
            << "attributes of row " << r;
    }
}

const std::string kDots(80, '.');

TEST_F(DosTest, FilepageShowsTheseGlyphsInItsWindow) {
    std::string controls;
    for (int b = 1; b < 0x20; ++b) {
        if (b != '\n' && b != '\r' && b != 0x1A) controls += static_cast<char>(b);
    }
    std::string file = "first line\r\n" + controls + "\r\ntab\there\r\n";
    for (int i = 0; i < 7; ++i) file += "0123456789";
    file += "\r\n\r\nlast line, no line feed";
    DosRun r = launched(false, "FILEPAGE.COM", {"SEEN.TXT"}, "  ");
    r.before = {"DOSTOOL DOTS"};
    r.files["SEEN.TXT"] = file;
    DosResult dos = run(r);
    EXPECT_EQ(dos.status, 0);
    std::vector<Snapshot> pages = appendedSnapshots(dos, "W.BIN");
    ASSERT_EQ(pages.size(), 1u);

    std::vector<std::string> glyphs(25, kDots);
    glyphs[5] = windowRow("first line");
    // 01h-1Fh but line feed, carriage return and 1Ah, which end lines,
    // vanish and end the file.
    glyphs[6] = windowRow("☺☻♥♦♣♠•◘○♂♀♫☼►◄↕‼¶§▬↨↑↓←∟↔▲▼");
    glyphs[7] = windowRow("tab○here");
    glyphs[8] = windowRow("012345678901234567890123456789012345678901234567890123456789");
    glyphs[9] = windowRow("");
    glyphs[10] = windowRow("last line, no line feed");
    for (int row = 11; row <= 19; ++row) glyphs[static_cast<size_t>(row)] = windowRow("");
    std::vector<std::string> attributes(25, kDots);
    for (int row = 5; row <= 19; ++row)
        attributes[static_cast<size_t>(row)] = "." + std::string(60, 'w') + std::string(19, '.');
    expectPage(pages[0], glyphs, attributes);
    EXPECT_EQ(pages[0][kCursorStartAt], 0x20) << "the cursor is hidden";

    // After the last page, the dots again and the cursor on lines 7-8.
    Snapshot after = dos.bytes("FINAL.BIN");
    expectPage(after, std::vector<std::string>(25, kDots), std::vector<std::string>(25, kDots));
    EXPECT_EQ(after[kCursorStartAt], 7);
    EXPECT_EQ(after[kCursorEndAt], 8);
}

TEST_F(DosTest, ScreendemoShowsTheseBlocksAndLines) {
    DosRun r = launched(false, "SCRDEMO.COM", {}, "abcd");
    r.before = {"DOSTOOL DOTS"};
    DosResult dos = run(r);
    EXPECT_EQ(dos.status, 0);
    std::vector<Snapshot> waits = appendedSnapshots(dos, "W.BIN");
    ASSERT_EQ(waits.size(), 4u);

    const std::string blank(80, ' ');
    auto line = [](const std::string& text) {
        return padded(" " + text, 1 + static_cast<int>(text.size()), ' ');
    };
    std::vector<std::string> glyphs(24, blank);
    glyphs.push_back(kDots);  // row 24 is never touched
    for (int n = 1; n <= 5; ++n)
        glyphs[static_cast<size_t>(4 + n)] =
            line("this is a test. this is a test. line " + std::to_string(n));
    std::vector<std::string> attributes(25, kDots);
    for (int row = 5; row <= 9; ++row)
        attributes[static_cast<size_t>(row)] = "." + std::string(15, 'g') + std::string(64, '.');
    expectPage(waits[0], glyphs, attributes);

    // Up and down over rows 3-7 undo each other there; the third scroll
    // moves columns 32-41 of rows 5-9 up and writes its text into row 9.
    glyphs[5] = line("this is a test. this is a test. line 2");
    glyphs[6] = line("this is a test. this is a test. line 3");
    glyphs[7] = line("this is a test. this is a test. line 4");
    glyphs[8] = line("this is a test. this is a test. line 5");
    glyphs[9] = line("this is a test. this is a test. the line last.");
    expectPage(dos.bytes("FINAL.BIN"), glyphs, attributes);
}

}  // namespace
}  // namespace dostest
