// Faults found by fuzzing and benchmarking, and the file layer's faults:
// each case states the input and what a person must see.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/textfile.h"
#include "memory_file_system.h"
#include "myscrll/myscrll.h"
#include "scroll_window_probe.h"
#include "test_support.h"

namespace testing_pc {
namespace {

using pc::virt::HostFileSystem;

class StreamTest : public PcTest {
protected:
    StreamTest() { machine.setFiles(&files); }
    ~StreamTest() override { machine.setFiles(&hostFiles); }
    MemoryFileSystem files;
};

// The skip of a long line's unshown rest looks at several bytes at once; it
// must still stop at the very byte, wherever that falls in a stretch or a
// buffer, and never at a byte merely near 0Ah or 1Ah. It starts where the
// page's reads of the shown part left the buffer.
TEST_F(StreamTest, SkipLineStopsAtTheExactByteWhereverItFalls) {
    const std::string nearMisses = "\x0b\x09\x8a\x1b\x19\x9a\x2a\x0d\xff";
    for (size_t length : {0, 1, 7, 8, 9, 31, 32, 33, 63, 64, 65, 100, 511, 512, 513, 1030}) {
        for (char stop : {'\n', '\x1a'}) {
            for (uint16_t chunk : {0, 1, 3, 5, 32, 300}) {
                for (std::string shown : {"", "pq"}) {
                    std::string line;
                    for (size_t i = 0; i < length; ++i) line += nearMisses[i % nearMisses.size()];
                    files.contents = shown + line + stop + "N\n";
                    files.chunks.clear();
                    if (chunk != 0) files.chunks.push_back(chunk);
                    TextFile text;
                    ASSERT_TRUE(text.open(files.name.c_str()));
                    SCOPED_TRACE(testing::Message()
                                 << "length " << length << ", stop " << int(stop) << ", reads of "
                                 << chunk << ", " << shown.size() << " bytes read first");
                    for (char c : shown) ASSERT_EQ(text.readByte(), c);
                    if (stop == '\n') {
                        EXPECT_TRUE(text.skipLine());
                        EXPECT_EQ(text.readByte(), 'N');
                    } else {
                        EXPECT_FALSE(text.skipLine());
                        EXPECT_EQ(text.readByte(), TextFile::kEnd);
                    }
                    EXPECT_FALSE(text.failed());
                }
            }
        }
    }
}

// A read that fails in the middle of a long line's unshown rest ends the
// display with what was shown, and the failure is told apart from the end.
TEST_F(StreamTest, AReadErrorWhileSkippingALongLineEndsThePage) {
    files.contents = "first\n" + std::string(5000, 'x') + "\nnever shown\n";
    files.chunks = {512};
    files.failAt = 3000;
    ScrollWindow window;
    ASSERT_TRUE(ScrollWindowProbe::open(window, files.name.c_str()));
    EXPECT_EQ(window.showPage(), 1);
    EXPECT_TRUE(ScrollWindowProbe::readFailed(window));
    EXPECT_EQ(window.error(), EIO);
    Snapshot shot = now();
    EXPECT_TRUE(rowsEqual(shot, 5, {" first", " " + std::string(60, 'x'), ""}));
    ScrollWindowProbe::close(window);
    EXPECT_FALSE(files.isOpen);
}

// The host file layer reads ahead in large pieces; what the program gets must
// still be the file, byte for byte, for each file on its own.
class HostFilesTest : public ::testing::Test {
protected:
    HostFileSystem host;
};

std::string readAllOf(HostFileSystem& host, pc::FileHandle file, uint16_t piece) {
    std::string got;
    std::vector<uint8_t> buffer(piece);
    int error = 0;
    for (int32_t n; (n = host.read(file, buffer.data(), piece, &error)) > 0;)
        got.append(buffer.begin(), buffer.begin() + n);
    return got;
}

TEST_F(HostFilesTest, ReadAheadGivesTheFileByteForByte) {
    std::string contents;
    for (size_t i = 0; contents.size() < 3 * HostFileSystem::kReadAhead + 77; ++i)
        contents += std::to_string(i) + (i % 13 == 0 ? "\r\n" : " ");
    TempFile file(contents);
    for (uint16_t piece : {1, 512, 65535}) {
        int error = 0;
        pc::FileHandle handle = host.open(file.path(), &error);
        ASSERT_NE(handle, pc::kNoFile);
        EXPECT_EQ(readAllOf(host, handle, piece), contents) << "pieces of " << piece;
        host.close(handle);
    }
}

TEST_F(HostFilesTest, TwoFilesReadInTurnKeepTheirOwnBytes) {
    TempFile a(std::string(1000, 'a')), b(std::string(1000, 'b'));
    int error = 0;
    pc::FileHandle fa = host.open(a.path(), &error), fb = host.open(b.path(), &error);
    ASSERT_NE(fa, pc::kNoFile);
    ASSERT_NE(fb, pc::kNoFile);
    std::string gotA, gotB;
    uint8_t buffer[100];
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(host.read(fa, buffer, 100, &error), 100);
        gotA.append(buffer, buffer + 100);
        ASSERT_EQ(host.read(fb, buffer, 100, &error), 100);
        gotB.append(buffer, buffer + 100);
    }
    EXPECT_EQ(gotA, std::string(1000, 'a'));
    EXPECT_EQ(gotB, std::string(1000, 'b'));
    host.close(fa);
    host.close(fb);
}

// A pipe hands on what it has: the read must not wait to fill its read-ahead.
TEST_F(HostFilesTest, APipeGivesWhatItHasAtOnce) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "some\n", 5), 5);
    uint8_t buffer[512];
    int error = 0;
    EXPECT_EQ(host.read(static_cast<pc::FileHandle>(ends[0]), buffer, 512, &error), 5);
    close(ends[1]);
    EXPECT_EQ(host.read(static_cast<pc::FileHandle>(ends[0]), buffer, 512, &error), 0);
    host.close(static_cast<pc::FileHandle>(ends[0]));
}

}  // namespace
}  // namespace testing_pc
