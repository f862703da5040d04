// The DOS text stream: bytes per second through its rules (CR dropped, 1Ah
// ends the text), the skip of a long line's unshown rest, and whole pages of
// ScrollWindow::showPage, from memory and from a host file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/textfile.h"
#include "pc/virtual/host_files.h"
#include "pc/virtual/machine.h"
#include "tests/memory_file_system.h"
#include "tests/scroll_window_probe.h"

namespace {

using pc::virt::Machine;

constexpr size_t kMiB = 1 << 20;

// Appends whole lines until there is enough, then cuts to the exact size, so the last line may
// lack its ending. For 4 MiB that is 66576 lines of 63 bytes and then the first 16 bytes of
// another.
std::string ordinaryLines(size_t bytes) {
    std::string text;
    const char* line = "The quick brown fox jumps over the lazy dog, line after line.\r\n";
    while (text.size() < bytes) text += line;
    text.resize(bytes);
    return text;
}

// The line feed comes on top of the size asked for: 16 MiB gives 16777217 bytes.
std::string oneLine(size_t bytes) { return std::string(bytes, 'x') + "\n"; }

// The machine is handed a pointer to the files member, not a copy of it, so an object of this
// class has to outlive every read made through the machine.
class OnPc {
public:
    explicit OnPc(std::string contents) {
        files.contents = std::move(contents);
        Machine::install(&machine);
        machine.setFiles(&files);
    }
    ~OnPc() { Machine::install(nullptr); }
    Machine machine;
    testing_pc::MemoryFileSystem files;
};

// A host file that removes itself, for the file layer's own cost.
class HostFile {
public:
    explicit HostFile(const std::string& contents) {
        // mkstemp writes the name it chose over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char templ[] = "/tmp/textmode-bench-XXXXXX";
        int fd = mkstemp(templ);
        if (fd < 0) std::abort();
        name = templ;
        // One write may take fewer bytes than it was given, so the loop goes on from what is done.
        // A result of zero aborts as an error does, or the loop could spin forever.
        for (size_t done = 0; done < contents.size();) {
            ssize_t n = write(fd, contents.data() + done, contents.size() - done);
            if (n <= 0) std::abort();
            done += static_cast<size_t>(n);
        }
        close(fd);
    }
    ~HostFile() { unlink(name.c_str()); }
    std::string name;
};

void BM_ReadByteOrdinaryLines(benchmark::State& state) {
    OnPc pc(ordinaryLines(4 * kMiB));
    for (auto _ : state) {
        // A new TextFile in each pass starts again at the first byte, and its destructor closes
        // the file, so opening and closing are timed too.
        TextFile file;
        file.open(pc.files.name.c_str());
        int64_t sum = 0;
        // The 16-bit result keeps kEnd, which is -1, apart from the byte values 0 to 255. Handing
        // the sum to DoNotOptimize keeps the compiler from discarding the reads.
        for (int16_t b; (b = file.readByte()) != TextFile::kEnd;) sum += b;
        benchmark::DoNotOptimize(sum);
    }
    // Counts the bytes of the file, including the carriage returns that readByte drops.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pc.files.contents.size()));
}
BENCHMARK(BM_ReadByteOrdinaryLines);

void BM_SkipLongLine(benchmark::State& state) {
    // The benchmark's argument is a size in MiB.
    OnPc pc(oneLine(static_cast<size_t>(state.range(0)) * kMiB));
    for (auto _ : state) {
        TextFile file;
        file.open(pc.files.name.c_str());
        benchmark::DoNotOptimize(file.skipLine());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pc.files.contents.size()));
}
BENCHMARK(BM_SkipLongLine)->Arg(16);

void BM_SkipLongLineFromHostFile(benchmark::State& state) {
    HostFile host(oneLine(static_cast<size_t>(state.range(0)) * kMiB));
    Machine machine;
    pc::virt::HostFileSystem hostFiles;
    machine.setFiles(&hostFiles);
    Machine::install(&machine);
    for (auto _ : state) {
        TextFile file;
        file.open(host.name.c_str());
        benchmark::DoNotOptimize(file.skipLine());
    }
    // There is no OnPc here to do this, so the machine is withdrawn by hand before it goes out of
    // scope.
    Machine::install(nullptr);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(state.range(0) * kMiB));
}
BENCHMARK(BM_SkipLongLineFromHostFile)->Arg(64);

// Every page of a file, as the pager draws them, without the waits.
void showAllPages(benchmark::State& state, OnPc& pc, const char* name) {
    // One window serves all passes; each pass opens the file afresh and draws until showPage
    // returns something other than 0. The caller must already have installed a machine whose file
    // system can find the name.
    ScrollWindow window;
    for (auto _ : state) {
        ScrollWindowProbe::open(window, name);
        while (window.showPage() == 0) {
        }
        ScrollWindowProbe::close(window);
    }
    (void)pc;
}

void BM_ShowPagesOrdinaryLines(benchmark::State& state) {
    OnPc pc(ordinaryLines(4 * kMiB));
    showAllPages(state, pc, pc.files.name.c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pc.files.contents.size()));
}
BENCHMARK(BM_ShowPagesOrdinaryLines);

void BM_ShowPagesLongLine(benchmark::State& state) {
    OnPc pc(oneLine(16 * kMiB));
    showAllPages(state, pc, pc.files.name.c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pc.files.contents.size()));
}
BENCHMARK(BM_ShowPagesLongLine);

void BM_ShowPagesLongLineFromHostFile(benchmark::State& state) {
    HostFile host(oneLine(64 * kMiB));
    OnPc pc("");
    pc::virt::HostFileSystem hostFiles;
    // Takes the place of the memory files that OnPc set, so the name is looked up on the host.
    pc.machine.setFiles(&hostFiles);
    showAllPages(state, pc, host.name.c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(64 * kMiB));
}
BENCHMARK(BM_ShowPagesLongLineFromHostFile);

}  // namespace
