// The file work of one press done with bare system calls: the baseline a
// press through the program's buffered file layer is measured against.
#pragma once

#include "posix_calls.h"

namespace summa::bench {

// Opens "zifra.txt" for reading under a shared lock, reads it to its end,
// takes two numbers with strtol, creates or opens "otvet.txt" under an
// exclusive lock, truncates it, writes the same bytes a press writes in one
// write, and closes both; neither open waits, as in the file layer. Returns
// 0, or the errno of the first call that failed (EISDIR, EACCES for a
// refused file).
//
// The calls go through the given table, as the file layer's do, so that the
// same counter can itemise both; timing uses the real calls.
int BarePress(const os::PosixCalls& calls);

}  // namespace summa::bench
