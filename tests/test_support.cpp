/*
 * Implements the shared test fixture's page helpers, the row comparison and the temporary file.
 * The pattern functions are the single source of both the painted page and the values tests
 * expect. The page and memory helpers return copies, so a test can take one before an operation
 * and compare it afterwards.
 */
#include "test_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testing_pc {

// One column on changes the letter by 1 and one row down by 7, so a shift of one cell either way
// shows.
uint8_t patternChar(int col, int row) { return static_cast<uint8_t>('A' + (col + row * 7) % 26); }
uint8_t patternAttr(int col, int row) {
    // Attributes run from 10h to EFh; column 5, row 3 gives 10h + 18 = 22h.
    return static_cast<uint8_t>(0x10 + (col * 3 + row) % 0xE0);
}

void PcTest::paintPattern() {
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            machine.video().setCell(
                col, row,
                static_cast<uint16_t>(patternChar(col, row) | patternAttr(col, row) << 8));
        }
    }
}

std::vector<uint8_t> PcTest::page() const {
    const uint8_t* base = const_cast<Machine&>(machine).memory().data() +
                          const_cast<Machine&>(machine).video().pageAddress();
    return std::vector<uint8_t>(base, base + pc::virt::Video::kPageBytes);
}

std::vector<pc::virt::InterruptRecord> PcTest::requests(uint8_t vector) const {
    std::vector<pc::virt::InterruptRecord> out;
    for (const auto& r : machine.log()) {
        if (r.vector == vector) out.push_back(r);
    }
    return out;
}

std::vector<uint8_t> PcTest::memoryOutsidePage() const {
    Machine& m = const_cast<Machine&>(machine);
    std::vector<uint8_t> all(m.memory().data(), m.memory().data() + pc::virt::Memory::kSize);
    uint32_t page = m.video().pageAddress();
    // Bytes behind the page move down to close the gap, so two results compare only if the page
    // address stayed the same between them.
    all.erase(all.begin() + page, all.begin() + page + pc::virt::Video::kPageBytes);
    return all;
}

static std::string printable(const std::string& row) {
    std::string out;
    // For the message only: rows are compared as raw bytes, so two that differ in control bytes
    // may print alike.
    for (unsigned char c : row) out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '.';
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

::testing::AssertionResult rowsEqual(const Snapshot& shot, int firstRow,
                                     const std::vector<std::string>& rows) {
    std::string diff;
    for (size_t i = 0; i < rows.size(); ++i) {
        int r = firstRow + static_cast<int>(i);
        std::string want = rows[i];
        // Pads a short row with spaces, so text left over to its right counts as a difference.
        want.resize(80, ' ');
        std::string got = shot.row(r);
        if (got != want) {
            diff += "  row " + std::to_string(r) + "\n    want |" + printable(want) +
                    "|\n    got  |" + printable(got) + "|\n";
        }
    }
    if (diff.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rows differ:\n" << diff;
}

TempFile::TempFile(const std::string& contents) {
    char templ[] = "/tmp/textmode-test-XXXXXX";
    int fd = mkstemp(templ);
    if (fd < 0) std::abort();
    // mkstemp has put the real name into the template in place.
    name = templ;
    size_t done = 0;
    while (done < contents.size()) {
        // A write may take only part of the data, so it goes on from where the last one ended.
        ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    close(fd);
}

TempFile::~TempFile() { unlink(name.c_str()); }

}  // namespace testing_pc
