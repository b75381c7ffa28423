/*
 * Puts back each combo box's edit text, matched by position, after a refill that may have wiped
 * it.
 */
#include "app/controls/box_refill.h"

#include <vector>

void RefillKeepingTexts(std::initializer_list<CAutoCompleteCombo*> boxes, const std::function<void()>& fill) {
  std::vector<CString> shown;
  for (CAutoCompleteCombo* box : boxes) {
    shown.emplace_back();
    box->GetWindowText(shown.back());
  }
  fill();
  size_t i = 0;
  for (CAutoCompleteCombo* box : boxes) box->SetWindowText(shown[i++]);
}
