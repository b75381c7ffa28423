#include "app/controls/selection_done.h"

#include <memory>
#include <mutex>
#include <set>

namespace {

// The copies posted and not yet taken. Owning them here lets a receiver
// free exactly what was posted, and frees the rest at exit.
struct PendingTexts {
  std::mutex lock;
  std::set<std::unique_ptr<CString>, std::less<>> texts;
};

PendingTexts& Pending() {
  static PendingTexts pending;
  return pending;
}

}  // namespace

BOOL PostSelectionDone(CWnd* pControl, const CString& text, BOOL bUnmatched) {
  if (pControl == nullptr || pControl->GetSafeHwnd() == nullptr) return FALSE;
  HWND parent = ::GetParent(pControl->GetSafeHwnd());
  if (parent == nullptr) return FALSE;
  auto copy = std::make_unique<CString>(text);
  CString* raw = copy.get();
  {
    std::lock_guard<std::mutex> guard(Pending().lock);
    Pending().texts.insert(std::move(copy));
  }
  const LPARAM lParam = MAKELPARAM(static_cast<WORD>(pControl->GetDlgCtrlID()), bUnmatched ? 1 : 0);
  if (::PostMessageW(parent, UWM_SELECTION_DONE, reinterpret_cast<WPARAM>(raw), lParam)) return TRUE;
  TakeSelectionText(reinterpret_cast<WPARAM>(raw));
  return FALSE;
}

CString TakeSelectionText(WPARAM wParam) {
  auto* raw = reinterpret_cast<CString*>(wParam);
  std::lock_guard<std::mutex> guard(Pending().lock);
  auto& texts = Pending().texts;
  for (auto it = texts.begin(); it != texts.end(); ++it) {
    if (it->get() != raw) continue;
    CString text = **it;
    texts.erase(it);
    return text;
  }
  return CString();
}

size_t PendingSelectionTexts() {
  std::lock_guard<std::mutex> guard(Pending().lock);
  return Pending().texts.size();
}
