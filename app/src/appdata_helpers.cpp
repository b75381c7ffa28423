// Date and time texts, durations, version numbers, the back-end test, the
// shell open, the program's shortcut, detail lines, HTML escaping and the
// SOAP error texts.
#include "app/appdata.h"
#include "app/date_text.h"

#include "resources/resource.h"
#include "window_side.h"
#include "wince/codepage.h"
#include "wince/process.h"
#include "wince/rsrc.h"
#include "wince/wcrt.h"

#include <climits>

namespace {

// A small scanner for the "%d%c%02d%c..." forms: numbers separated by any
// one character.
class FieldScanner {
 public:
  explicit FieldScanner(LPCTSTR text) : m_p(text != nullptr ? text : u"") {}

  // %d: blanks, an optional sign and digits.
  bool Number(int& value) {
    SkipBlanks();
    bool negative = false;
    if (*m_p == u'-' || *m_p == u'+') {
      negative = *m_p == u'-';
      ++m_p;
    }
    return Digits(value, 10, negative);
  }
  // %02d: blanks, an optional sign and at most two digits.
  bool TwoDigits(int& value) {
    SkipBlanks();
    bool negative = false;
    int width = 2;
    if (*m_p == u'-' || *m_p == u'+') {
      negative = *m_p == u'-';
      ++m_p;
      --width;
    }
    return Digits(value, width, negative);
  }
  // %c: any one character.
  bool Separator() {
    if (*m_p == 0) return false;
    ++m_p;
    return true;
  }

 private:
  void SkipBlanks() {
    while (*m_p != 0 && iswspace(*m_p)) ++m_p;
  }
  bool Digits(int& value, int width, bool negative) {
    int n = 0;
    long long v = 0;
    while (n < width && *m_p >= u'0' && *m_p <= u'9') {
      v = v * 10 + (*m_p - u'0');
      ++m_p;
      ++n;
    }
    if (n == 0) return false;
    value = static_cast<int>(negative ? -v : v);
    return true;
  }

