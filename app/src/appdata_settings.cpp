// Loading and saving the settings of section "config", the last-input
// values and the automatic document numbers built on them.
#include "app/appdata.h"

#include "app/registry_key.h"
#include "app/settings_store.h"
#include "wince/wcrt.h"

#include <string>

namespace {

constexpr const TCHAR* kConfig = u"config";

// Reads or writes one value by the direction of the run.
class SettingsPass {
 public:
  explicit SettingsPass(BOOL bSave) : m_bSave(bSave) {}

  void Text(LPCTSTR name, CString& member, LPCTSTR dflt) {
    if (m_bSave)
      CSettingsStore::WriteString(kConfig, name, member);
    else
      member = CSettingsStore::GetString(kConfig, name, dflt);
  }
  void Int(LPCTSTR name, int& member, int dflt) {
    if (m_bSave)
      CSettingsStore::WriteInt(kConfig, name, member);
    else
      member = CSettingsStore::GetInt(kConfig, name, dflt);
  }
  void Flag(LPCTSTR name, BOOL& member, BOOL dflt) {
    if (m_bSave)
      CSettingsStore::WriteFlag(kConfig, name, member);
    else
      member = CSettingsStore::GetFlag(kConfig, name, dflt);
  }
  // A count under countName and one text per index under the itemFormat.
  void TextList(LPCTSTR countName, LPCTSTR itemFormat, CStringArray& members) {
    int count = static_cast<int>(members.GetSize());
    Int(countName, count, 0);
    if (!m_bSave) members.RemoveAll();
    for (int i = 0; i < count; ++i) {
      CString name;
      name.Format(itemFormat, i);
      if (m_bSave)
        CSettingsStore::WriteString(kConfig, name, members[i]);
      else
        members.Add(CSettingsStore::GetString(kConfig, name, u""));
    }
  }

 private:
  BOOL m_bSave;
};

// Which company is the default and which companies there are: the product
// tables are laid out by them.
void PassCompanies(SettingsPass& pass, CString& defaultCompany, CStringArray& companies) {
  pass.Text(u"defaultcompanyname", defaultCompany, u"");
  pass.TextList(u"companylistno", u"companylist%d", companies);
}

}  // namespace

void CAppData::SaveLoadSettings(BOOL bSave) {
  SettingsPass pass(bSave);
  // Every setting once, with its default: read when loading, written when
  // saving.
  pass.Text(u"pcserveraddress", m_strServerAddress, u"192.168.55.100");
  pass.Text(u"pcserverport", m_strServerPort, u"3001");
  pass.Int(u"pcserverdetectport", m_nServerDetectPort, 5002);
  pass.Text(u"laststaff", m_strStaffId, u"");
  pass.Int(u"size_transaction", m_nSizeTransaction, 10);
  pass.Int(u"size_lookup", m_nSizeLookup, 500);
  pass.Flag(u"server_always", m_bServerAlways, TRUE);
  pass.Flag(u"server_discount", m_bServerDiscount, TRUE);
  pass.Flag(u"server_check", m_bServerCheck, TRUE);
  pass.Flag(u"server_autodetect", m_bServerAutoDetect, FALSE);
  pass.Flag(u"product_autoupdate", m_bProductAutoUpdate, FALSE);
  pass.Flag(u"product_autoupdatereport", m_bProductAutoUpdateReport, FALSE);
  pass.Flag(u"directsales", m_bDirectSales, TRUE);
  pass.Flag(u"autoadd", m_bAutoAdd, FALSE);
  pass.Flag(u"printbackground", m_bPrintBackground, TRUE);
  pass.Flag(u"printpreview", m_bPrintPreview, TRUE);
  pass.Flag(u"printtoserver", m_bPrintToServer, FALSE);
  pass.Flag(u"printselectprint", m_bPrintSelectPrint, TRUE);
  pass.Flag(u"invoiceautoprint", m_bInvoiceAutoPrint, TRUE);
  pass.Text(u"connectorCaption", m_strBackEndName, u"");
  pass.Text(u"companyname", m_strCompanyName, u"");
  pass.Text(u"companyaddress", m_strCompanyAddress, u"");
  PassCompanies(pass, m_strDefaultCompany, m_companyList);
  pass.Int(u"transactionid", m_nTransactionId, 10);
  pass.Flag(u"activeSync", m_bActiveSync, TRUE);
  pass.Flag(u"activeSynUpload", m_bActiveSyncUpload, TRUE);
  pass.Flag(u"activeSynDownload", m_bActiveSyncDownload, TRUE);
  pass.Flag(u"activeSynDownloadEstimate", m_bActiveSyncDownloadEstimate, FALSE);
  pass.Flag(u"activeSynDownloadUnpaidBill", m_bActiveSyncDownloadUnpaidBill, FALSE);
  pass.Flag(u"activeSynDownloadOpenInvoice", m_bActiveSyncDownloadOpenInvoice, FALSE);
  pass.Flag(u"activeSynDownloadOpenPO", m_bActiveSyncDownloadOpenPO, FALSE);
  pass.Flag(u"activeSynDownloadUnDepositPayment", m_bActiveSyncDownloadUnDepositPayment, FALSE);
  pass.Flag(u"activeSynDownloadTimeSheet", m_bActiveSyncDownloadTimeSheet, FALSE);
  pass.Int(u"lastMainMenu", m_nCurrentPage, 2);
  pass.Int(u"lastAction", m_nCurrentScreen, -1);
  pass.Flag(u"todayScreen", m_bTodayScreen, TRUE);
  pass.Flag(u"autoInvoiceNO", m_bAutoInvoiceNo, TRUE);
  pass.Flag(u"autoPONO", m_bAutoPONo, TRUE);
  if (bSave) return;

  // What a start makes of the loaded values: the server-side options start
  // off whatever was stored, the lookup size is fixed, and the screen
  // opened last is opened again.
  m_strCurrentCompany = m_strDefaultCompany;
  m_bServerAutoDetect = FALSE;
  m_bServerAlways = FALSE;
  m_bServerDiscount = FALSE;
  m_bServerCheck = FALSE;
  m_bAutoAdd = FALSE;
  m_bProductAutoUpdate = FALSE;
  m_bProductAutoUpdateReport = FALSE;
  m_nSizeLookup = 500;
  {
    CRegistryKey sip(HKEY_CURRENT_USER, u"ControlPanel\\Sip", TRUE);
    m_bSipDragStyle = sip.GetDword(u"DragStyle", 0) == 1;
  }
  m_nStartScreen = m_nCurrentScreen;
  m_bSettingsLoaded = TRUE;
  CloseCompanyTables();
}

