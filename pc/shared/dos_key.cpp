/*
 * Spells a key as text by its kind: codes become two uppercase hex digits and an h, extended ones
 * after a literal 00h.
 */
#include "pc/shared/dos_key.h"

#include <cstdio>

namespace pc {

std::string describe(const DosKey& key) {
    char text[16];
    switch (key.kind) {
    case DosKey::Kind::None: return "nothing";
    case DosKey::Kind::Byte: std::snprintf(text, sizeof text, "%02Xh", key.code); return text;
    case DosKey::Kind::Extended:
        std::snprintf(text, sizeof text, "00h %02Xh", key.code);
        return text;
    }
    return "?";
}

}  // namespace pc
