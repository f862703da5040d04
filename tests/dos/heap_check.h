// A workout of the DOS heap behind operator new and delete. DOS only.
#ifndef TESTS_DOS_HEAP_CHECK_H
#define TESTS_DOS_HEAP_CHECK_H

namespace dostest {

// 0 when the heap behaved, otherwise the number of the check that failed.
int checkHeap();

}  // namespace dostest

#endif
