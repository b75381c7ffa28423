// A type-ahead box typed key by key, as the input panel types, and what its
// edit part shows after each key.
#pragma once

#include "gwes/combobox.h"
#include "gwes/testdriver.h"

#include <string>
#include <vector>

namespace test_support {

// The edit part's text, with the selected part in brackets.
inline std::u16string ShownWithSelection(HWND box) {
  HWND edit = GetDlgItem(box, IDC_COMBO_EDIT);
  std::u16string text = gwes::test::WindowText(edit);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (start < end && end <= text.size())
    text = text.substr(0, start) + u"[" + text.substr(start, end - start) + u"]" + text.substr(end);
  return text;
}

// Types the keys one by one into the box, its edit part in focus before
// each (a dialog the box opens takes the focus mid-typing); what it shows
// after each.
inline std::vector<std::u16string> TypeKeyByKey(HWND box, const std::string& keys) {
  std::vector<std::u16string> shown;
  for (char key : keys) {
    SetFocus(GetDlgItem(box, IDC_COMBO_EDIT));
    gwes::test::Type(std::string(1, key).c_str());
    shown.push_back(ShownWithSelection(box));
  }
  return shown;
}

}  // namespace test_support
