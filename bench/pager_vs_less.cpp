// filepager beside less, each in its own pseudo-terminal of 80 x 25 with the
// same TERM, on the same files, with the same keys. Prints, for each and as a
// ratio: startup, page-turn latency, bytes written per page and per line
// shown, CPU used while waiting for a key, and on large files the time to the
// first page and the peak resident memory. Beside the bytes, the least any
// update could have sent for the same page turns, and each pager's bytes as
// a multiple of it.
//
//   pager_vs_less [--quick] [--filepager PATH] [--less PATH] [--dir DIR]
//
// --quick leaves out the 1 GB and 2 GiB files. The files are made in a
// temporary folder under DIR (default /tmp) and removed at the end.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/least_update.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

[[noreturn]] void die(const std::string& why) {
    std::fprintf(stderr, "pager_vs_less: %s\n", why.c_str());
    std::exit(2);
}

uint32_t colourKey(const VTermColor& c) {
    uint32_t value = VTERM_COLOR_IS_INDEXED(&c)
                         ? c.indexed.idx
                         : (uint32_t{c.rgb.red} << 16 | uint32_t{c.rgb.green} << 8 | c.rgb.blue);
    return uint32_t{c.type} << 24 | value;
}

// One program in a pseudo-terminal, its output timed as it arrives and kept
// on a libvterm screen so a test of what is shown can be made.
class PtyProgram {
public:
    PtyProgram(const std::vector<std::string>& argv, const std::string& term) {
        vt = vterm_new(kRows, kCols);
        vterm_set_utf8(vt, 1);
        screen = vterm_obtain_screen(vt);
        vterm_screen_reset(screen, 1);
        winsize size{};
        size.ws_row = kRows;
        size.ws_col = kCols;
        started = Clock::now();
        pid = forkpty(&master, nullptr, nullptr, &size);
        if (pid < 0) die("forkpty failed");
        if (pid == 0) {
            setenv("TERM", term.c_str(), 1);
            setenv("LANG", "C.UTF-8", 1);
            unsetenv("LC_ALL");
            // less as it comes: no options, no history file, no input filter.
            setenv("LESS", "", 1);
            setenv("LESSHISTFILE", "-", 1);
            unsetenv("LESSOPEN");
            unsetenv("LESSCLOSE");
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~PtyProgram() {
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(master);
        vterm_free(vt);
    }

    // Reads until `shown` holds and then nothing more comes for `quietMs`.
    // The time of the last byte, or false when `timeoutMs` passes first.
    bool readUntilShownAndQuiet(const std::function<bool()>& shown, int quietMs, int timeoutMs,
                                Clock::time_point* lastByte) {
        Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        bool seen = shown();
        for (;;) {
            Clock::time_point now = Clock::now();
            if (now >= deadline) return false;
            int wait =
                seen ? quietMs
                     : static_cast<int>(
                           std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now)
                               .count()) +
                           1;
            if (!readSome(wait)) {
                if (seen) {
                    *lastByte = last;
                    return true;
                }
                continue;
            }
            if (!seen) seen = shown();
        }
    }

    // Reads what comes for `ms` milliseconds.
    void drain(int ms) {
        Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
            readSome(left > 0 ? left : 0);
        }
    }

