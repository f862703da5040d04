// The programs in a pseudo-terminal: how long a key takes to bring the
// pager's next page, how often each program wakes and how much CPU it uses
// while it waits, how soon the page is back after Ctrl-Z and a resume, and
// how long the end takes with a terminal that answers
// the last status query and with one that never does. Prints figures;
// asserts nothing.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/pty_session.h"

namespace {

using Clock = std::chrono::steady_clock;

// User and system time of a process, in clock ticks.
long cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t afterName = stat.rfind(')');
    if (afterName == std::string::npos) return -1;
    std::istringstream fields(stat.substr(afterName + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    // Fields from the state (3rd) on; utime and stime are the 14th and 15th.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14) utime = std::stol(field);
        if (n == 15) stime = std::stol(field);
    }
    return utime + stime;
}

// How often the process has given up the CPU of its own accord: each sleep
// that ended (a wake-up) counts one.
long voluntarySwitches(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = "voluntary_ctxt_switches:";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) == 0) return std::stol(line.substr(key.size()));
    }
    return -1;
}

constexpr int kIdleMs = 5000;

// Waits kIdleMs with nothing typed; prints the wake-ups and the CPU time.
void printIdle(e2e::PtySession& session, const char* name) {
    pid_t pid = session.programPid();
    long switches = voluntarySwitches(pid);
    long ticks = cpuTicks(pid);
    session.pump(kIdleMs);
    std::printf("%s idle for %d s: %ld voluntary context switches, %ld CPU ticks (%ld a second)\n",
                name, kIdleMs / 1000, voluntarySwitches(pid) - switches, cpuTicks(pid) - ticks,
                sysconf(_SC_CLK_TCK));
}

// From the left press that ends the pager on its last page to its end.
double exitMs(bool answering) {
    e2e::TempFile file("one line\n");
    e2e::PtySession session({e2e::programPath("filepager"), file.path()});
    if (!session.waitForText(5, "one line")) return -1;
    session.settle();
    session.holdAnswers(!answering);
    auto pressed = Clock::now();
    session.mousePress(0, 10, 10);
    if (session.waitExit(5000) < 0) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    int keys = argc > 1 ? std::atoi(argv[1]) : 200;
    std::string text;
    for (int i = 1; i <= (keys + 22) * 15; ++i) {
        text += "Line " + std::to_string(i) + " of a long file, for timing the turn of a page\n";
    }
    e2e::TempFile file(text);
    e2e::PtySession session({e2e::programPath("filepager"), file.path()});
    if (!session.waitForText(5, "Line 1 ")) {
        std::fprintf(stderr, "key_latency: the pager did not show its first page\n");
        return 1;
    }
    session.settle();

    printIdle(session, "filepager");

    std::vector<double> latencies;
    session.setOutputRecording(true);
    for (int k = 0; k < keys; ++k) {
        size_t seen = session.output().size();
        auto sent = Clock::now();
        session.send(" ");
        if (!session.waitUntil([&] { return session.output().size() > seen; }, 5000)) break;
        latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
        session.settle(5);
    }
    // A lone Esc cannot be told from the start of a sequence at once: it
    // waits out the front end's short silence.
    std::vector<double> escapes;
    for (int k = 0; k < 20; ++k) {
        size_t seen = session.output().size();
        auto sent = Clock::now();
        session.send("\x1b");
        if (!session.waitUntil([&] { return session.output().size() > seen; }, 5000)) break;
        escapes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        session.settle(5);
    }
    session.signal(SIGTERM);
    session.waitExit();
    std::sort(escapes.begin(), escapes.end());
    if (!escapes.empty()) {
        std::printf("filepager lone Esc answer, %zu keys: median %.1f ms, max %.1f ms\n",
                    escapes.size(), escapes[escapes.size() / 2], escapes.back());
    }
    if (latencies.empty()) {
        std::fprintf(stderr, "key_latency: no key was answered\n");
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    double sum = 0;
    for (double l : latencies) sum += l;
    std::printf(
        "filepager key answer (key written to the terminal -> first byte of the new page), %zu "
        "keys:\n",
        latencies.size());
    std::printf("  median %.0f us, mean %.0f us, 90th percentile %.0f us, max %.0f us\n",
                latencies[latencies.size() / 2], sum / static_cast<double>(latencies.size()),
                latencies[latencies.size() * 9 / 10], latencies.back());

    // The demonstrations wait the two other ways: screendemo in the
    // blocking read, mousedemo polling the keyboard and the mouse.
    for (const char* demo : {"screendemo", "mousedemo"}) {
        e2e::PtySession other({e2e::programPath(demo)});
        other.settle(300);
        printIdle(other, demo);
        other.signal(SIGTERM);
        other.waitExit();
    }

    // Ctrl-Z, then the shell's fg: from the continue to the first bytes of
    // the page drawn again.
    {
        e2e::TempFile pages(text);
        e2e::PtySession stopped({e2e::programPath("filepager"), pages.path()});
        stopped.waitForText(5, "Line 1 ");
        stopped.settle();
        std::vector<double> resumes;
        for (int k = 0; k < 20; ++k) {
            stopped.send("\x1a");
            if (!stopped.waitStopped()) break;
            stopped.settle(20);
            size_t seen = stopped.output().size();
            auto resumed = Clock::now();
            stopped.resume();
            if (!stopped.waitUntil(
                    [&] {
                        return stopped.output().find("of a long file", seen) != std::string::npos;
                    },
                    5000)) {
                break;
            }
            resumes.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - resumed).count());
            stopped.settle(20);
        }
        std::sort(resumes.begin(), resumes.end());
        if (!resumes.empty()) {
            std::printf(
                "filepager page back after a resume, %zu stops: median %.1f ms, max %.1f ms\n",
                resumes.size(), resumes[resumes.size() / 2], resumes.back());
        }
        stopped.signal(SIGTERM);
        stopped.waitExit();
    }

    for (bool answering : {true, false}) {
        // A run that did not end (-1) is counted apart, not as a time.
        std::vector<double> ends;
        for (int run = 0; run < 5; ++run) {
            double ms = exitMs(answering);
            if (ms >= 0) ends.push_back(ms);
        }
        const char* terminal = answering ? "answering the status query" : "never answering";
        if (ends.empty()) {
            std::printf("filepager end, terminal %s: no run ended\n", terminal);
            continue;
        }
        std::sort(ends.begin(), ends.end());
        std::printf(
            "filepager end, press to exit, terminal %s: median %.1f ms, max %.1f ms (%zu of 5 runs "
            "ended)\n",
            terminal, ends[ends.size() / 2], ends.back(), ends.size());
    }
    return 0;
}
