// The maps from window handles to their framework objects: permanent
// bindings (Attach) for every thread, temporary wrappers per thread.
#pragma once

#include "gwes/winuser.h"

class CWnd;
class CDC;

namespace mfcwnd {

void MapPermanent(HWND hWnd, CWnd* pWnd);
void UnmapPermanent(HWND hWnd);
CWnd* LookupPermanent(HWND hWnd);
CWnd* LookupOrMakeTemporary(HWND hWnd);
// Drops the temporary wrappers of windows that no longer exist.
void DeleteDeadTemporaries();

// A temporary CDC for a context the framework did not make.
CDC* TemporaryDC(HDC hDC);

// The message each thread's window procedure is handling now.
const MSG* CurrentMessage();
class CurrentMessageScope {
 public:
  CurrentMessageScope(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  ~CurrentMessageScope();
  CurrentMessageScope(const CurrentMessageScope&) = delete;
  CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

 private:
  MSG msg_;
  const MSG* previous_;
};

// The object the next dialog created on this thread binds to.
void SetPendingDialog(CWnd* pWnd);
CWnd* TakePendingDialog();

}  // namespace mfcwnd
