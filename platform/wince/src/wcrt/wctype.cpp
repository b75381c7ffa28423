// Case mapping and character classes. Written out here rather than taken
// from the host's wide functions, whose answers depend on the host locale.
#include "wince/wcrt.h"

namespace {

// Latin Extended-A pairs upper/lower as even/odd, except for a run where the
// upper case letter sits on the odd code.
bool InPairedRunEvenUpper(char16_t c) {
  return (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
}
// These letters pair as odd upper, even lower: 0x139 goes with 0x13A. 0x138 and 0x149 lie in
// neither run, so both mappings leave them alone, and 0x178 is kept out because its partner is not
// next to it.
bool InPairedRunOddUpper(char16_t c) {
  return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}

}  // namespace

char16_t towlower(char16_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
  // 0xD7 is the multiplication sign, which sits among the letters but has no case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 32);
  if (InPairedRunEvenUpper(c)) return (c % 2 == 0) ? char16_t(c + 1) : c;
  if (InPairedRunOddUpper(c)) return (c % 2 == 1) ? char16_t(c + 1) : c;
  // This pair spans two blocks: lower case 0xFF belongs to upper case 0x178, so no fixed offset
  // fits.
  if (c == 0x178) return 0xFF;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return char16_t(c + 32);
  if (c >= 0x410 && c <= 0x42F) return char16_t(c + 32);
  if (c >= 0x400 && c <= 0x40F) return char16_t(c + 80);
  if (c >= 0xFF21 && c <= 0xFF3A) return char16_t(c + 32);
  return c;
}

char16_t towupper(char16_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c;
  // 0xFF is left out because 0xFF - 32 is 0xDF, the sharp s; the next line maps it instead.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 32);
  if (c == 0xFF) return 0x178;
  if (InPairedRunEvenUpper(c)) return (c % 2 == 1 && c != 0x131) ? char16_t(c - 1) : c;
  if (InPairedRunOddUpper(c)) return (c % 2 == 0) ? char16_t(c - 1) : c;
  // 0x3C2, the final sigma, stays as it is, since subtracting 32 would give the unassigned 0x3A2.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return char16_t(c - 32);
  if (c >= 0x430 && c <= 0x44F) return char16_t(c - 32);
  if (c >= 0x450 && c <= 0x45F) return char16_t(c - 80);
  if (c >= 0xFF41 && c <= 0xFF5A) return char16_t(c - 32);
  return c;
}

// Case is judged by the mappings above, so a change to their ranges changes these answers too.
// 0xDF is added by hand: it is lower case but has no upper case of a single unit.
int iswupper(char16_t c) { return towlower(c) != c; }
int iswlower(char16_t c) { return towupper(c) != c || c == 0xDF; }

int iswdigit(char16_t c) { return c >= '0' && c <= '9'; }

int iswxdigit(char16_t c) {
  return iswdigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int iswspace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

int iswalpha(char16_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return 1;
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  if (c >= 0x370 && c <= 0x3FF) return c != 0x37E && c != 0x387;
  if (c >= 0x400 && c <= 0x52F) return c < 0x482 || c > 0x489;
  return iswupper(c) || iswlower(c);
}

int iswalnum(char16_t c) { return iswalpha(c) || iswdigit(c); }

int iswcntrl(char16_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

int iswprint(char16_t c) { return !iswcntrl(c) && c != 0xFFFF && c != 0xFFFE; }

// This is what remains after letters, digits and blanks, so symbols such as '+' count, and so does
// half of a surrogate pair.
int iswpunct(char16_t c) { return iswprint(c) && !iswalnum(c) && !iswspace(c); }

char16_t* _wcsupr(char16_t* s) {
  // Each mapping turns one unit into one unit, so the text can be changed in place and keeps its
  // length.
  for (char16_t* p = s; *p; ++p) *p = towupper(*p);
  return s;
}

char16_t* _wcslwr(char16_t* s) {
  for (char16_t* p = s; *p; ++p) *p = towlower(*p);
  return s;
}
