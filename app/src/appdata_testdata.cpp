// Fills the product or the customer table with a thousand generated rows,
// to try the screens and look-ups on a full table.
#include "app/appdata.h"

#include "mfc/waitcursor.h"
#include "wince/msgbox.h"

namespace {

constexpr int kGeneratedRows = 1000;

void Show(LPCTSTR text) { MessageBoxW(NULL, text, NULL, MB_OK); }

CString Numbered(LPCTSTR prefix, int n) {
  CString text;
  text.Format(u"%s%d", prefix, n);
  return text;
}

// Steps 1-3 of both generators; FALSE when the table cannot be filled.
BOOL PrepareTable(CTable& table, BOOL bStopWhenCreateFails) {
  table.Delete();
  if (!table.Create()) {
    Show(u"Creating DB Fail");
    if (bStopWhenCreateFails) return FALSE;
  }
  if (!CCeDBDatabase::Exists(table.GetDbName())) {
    Show(u"DB Does not exists");
    return FALSE;
  }
  if (!table.IsOpen() && !table.Open(0)) {
    Show(u"Open DB Fails");
    return FALSE;
  }
  return TRUE;
}

void ReportCount(CTable& table, LPCTSTR format) {
  const int rows = table.Open(0) ? table.GetDatabase().GetRecordCount() : 0;
  CString text;
  text.Format(format, rows);
  Show(text);
}

}  // namespace

void CAppData::GenerateTestProducts() {
  CWaitCursor wait;
  if (!PrepareTable(m_productTable, FALSE)) return;
  for (int n = 0; n < kGeneratedRows; ++n) {
    CProductRecord record;
    const CString name = Numbered(u"product [name ", n) + u"]";
    record.SetStringById(0x66, Numbered(u"", n));
    record.SetStringById(LIST_FULLNAME, name);
    record.SetStringById(0x65, name);
    record.SetDoubleById(0x67, 100.0 * n);
    record.SetShortById(0x69, static_cast<short>(kGeneratedRows - n));
    record.m_bValid = TRUE;
    if (!m_productTable.AddRecord(&record)) {
      ShowLastError(u"");
      Show(u"Add record error");
      return;
    }
  }
  ReportCount(m_productTable, u"Total Product Size %d");
}

void CAppData::GenerateTestCustomers() {
  CWaitCursor wait;
  if (!PrepareTable(m_customerTable, TRUE)) return;
  for (int n = 0; n < kGeneratedRows; ++n) {
    CCustomerRecord record;
    record.SetStringById(0xcd, Numbered(u"add ", n));
    record.SetDoubleById(0xd5, static_cast<double>(n));
    record.SetStringById(0xcc, Numbered(u"birth ", n));
    record.SetStringById(0xce, Numbered(u"email ", n));
    record.SetStringById(0xcf, Numbered(u"hp ", n));
    record.SetStringById(0xd2, Numbered(u"hobbie ", n));
    record.SetStringById(0xc9, Numbered(u"IC ", n));
    record.SetStringById(LIST_FULLNAME, Numbered(u"Name ", n));
    record.SetStringById(0xca, Numbered(u"Name ", n));
    record.SetStringById(0xd6, Numbered(u"Note ", n));
    record.SetStringById(0xd1, Numbered(u"Occu ", n));
    record.m_bValid = TRUE;
    if (!m_customerTable.AddRecord(&record)) {
      Show(u"Add record error");
      return;
    }
  }
  ReportCount(m_customerTable, u"Total Customer Size %d");
}
