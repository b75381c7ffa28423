// Moves the controls of a live dialog to the places another template of the
// same dialog gives them, when the screen turns. The template is the binary
// dialog resource the resource compiler emits.
#include "app/appdata.h"

#include "gwes/controls.h"
#include "gwes/dialogs.h"
#include "gwes/gdi.h"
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

bool IsLabelOrButton(const TemplateControl& c) {
  return c.classIsOrdinal && (c.classOrdinal == 0x80 || c.classOrdinal == 0x82);
}

// The controls of a dialog template resource; empty when it cannot be read.
std::vector<TemplateControl> TemplateControls(HMODULE hModule, UINT nTemplateId) {
  std::vector<TemplateControl> controls;
  HRSRC info = FindResourceW(hModule, MAKEINTRESOURCE(nTemplateId), RT_DIALOG);
  if (info == nullptr) return controls;
  HGLOBAL handle = LoadResource(hModule, info);
  const BYTE* data = handle != nullptr ? static_cast<const BYTE*>(LockResource(handle)) : nullptr;
  if (data == nullptr) return controls;
  TemplateReader reader(data, SizeofResource(hModule, info));
  if (!ReadControls(reader, controls)) controls.clear();
  return controls;
}

const TemplateControl* FindControl(const std::vector<TemplateControl>& controls, WORD id) {
  for (const TemplateControl& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

std::u16string WindowTextOf(HWND hCtrl) {
  const int length = GetWindowTextLengthW(hCtrl);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  const int got = GetWindowTextW(hCtrl, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

void FollowTemplateText(HWND hCtrl, const TemplateControl& c, const TemplateControl* before) {
  if (!IsLabelOrButton(c) || c.titleIsOrdinal || before == nullptr || before->titleIsOrdinal) return;
  if (before->title == c.title || WindowTextOf(hCtrl) != before->title) return;
  SetWindowTextW(hCtrl, c.title.c_str());
}

// A turn changes no control's text, selection or check state: only the
// pictures of picture buttons and statics come again from the template, in
// the sizes it gives them, and a label or button that still shows the text
// of the template it was laid out by takes the new template's text (a
// shorter caption in landscape, say). A text the program or the user put
// there stays.
void RefreshPicture(HMODULE hModule, HWND hCtrl, const TemplateControl& c) {
  if (!c.classIsOrdinal || !c.titleIsOrdinal) return;
  if (!IsLabelOrButton(c)) return;
  const bool isButton = c.classOrdinal == 0x80;
  if (c.style & 0x03) {
    HICON icon = LoadIconW(hModule, MAKEINTRESOURCE(c.titleOrdinal));
    HANDLE old = reinterpret_cast<HANDLE>(
        SendMessageW(hCtrl, isButton ? BM_SETIMAGE : STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
    if (old != nullptr) DestroyIcon(reinterpret_cast<HICON>(old));
  } else if (c.style & 0x0E) {
    HBITMAP bitmap = LoadBitmapW(hModule, MAKEINTRESOURCE(c.titleOrdinal));
    HANDLE old = reinterpret_cast<HANDLE>(
        SendMessageW(hCtrl, isButton ? BM_SETIMAGE : STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    if (old != nullptr) DeleteObject(reinterpret_cast<HGDIOBJ>(old));
  }
}

}  // namespace

void CAppData::ApplyDialogTemplateLayout(HMODULE hModule, HWND hDlg, UINT nTemplateId) {
  // A template that is missing or does not parse leaves the dialog as it is.
  const std::vector<TemplateControl> controls = TemplateControls(hModule, nTemplateId);
  if (controls.empty()) return;
  WORD shownId = gwes::DialogLayoutTemplateId(hDlg);
  if (shownId == 0) shownId = gwes::DialogTemplateId(hDlg);
  const std::vector<TemplateControl> shown =
      shownId != 0 ? TemplateControls(hModule, shownId) : std::vector<TemplateControl>();

  HDWP batch = BeginDeferWindowPos(static_cast<int>(controls.size()));
  for (const TemplateControl& c : controls) {
    HWND hCtrl = GetDlgItem(hDlg, static_cast<short>(c.id));
    if (hCtrl == nullptr) continue;
    RECT rect = {c.x, c.y, c.x + c.cx, c.y + c.cy};
    MapDialogRect(hDlg, &rect);
    if (batch != nullptr)
      batch = DeferWindowPos(batch, hCtrl, nullptr, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, SWP_NOZORDER);
    RefreshPicture(hModule, hCtrl, c);
    FollowTemplateText(hCtrl, c, FindControl(shown, c.id));
  }
  if (batch != nullptr) EndDeferWindowPos(batch);
  gwes::SetDialogLayoutTemplateId(hDlg, static_cast<WORD>(nTemplateId));
}
