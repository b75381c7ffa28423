// Local heap blocks with a small header holding the size and a tag, so that
// LocalSize answers and a pointer that is not one of ours is refused.
#include "wince/memory.h"

#include <cstdlib>
#include <cstring>

#include "wince/errors.h"

namespace {

constexpr uint32_t kTag = 0x4C4D454Du;  // marks a live block

struct alignas(std::max_align_t) BlockHeader {
  uint32_t tag;
  UINT size;
};

BlockHeader* HeaderOf(HLOCAL mem) {
  if (!mem) return nullptr;
  auto* header = reinterpret_cast<BlockHeader*>(static_cast<char*>(mem) - sizeof(BlockHeader));
  return header->tag == kTag ? header : nullptr;
}

}  // namespace

HLOCAL LocalAlloc(UINT uFlags, UINT uBytes) {
  auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + (uBytes ? uBytes : 1)));
  if (!header) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  header->tag = kTag;
  header->size = uBytes;
  void* data = header + 1;
  if (uFlags & LMEM_ZEROINIT) std::memset(data, 0, uBytes);
  return data;
}

HLOCAL LocalFree(HLOCAL hMem) {
  if (!hMem) return nullptr;
  BlockHeader* header = HeaderOf(hMem);
  if (!header) {
    SetLastError(ERROR_INVALID_HANDLE);
    return hMem;
  }
  header->tag = 0;
  std::free(header);
  return nullptr;
}

HLOCAL LocalReAlloc(HLOCAL hMem, UINT uBytes, UINT uFlags) {
  BlockHeader* header = HeaderOf(hMem);
  if (!header) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (uFlags & LMEM_MODIFY) return hMem;  // only attributes change, and there are none
  UINT old_size = header->size;
  if (uBytes <= old_size) {  // shrinking always happens in place
    header->size = uBytes;
    return hMem;
  }
  if (!(uFlags & LMEM_MOVEABLE)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  HLOCAL moved = LocalAlloc(uFlags & LMEM_ZEROINIT, uBytes);
  if (!moved) return nullptr;
  std::memcpy(moved, hMem, old_size);
  LocalFree(hMem);
  return moved;
}

UINT LocalSize(HLOCAL hMem) {
  BlockHeader* header = HeaderOf(hMem);
  if (!header) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return header->size;
}
