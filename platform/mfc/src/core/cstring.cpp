// CString: construction, comparison, extraction, changes and searching.
#include "mfc/cstring.h"

#include <algorithm>

#include "mfc/object.h"

namespace {

// Implements the string as a thin layer over one std::u16string, m_str, which every operation
// reads or changes directly. Narrow text is widened byte by byte before it reaches m_str, so the
// char overloads end in the same wide operations. Extraction funnels into the two-argument Mid,
// and positions and counts there and in the insert and delete calls are clamped rather than
// rejected. Searches return -1 for no match. GetBuffer and ReleaseBuffer form a pair around direct
// writes, since the length is wrong in between.
std::u16string FromAnsi(const char* s, size_t n) {
  std::u16string r;
  r.reserve(n);
  for (size_t i = 0; i < n; ++i) r += wince::AnsiCharToWide(static_cast<unsigned char>(s[i]));
  return r;
}

// A negative nLength means up to the terminator; otherwise counting stops at the terminator or at
// nLength, whichever comes first. Null counts as empty.
size_t AnsiLength(const char* s, int nLength) {
  if (!s) return 0;
  size_t n = 0;
  while ((nLength < 0 || n < static_cast<size_t>(nLength)) && s[n]) ++n;
  return n;
}

// wcschr also finds the set's own terminator, so without the test for 0 a zero character would
// belong to every set and be trimmed.
bool InSet(LPCTSTR set, TCHAR ch) { return ch != 0 && wcschr(set, ch) != nullptr; }

}  // namespace

// Null gives an empty string, as does a resource id whose string cannot be loaded.
CString::CString(LPCTSTR lpsz) {
  // A resource id in place of a text (MAKEINTRESOURCE) loads that string.
  if (lpsz && IS_INTRESOURCE(lpsz)) LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(lpsz)));
  else if (lpsz) m_str = lpsz;
}

// Takes exactly nLength characters without looking for a terminator, so embedded zeros survive;
// Mid relies on this. A null pointer or a count of 0 or less gives an empty string.
CString::CString(LPCTSTR lpch, int nLength) {
  if (lpch && nLength > 0) m_str.assign(lpch, static_cast<size_t>(nLength));
}

CString::CString(const char* lpsz) : m_str(FromAnsi(lpsz, AnsiLength(lpsz, -1))) {}

CString::CString(const char* lpch, int nLength)
    : m_str(nLength > 0 && lpch ? FromAnsi(lpch, static_cast<size_t>(nLength)) : std::u16string()) {}

CString::CString(const unsigned char* lpsz) : CString(reinterpret_cast<const char*>(lpsz)) {}