    void send(const std::string& bytes) {
        if (write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            die("cannot write to the pseudo-terminal");
    }

    bool screenHas(const std::string& text) const {
        for (int r = 0; r < kRows; ++r)
            if (row(r).find(text) != std::string::npos) return true;
        return false;
    }

    std::string row(int r) const {
        std::string out;
        for (int c = 0; c < kCols; ++c) {
            VTermScreenCell cell;
            VTermPos pos{r, c};
            vterm_screen_get_cell(screen, pos, &cell);
            uint32_t ch = cell.chars[0];
            out += ch == 0 ? ' ' : ch < 0x80 ? static_cast<char>(ch) : '?';
        }
        return out;
    }

    ShownScreen snapshot() const {
        ShownScreen out;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                VTermScreenCell cell;
                vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
                const VTermScreenCellAttrs& a = cell.attrs;
                uint32_t modes = a.bold | a.underline << 1 | a.italic << 3 | a.blink << 4 |
                                 a.reverse << 5 | a.strike << 6 | a.font << 7;
                out.push_back(ShownCell{cell.chars[0] == 0 ? ' ' : cell.chars[0],
                                        colourKey(cell.fg), colourKey(cell.bg), modes});
            }
        }
        return out;
    }

    // Time on a CPU in nanoseconds, from the scheduler's own count: exact,
    // where the ticks below are the same time rounded.
    long long cpuNanoseconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
        long long ns = -1;
        stat >> ns;
        return ns;
    }

    // User and system time in clock ticks, from /proc.
    long cpuTicks() const {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        size_t close = text.rfind(')');
        if (close == std::string::npos) return -1;
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 3; fields >> field; ++i) {
            if (i == 14) utime = std::stol(field);
            if (i == 15) {
                stime = std::stol(field);
                break;
            }
        }
        return utime + stime;
    }

    // Ends the program with `keys` (or SIGKILL after `timeoutMs`); its peak
    // resident memory in KiB.
    long endWith(const std::string& keys, int timeoutMs) {
        send(keys);
        Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        rusage usage{};
        int status = 0;
        while (wait4(pid, &status, WNOHANG, &usage) == 0) {
            if (Clock::now() >= deadline) {
                kill(pid, SIGKILL);
                wait4(pid, &status, 0, &usage);
                break;
            }
            readSome(10);
        }
        ended = true;
        return usage.ru_maxrss;
    }

    Clock::time_point startTime() const { return started; }
    size_t bytesRead() const { return total; }

    static constexpr int kRows = 25;
    static constexpr int kCols = 80;

private:
    // One poll of up to `ms`; false when nothing came.
    bool readSome(int ms) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, ms) <= 0) return false;
        char buffer[65536];
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) return false;
        last = Clock::now();
        total += static_cast<size_t>(n);
        if (trace)
            std::fprintf(stderr, "  [%d] %.3f ms: %zd bytes\n", pid,
                         secondsSince(started, last) * 1e3, n);
        vterm_input_write(vt, buffer, static_cast<size_t>(n));
        return true;
    }

    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    int master = -1;
    pid_t pid = -1;
    bool ended = false;
    Clock::time_point started;
    Clock::time_point last;
    size_t total = 0;
    bool trace = std::getenv("PAGER_BENCH_TRACE") != nullptr;
};

struct Pager {
    std::string name;
    std::string path;
    int linesPerPage;      // lines of the file a page turn brings
    std::string quitKeys;  // ends it at once
    // The row of its prompt, drawn last, once the page is complete and it
    // takes keys; -1 when it has none and draws a page at once.
    int promptRow;
};

// The first page is fully written: the file's first text is on the screen,
// and the prompt if the pager has one.
bool firstPageShown(const Pager& pager, const PtyProgram& program, const std::string& firstText) {
    if (!program.screenHas(firstText)) return false;
    if (pager.promptRow < 0) return true;
    std::string prompt = program.row(pager.promptRow);
    return prompt.find_first_not_of(' ') != std::string::npos;
}

// The files, made on the fly in a temporary folder.
class Files {
public:
    explicit Files(const std::string& parent) {
        std::string templ = parent + "/pager-bench-XXXXXX";
        std::vector<char> name(templ.begin(), templ.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr) die("cannot make a temporary folder in " + parent);
        dir = name.data();
    }
    ~Files() {
        for (const std::string& f : made) unlink(f.c_str());
        rmdir(dir.c_str());
    }

