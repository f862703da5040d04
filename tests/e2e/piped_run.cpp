/*
 * Runs a program without a terminal and collects what it writes to standard output and standard
 * error, each through its own pipe. The parent polls both pipes together, so a child that fills
 * one while the other is silent cannot block, and stops at end of file on both or at the deadline.
 * Only then does it reap the child.
 */
#include "tests/e2e/piped_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace e2e {

namespace {
long long nowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}
}  // namespace

PipedResult runPiped(const std::vector<std::string>& argv,
                     const std::vector<std::pair<std::string, std::string>>& environment,
                     int timeoutMs, const std::vector<std::string>& unset) {
    PipedResult result;
    int outFds[2];
    int errFds[2];
    // O_CLOEXEC keeps the original pipe ends out of the new program; the copies dup2 makes on 1
    // and 2 do not inherit the flag.
    if (pipe2(outFds, O_CLOEXEC) != 0) return result;
    if (pipe2(errFds, O_CLOEXEC) != 0) {
        close(outFds[0]);
        close(outFds[1]);
        return result;
    }
    pid_t child = fork();
    if (child == 0) {
        // A new session has no controlling terminal, so the program cannot reach the caller's
        // through /dev/tty.
        setsid();
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(outFds[1], 1);
        dup2(errFds[1], 2);
        for (const auto& variable : environment)
            setenv(variable.first.c_str(), variable.second.c_str(), 1);
        // Removal comes after setting, so a name in both lists ends up unset.
        for (const std::string& name : unset) unsetenv(name.c_str());
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // While the parent held these write ends, its reads would never see end of file.
    close(outFds[1]);
    close(errFds[1]);
    pollfd streams[2] = {{outFds[0], POLLIN, 0}, {errFds[0], POLLIN, 0}};
    std::string* caught[2] = {&result.output, &result.errors};
    int open = 2;
    long long deadline = nowMs() + timeoutMs;
    bool hung = false;
    while (open > 0) {
        long long left = deadline - nowMs();
        if (left <= 0) {
            hung = true;
            break;
        }
        // A timeout or an interrupted poll goes back to the deadline check.
        if (poll(streams, 2, static_cast<int>(left)) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || streams[i].revents == 0) continue;
            char buffer[4096];
            ssize_t n = read(streams[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                caught[i]->append(buffer, static_cast<size_t>(n));
                continue;
            }
            close(streams[i].fd);
            // A negative descriptor is one poll passes over.
            streams[i].fd = -1;
            --open;
        }
    }
    for (const pollfd& stream : streams) {
        if (stream.fd >= 0) close(stream.fd);
    }
    if (hung) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // -1 marks a run that was killed at the deadline.
    result.status = hung ? -1 : status;
    return result;
}

}  // namespace e2e