void CAppData::SaveCompanySettings() {
  SettingsPass pass(TRUE);
  PassCompanies(pass, m_strDefaultCompany, m_companyList);
}

CString CAppData::GetLastInput(LPCTSTR pszKey) {
  return CSettingsStore::GetString(kConfig, CString(u"lastinput_") + pszKey, u"");
}

int CAppData::GetLastInputInt(LPCTSTR pszKey, int nDefault) {
  return CSettingsStore::GetInt(kConfig, CString(u"lastinput_") + pszKey, nDefault);
}

void CAppData::SetLastInput(LPCTSTR pszKey, LPCTSTR pszValue) {
  CSettingsStore::WriteString(kConfig, CString(u"lastinput_") + pszKey, pszValue);
}

void CAppData::SetLastInputInt(LPCTSTR pszKey, int nValue) {
  CSettingsStore::WriteInt(kConfig, CString(u"lastinput_") + pszKey, nValue);
}

CString CAppData::NextAutoNumber(LPCTSTR pszKey) {
  const CString last = GetLastInput(pszKey);
  int digit = -1;
  for (int i = 0; i < last.GetLength(); ++i) {
    if (last[i] >= u'0' && last[i] <= u'9') {
      digit = i;
      break;
    }
  }
  CString next;
  if (digit < 0) {
    next = u"00001";
  } else {
    // Incremented as decimal text, so a number of any length goes up by one.
    std::u16string number;
    for (int i = digit; i < last.GetLength() && last[i] >= u'0' && last[i] <= u'9'; ++i) number += last[i];
    size_t first = number.find_first_not_of(u'0');
    number = first == std::u16string::npos ? std::u16string(u"0") : number.substr(first);
    int pos = static_cast<int>(number.size()) - 1;
    while (pos >= 0 && number[pos] == u'9') number[pos--] = u'0';
    if (pos >= 0)
      ++number[pos];
    else
      number.insert(number.begin(), u'1');
    if (number.size() < 5) number.insert(0, 5 - number.size(), u'0');
    next = last.Left(digit);
    next += number.c_str();
  }
  SetLastInput(pszKey, next);
  return next;
}

namespace {

// Whether document number a comes at or after b. Numbers of one prefix
// compare by the value of their first digits, so INV-100000 comes after
// INV-99999; otherwise, and between equal values, as text.
bool NumberAtOrAfter(const CString& a, const CString& b) {
  const int digitA = a.FindOneOf(u"0123456789"), digitB = b.FindOneOf(u"0123456789");
  if (digitA >= 0 && digitA == digitB && a.Left(digitA) == b.Left(digitB)) {
    auto value = [](const CString& text, int at) {
      while (at + 1 < text.GetLength() && text[at] == u'0' && text[at + 1] >= u'0' && text[at + 1] <= u'9') ++at;
      std::u16string digits;
      for (; at < text.GetLength() && text[at] >= u'0' && text[at] <= u'9'; ++at) digits += text[at];
      return digits;
    };
    const std::u16string valueA = value(a, digitA), valueB = value(b, digitB);
    if (valueA.size() != valueB.size()) return valueA.size() > valueB.size();
    if (valueA != valueB) return valueA > valueB;
  }
  return wcscmp(a, b) >= 0;
}

}  // namespace

CString CAppData::LastInputOrDefault(LPCTSTR pszKey, LPCTSTR pszText) {
  const CString last = GetLastInput(pszKey);
  if (pszText == nullptr) pszText = u"";
  if (NumberAtOrAfter(last, CString(pszText))) return last;
  SetLastInput(pszKey, pszText);
  return CString(pszText);
}
