// A dialog template and its control initialisation data, read as the
// dialog manager reads them: parsed, then built into a dialog with its
// controls. The input's first two bytes give the length of the
// initialisation data, which ends the input; the template is the rest.
// The dialog is then laid out again from the template, as the program does
// when the screen turns.
#include "fuzz_support.h"

#include "app/appdata.h"
#include "gwes/dialogs.h"
#include "gwes/winuser.h"
#include "wince/rsrc.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr WORD kId = 1;

wince::ResourceEntry g_entries[] = {
    {nullptr, WORD(reinterpret_cast<ULONG_PTR>(RT_DIALOG)), nullptr, kId, 0x0409, nullptr, 0},
};
const wince::ResourceTable g_table(g_entries, std::size(g_entries));

INT_PTR CALLBACK DialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t init_size = std::min<size_t>(size - 2, data[0] | data[1] << 8);
  const std::vector<BYTE> dialog(data + 2, data + size - init_size);
  const std::vector<BYTE> init(data + size - init_size, data + size);

  static CAppData* app = new CAppData;
  // A size of 0 stands for a template whose size is not known; a resource
  // always has one.
  if (dialog.empty()) return 0;
  gwes::DialogTemplate parsed;
  if (!gwes::ParseDialogTemplate(dialog.data(), dialog.size(), &parsed)) return 0;
  g_entries[0].data = dialog.data();
  g_entries[0].size = DWORD(dialog.size());
  HWND hDlg = CreateDialogParamW(nullptr, MAKEINTRESOURCE(kId), nullptr, DialogProc, 0);
  if (hDlg == nullptr) return 0;
  gwes::ApplyDlgInit(hDlg, init.data(), init.size());
  app->ApplyDialogTemplateLayout(nullptr, hDlg, kId);
  DestroyWindow(hDlg);
  return 0;
}
