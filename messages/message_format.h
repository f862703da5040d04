// printf-style formatting of the programs' messages and lines, for every
// platform and front end that prints them.
#ifndef MESSAGES_MESSAGE_FORMAT_H
#define MESSAGES_MESSAGE_FORMAT_H

#include <stdarg.h>

#include "messages/text_quoting.h"
#include "pc/pc.h"

[[maybe_unused]] static const char kMessageFormatHeaderId[] = "@(#)message_format.h 1.00 12/22/26";

// Conversions: %d (16-bit signed), %u and %x (16-bit unsigned), %%, and %s
// and %c, whose text comes from outside the format and so is always written
// quoted for `encoding` (text_quoting.h). Only the format's own text goes
// out raw: a line feed belongs in the format, never in an argument.
void formatMessage(const TextSink& sink, pc::TextEncoding encoding, const char* format,
                   va_list args);
void formatMessage(const TextSink& sink, pc::TextEncoding encoding, const char* format, ...);

#endif
