// The pager when memory runs out. This binary replaces the global allocation
// functions, so it is kept apart from the other tests.
#include <cstdlib>
#include <new>

#include "myscrll/myscrll.h"
#include "test_support.h"

namespace {
// The nothrow allocation, counted from 1, that fails; 0 for none.
int failingAllocation = 0;
int nothrowAllocations = 0;

void* allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* allocateOrFail(std::size_t size) {
    if (failingAllocation != 0 && ++nothrowAllocations == failingAllocation) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrFail(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrFail(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace testing_pc {
namespace {

class MemoryFailureTest : public PcTest {};

TEST_F(MemoryFailureTest, ThePagerDrawsNothingAndSaysSo) {
    // 1: the window's Screen, 2: the saved region's record, 3: its cells.
    for (int failing : {1, 2, 3}) {
        SCOPED_TRACE(failing);
        paintPattern();
        auto before = page();
        TempFile file("some text\n");
        std::string name = file.path();
        char* argv[] = {const_cast<char*>("filepager"), name.data(), nullptr};
        handles.error.clear();
        nothrowAllocations = 0;
        failingAllocation = failing;
        int status = filepagerMain(2, argv);
        failingAllocation = 0;
        EXPECT_EQ(status, 1);
        EXPECT_EQ(handles.error, "filepager: not enough memory\n");
        EXPECT_EQ(page(), before);
        EXPECT_FALSE(machine.programDrew());
        EXPECT_TRUE(script.snapshots().empty());
    }
}

}  // namespace
}  // namespace testing_pc