    // Numbered lines of ordinary text, until the file holds `bytes` bytes or
    // `lines` lines.
    std::string ordinaryLines(const std::string& name, uint64_t bytes, uint64_t lines) {
        std::string path = dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "w");
        if (f == nullptr) die("cannot write " + path);
        std::setvbuf(f, nullptr, _IOFBF, 1 << 20);
        uint64_t written = 0;
        for (uint64_t n = 1; written < bytes && n <= lines; ++n) {
            int len = std::fprintf(f, "%09llu The quick brown fox jumps over the lazy dog again.\n",
                                   static_cast<unsigned long long>(n));
            written += static_cast<uint64_t>(len);
        }
        if (std::fclose(f) != 0) die("cannot write " + path);
        made.push_back(path);
        return path;
    }

    std::string oneLine(const std::string& name, uint64_t bytes) {
        std::string path = dir + "/" + name;
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) die("cannot write " + path);
        std::string block(1 << 20, 'x');
        for (uint64_t done = 0; done < bytes;) {
            size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), bytes - done));
            if (write(fd, block.data(), n) != static_cast<ssize_t>(n)) die("cannot write " + path);
            done += n;
        }
        if (write(fd, "\n", 1) != 1) die("cannot write " + path);
        close(fd);
        made.push_back(path);
        return path;
    }

    // Ordinary prose: the licence texts the system carries, over and again.
    std::string prose(const std::string& name, size_t atLeastLines) {
        std::string text;
        for (const char* source :
             {"/usr/share/common-licenses/GPL-3", "/usr/share/common-licenses/GPL-2"}) {
            std::ifstream in(source);
            text +=
                std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        if (text.empty()) die("no prose found in /usr/share/common-licenses");
        std::string all;
        while (static_cast<size_t>(std::count(all.begin(), all.end(), '\n')) < atLeastLines)
            all += text;
        std::string path = dir + "/" + name;
        std::ofstream(path) << all;
        made.push_back(path);
        return path;
    }

    std::string dir;

private:
    std::vector<std::string> made;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    size_t i = static_cast<size_t>(p * (v.size() - 1) + 0.5);
    return v[i];
}

struct Figures {
    double startup = 0;        // seconds
    double latencyMedian = 0;  // seconds
    double latencyP90 = 0;
    double bytesPerTurn = 0;
    double bytesPerLine = 0;
    double leastPerLine = 0;  // the least any update could send, for the same turns
    long idleTicks = 0;
    long long idleNanoseconds = 0;
    bool ok = true;
};

constexpr int kStartupRuns = 11;
constexpr int kTurns = 60;
constexpr int kQuietMs = 40;

// Startup (the median of several), then page turns, then an idle wait.
Figures measure(const Pager& pager, const std::string& file, const std::string& firstText,
                const std::string& term, const MoveCosts& costs, bool idle) {
    Figures out;
    std::vector<double> startups;
    for (int run = 0; run < kStartupRuns; ++run) {
        PtyProgram program({pager.path, file}, term);
        Clock::time_point last;
        if (!program.readUntilShownAndQuiet(
                [&] { return firstPageShown(pager, program, firstText); }, 200, 20000, &last)) {
            std::fprintf(stderr, "%s: the first page of %s never showed\n", pager.name.c_str(),
                         file.c_str());
            out.ok = false;
            return out;
        }
        startups.push_back(secondsSince(program.startTime(), last));
        if (std::getenv("PAGER_BENCH_TRACE") != nullptr)
            std::fprintf(stderr, "%s %s: first page at %.3f ms\n", pager.name.c_str(), file.c_str(),
                         startups.back() * 1e3);
        if (run + 1 < kStartupRuns) {
            program.endWith(pager.quitKeys, 5000);
            continue;
        }
        // Page turns: a space, then everything up to the redraw's last byte.
        std::vector<double> latencies;
        size_t bytes = 0;
        size_t least = 0;
        for (int turn = 0; turn < kTurns; ++turn) {
            ShownScreen screenBefore = program.snapshot();
            size_t before = program.bytesRead();
            Clock::time_point sent = Clock::now();
            program.send(" ");
            if (!program.readUntilShownAndQuiet([&] { return program.bytesRead() > before; },
                                                kQuietMs, 5000, &last)) {
                std::fprintf(stderr, "%s: no redraw after key %d\n", pager.name.c_str(), turn + 1);
                out.ok = false;
                break;
            }
            latencies.push_back(secondsSince(sent, last));
            bytes += program.bytesRead() - before;
            least += leastUpdate(screenBefore, program.snapshot(), costs, PtyProgram::kRows,
                                 PtyProgram::kCols);
        }
        out.latencyMedian = median(latencies);
        out.latencyP90 = percentile(latencies, 0.9);
        out.bytesPerTurn = latencies.empty() ? 0 : static_cast<double>(bytes) / latencies.size();
        out.bytesPerLine = out.bytesPerTurn / pager.linesPerPage;
        out.leastPerLine = latencies.empty()
                               ? 0
                               : static_cast<double>(least) / latencies.size() / pager.linesPerPage;
        if (idle) {
            long before = program.cpuTicks();
            long long beforeNs = program.cpuNanoseconds();
            program.drain(3000);
            out.idleTicks = program.cpuTicks() - before;
            out.idleNanoseconds = program.cpuNanoseconds() - beforeNs;
        }
        program.endWith(pager.quitKeys, 5000);
    }
    out.startup = median(startups);
    return out;
}

