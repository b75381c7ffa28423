// A bitmap resource (a packed DIB: header, colour table, rows) read as the
// program reads its pictures, whole and scaled.
#include "fuzz_support.h"

#include "gwes/gdi.h"
#include "wince/rsrc.h"

#include <iterator>
#include <vector>

namespace {

constexpr WORD kId = 1;

wince::ResourceEntry g_entries[] = {
    {nullptr, WORD(reinterpret_cast<ULONG_PTR>(RT_BITMAP)), nullptr, kId, 0x0409, nullptr, 0},
};
const wince::ResourceTable g_table(g_entries, std::size(g_entries));

void Release(HBITMAP bitmap) {
  if (bitmap == nullptr) return;
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  DeleteObject(bitmap);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<BYTE> bytes(data, data + size);
  g_entries[0].data = bytes.data();
  g_entries[0].size = DWORD(bytes.size());
  Release(LoadBitmapW(nullptr, MAKEINTRESOURCE(kId)));
  Release(static_cast<HBITMAP>(LoadImageW(nullptr, MAKEINTRESOURCE(kId), IMAGE_BITMAP, 16, 24, 0)));
  return 0;
}