  LPCTSTR m_p;
};

// The leading decimal digits of a text as a number; none give 0. A number
// too large for an int stays at the largest one.
int LeadingNumber(const CString& text) {
  long long value = 0;
  for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The year, month and day of a "%d-%02d-%02d" text, any separators.
bool ReadDateFields(LPCTSTR pszText, int& year, int& month, int& day) {
  FieldScanner scan(pszText);
  return scan.Number(year) && scan.Separator() && scan.TwoDigits(month) && scan.Separator() && scan.TwoDigits(day);
}

}  // namespace

CTime CAppData::CurrentTime() { return CTime::GetCurrentTime(); }

CString CAppData::NextMonthDateText(const CTime& date) {
  int month = date.GetMonth() + 1, year = date.GetYear();
  if (month == 13) {
    month = 1;
    ++year;
  }
  const int day = date.GetDay() <= DaysInMonth(year, month) ? date.GetDay() : DaysInMonth(year, month);
  CString text;
  text.Format(u"%02d/%02d/%4d", month, day, year);
  return text;
}

CString CAppData::TodayDateText(CTime time) {
  CString text;
  text.Format(u"%d-%02d-%02d", time.GetYear(), time.GetMonth(), time.GetDay());
  return text;
}

CString CAppData::DateTimeIsoText(CTime time) {
  CString text;
  text.Format(u"%d-%02d-%02dT%02d:%02d:%02d", time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(),
              time.GetMinute(), time.GetSecond());
  return text;
}

// A text that does not hold all the fields gives the zero time.
CTime CAppData::ParseDateText(LPCTSTR pszText) {
  int year = 0, month = 0, day = 0;
  if (!ReadDateFields(pszText, year, month, day)) return CTime();
  return CTime(year, month, day, 0, 0, 0, -1);
}

bool IsDateText(LPCTSTR pszText) {
  int year = 0, month = 0, day = 0;
  return ReadDateFields(pszText, year, month, day) && year > 0 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

void ShowDateText(CAppData& app, CString& text, CTime& date) {
  if (text.IsEmpty()) {
    text = app.TodayDateText(date);
    return;
  }
  // A date before the clock's zero is a negative time, and still a date.
  int year = 0, month = 0, day = 0;
  if (ReadDateFields(text, year, month, day)) date = CTime(year, month, day, 0, 0, 0, -1);
}

CTime CAppData::ParseDateTimeText(LPCTSTR pszText) {
  FieldScanner scan(pszText);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!scan.Number(year) || !scan.Separator() || !scan.TwoDigits(month) || !scan.Separator() ||
      !scan.TwoDigits(day) || !scan.Separator() || !scan.TwoDigits(hour) || !scan.Separator() ||
      !scan.TwoDigits(minute) || !scan.Separator() || !scan.TwoDigits(second))
    return CTime();
  return CTime(year, month, day, hour, minute, second, -1);
}

int CAppData::ParseTimeToMinutes(LPCTSTR pszText) {
  const CString text(pszText);
  const int colon = text.Find(u':');
  if (colon <= 0) return 0;
  const long long minutes = static_cast<long long>(LeadingNumber(text.Left(colon))) * 60 + LeadingNumber(text.Mid(colon + 1));
  return minutes > INT_MAX ? INT_MAX : static_cast<int>(minutes);
}

BOOL CAppData::IsQuickBookBackEnd() {
  static const CString prefix(u"QuickBook");
  if (m_strBackEndName.GetLength() <= prefix.GetLength()) return FALSE;
  if (m_strBackEndName.Left(prefix.GetLength()) != prefix) return FALSE;
  const TCHAR next = m_strBackEndName[prefix.GetLength()];
  return !(next >= u'0' && next <= u'9');
}

void CAppData::GetVersionNumbers(LPCTSTR pszText, int& nMajor, int& nMinor, int& nBuild) {
  CString text(pszText);
  text.TrimLeft(u"v ");
  int* parts[2] = {&nMajor, &nMinor};
  for (int* part : parts) {
    const int dot = text.Find(u'.');
    if (dot < 0) {
      *part = 0;
      continue;
    }
    *part = LeadingNumber(text.Left(dot));
    text = text.Mid(dot + 1);
  }
  nBuild = LeadingNumber(text);
}

void CAppData::GetClientVersionText(int& nMajor, int& nMinor, int& nBuild) {
  CString version;
  version.LoadString(IDS_CLIENT_VERSION);
  GetVersionNumbers(version, nMajor, nMinor, nBuild);
}

CString CAppData::GetProgramShortcutTarget() {
  TCHAR target[260] = {0};
  if (!SHGetShortcutTarget(u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk", target, 260)) return CString();
  CString text(target);
  text.Trim(u"\"'");
  return text;
}

BOOL CAppData::ShellOpenDocument(LPCTSTR pszFile, BOOL bClose, LPCTSTR pszVerb) {
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpVerb = pszVerb;
  info.lpFile = pszFile;
  info.nShow = SW_SHOWMAXIMIZED;
  if (!ShellExecuteEx(&info)) return FALSE;
  if (bClose) PostCancelToMainWindow();
  return TRUE;
}

void CAppData::AddFieldDetail(CStringPairArray& pairs, const CRecord& record, WORD wPropId) {
  const CField* field = record.FindField(wPropId);
  if (field == nullptr) return;
  StringPair pair;
  pair.strCaption = field->m_strCaption;
  pair.strValue = field->FormatValue(2);
  pairs.Add(pair);
}

namespace {

// The character at p (a surrogate pair counts as one) as the device's code
// page holds it, or as a character reference when the page has no byte for
// it, so that the printed document keeps it. The length taken goes to
// nLength.
CString HtmlCharacter(LPCTSTR p, int& nLength) {
  const bool pair = p[0] >= 0xD800 && p[0] < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000;
  nLength = pair ? 2 : 1;
  if (p[0] < 0x80) return CString(p, 1);
  char bytes[4] = {0};
  BOOL lost = FALSE;
  if (WideCharToMultiByte(CP_ACP, 0, p, nLength, bytes, sizeof bytes, nullptr, &lost) > 0 && !lost)
    return CString(p, nLength);
  unsigned codePoint = pair ? 0x10000 + ((p[0] - 0xD800u) << 10) + (p[1] - 0xDC00u) : p[0];
  if (!pair && codePoint >= 0xD800 && codePoint < 0xE000) codePoint = 0xFFFD;  // a half of a pair
  CString reference;
  reference.Format(u"&#%u;", codePoint);
  return reference;
}

}  // namespace

CString CAppData::HtmlEscape(LPCTSTR pszText) {
  CString out;
  int length = 1;
  for (LPCTSTR p = pszText != nullptr ? pszText : u""; *p != 0; p += length) {
    length = 1;
    switch (*p) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      case u'\'': out += u"&#39;"; break;
      default: out += HtmlCharacter(p, length); break;
    }
  }
  return out;
}

CString CAppData::HtmlLineBreaks(const CString& text) {
  CString result = text;
  for (int pass = 0; pass < 4; ++pass) result.Replace(u"\\r\\n\\r\\n", u"\\r\\n");
  for (int pass = 0; pass < 4; ++pass) result.Replace(u"\r\n\r\n", u"\r\n");
  result.Replace(u"\\r\\n", u"<br/>");
  result.Replace(u"\r\n", u"<br/>");
  return result;
}

void CAppData::FillHtmlPlaceholder(CString& document, LPCTSTR pszPlaceholder, LPCTSTR pszValue) {
  document.Replace(pszPlaceholder, HtmlEscape(pszValue));
}

CString CAppData::LoadHtmlTemplate(UINT nResourceId) {
  HRSRC found = FindResource(NULL, MAKEINTRESOURCE(nResourceId), u"IMAGE");
  if (!found) return CString();
  const DWORD size = SizeofResource(NULL, found);
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(NULL, found)));
  if (!bytes || size == 0) return CString();
  CString text;
  LPTSTR buffer = text.GetBuffer(static_cast<int>(size));
  const int count = MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(size), buffer, static_cast<int>(size));
  text.ReleaseBuffer(count > 0 ? count : 0);
  return text;
}
