// Outside text (a file name, TERM, a reason) as a message shows it. A name
// may hold any byte, and a terminal acts on some of them: an escape sequence
// in a name could set the window title, clear the screen or forge a line of
// its own. So every byte that is not printable text where the message goes
// is written as a C escape, which a reader can turn back into the bytes:
// \a \b \t \n \v \f \r for those seven controls, three octal digits (\033)
// for any other, and a backslash as \\ so that an escape is never ambiguous.
// Printable text, UTF-8 included where UTF-8 is expected, stays as it is.
// On DOS (TextEncoding::PcCodePage) the backslash separates folders: there
// every escape is octal, and a backslash is doubled only where a digit 0-7,
// another backslash or an escape follows it, so a path reads as typed.
#ifndef MESSAGES_TEXT_QUOTING_H
#define MESSAGES_TEXT_QUOTING_H

#include <stddef.h>

#include "pc/pc.h"

[[maybe_unused]] static const char kTextQuotingHeaderId[] = "@(#)text_quoting.h 1.00 12/22/26";

// Where text goes, a piece at a time.
struct TextSink {
    void (*write)(void* context, const char* bytes, size_t size);
    void* context;

    void put(const char* bytes, size_t size) const { write(context, bytes, size); }
};

// Writes `size` bytes of `text` to `sink` as a reader expecting `encoding`
// may be shown them.
void writeQuoted(const TextSink& sink, const char* text, size_t size, pc::TextEncoding encoding);

#endif
