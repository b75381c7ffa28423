// Parsing of binary dialog templates (DLGTEMPLATE and DLGTEMPLATEEX) and of
// DLGINIT data.
#include <cstring>

#include "gwes/controls.h"
#include "gwes/dialogs.h"
#include "window/window.h"

namespace gwes {
namespace {

// Turns a binary dialog template into a DialogTemplate, and replays DLGINIT records as messages to
// a dialog's controls. ParseDialogTemplate pulls the header and then the items through one Reader,
// whose failure flag is sticky: after a short read the value getters give 0, so the parser tests
// Ok only after the header and after each item. Strings and creation data stay pointers into the
// caller's bytes, which must outlive the parsed result. A size of 0 leaves no end to check reads
// against.
class Reader {
 public:
  Reader(const BYTE* data, size_t size) : base_(data), p_(data), end_(size ? data + size : nullptr) {}
  bool Ok() const { return ok_; }
  bool Need(size_t n) {
    if (end_ && size_t(end_ - p_) < n) ok_ = false;
    return ok_;
  }
  WORD Word() {
    if (!Need(2)) return 0;
    WORD v;
    std::memcpy(&v, p_, 2);
    p_ += 2;
    return v;
  }
  DWORD Dword() {
    if (!Need(4)) return 0;
    DWORD v;
    std::memcpy(&v, p_, 4);
    p_ += 4;
    return v;
  }
  short Short() { return short(Word()); }
  BYTE Byte() {
    if (!Need(1)) return 0;
    return *p_++;
  }
  // A zero-terminated UTF-16 string in place.
  const WCHAR* String() {
    const WCHAR* s = reinterpret_cast<const WCHAR*>(p_);
    for (;;) {
      WORD c = Word();
      if (!ok_) return nullptr;
      if (c == 0) return s;
    }
  }
  // 0x0000 (none), 0xFFFF + number, or a string.
  void NumberOrString(WORD* number, const WCHAR** text) {
    *number = 0;
    *text = nullptr;
    if (!Need(2)) return;
    WORD first;
    // Only peeked at: a word that is neither marker is already the string's first character, and
    // String must start from it.
    std::memcpy(&first, p_, 2);
    if (first == 0) {
      p_ += 2;
    } else if (first == 0xFFFF) {
      p_ += 2;
      *number = Word();
    } else {
      *text = String();
    }
  }
  // Pads by the offset from the template's start, not by the memory address: offset 30 moves on 2
  // bytes, offset 32 none. Padding cut short by the end is no failure in itself; the next read
  // reports it.
  void AlignDword() {
    size_t off = size_t(p_ - base_);
    size_t pad = (4 - off % 4) % 4;
    if (end_ && size_t(end_ - p_) < pad) {
      p_ = end_;
      return;
    }
    p_ += pad;
  }
  const BYTE* Here() const { return p_; }
  void Skip(size_t n) {
    if (Need(n)) p_ += n;
  }

 private:
  const BYTE* base_;
  const BYTE* p_;
  const BYTE* end_;
  bool ok_ = true;
};

char16_t FromCp1252(BYTE b) {
  static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Only 0x80 to 0x9F differ from Unicode: 0x80 becomes 0x20AC through high[0], while 0xE9 keeps
  // its value.
  if (b >= 0x80 && b < 0xA0) return high[b - 0x80];
  return char16_t(b);
}

}  // namespace

bool ParseDialogTemplate(const void* data, size_t size, DialogTemplate* out) {
  if (!data || !out) return false;
  *out = DialogTemplate{};
  Reader r(static_cast<const BYTE*>(data), size);
  WORD w0 = r.Word();
  WORD w1 = r.Word();
  int count = 0;
  // A plain template has its style in these four bytes, low word first, so the pair 1 and 0xFFFF
  // marks the extended layout.
  if (w0 == 1 && w1 == 0xFFFF) {
    out->extended = true;
    r.Dword();  // help id
    out->exStyle = r.Dword();
    out->style = r.Dword();
  } else {
    out->style = DWORD(w0) | (DWORD(w1) << 16);
    out->exStyle = r.Dword();
  }
  count = r.Word();
  out->x = r.Short();
  out->y = r.Short();
  out->cx = r.Short();
  out->cy = r.Short();
  r.NumberOrString(&out->menuId, &out->menuName);
  r.NumberOrString(&out->classAtom, &out->className);
  WORD titleId;
  r.NumberOrString(&titleId, &out->title);
  // The font fields exist only with this style bit; reading them without it would eat into the
  // first item.
  if (out->style & DS_SETFONT) {
    out->pointSize = r.Word();
    if (out->extended) {
      out->weight = r.Word();
      out->italic = r.Byte();
      r.Byte();  // character set
    }
    out->faceName = r.String();
  }
  if (!r.Ok()) return false;
  for (int i = 0; i < count; ++i) {
    r.AlignDword();
    DialogItem item;
    if (out->extended) {
      r.Dword();  // help id
      item.exStyle = r.Dword();
      // The extended layout stores the two styles in the opposite order to the plain one.
      item.style = r.Dword();
    } else {
      item.style = r.Dword();
      item.exStyle = r.Dword();
    }
    item.x = r.Short();
    item.y = r.Short();
    item.cx = r.Short();
    item.cy = r.Short();
    item.id = out->extended ? r.Dword() : r.Word();
    r.NumberOrString(&item.classAtom, &item.className);
    r.NumberOrString(&item.titleId, &item.title);
    item.creationSize = r.Word();
    item.creationData = item.creationSize ? r.Here() : nullptr;
    r.Skip(item.creationSize);
    if (!r.Ok()) return false;
    out->items.push_back(item);
  }
  return true;
}

bool ApplyDlgInit(HWND hDlg, const void* data, size_t size) {
  if (!data) return false;
  const BYTE* p = static_cast<const BYTE*>(data);
  const BYTE* end = size ? p + size : nullptr;
  for (;;) {
    // Data may stop without the closing zero id, but only exactly between two records; a single
    // byte left over counts as a failure.
    if (end && end - p < 2) return !end || p == end;
    WORD id;
    std::memcpy(&id, p, 2);
    if (id == 0) return true;
    if (end && end - p < 8) return false;
    WORD msg;
    DWORD len;
    std::memcpy(&msg, p + 2, 2);
    std::memcpy(&len, p + 4, 4);
    p += 8;
    if (end && DWORD(end - p) < len) return false;
    // Records keep the 16-bit numbers of the list and combo messages.
    if (msg == 0x0401) msg = 0x0180;       // LB_ADDSTRING
    else if (msg == 0x0403) msg = 0x0143;  // CB_ADDSTRING
    std::u16string text;
    // The text ends at a zero byte or after len bytes, whichever comes first. The step to the next
    // record still uses the whole len.
    for (DWORD i = 0; i < len && p[i]; ++i) text.push_back(FromCp1252(p[i]));
    SendDlgItemMessageW(hDlg, id, msg, 0, reinterpret_cast<LPARAM>(text.c_str()));
    p += len;
  }
}

const WCHAR* PredefinedClassName(WORD atom) {
  switch (atom) {
    case 0x80: return u"BUTTON";
    case 0x81: return u"EDIT";
    case 0x82: return u"STATIC";
    case 0x83: return u"LISTBOX";
    case 0x84: return u"SCROLLBAR";
    case 0x85: return u"COMBOBOX";
    default: return u"";
  }
}

}  // namespace gwes
