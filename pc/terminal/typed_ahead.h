// What the user types while the program, at its end or stop, reads the
// terminal up to the answer to its status query. The mouse reports that the
// terminal sent before it obeyed "mouse off" are dropped; the rest was meant
// for the shell and is kept for it. Fixed storage only: the signal handlers
// use it too.
#ifndef PC_TERMINAL_TYPED_AHEAD_H
#define PC_TERMINAL_TYPED_AHEAD_H

#include <cstddef>

namespace pc::term {

class TypedAhead {
public:
    // Takes the next byte the terminal sent; true when it ends the answer.
    bool take(char byte);
    // The answer never came: a sequence begun is typing after all.
    void endWithoutAnswer();
    // A byte typed after the answer, kept as it is.
    void keep(char byte);

    const char* bytes() const { return kept; }
    size_t size() const { return length; }
    bool full() const { return length == kCapacity; }

private:
    void keepSequence();

    static constexpr size_t kCapacity = 512;
    static constexpr size_t kSequenceCapacity = 32;
    char kept[kCapacity] = {};
    size_t length = 0;
    char sequence[kSequenceCapacity] = {};
    size_t sequenceLength = 0;
};

}  // namespace pc::term

#endif
