// Runs a program as a batch job would: in a session of its own with no
// controlling terminal, standard input on /dev/null, and what it writes to
// standard output and standard error caught.
#ifndef TESTS_E2E_PIPED_RUN_H
#define TESTS_E2E_PIPED_RUN_H

#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct PipedResult {
    int status = -1;  // the wait status; -1 when the program was killed for hanging
    std::string output;
    std::string errors;
};

// `environment` is set on top of the test's own, less the variables named
// in `unset`; a program still running after `timeoutMs` is killed.
PipedResult runPiped(const std::vector<std::string>& argv,
                     const std::vector<std::pair<std::string, std::string>>& environment = {},
                     int timeoutMs = 60000, const std::vector<std::string>& unset = {});

}  // namespace e2e

#endif
