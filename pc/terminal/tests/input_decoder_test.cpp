// The terminal's bytes as DOS keys and mouse events.
#include "pc/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/shared/tests/key_cases.h"

namespace pc::term {
namespace {

using Kind = InputEvent::Kind;
using Events = std::vector<InputEvent>;

// Events are compared as text, so a failure prints both lists in readable form. An empty list gets
// a text of its own, so that it shows in the message.
std::string show(const Events& events) {
    std::string out;
    for (const InputEvent& e : events) out += (out.empty() ? "" : ", ") + describe(e);
    return out.empty() ? "(nothing)" : out;
}

Events decode(const std::string& bytes, bool flush = true) {
    InputDecoder decoder;
    Events events;
    decoder.feed(bytes, events);
    // Bytes that could still grow into a sequence are held back. Without the flush a lone Esc at
    // the end would give no event.
    if (flush) decoder.flush(events);
    return events;
}

InputEvent key(uint8_t code) { return InputEvent::key(code); }
// A key without a character code, which DOS reports as 0 followed by this scan code.
InputEvent ext(uint8_t scan) { return InputEvent::extended(scan); }
// The button comes first here but last in InputEvent::mouse. Column and row count from 0, column
// first.
InputEvent press(int button, int col, int row) {
    return InputEvent::mouse(Kind::MousePress, col, row, button);
}
InputEvent release(int button, int col, int row) {
    return InputEvent::mouse(Kind::MouseRelease, col, row, button);
}
InputEvent move(int col, int row) { return InputEvent::mouse(Kind::MouseMove, col, row); }

struct Case {
    const char* name;
    // A std::string and not a char pointer, so that the Ctrl-@ case can hold a zero byte with its
    // length given.
    std::string bytes;
    Events expected;
};

class DecodesTo : public ::testing::TestWithParam<Case> {};

TEST_P(DecodesTo, WholeAndByteByByte) {
    const Case& c = GetParam();
    EXPECT_EQ(show(decode(c.bytes)), show(c.expected)) << c.name;
    // Sequences split across reads decode the same.
    InputDecoder decoder;
    Events events;
    // Each byte is a read of its own, so everything the decoder knows of an unfinished sequence
    // has to survive from one feed to the next.
    for (char byte : c.bytes) decoder.feed(std::string(1, byte), events);
    decoder.flush(events);
    EXPECT_EQ(show(events), show(c.expected)) << c.name << " fed a byte at a time";
}

// Alt keys give the letter's scan code: Alt-x is 2Dh. Literals are split where a hex digit follows
// an escape, since "\x1b1" would be read as one number. E0 81 81 and F0 80 81 81 are long
// spellings of 41h and must not become an A; ED A0 80 is D800h and F4 90 80 80 is 110000h. A lead
// byte without its continuation is dropped, but a byte that cannot lead, such as C0h, is a key.
const Case kKeys[] = {
    {"printable", "aZ9 ~", {key('a'), key('Z'), key('9'), key(' '), key('~')}},
    {"enter is CR", "\r", {key(0x0D)}},
    {"tab", "\t", {key(0x09)}},
    {"DEL is Backspace", "\x7f", {key(0x08)}},
    {"Ctrl-H is Backspace", "\x08", {key(0x08)}},
    {"control keys",
     std::string("\x01\x11\x13\x1a", 4),
     {key(0x01), key(0x11), key(0x13), key(0x1A)}},
    {"Ctrl-@ is extended 03h", std::string("\0", 1), {ext(0x03)}},
    {"lone Esc", "\x1b", {key(0x1B)}},
    {"Esc Esc", "\x1b\x1b", {key(0x1B), key(0x1B)}},
    {"Esc then space", "\x1b ", {key(0x1B), key(' ')}},
    {"Esc then [ typed", "\x1b[", {key(0x1B), key('[')}},
    {"Alt-x", "\x1bx", {ext(0x2D)}},
    {"Alt-Q", "\x1bQ", {ext(0x10)}},
    {"Alt-1",
     "\x1b"
     "1",
     {ext(0x78)}},
    {"arrows SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", {ext(0x48), ext(0x50), ext(0x4D), ext(0x4B)}},
    {"home end",
     "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
     {ext(0x47), ext(0x4F), ext(0x47), ext(0x4F), ext(0x47), ext(0x4F), ext(0x47), ext(0x4F)}},
    {"F1-F4 vt220",
     "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
     {ext(0x3B), ext(0x3C), ext(0x3D), ext(0x3E)}},
    {"Linux console F1-F5", "\x1b[[A\x1b[[E", {ext(0x3B), ext(0x3F)}},
    {"rxvt Shift and Ctrl arrows",
     "\x1b[a\x1b[d\x1bOc\x1bOb",
     {ext(0x48), ext(0x4B), ext(0x74), ext(0x91)}},
    {"keypad in application mode", "\x1bOp\x1bOy\x1bOM", {key('0'), key('9'), key(0x0D)}},
    {"unknown sequences vanish", "\x1b[99~\x1b[I\x1b[?1;2c\x1b[200~x", {key('x')}},
    {"a broken sequence is dropped, the byte after it kept", "\x1b[1\x01", {key(0x01)}},
    {"UTF-8 letters become their code page 437 bytes",
     "\xc3\xa9\xc3\x87\xe2\x96\x91",
     {key(0x82), key(0x80), key(0xB0)}},
    {"UTF-8 without a PC glyph is dropped", "\xe4\xb8\xadz", {key('z')}},
    {"a broken UTF-8 character is dropped, the key after it kept",
     "\xc3z\xe2\x96y",
     {key('z'), key('y')}},
    {"an overlong form, a surrogate or a value past 10FFFFh is dropped",
     "\xe0\x81\x81"
     "a\xf0\x80\x81\x81"
     "b\xed\xa0\x80"
     "c\xf4\x90\x80\x80"
     "d",
     {key('a'), key('b'), key('c'), key('d')}},
    {"a byte that begins no character is a key, as without UTF-8",
     "\xa9\xc0\xff",
     {key(0xA9), key(0xC0), key(0xFF)}},
    {"SS3 with a modifier", "\x1bO2P\x1bO5A", {ext(0x54), ext(0x8D)}},
    {"SS3 takes CSI's final letters, Shift-Tab's too", "\x1bOH\x1bOZ", {ext(0x47), ext(0x0F)}},
    {"a private marker or an intermediate byte makes no key",
     "\x1b[?1;5A\x1b[1 A\x1bO?p\x1bO A\x1bO?Ax",
     {key('x')}},
    {"a number too long for any key is no key", "\x1b[99999999999999999999~x", {key('x')}},
};
// The cases are numbered from 0 in the test names, so the name printed with a failure tells which
// one it was.
INSTANTIATE_TEST_SUITE_P(Keys, DecodesTo, ::testing::ValuesIn(kKeys));

// xterm's form of a key with modifiers: Esc [ 1 ; m A, or Esc [ n ; m ~.
std::string xtermWith(const std::string& alone, int modifier) {
    // xterm counts modifiers from 1, which means none held, and then sends the plain form.
    if (modifier == 1) return alone;
    char final = alone.back();
    // With a final ~ the number between Esc [ and ~ is kept: Esc [ 3 ~ with modifier 5 becomes Esc
    // [ 3 ; 5 ~. Other keys lose their [ or O and get a 1: Esc O P with modifier 2 becomes Esc [ 1
    // ; 2 P.
    std::string number = final == '~' ? alone.substr(2, alone.size() - 3) : "1";
    return "\x1b[" + number + ";" + std::to_string(modifier) + final;
}

TEST(InputDecoder, EveryExtendedKeyWithEveryModifierAsXtermSendsIt) {
    for (const test::KeyCase& c : test::kKeyCases) {
        for (const test::Held& held : test::kHeld) {
            std::string bytes = xtermWith(c.xterm, held.xterm);
            // held.code is a pointer to a member of KeyCase: it picks the code this key has under
            // that modifier, as Up is 48h alone and 8Dh with Ctrl.
            Events expected = {ext(c.*held.code)};
            EXPECT_EQ(show(decode(bytes)), show(expected)) << held.name << c.name;
            InputDecoder decoder;
            Events events;
            for (char byte : bytes) decoder.feed(std::string(1, byte), events);
            // There is no flush before this check: a complete sequence has to give its key at its
            // final byte.
            EXPECT_EQ(show(events), show(expected)) << held.name << c.name << " a byte at a time";
        }
    }
}

// SGR coordinates count from 1, so 11;6 is column 10, row 5. In the button number 16 is a
// modifier, 32 motion and 64 the wheel; 1 is middle and 2 right, the reverse of the driver's
// numbers. The legacy form adds 32 to the button and 33 to each zero-based coordinate: * and +, 42
// and 43, are column 9, row 10. Its release, 3, names no button, so the decoder has to remember
// which one was pressed.
const Case kMouse[] = {
    {"SGR left press and release",
     "\x1b[<0;11;6M\x1b[<0;11;6m",
     {press(0, 10, 5), release(0, 10, 5)}},
    {"SGR right is driver button 1",
     "\x1b[<2;1;1M\x1b[<2;1;1m",
     {press(1, 0, 0), release(1, 0, 0)}},
    {"SGR middle is driver button 2", "\x1b[<1;80;25M", {press(2, 79, 24)}},
    {"SGR motion with and without a button",
     "\x1b[<32;5;7M\x1b[<35;6;8M",
     {move(4, 6), move(5, 7)}},
    {"SGR modifiers are ignored", "\x1b[<16;3;4M", {press(0, 2, 3)}},
    {"SGR wheel is no event", "\x1b[<64;3;4M\x1b[<65;3;4M", {}},
    {"SGR beyond the page still decodes", "\x1b[<0;300;200M", {press(0, 299, 199)}},
    {"SGR zero coordinates clamp", "\x1b[<0;0;0M", {press(0, 0, 0)}},
    {"legacy press and release", "\x1b[M !!\x1b[M#!!", {press(0, 0, 0), release(0, 0, 0)}},
    {"legacy right release", "\x1b[M\"*+\x1b[M#*+", {press(1, 9, 10), release(1, 9, 10)}},
    // Motion with no button held says 3 as a release does, and 32 beside it.
    {"legacy motion without a button is no release",
     "\x1b[M !!\x1b[M#!!\x1b[MC%&",
     {press(0, 0, 0), release(0, 0, 0), move(4, 5)}},
    {"SGR then a key", "\x1b[<0;2;2Mq", {press(0, 1, 1), key('q')}},
};
INSTANTIATE_TEST_SUITE_P(Mouse, DecodesTo, ::testing::ValuesIn(kMouse));

TEST(InputDecoder, HoldsAnUnfinishedSequenceUntilFlushed) {
    InputDecoder decoder;
    Events events;
    decoder.feed("\x1b[1;5", events);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(decoder.pending());
    // The final byte completes what the first feed left: Esc [ 1 ; 5 A, Up with Ctrl.
    decoder.feed("A", events);
    EXPECT_EQ(show(events), show({ext(0x8D)}));
    EXPECT_FALSE(decoder.pending());
}

TEST(InputDecoder, LoneEscIsHeldThenFlushed) {
    InputDecoder decoder;
    Events events;
    decoder.feed("\x1b", events);
    EXPECT_TRUE(events.empty());
    // An Esc may be the key itself or the start of a sequence. The decoder cannot tell from the
    // byte, so it reports pending and leaves it to the caller to decide, by flush, that nothing
    // more is coming.
    ASSERT_TRUE(decoder.pending());
    decoder.flush(events);
    EXPECT_EQ(show(events), show({key(0x1B)}));
    EXPECT_FALSE(decoder.pending());
}

TEST(InputDecoder, AnEndlessSequenceIsDroppedAndDecodingGoesOn) {
    InputDecoder decoder;
    Events events;
    // A sequence may not grow without limit: long before 200 digits the decoder has to give up and
    // hold nothing.
    decoder.feed("\x1b[" + std::string(200, '1'), events);
    EXPECT_FALSE(decoder.pending());
    decoder.feed("\x1b[A", events);
    decoder.flush(events);
    ASSERT_FALSE(events.empty());
    // Just the last event is compared, because digits that follow the point of giving up may
    // arrive as ordinary keys.
    EXPECT_EQ(describe(events.back()), describe(ext(0x48)));
    for (const InputEvent& e : events) EXPECT_NE(e.kind, Kind::MousePress);
}

TEST(InputDecoder, ATerminalsOwnKeySequencesAreKnownBesideTheUsualOnes) {
    InputDecoder decoder;
    decoder.addKey("\x1b[@", ext(0x52));   // an Insert of some old terminal
    decoder.addKey("\x1bO2P", ext(0x54));  // a Shift-F1 written its own way
    // An added sequence wins over the built-in meaning, so Esc Q no longer gives Alt-Q, 10h.
    decoder.addKey("\x1bQ", ext(0x3C));    // F2 where Alt-Q would be
    decoder.addKey("\x7f", ext(0x53));     // not a sequence: ignored
    Events events;
    decoder.feed("\x1b[@\x1bO2P\x1bQ\x7f\x1b[A", events);
    decoder.flush(events);
    // 7Fh still gives Backspace, 08h, and not the 53h it was added with; the last sequence, Esc [
    // A, shows that the usual keys go on working.
    EXPECT_EQ(show(events), show({ext(0x52), ext(0x54), ext(0x3C), key(0x08), ext(0x48)}));
    // Cut short, a terminal's sequence waits like any other.
    decoder.feed("\x1bO2", events);
    EXPECT_TRUE(decoder.pending());
}

TEST(InputDecoder, WithoutUtf8EveryByteIsAKey) {
    InputDecoder decoder(false);
    Events events;
    decoder.feed("\xc3\xa9", events);
    // With UTF-8 these two bytes would be one letter and give 82h. Here neither waits for the
    // other, so both keys are there without a flush.
    EXPECT_EQ(show(events), show({key(0xC3), key(0xA9)}));
}

}  // namespace
}  // namespace pc::term
