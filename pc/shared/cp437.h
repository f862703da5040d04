// The code page 437 character set: each byte of the text page as the Unicode
// character that shows it, for every front end; and, for terminals whose
// locale cannot encode those, the line-drawing set or an ASCII look-alike.
#ifndef PC_SHARED_CP437_H
#define PC_SHARED_CP437_H

#include <cstdint>
#include <string>

namespace pc {

// The Unicode code point that shows `byte` (00h a space, FFh a no-break space).
char32_t cp437ToUnicode(uint8_t byte);

// The byte whose glyph is `code`, or -1 when code page 437 has none. The
// controls and 00h are not glyphs typed from a keyboard: only 20h and up.
int cp437FromUnicode(char32_t code);

// Appends `code` to `out` as UTF-8.
void appendUtf8(std::string& out, char32_t code);

// A stand-in for terminals that cannot show Unicode. `lineDrawing` names a
// character of the VT100 line-drawing set (the keys of terminfo's acsc);
// `ascii` is always a printable ASCII character, used when the terminal has
// no line-drawing set or `lineDrawing` is 0.
struct Fallback {
    char lineDrawing;
    char ascii;
};
Fallback cp437Fallback(uint8_t byte);

}  // namespace pc

#endif