struct BigFile {
    double firstPage = 0;  // seconds
    long peakKiB = 0;
    bool ok = true;
};

// The median time of `runs` starts, and the largest peak among them.
BigFile firstPageOf(const Pager& pager, const std::string& file, const std::string& firstText,
                    const std::string& term, int runs) {
    BigFile out;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        PtyProgram program({pager.path, file}, term);
        Clock::time_point last;
        if (!program.readUntilShownAndQuiet(
                [&] { return firstPageShown(pager, program, firstText); }, 300, 300000, &last)) {
            out.ok = false;
        } else {
            times.push_back(secondsSince(program.startTime(), last));
        }
        out.peakKiB = std::max(out.peakKiB, program.endWith(pager.quitKeys, 60000));
    }
    out.firstPage = median(times);
    return out;
}

void printRatio(const char* what, const char* unit, double ours, double theirs, double scale = 1) {
    if (theirs > 0)
        std::printf("  %-34s %12.3f %12.3f %s   ratio %.2f\n", what, ours * scale, theirs * scale,
                    unit, ours / theirs);
    else
        std::printf("  %-34s %12.3f %12.3f %s\n", what, ours * scale, theirs * scale, unit);
}

std::string findLess(const std::string& given) {
    if (!given.empty()) return given;
    for (const char* dir : {"/usr/bin/less", "/bin/less", "/usr/local/bin/less"})
        if (access(dir, X_OK) == 0) return dir;
    die("less is not installed (apt-get install less)");
}

}  // namespace

