// Local heap blocks (LocalAlloc and friends). A block is plain memory with
// its size kept in front of it, so LocalSize and LocalReAlloc can work on
// any block handed out here; the handle is the block's address.
#pragma once

#include "wince/types.h"

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define NONZEROLPTR LMEM_FIXED
#define NONZEROLHND LMEM_MOVEABLE

HLOCAL LocalAlloc(UINT uFlags, UINT uBytes);
// Returns NULL on success, the block itself when it was not ours.
HLOCAL LocalFree(HLOCAL hMem);
// Without LMEM_MOVEABLE a block that cannot grow in place is not moved.
HLOCAL LocalReAlloc(HLOCAL hMem, UINT uBytes, UINT uFlags);
UINT LocalSize(HLOCAL hMem);
