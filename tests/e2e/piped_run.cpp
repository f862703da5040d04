/*
 * Forks a child whose standard error is a pipe, gathers what arrives until the pipe ends or the
 * deadline passes, then reaps the child and returns text and status together.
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
                     int timeoutMs) {
    PipedResult result;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    pid_t child = fork();
    if (child == 0) {
        setsid();
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        // dup2 leaves close-on-exec off on the copy, so descriptor 2 survives execv while the
        // pipe's original ends do not.
        dup2(pipeFds[1], 2);
        for (const auto& variable : environment)
            setenv(variable.first.c_str(), variable.second.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // The parent's write end must go, or the read below would never see the end of the pipe.
    close(pipeFds[1]);
    long long deadline = nowMs() + timeoutMs;
    bool hung = false;
    for (;;) {
        long long left = deadline - nowMs();
        if (left <= 0) {
            hung = true;
            break;
        }
        pollfd ready{pipeFds[0], POLLIN, 0};
        // A timeout or an interrupted poll goes round again, and the deadline decides.
        if (poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[4096];
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        result.errors.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    if (hung) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A hang gives -1 instead of the SIGKILL status, so it is not mistaken for a crash.
    result.status = hung ? -1 : status;
    return result;
}

}  // namespace e2e
