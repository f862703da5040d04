// What the programs show, as a person reads it off the screen: the pictures
// both the terminal's and the Windows console's end-to-end tests expect.
#ifndef TESTS_E2E_EXPECTED_SCREENS_H
#define TESTS_E2E_EXPECTED_SCREENS_H

#include <string>
#include <vector>

namespace e2e {

// screendemo: rows 2-10 of the screen after each step.
using Picture = std::vector<std::string>;
// clang-format off
inline const Picture kDrawn = {
    "", "", "",
    " this is a test. this is a test. line 1",
    " this is a test. this is a test. line 2",
    " this is a test. this is a test. line 3",
    " this is a test. this is a test. line 4",
    " this is a test. this is a test. line 5",
    "",
};
inline const Picture kFirstScroll = {
    "", "",
    "      is a test",
    " this is a test. this is a test. line 1",
    " this is a test. this is a test. line 2",
    " this          . this is a test. line 3",
    " this is a test. this is a test. line 4",
    " this is a test. this is a test. line 5",
    "",
};
inline const Picture kSecondScroll = kDrawn;
inline const Picture kThirdScroll = {
    "", "", "",
    " this is a test. this is a test. line 2",
    " this is a test. this is a test. line 3",
    " this is a test. this is a test. line 4",
    " this is a test. this is a test. line 5",
    " this is a test. this is a test. the line last.",
    "",
};
// clang-format on

// A file of every control character but line ends and 1Ah, the box and
// block characters, and the accented letters with FFh: its first page
// shows these rows 5-7, each from column 1.
inline std::string glyphFile() {
    std::string controls;
    for (int b = 1; b < 0x20; ++b) {
        if (b != 0x0A && b != 0x0D && b != 0x1A) controls += static_cast<char>(b);
    }
    controls += '\x7f';
    std::string boxes;
    for (int b = 0xB0; b <= 0xDF; ++b) boxes += static_cast<char>(b);
    std::string letters;
    for (int b = 0x80; b <= 0x9F; ++b) letters += static_cast<char>(b);
    return controls + "\n" + boxes + "\n" + letters + "\xff|\n";
}
inline const std::vector<std::string> kGlyphRows = {
    " \u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u2642\u2640\u266b\u263c"
    "\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2190\u221f\u2194"
    "\u25b2\u25bc\u2302",
    " ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",
    " ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ\u00a0|",
};

}  // namespace e2e

#endif
