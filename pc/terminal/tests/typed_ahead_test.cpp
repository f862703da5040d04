// Sorting what a terminal sends after "mouse off" and the status query:
// reports go, typing stays for the shell, in its order.
#include "pc/terminal/typed_ahead.h"

#include <gtest/gtest.h>

#include <string>

namespace pc::term {
namespace {

// When answered is false, sent runs out before any answer, and kept then includes the sequence
// left unfinished.
struct Case {
    const char* name;
    std::string sent;
    bool answered;
    std::string kept;
};

TEST(TypedAhead, DropsReportsAndTheAnswerAndKeepsTyping) {
    const Case cases[] = {
        {"answer alone", "\x1b[0n", true, ""},
        {"a fault is an answer too", "\x1b[3n", true, ""},
        {"reports of every kind", "\x1b[<0;31;11m\x1b[<35;1;200M\x1b[M #!\x1b[0n", true, ""},
        {"typing among reports", "c\x1b[<0;3;1md \x1b[<32;4;1M/\x1b[0n", true, "cd /"},
        {"keys that are sequences", "\x1b[A\x1bOP\x1b[15~\x1b[1;5C\x1b[0n", true,
         "\x1b[A\x1bOP\x1b[15~\x1b[1;5C"},
        {"Escape, Alt and another status", "\x1b\x1bx\x1b[5n\x1b[0n", true, "\x1b\x1bx\x1b[5n"},
        {"a broken report is typing", "\x1b[<0;3x\x1b[0n", true, "\x1b[<0;3x"},
        // ESC O M is keypad Enter, not the older report's ESC [ M.
        {"keypad Enter, then typing", "\x1bOMabc\x1b[0n", true, "\x1bOMabc"},
        {"a sequence too long for a report", "\x1b[<" + std::string(40, '1') + "M\x1b[0n", true,
         "\x1b[<" + std::string(40, '1') + "M"},
        {"never answered", "ab\x1b[<0;1;1M\x1b[", false, "ab\x1b["},
    };
    for (const Case& c : cases) {
        TypedAhead typed;
        bool answered = false;
        size_t i = 0;
        // The increment runs before the condition is tested again, so i counts the byte that ended
        // the answer. An answer recognised too early would leave i short of the size.
        for (; i < c.sent.size() && !answered; ++i) answered = typed.take(c.sent[i]);
        // Flushes a sequence still being collected: in the last case the trailing ESC [ reaches
        // the kept bytes only through this call.
        if (!answered) typed.endWithoutAnswer();
        EXPECT_EQ(answered, c.answered) << c.name;
        EXPECT_EQ(i, c.sent.size()) << c.name << ": nothing read past the answer";
        EXPECT_EQ(std::string(typed.bytes(), typed.size()), c.kept) << c.name;
    }
}

TEST(TypedAhead, KeepsWhatFitsAndStillFindsTheAnswer) {
    TypedAhead typed;
    // More than the 512 bytes the store holds; the surplus is dropped without take() reporting
    // anything.
    for (int i = 0; i < 2000; ++i) EXPECT_FALSE(typed.take('x'));
    EXPECT_TRUE(typed.full());
    // Sequences are collected in a buffer of their own, so a full store does not hinder
    // recognition. The report is discarded at its M, ESC [ 0 stays pending, and the n below
    // completes the answer.
    for (char byte : std::string("\x1b[<0;1;1M\x1b[0")) EXPECT_FALSE(typed.take(byte));
    EXPECT_TRUE(typed.take('n'));
}

}  // namespace
}  // namespace pc::term
