// A plain model of what the pager's window shows, written from the DOS text
// rules, to hold the real showPage against.
//
// The text: everything before the first 1Ah, carriage returns dropped, lines
// ending at line feeds. A page: the window blanked with attribute 07h, then up
// to `height` lines, each cut to the window's width (at most 79, the line
// buffer) and at its first 00h, written at row y + line (16-bit) with the
// attributes kept.
#ifndef FUZZ_PAGER_MODEL_H
#define FUZZ_PAGER_MODEL_H

#include <cstdint>
#include <string>

#include "fuzz/screen_model.h"

namespace pager_model {

using screen_model::Page;

inline std::string textOf(const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
        if (c == '\x1A') break;
        if (c != '\r') text += c;
    }
    return text;
}

class Window {
public:
    Window(int16_t x, int16_t y, int16_t width, int16_t height, std::string text)
        : x(x), y(y), width(width), height(height), text(std::move(text)) {}

    // One showPage on `page`: true when the text ended during the page.
    bool showPage(Page& page) {
        page.fill(x, y, width, height, 0x07);
        for (int32_t line = 0;;) {
            if (pos >= text.size()) return true;
            size_t end = text.find('\n', pos);
            bool last = end == std::string::npos;
            if (last) end = text.size();
            size_t shown = width < 0 ? 0 : width > 79 ? 79 : width;
            std::string cut = text.substr(pos, std::min(end - pos, shown));
            page.writeText(x, static_cast<int16_t>(y + line), screen_model::kKeep, cut.c_str());
            if (last) {
                pos = text.size();
                return true;
            }
            pos = end + 1;
            if (++line >= height) return false;
        }
    }

private:
    int16_t x, y, width, height;
    std::string text;
    size_t pos = 0;
};

}  // namespace pager_model

#endif
