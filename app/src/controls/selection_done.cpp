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

// Every post is followed by one to this window, on the same queue: by the
// time it is read, the receiver has had its message, and a copy it did not
// take is freed.
constexpr UINT kReleaseCopy = WM_USER + 1;
constexpr WCHAR kReleaserClass[] = u"SelectionTextReleaser";

LRESULT CALLBACK ReleaserProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kReleaseCopy) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  TakeSelectionText(wParam);
  return 0;
}

HWND Releaser() {
  static HWND releaser = nullptr;
  if (releaser != nullptr && ::IsWindow(releaser)) return releaser;
  WNDCLASSW wc{};
  wc.lpfnWndProc = ReleaserProc;
  wc.lpszClassName = kReleaserClass;
  ::RegisterClassW(&wc);
  releaser = ::CreateWindowExW(0, kReleaserClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  return releaser;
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
  if (::PostMessageW(parent, UWM_SELECTION_DONE, reinterpret_cast<WPARAM>(raw), lParam)) {
    HWND releaser = Releaser();
    if (releaser == nullptr || !::PostMessageW(releaser, kReleaseCopy, reinterpret_cast<WPARAM>(raw), 0))
      TakeSelectionText(reinterpret_cast<WPARAM>(raw));  // no one would free it later: the receiver gets none
    return TRUE;
  }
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
