// Moves the controls of a live dialog to the places another template of the
// same dialog gives them, when the screen turns. The template is the binary
// dialog resource the resource compiler emits.
#include "app/appdata.h"

#include "gwes/combobox.h"
#include "gwes/controls.h"
#include "gwes/dialogs.h"
#include "gwes/gdi.h"
#include "gwes/listbox.h"
#include "gwes/winuser.h"
#include "wince/rsrc.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kDsSetFont = 0x40;

// Reads a template within its bounds; any read past the end fails the walk.
class TemplateReader {
 public:
  TemplateReader(const BYTE* data, DWORD size) : m_data(data), m_size(size) {}

  bool Word(WORD& value) {
    if (m_pos + 2 > m_size) return false;
    std::memcpy(&value, m_data + m_pos, 2);
    m_pos += 2;
    return true;
  }
  bool Short(short& value) {
    WORD w = 0;
    if (!Word(w)) return false;
    value = static_cast<short>(w);
    return true;
  }
  bool Dword(DWORD& value) {
    if (m_pos + 4 > m_size) return false;
    std::memcpy(&value, m_data + m_pos, 4);
    m_pos += 4;
    return true;
  }
  // A marker 0xFFFF with a number, or a zero-terminated text.
  bool NameOrOrdinal(bool& isOrdinal, WORD& ordinal, std::u16string& text) {
    WORD first = 0;
    if (!Word(first)) return false;
    text.clear();
    isOrdinal = first == 0xFFFF;
    if (isOrdinal) return Word(ordinal);
    for (WORD ch = first; ch != 0;) {
      text.push_back(static_cast<char16_t>(ch));
      if (!Word(ch)) return false;
    }
    return true;
  }
  bool Text(std::u16string& text) {
    bool ordinal = false;
    WORD number = 0;
    return NameOrOrdinal(ordinal, number, text);
  }
  bool Skip(DWORD bytes) {
    if (m_pos + bytes > m_size) return false;
    m_pos += bytes;
    return true;
  }
  void AlignDword() { m_pos = (m_pos + 3) & ~static_cast<DWORD>(3); }

 private:
  const BYTE* m_data;
  DWORD m_size;
  DWORD m_pos = 0;
};

struct TemplateControl {
  DWORD style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  WORD id = 0;
  bool classIsOrdinal = false;
  WORD classOrdinal = 0;
  bool titleIsOrdinal = false;
  WORD titleOrdinal = 0;
  std::u16string title;
};

bool ReadControls(TemplateReader& in, std::vector<TemplateControl>& controls) {
  DWORD style = 0, exStyle = 0;
  WORD count = 0;
  short x, y, cx, cy;
  if (!in.Dword(style) || !in.Dword(exStyle) || !in.Word(count) || !in.Short(x) || !in.Short(y) || !in.Short(cx) ||
      !in.Short(cy))
    return false;
  std::u16string ignored;
  if (!in.Text(ignored) || !in.Text(ignored) || !in.Text(ignored)) return false;  // menu, class, title
  if (style & kDsSetFont) {
    WORD points = 0;
    if (!in.Word(points) || !in.Text(ignored)) return false;
  }
  for (WORD i = 0; i < count; ++i) {
    in.AlignDword();
    TemplateControl c;
    DWORD ex = 0;
    std::u16string className;
    WORD extra = 0;
    if (!in.Dword(c.style) || !in.Dword(ex) || !in.Short(c.x) || !in.Short(c.y) || !in.Short(c.cx) ||
        !in.Short(c.cy) || !in.Word(c.id) || !in.NameOrOrdinal(c.classIsOrdinal, c.classOrdinal, className) ||
        !in.NameOrOrdinal(c.titleIsOrdinal, c.titleOrdinal, c.title) || !in.Word(extra))
      return false;
    // The count includes its own word; 0 means no creation data.
    if (extra > 2 && !in.Skip(extra - 2u)) return false;
    controls.push_back(c);
  }
  return true;
}

void RefreshContent(HMODULE hModule, HWND hCtrl, const TemplateControl& c) {
  if (!c.classIsOrdinal) return;
  switch (c.classOrdinal) {
    case 0x80:  // button
    case 0x82:  // static
      if (c.titleIsOrdinal) {
        const bool isButton = c.classOrdinal == 0x80;
        if (c.style & 0x03) {
          HICON icon = LoadIconW(hModule, MAKEINTRESOURCE(c.titleOrdinal));
          HANDLE old = reinterpret_cast<HANDLE>(SendMessageW(hCtrl, isButton ? BM_SETIMAGE : STM_SETIMAGE, IMAGE_ICON,
                                                             reinterpret_cast<LPARAM>(icon)));
          if (old != nullptr) DestroyIcon(reinterpret_cast<HICON>(old));
        } else if (c.style & 0x0E) {
          HBITMAP bitmap = LoadBitmapW(hModule, MAKEINTRESOURCE(c.titleOrdinal));
          HANDLE old = reinterpret_cast<HANDLE>(SendMessageW(hCtrl, isButton ? BM_SETIMAGE : STM_SETIMAGE,
                                                             IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
          if (old != nullptr) DeleteObject(reinterpret_cast<HGDIOBJ>(old));
        }
      } else {
        SetWindowTextW(hCtrl, c.title.c_str());
      }
      break;
    case 0x83: {  // list box
      const LRESULT selected = SendMessageW(hCtrl, LB_GETCURSEL, 0, 0);
      if (selected >= 0) SendMessageW(hCtrl, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
      break;
    }
    case 0x85: {  // combo box
      const LRESULT selected = SendMessageW(hCtrl, CB_GETCURSEL, 0, 0);
      if (selected >= 0) SendMessageW(hCtrl, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void CAppData::ApplyDialogTemplateLayout(HMODULE hModule, HWND hDlg, UINT nTemplateId) {
  HRSRC info = FindResourceW(hModule, MAKEINTRESOURCE(nTemplateId), RT_DIALOG);
  if (info == nullptr) return;
  HGLOBAL handle = LoadResource(hModule, info);
  const BYTE* data = handle != nullptr ? static_cast<const BYTE*>(LockResource(handle)) : nullptr;
  if (data == nullptr) return;
  TemplateReader reader(data, SizeofResource(hModule, info));
  std::vector<TemplateControl> controls;
  // A template that does not parse leaves the dialog as it is.
  if (!ReadControls(reader, controls)) return;

  HDWP batch = BeginDeferWindowPos(static_cast<int>(controls.size()));
  for (const TemplateControl& c : controls) {
    HWND hCtrl = GetDlgItem(hDlg, static_cast<short>(c.id));
    if (hCtrl == nullptr) continue;
    RECT rect = {c.x, c.y, c.x + c.cx, c.y + c.cy};
    MapDialogRect(hDlg, &rect);
    if (batch != nullptr)
      batch = DeferWindowPos(batch, hCtrl, nullptr, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, SWP_NOZORDER);
    RefreshContent(hModule, hCtrl, c);
  }
  if (batch != nullptr) EndDeferWindowPos(batch);
  gwes::SetDialogLayoutTemplateId(hDlg, static_cast<WORD>(nTemplateId));
}