int main(int argc, char** argv) {
    std::string filepager = TEXTMODE_BINARY_DIR "/filepager";
    std::string less;
    std::string parent = "/tmp";
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--quick")
            quick = true;
        else if (a == "--filepager" && i + 1 < argc)
            filepager = argv[++i];
        else if (a == "--less" && i + 1 < argc)
            less = argv[++i];
        else if (a == "--dir" && i + 1 < argc)
            parent = argv[++i];
        else
            die("usage: pager_vs_less [--quick] [--filepager PATH] [--less PATH] [--dir DIR]");
    }
    if (access(filepager.c_str(), X_OK) != 0) die("no filepager at " + filepager);
    signal(SIGPIPE, SIG_IGN);
    const std::string term = "xterm-256color";
    // filepager turns its page of 15 lines on any key and ends on Ctrl-C; less
    // turns a screen of 24 lines on a space, ends on q, and shows its prompt
    // on the bottom row once a screen is complete (on a long line, only when
    // it has read to the line's end).
    Pager ours{"filepager", filepager, 15, "\x03", -1};
    Pager theirs{"less", findLess(less), PtyProgram::kRows - 1, "q", PtyProgram::kRows - 1};

    MoveCosts costs(term, PtyProgram::kRows, PtyProgram::kCols);
    Files files(parent);
    std::printf("filepager %s, less %s, TERM=%s, 80 x 25\n", ours.path.c_str(), theirs.path.c_str(),
                term.c_str());
    std::printf("  %-34s %12s %12s\n", "", "filepager", "less");

    struct Text {
        const char* title;
        std::string path;
        std::string firstText;
        bool idle;
    } texts[] = {
        {"100,000 lines", files.ordinaryLines("lines.txt", ~uint64_t{0}, 100000),
         "000000001 The quick", true},
        {"ordinary prose", files.prose("prose.txt", 2000), "GNU GENERAL PUBLIC LICENSE", false},
    };
    for (const Text& text : texts) {
        std::printf("%s (%s)\n", text.title, text.path.c_str());
        Figures a = measure(ours, text.path, text.firstText, term, costs, text.idle);
        Figures b = measure(theirs, text.path, text.firstText, term, costs, text.idle);
        printRatio("startup, to the first page", "ms", a.startup, b.startup, 1e3);
        printRatio("page turn, median", "ms", a.latencyMedian, b.latencyMedian, 1e3);
        printRatio("page turn, 90th percentile", "ms", a.latencyP90, b.latencyP90, 1e3);
        printRatio("bytes written per page turn", "B", a.bytesPerTurn, b.bytesPerTurn);
        printRatio("bytes written per line shown", "B", a.bytesPerLine, b.bytesPerLine);
        // Each pager's own page turns, so each column has its own least.
        std::printf("  %-34s %12.3f %12.3f B\n", "  the least for the same turns", a.leastPerLine,
                    b.leastPerLine);
        if (a.leastPerLine > 0 && b.leastPerLine > 0)
            std::printf("  %-34s %12.2f %12.2f\n", "  written / least",
                        a.bytesPerLine / a.leastPerLine, b.bytesPerLine / b.leastPerLine);
        if (text.idle) {
            std::printf("  %-34s %12ld %12ld ticks\n", "CPU while waiting 3 s for a key",
                        a.idleTicks, b.idleTicks);
            // A tick is counted when the total crosses 10 ms, however little
            // of it fell inside the wait: the exact time says how much did.
            std::printf("  %-34s %12.1f %12.1f us\n", "  the same, exactly",
                        a.idleNanoseconds / 1e3, b.idleNanoseconds / 1e3);
        }
        if (!a.ok || !b.ok) std::printf("  (some figures are missing: see above)\n");
        std::fflush(stdout);
    }

    struct Big {
        const char* title;
        std::function<std::string()> make;
        const char* firstText;
        int runs;  // less takes many seconds on the long line: one run there
    };
    std::vector<Big> bigs = {
        {"1 MB of ordinary lines",
         [&] { return files.ordinaryLines("1mb.txt", 1000000, ~uint64_t{0}); },
         "000000001 The quick", 5},
    };
    if (!quick) {
        bigs.push_back({"1 GB of ordinary lines",
                        [&] { return files.ordinaryLines("1gb.txt", 1000000000, ~uint64_t{0}); },
                        "000000001 The quick", 5});
        bigs.push_back({"one line of 2 GiB",
                        [&] { return files.oneLine("line.txt", uint64_t{2} << 30); },
                        "xxxxxxxxxxxxxxxxxxxx", 1});
    }
    for (const Big& big : bigs) {
        std::string path = big.make();
        std::printf("%s (%s)\n", big.title, path.c_str());
        std::fflush(stdout);
        BigFile a = firstPageOf(ours, path, big.firstText, term, big.runs);
        BigFile b = firstPageOf(theirs, path, big.firstText, term, big.runs);
        printRatio("time to the first page", "ms", a.firstPage, b.firstPage, 1e3);
        printRatio("peak resident memory", "MiB", a.peakKiB / 1024.0, b.peakKiB / 1024.0);
        if (!a.ok || !b.ok) std::printf("  (a first page never showed: its time is missing)\n");
        unlink(path.c_str());
        std::fflush(stdout);
    }
    return 0;
}
