// Redirected standard input as the keyboard: a byte at a time, never a read
// that waits, and nothing changed for the others who share the input.
#include "pc/terminal/redirected_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace pc::term {
namespace {

TEST(RedirectedKeyboard, AFileIsReadThroughTheOffsetItShares) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    int fd = fileno(file);
    ASSERT_EQ(write(fd, "xab", 3), 3);
    // Someone read the first byte before the program started.
    ASSERT_EQ(lseek(fd, 1, SEEK_SET), 1);
    RedirectedKeyboard keyboard;
    keyboard.open(fd);
    uint8_t byte = 0;
    ASSERT_EQ(keyboard.read(&byte), RedirectedKeyboard::Got::Byte);
    EXPECT_EQ(byte, 'a');
    // Whoever reads the rest goes on from there.
    EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 2);
    ASSERT_EQ(keyboard.read(&byte), RedirectedKeyboard::Got::Byte);
    EXPECT_EQ(byte, 'b');
    EXPECT_EQ(keyboard.read(&byte), RedirectedKeyboard::Got::End);
    std::fclose(file);
}

TEST(RedirectedKeyboard, APipeOrSocketWithNothingYetGivesNothingWithoutWaiting) {
    // A read that waits would hang here: the alarm ends the test loudly.
    alarm(10);
    for (bool socket : {false, true}) {
        int ends[2];
        ASSERT_EQ(socket ? socketpair(AF_UNIX, SOCK_STREAM, 0, ends) : pipe(ends), 0);
        int reader = ends[0];
        int writer = ends[1];
        {
            RedirectedKeyboard keyboard;
            keyboard.open(reader);
            uint8_t byte = 0;
            EXPECT_EQ(keyboard.read(&byte), RedirectedKeyboard::Got::Nothing) << socket;
            // The description the shell and its other jobs share still waits.
            EXPECT_EQ(fcntl(reader, F_GETFL) & O_NONBLOCK, 0) << socket;
            ASSERT_EQ(write(writer, "k", 1), 1);
            ASSERT_EQ(keyboard.read(&byte), RedirectedKeyboard::Got::Byte) << socket;
            EXPECT_EQ(byte, 'k');
            close(writer);
            EXPECT_EQ(keyboard.read(&byte), RedirectedKeyboard::Got::End) << socket;
        }
        close(reader);
    }
    alarm(0);
}

}  // namespace
}  // namespace pc::term
