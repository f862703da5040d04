/*
 * Turns a terminfo entry into plain strings and flags, then formats cursor moves, colours and
 * erases from them. Loading selects the entry, copies what it needs through small readers and
 * frees the entry, so later calls work from the copied patterns. Moves and erases go through
 * tables filled on first use, even from const methods; colours and cursor shapes are formatted at
 * each call. A missing capability ends up as an empty string throughout.
 */
#include "pc/terminal/terminal_codes.h"

#include <curses.h>
#include <term.h>

#include <cstring>

#include "pc/shared/pc_keys.h"

namespace pc::term {

namespace {
std::string stringCap(const char* name) {
    // tigetstr gives null for an absent capability and (char*)-1 for a name that is not a string
    // capability; both become "".
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return withoutPadding(value);
}

std::string format(const std::string& pattern, int a, int b = 0) {
    if (pattern.empty()) return {};
    // tiparm returns storage it reuses on its next call, so the result is copied out at once.
    const char* out = tiparm(pattern.c_str(), a, b);
    return out == nullptr ? std::string() : withoutPadding(out);
}

constexpr int kTableRows = 25;
constexpr int kTableCols = 80;

}  // namespace

std::string withoutPadding(const char* capability) {
    std::string out;
    for (const char* p = capability; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                // The loop's ++p then steps past the '>', so "ab$<5>c" gives "abc". A "$<" with no
                // '>' after it is kept as text.
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

namespace {

void readColours(TerminalCodes& c) {
    c.foregroundFormat = stringCap("setaf");
    c.backgroundFormat = stringCap("setab");
    int colours = tigetnum("colors");
    // Both colour formats and at least 8 colours are needed, or colour is off altogether; 8 to 15
    // count as Eight, and 256 as Sixteen.
    if (c.foregroundFormat.empty() || c.backgroundFormat.empty() || colours < 8) {
        c.depth = ColourDepth::None;
    } else {
        c.depth = colours >= 16 ? ColourDepth::Sixteen : ColourDepth::Eight;
    }
    c.resetStyle = stringCap("sgr0");
    c.bold = stringCap("bold");
    c.blink = stringCap("blink");
    c.underline = stringCap("smul");
    c.reverse = stringCap("rev");
}

void readScreenControls(TerminalCodes& c) {
    // With xenl the cursor stays put after the last column until another character comes, so am
    // alone is what makes the last cell scroll. tigetflag can return -1 as well as 0, hence the
    // comparisons.
    c.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
    c.backgroundErase = tigetflag("bce") > 0;
    c.clearScreen = stringCap("clear");
    c.hideCursor = stringCap("civis");
    c.showCursor = stringCap("cnorm");
    c.showBlockCursor = stringCap("cvvis");
    c.enterAlternate = stringCap("smcup");
    c.leaveAlternate = stringCap("rmcup");
    c.shapeFormat = stringCap("Ss");
    c.resetCursorShape = stringCap("Se");
}

void readMoves(TerminalCodes& c) {
    c.forwardOne = stringCap("cuf1");
    c.forwardFormat = stringCap("cuf");
    c.downFormat = stringCap("cud");
    c.columnFormat = stringCap("hpa");
    c.rowFormat = stringCap("vpa");
    c.eraseFormat = stringCap("ech");
    c.eraseLine = stringCap("el");
    c.carriageReturn = stringCap("cr");
    // Must come before nextLine is set, which is built from this string.
    if (c.carriageReturn.empty()) c.carriageReturn = "\r";
    // Some entries give nel as something that scrolls as well; only the
    // control whose whole meaning is CR LF is taken.
    c.nextLine = stringCap("nel") == "\033E" ? "\033E" : c.carriageReturn + "\n";
}

void readLineDrawing(TerminalCodes& c) {
    c.enableLineDrawing = stringCap("enacs");
    c.enterLineDrawing = stringCap("smacs");
    c.leaveLineDrawing = stringCap("rmacs");
    // Without both switching strings the table stays all zero, whatever acsc holds.
    if (c.enterLineDrawing.empty() || c.leaveLineDrawing.empty()) return;
    std::string pairs = stringCap("acsc");
    // acsc is a run of key and character pairs: "qx" would make lineDrawing['q'] 'x'. An odd byte
    // at the end is ignored.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        unsigned char key = static_cast<unsigned char>(pairs[i]);
        unsigned char shown = static_cast<unsigned char>(pairs[i + 1]);
        // Only printable ASCII may stand for a line-drawing character.
        if (key < 128 && shown >= 0x20 && shown < 0x7F)
            c.lineDrawing[key] = static_cast<char>(shown);
    }
}

// The keys a PC has, as this terminal's entry spells them.
void readKeys(TerminalCodes& c) {
    for (const KeyRow& key : kKeyRows) {
        std::string sequence = stringCap(key.terminfo);
        // Keys the entry lacks are left out, so no empty sequence reaches the decoder.
        if (!sequence.empty()) c.keys.emplace_back(sequence, key.plain);
    }
}

}  // namespace

bool TerminalCodes::load(const char* termName, TerminalCodes* codes, std::string* why) {
    if (termName == nullptr || *termName == '\0') {
        *why = "TERM is not set";
        return false;
    }
    // Given somewhere to put the error, setupterm returns on failure; with a null pointer it would
    // print a message and exit the process.
    int error = 0;
    // Quietly: the caller reports the failure in its own words.
    if (setupterm(termName, -1, &error) != OK) {
        *why = std::string("unknown terminal type '") + termName + "'";
        return false;
    }
    // Filled locally and copied out only at the end, so a failed load leaves *codes as it was.
    TerminalCodes c;
    c.cupFormat = stringCap("cup");
    bool hardcopy = tigetflag("hc") > 0 || tigetflag("gn") > 0;
    if (c.cupFormat.empty() || hardcopy) {
        del_curterm(cur_term);
        *why = std::string("terminal type '") + termName + "' cannot address the cursor";
        return false;
    }
    readColours(c);
    readScreenControls(c);
    readMoves(c);
    readLineDrawing(c);
    readKeys(c);
    // Every capability must be read before this point, since the lookups need the current entry.
    del_curterm(cur_term);
    cur_term = nullptr;
    c.sizeTables();
    *codes = c;
    return true;
}

// Forward and erase are indexed by a count that can be the full width, 80, so they need 81
// entries; the column table is indexed by position, 0 to 79.
void TerminalCodes::sizeTables() {
    cupTable.resize(kTableRows * kTableCols);
    downTable.resize(kTableRows);
    rowTable.resize(kTableRows);
    forwardTable.resize(kTableCols + 1);
    columnTable.resize(kTableCols);
    eraseTable.resize(kTableCols + 1);
}

std::string TerminalCodes::lookUp(Formatted& table, size_t n, const std::string& pattern, int a,
                                  int b) {
    // An index outside the table is formatted without being kept. This also covers a negative
    // argument, which becomes huge as size_t, and tables never sized because no entry was loaded.
    if (n >= table.text.size()) return format(pattern, a, b);
    // A separate flag marks what is done, because "" is a valid result that text alone could not
    // tell from an unfilled slot.
    if (!table.known[n]) {
        table.text[n] = format(pattern, a, b);
        table.known[n] = true;
    }
    return table.text[n];
}

std::string TerminalCodes::moveTo(int row, int col) const {
    // Row and column are checked separately because the flat index would hide an overrun: row 0,
    // column 90 would land on the slot of row 1, column 10. Off the page, the table's size serves
    // as an index that lookUp never stores.
    bool inPage = row >= 0 && row < kTableRows && col >= 0 && col < kTableCols;
    size_t n = inPage ? static_cast<size_t>(row * kTableCols + col) : cupTable.text.size();
    return lookUp(cupTable, n, cupFormat, row, col);
}
std::string TerminalCodes::foreground(int colour) const { return format(foregroundFormat, colour); }
std::string TerminalCodes::background(int colour) const { return format(backgroundFormat, colour); }
std::string TerminalCodes::cursorShape(int shape) const { return format(shapeFormat, shape); }
std::string TerminalCodes::down(int rows) const {
    return lookUp(downTable, static_cast<size_t>(rows), downFormat, rows);
}
std::string TerminalCodes::toColumn(int col) const {
    return lookUp(columnTable, static_cast<size_t>(col), columnFormat, col);
}
std::string TerminalCodes::toRow(int row) const {
    return lookUp(rowTable, static_cast<size_t>(row), rowFormat, row);
}
std::string TerminalCodes::eraseCharacters(int count) const {
    return lookUp(eraseTable, static_cast<size_t>(count), eraseFormat, count);
}

std::string TerminalCodes::forward(int count) const {
    // A single step prefers the fixed cuf1 string; a terminal with cuf1 but no cuf gives "" for
    // any other count.
    if (count == 1 && !forwardOne.empty()) return forwardOne;
    return lookUp(forwardTable, static_cast<size_t>(count), forwardFormat, count);
}

}  // namespace pc::term