CString::CString(TCHAR ch, int nRepeat) {
  if (nRepeat > 0) m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString::CString(char ch, int nRepeat)
    : CString(wince::AnsiCharToWide(static_cast<unsigned char>(ch)), nRepeat) {}

// Takes real text or null only; resource ids are handled by the constructor, not here.
CString& CString::operator=(LPCTSTR lpsz) {
  if (lpsz) m_str = lpsz;  // may point into this string: assign copies first
  else m_str.clear();
  return *this;
}

CString& CString::operator=(const char* lpsz) {
  m_str = FromAnsi(lpsz, AnsiLength(lpsz, -1));
  return *this;
}

CString& CString::operator=(TCHAR ch) {
  m_str.assign(1, ch);
  return *this;
}

CString& CString::operator=(char ch) { return *this = wince::AnsiCharToWide(static_cast<unsigned char>(ch)); }

CString& CString::operator+=(const CString& s) {
  m_str += s.m_str;
  return *this;
}

CString& CString::operator+=(LPCTSTR lpsz) {
  // The temporary copy keeps the source intact when lpsz points into this string, whose storage
  // may move as it grows.
  if (lpsz) m_str += std::u16string(lpsz);
  return *this;
}

CString& CString::operator+=(const char* lpsz) {
  m_str += FromAnsi(lpsz, AnsiLength(lpsz, -1));
  return *this;
}

CString& CString::operator+=(TCHAR ch) {
  m_str += ch;
  return *this;
}

CString& CString::operator+=(char ch) { return *this += wince::AnsiCharToWide(static_cast<unsigned char>(ch)); }

TCHAR CString::GetAt(int nIndex) const {
  ASSERT(nIndex >= 0 && nIndex <= GetLength());
  return m_str.c_str()[nIndex];  // the terminator may be read, as on the device
}

void CString::SetAt(int nIndex, TCHAR ch) {
  // Stricter than GetAt: the terminator may be read there but must not be overwritten here.
  ASSERT(nIndex >= 0 && nIndex < GetLength());
  m_str[static_cast<size_t>(nIndex)] = ch;
}

// In this and the three comparisons below, null compares as an empty string, and text after an
// embedded zero is not looked at.
int CString::Compare(LPCTSTR lpsz) const { return wcscmp(m_str.c_str(), lpsz ? lpsz : u""); }
int CString::CompareNoCase(LPCTSTR lpsz) const { return _wcsicmp(m_str.c_str(), lpsz ? lpsz : u""); }
int CString::Collate(LPCTSTR lpsz) const { return wcscoll(m_str.c_str(), lpsz ? lpsz : u""); }
int CString::CollateNoCase(LPCTSTR lpsz) const { return _wcsicoll(m_str.c_str(), lpsz ? lpsz : u""); }

// The full length is more than can remain after nFirst, and the clamping below cuts it to the
// rest.
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const {
  int len = GetLength();
  nFirst = std::clamp(nFirst, 0, len);
  // Clamped against what is left after nFirst: on "hello", Mid(3, 10) takes 2 characters, "lo". A
  // negative nFirst becomes 0 without shortening nCount, so Mid(-2, 3) gives "hel".
  nCount = std::clamp(nCount, 0, len - nFirst);
  return CString(m_str.data() + nFirst, nCount);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
  // Clamping before the subtraction keeps the start from going negative: Right(10) on "hello"
  // becomes Mid(0, 5).
  nCount = std::clamp(nCount, 0, GetLength());
  return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR lpszCharSet) const {
  // wcsspn returns the length of the leading run made only of set characters, so "123ab" with the
  // digits as set gives "123". If the first character is outside the set, the result is empty.
  return Left(static_cast<int>(wcsspn(m_str.c_str(), lpszCharSet)));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const {
  return Left(static_cast<int>(wcscspn(m_str.c_str(), lpszCharSet)));
}

CString& CString::MakeUpper() {
  for (auto& c : m_str) c = towupper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (auto& c : m_str) c = towlower(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

int CString::Replace(TCHAR chOld, TCHAR chNew) {
  int count = 0;
  for (auto& c : m_str) {
    if (c == chOld) c = chNew, ++count;
  }
  return count;
}

// Scans the old text and builds the new one beside it, so inserted text is never searched again
// and replacing "a" by "aa" ends. On "aaa", replacing "aa" by "b" hits at 0, goes on at 2, finds
// nothing more and appends the last "a": "ba", count 1.
int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew) {
  // An empty pattern would match everywhere with size 0, and pos would never advance.
  if (!lpszOld || !*lpszOld) return 0;
  std::u16string from(lpszOld), to(lpszNew ? lpszNew : u"");
  std::u16string result;
  int count = 0;
  size_t pos = 0;
  for (size_t hit; (hit = m_str.find(from, pos)) != std::u16string::npos; pos = hit + from.size()) {
    result.append(m_str, pos, hit - pos);
    result += to;
    ++count;
  }
  // Without a hit, m_str stays as it is, and pointers into it remain valid.
  if (count) {
    result.append(m_str, pos, std::u16string::npos);
    m_str.swap(result);
  }
  return count;
}

int CString::Remove(TCHAR ch) {
  size_t before = m_str.size();
  // std::remove only moves the kept characters forward; erase then drops the leftover tail.
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, TCHAR ch) {
  // A negative index inserts at the front and one past the end appends. The result is the new
  // length, not the position.
  nIndex = std::clamp(nIndex, 0, GetLength());
  m_str.insert(static_cast<size_t>(nIndex), 1, ch);
  return GetLength();
}

int CString::Insert(int nIndex, LPCTSTR psz) {
  nIndex = std::clamp(nIndex, 0, GetLength());
  if (psz) m_str.insert(static_cast<size_t>(nIndex), std::u16string(psz));
  return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
  // A negative index moves to 0 but keeps the count: Delete(-2, 3) on "hello" leaves "lo".
  nIndex = std::max(nIndex, 0);
  if (nCount > 0 && nIndex < GetLength()) {
    // Comparing with the remaining length avoids adding nIndex and nCount, which could overflow
    // for a huge count.
    nCount = std::min(nCount, GetLength() - nIndex);
    m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
  }
  return GetLength();
}

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_str.size() && iswspace(m_str[i])) ++i;
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(TCHAR chTarget) {
  size_t i = 0;
  while (i < m_str.size() && m_str[i] == chTarget) ++i;
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(LPCTSTR lpszTargets) {
  if (!lpszTargets) return *this;
  size_t i = 0;
  while (i < m_str.size() && InSet(lpszTargets, m_str[i])) ++i;
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  size_t n = m_str.size();
  while (n > 0 && iswspace(m_str[n - 1])) --n;
  m_str.resize(n);
  return *this;
}

CString& CString::TrimRight(TCHAR chTarget) {
  size_t n = m_str.size();
  while (n > 0 && m_str[n - 1] == chTarget) --n;
  m_str.resize(n);
  return *this;
}

CString& CString::TrimRight(LPCTSTR lpszTargets) {
  if (!lpszTargets) return *this;
  size_t n = m_str.size();
  while (n > 0 && InSet(lpszTargets, m_str[n - 1])) --n;
  m_str.resize(n);
  return *this;
}

// Cutting the right end first leaves fewer characters to shift when the left end is erased.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(TCHAR chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(LPCTSTR lpszTargets) { return TrimRight(lpszTargets).TrimLeft(lpszTargets); }

int CString::Find(TCHAR ch, int nStart) const {
  nStart = std::max(nStart, 0);
  if (nStart >= GetLength()) return -1;
  size_t pos = m_str.find(ch, static_cast<size_t>(nStart));
  return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCTSTR lpszSub, int nStart) const {
  nStart = std::max(nStart, 0);
  // A start equal to the length is allowed here, unlike in the character search: an empty lpszSub
  // is found there, and the length is returned.
  if (!lpszSub || nStart > GetLength()) return -1;
  size_t pos = m_str.find(lpszSub, static_cast<size_t>(nStart));
  return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(TCHAR ch) const {
  size_t pos = m_str.rfind(ch);
  return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const {
  if (!lpszCharSet) return -1;
  size_t pos = m_str.find_first_of(lpszCharSet);
  return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

// Grows the string itself, not just its capacity, so GetLength reports the padded size until
// ReleaseBuffer is called. After GetBuffer(10) on "ab", the length is 10; writing "xyz" with its
// terminator and calling ReleaseBuffer with -1 sets it to 3. The pointer holds only until the
// string next changes its storage.
LPTSTR CString::GetBuffer(int nMinBufLength) {
  if (nMinBufLength > GetLength()) m_str.resize(static_cast<size_t>(nMinBufLength), 0);
  return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int nNewLength) {
  m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)), 0);
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  if (nNewLength < 0) nNewLength = static_cast<int>(wcslen(m_str.c_str()));
  // The minimum means this call can shorten the string but never lengthen it.
  m_str.resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

LPTSTR CString::LockBuffer() { return m_str.data(); }

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, LPCTSTR b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(LPCTSTR a, const CString& b) {
  // Goes through the pointer constructor, so a null left side counts as empty and a resource id is
  // loaded.
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, TCHAR b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(TCHAR a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, char b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(char a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
