// Per-thread last-error code.
#include "wince/errors.h"

namespace {
// Keeps a separate last-error code per thread, starting at ERROR_SUCCESS.
thread_local DWORD last_error = ERROR_SUCCESS;
}

DWORD GetLastError() { return last_error; }
void SetLastError(DWORD dwErrCode) { last_error = dwErrCode; }
