#include "pc/shared/cp437.h"

namespace pc {

namespace {

// Eight to a row, as code charts set them.
// clang-format off
// 00h-1Fh: the PC's glyphs for the control codes, 00h shown as a space.
constexpr char16_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// 80h-FFh: accented letters, box drawing, shades, Greek and mathematics.
constexpr char16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

// Line-drawing key and ASCII look-alike for 00h-1Fh.
constexpr Fallback kLowFallback[32] = {
    {0, ' '},   {0, 'o'},   {0, 'o'},   {0, 'v'},   {'`', '*'}, {0, '*'}, {0, '*'},   {'~', '*'},
    {0, '#'},   {0, 'o'},   {0, '#'},   {0, 'm'},   {0, 'f'},   {0, 'd'}, {0, 'd'},   {0, '*'},
    {'+', '>'}, {',', '<'}, {0, '|'},   {0, '!'},   {0, 'P'},   {0, 'S'}, {0, '_'},   {0, '|'},
    {'-', '^'}, {'.', 'v'}, {'+', '>'}, {',', '<'}, {'m', 'L'}, {0, '-'}, {'-', '^'}, {'.', 'v'},
};

// ASCII look-alikes for 80h-FFh: letters without their accents.
constexpr char kHighAscii[129] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsmtFTOd8fen"
    "=+><()/=o..vn2# ";

// The VT100 line-drawing character for the box and block range B0h-DFh, the
// double lines drawn single.
constexpr char kBoxLineDrawing[49] =
    "aaaxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnv"
    "vwwmmllnnjl00000";

}  // namespace

char32_t cp437ToUnicode(uint8_t byte) {
    if (byte < 0x20) return kLow[byte];
    // 7Fh lies in neither table: the PC shows a house there, where ASCII has a control.
    if (byte == 0x7F) return 0x2302;
    if (byte < 0x80) return byte;
    return kHigh[byte - 0x80];
}

// Not a full inverse of cp437ToUnicode: glyphs of 00h-1Fh and 7Fh, such as U+263A or U+2302, give
// -1, because their bytes would be taken for controls.
int cp437FromUnicode(char32_t code) {
    if (code >= 0x20 && code < 0x7F) return static_cast<int>(code);
    // A linear search is enough for 128 entries; U+2502 is found at index 33h and gives B3h.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (kHigh[byte - 0x80] == code) return byte;
    }
    return -1;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // Three bytes cover the box drawing characters: U+2502 becomes E2h 94h 82h, the top four
        // bits first, then two groups of six.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

Fallback cp437Fallback(uint8_t byte) {
    if (byte < 0x20) return kLowFallback[byte];
    if (byte == 0x7F) return {0, '^'};
    if (byte < 0x80) return {0, static_cast<char>(byte)};
    char ascii = kHighAscii[byte - 0x80];
    char lineDrawing = 0;
    if (byte >= 0xB0 && byte <= 0xDF) lineDrawing = kBoxLineDrawing[byte - 0xB0];
    switch (byte) {
    case 0xF1: lineDrawing = 'g'; break;  // plus-minus
    case 0xF2: lineDrawing = 'z'; break;  // greater or equal
    case 0xF3: lineDrawing = 'y'; break;  // less or equal
    case 0xE3: lineDrawing = '{'; break;  // pi
    case 0x9C: lineDrawing = '}'; break;  // pound sign
    case 0xF8: lineDrawing = 'f'; break;  // degree
    case 0xF9:
    case 0xFA: lineDrawing = '~'; break;  // bullets
    case 0xFE: lineDrawing = '0'; break;  // small square as a block
    default: break;
    }
    return {lineDrawing, ascii};
}

}  // namespace pc
