// Lengths, copies, comparisons and searches on UTF-16 strings.
#include <cstdlib>
#include <cstring>

#include "wince/wcrt.h"

// Walks strings one 16-bit unit at a time until a zero unit, so lengths and counts are in units,
// not bytes. The writing calls do not check the room in dest; the caller must provide it,
// terminator included. The larger calls build on the small ones: wcstok on the two span calls,
// those on wcschr, and the overloads for writable strings cast the result of their const twins.
// The only state kept between calls is the per-thread position of the two-argument wcstok.
size_t wcslen(const char16_t* s) {
  const char16_t* p = s;
  while (*p) ++p;
  return static_cast<size_t>(p - s);
}

char16_t* wcscpy(char16_t* dest, const char16_t* src) {
  char16_t* d = dest;
  // The test looks at the unit just stored, so the terminator is copied before the loop ends.
  while ((*d++ = *src++) != 0) {
  }
  return dest;
}

// Pads with zeros up to count and does not terminate a source of count or more.
char16_t* wcsncpy(char16_t* dest, const char16_t* src, size_t count) {
  size_t i = 0;
  for (; i < count && src[i]; ++i) dest[i] = src[i];
  for (; i < count; ++i) dest[i] = 0;
  return dest;
}

char16_t* wcscat(char16_t* dest, const char16_t* src) {
  wcscpy(dest + wcslen(dest), src);
  return dest;
}

// Appends at most count characters and always terminates.
char16_t* wcsncat(char16_t* dest, const char16_t* src, size_t count) {
  char16_t* d = dest + wcslen(dest);
  size_t i = 0;
  for (; i < count && src[i]; ++i) d[i] = src[i];
  d[i] = 0;
  return dest;
}

char16_t* _wcsdup(const char16_t* s) {
  // One extra unit for the terminator: "ab" takes (2 + 1) * 2 = 6 bytes. The caller owns the block
  // and releases it with free.
  size_t bytes = (wcslen(s) + 1) * sizeof(char16_t);
  auto* copy = static_cast<char16_t*>(std::malloc(bytes));
  if (copy) std::memcpy(copy, s, bytes);
  return copy;
}

int wcscmp(const char16_t* a, const char16_t* b) {
  while (*a && *a == *b) ++a, ++b;
  return (*a > *b) - (*a < *b);
}

int wcsncmp(const char16_t* a, const char16_t* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    // Equal up to a shared terminator means equal; going on would read past both strings.
    if (!a[i]) break;
  }
  return 0;
}

int _wcsicmp(const char16_t* a, const char16_t* b) {
  // The largest size_t serves as no limit, leaving the terminator to end the comparison.
  return _wcsnicmp(a, b, static_cast<size_t>(-1));
}

int _wcsnicmp(const char16_t* a, const char16_t* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    char16_t ca = towlower(a[i]), cb = towlower(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) break;
  }
  return 0;
}

// Dictionary order: letters compare without regard to case first, and only
// when two strings differ in case alone does lower case come first.
int wcscoll(const char16_t* a, const char16_t* b) {
  int blind = _wcsicmp(a, b);
  if (blind != 0) return blind;
  // The blind comparison found both strings equally long, so testing a alone also bounds b. "a"
  // against "A" gives -1.
  for (; *a; ++a, ++b) {
    if (*a != *b) return iswlower(*a) ? -1 : 1;
  }
  return 0;
}

int _wcsicoll(const char16_t* a, const char16_t* b) { return _wcsicmp(a, b); }

const char16_t* wcschr(const char16_t* s, char16_t c) {
  for (;; ++s) {
    // The match is tested before the end, so searching for zero returns the terminator, not null.
    if (*s == c) return s;
    if (!*s) return nullptr;
  }
}
char16_t* wcschr(char16_t* s, char16_t c) {
  return const_cast<char16_t*>(wcschr(static_cast<const char16_t*>(s), c));
}

const char16_t* wcsrchr(const char16_t* s, char16_t c) {
  const char16_t* found = nullptr;
  for (;; ++s) {
    if (*s == c) found = s;
    if (!*s) return found;
  }
}
char16_t* wcsrchr(char16_t* s, char16_t c) {
  return const_cast<char16_t*>(wcsrchr(static_cast<const char16_t*>(s), c));
}

const char16_t* wcsstr(const char16_t* s, const char16_t* sub) {
  if (!*sub) return s;
  size_t n = wcslen(sub);
  // wcsncmp stops at the terminator of s, so a tail shorter than sub is compared without reading
  // beyond it.
  for (; *s; ++s) {
    if (*s == *sub && wcsncmp(s, sub, n) == 0) return s;
  }
  return nullptr;
}
char16_t* wcsstr(char16_t* s, const char16_t* sub) {
  return const_cast<char16_t*>(wcsstr(static_cast<const char16_t*>(s), sub));
}

size_t wcsspn(const char16_t* s, const char16_t* accept) {
  size_t i = 0;
  while (s[i] && wcschr(accept, s[i])) ++i;
  return i;
}

size_t wcscspn(const char16_t* s, const char16_t* reject) {
  size_t i = 0;
  while (s[i] && !wcschr(reject, s[i])) ++i;
  return i;
}

const char16_t* wcspbrk(const char16_t* s, const char16_t* accept) {
  s += wcscspn(s, accept);
  return *s ? s : nullptr;
}
char16_t* wcspbrk(char16_t* s, const char16_t* accept) {
  return const_cast<char16_t*>(wcspbrk(static_cast<const char16_t*>(s), accept));
}

// Writes zeros into s and keeps the place to resume in context. With "a,,b" and ",", the calls
// give "a", then "b" after skipping the second comma, then null, so empty tokens do not appear.
char16_t* wcstok(char16_t* s, const char16_t* delim, char16_t** context) {
  if (!s) s = *context;
  if (!s) return nullptr;
  s += wcsspn(s, delim);
  if (!*s) {
    *context = s;
    return nullptr;
  }
  char16_t* end = s + wcscspn(s, delim);
  if (*end) {
    *end = 0;
    *context = end + 1;
  } else {
    *context = end;
  }
  return s;
}

char16_t* wcstok(char16_t* s, const char16_t* delim) {
  thread_local char16_t* context = nullptr;
  return wcstok(s, delim, &context);
}

char16_t* _wcsrev(char16_t* s) {
  size_t n = wcslen(s);
  // Stops at half the length: with "abc" only units 0 and 2 are swapped and the middle one stays.
  for (size_t i = 0; i < n / 2; ++i) {
    char16_t t = s[i];
    s[i] = s[n - 1 - i];
    s[n - 1 - i] = t;
  }
  return s;
}
