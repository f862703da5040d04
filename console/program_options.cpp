/*
 * Compares the first argument with three fixed words, then either answers it or leaves the
 * arguments to the program.
 */
#include "console/program_options.h"

#include "console/console.h"

[[maybe_unused]] static const char kProgramOptionsId[] = "@(#)program_options.cpp 1.00 01/02/27";

namespace {

bool same(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

}  // namespace

bool answerOptions(const ProgramHelp& help, int* argc, char** argv[], int* status) {
    if (*argc < 2) return false;
    const char* first = (*argv)[1];
    if (same(first, "--")) {
        // The program name moves up over the "--", so argv[0] stays it.
        (*argv)[1] = (*argv)[0];
        // For "prog -- --help", argc goes from 3 to 2 and the program sees "prog --help".
        ++*argv;
        --*argc;
        return false;
    }
    if (same(first, "--help")) {
        printOut(help.usage);
    } else if (same(first, "--version")) {
        printOut("%s " TEXTMODE_VERSION "\n", help.name);
    } else {
        return false;
    }
    *status = 0;
    // The answer may still be in the buffer, so success is known only after the flush.
    if (!flushOutput()) {
        printError("%s: cannot write standard output\n", help.name);
        *status = 1;
    }
    return true;
}
