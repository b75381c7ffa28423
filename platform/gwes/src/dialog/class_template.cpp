#include "dialog/class_template.h"

namespace gwes {

namespace {

void PushText(std::vector<WORD>& t, const WCHAR* text) {
  for (const WCHAR* c = text; *c; ++c) t.push_back(*c);
  t.push_back(0);
}

}  // namespace

std::vector<WORD> EmptyClassTemplate(DWORD style, const WCHAR* className) {
  std::vector<WORD> t;
  t.push_back(LOWORD(style | DS_SETFONT));
  t.push_back(HIWORD(style | DS_SETFONT));
  t.push_back(0);
  t.push_back(0);  // extended style
  t.push_back(0);  // no controls
  for (int i = 0; i < 4; ++i) t.push_back(0);  // x, y, cx, cy
  t.push_back(0);  // no menu
  PushText(t, className);
  t.push_back(0);  // no title
  t.push_back(8);
  PushText(t, u"Tahoma");
  return t;
}

}  // namespace gwes
