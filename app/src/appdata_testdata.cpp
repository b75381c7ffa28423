// Fills the product or the customer table with a thousand generated rows,
// to try the screens and look-ups on a full table.
#include "app/appdata.h"
#include "app/list_mark.h"

#include "app/server_commands.h"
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
  // The pick lists and cached prices were read from the rows replaced here.
  ForgetProductNames();
  if (!PrepareTable(m_productTable, FALSE)) return;
  for (int n = 0; n < kGeneratedRows; ++n) {
    CProductRecord record;
    const CString name = Numbered(u"product [name ", n) + u"]";
    record.SetStringById(PRODUCT_CODE, Numbered(u"", n));
    record.SetStringById(LIST_FULLNAME, name);
    record.SetStringById(PRODUCT_DES, name);
    record.SetDoubleById(PRODUCT_PRICE, 100.0 * n);
    record.SetShortById(PRODUCT_INVENTORY, static_cast<short>(kGeneratedRows - n));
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
  m_customerNames.RemoveAll();
  // A download stopped part-way would go on behind its mark, over rows
  // that are gone: the next one starts from the first customer.
  DeleteListMark(CMD_LIST_CUSTOMERS);
  if (!PrepareTable(m_customerTable, TRUE)) return;
  for (int n = 0; n < kGeneratedRows; ++n) {
    CCustomerRecord record;
    record.SetStringById(CUSTOMER_ADDRESS, Numbered(u"add ", n));
    record.SetDoubleById(CUSTOMER_BALANCE, static_cast<double>(n));
    record.SetStringById(CUSTOMER_DOB, Numbered(u"birth ", n));
    record.SetStringById(CUSTOMER_EMAIL, Numbered(u"email ", n));
    record.SetStringById(CUSTOMER_HAND_PHONE, Numbered(u"hp ", n));
    record.SetStringById(CUSTOMER_HOBBIES, Numbered(u"hobbie ", n));
    record.SetStringById(CUSTOMER_IC, Numbered(u"IC ", n));
    record.SetStringById(LIST_FULLNAME, Numbered(u"Name ", n));
    record.SetStringById(CUSTOMER_NAME, Numbered(u"Name ", n));
    record.SetStringById(CUSTOMER_NOTES, Numbered(u"Note ", n));
    record.SetStringById(CUSTOMER_OCCUPATION, Numbered(u"Occu ", n));
    record.m_bValid = TRUE;
    if (!m_customerTable.AddRecord(&record)) {
      Show(u"Add record error");
      return;
    }
  }
  ReportCount(m_customerTable, u"Total Customer Size %d");
}
