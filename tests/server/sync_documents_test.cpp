// The open-document and time-sheet downloads and the upload of names made
// on the handheld, against the stand-in server's demo company; and one run
// that fills a new device.
#include "sync_test_fixture.h"

#include "server/upload_full_sync.h"

#include "../support/list_records.h"

#include "server/logon.h"
#include "server/start_downloads.h"
#include "server/sync_new_components.h"
#include "wince/codepage.h"

namespace {

// Stores a minimal document: an id, a status and a key text. SetShortValue takes a field index, so
// the property ids go through FindField first, while SetStringById takes the property id itself. A
// failed ASSERT leaves just this helper; the calling test goes on.
template <class TRecord>
void AddDocument(CTable& table, WORD docId, short id, WORD statusProp, short status, WORD keyProp, LPCTSTR key) {
  TRecord record;
  record.SetShortValue(record.FindField(docId), id);
  record.SetShortValue(record.FindField(statusProp), status);
  record.SetStringById(keyProp, key);
  record.m_bValid = TRUE;
  ASSERT_TRUE(table.AddRecord(&record));
}

// Looks for a row by reading the table from front to back, without using an index on the key.
// HasRows gives the number of rows, not a yes or no. On a match the row is left in the caller's
// record; after a miss the record may hold whatever was read last, so callers must check the
// result.
template <class TRecord>
bool FindRow(CTable& table, WORD keyProp, LPCTSTR key, TRecord& row) {
  for (int j = 0; j < table.HasRows(); ++j) {
    table.Open(0);
    table.GetDatabase().SeekToIndex(j);
    if (table.ReadCurrent(&row) && row.GetStringValue(keyProp) == CString(key)) return true;
  }
  return false;
}

// The record type has to be named by the caller, since the table alone does not tell which layout
// its rows are read with.
template <class TRecord>
bool Holds(CTable& table, WORD keyProp, LPCTSTR key) {
  TRecord row;
  return FindRow(table, keyProp, key, row);
}

// The value of a field of the row whose key is given; empty when none holds it.
template <class TRecord>
CString FieldOfRow(CTable& table, WORD keyProp, LPCTSTR key, WORD valueProp) {
  TRecord row;
  return FindRow(table, keyProp, key, row) ? row.GetStringValue(valueProp) : CString();
}

// Calls visit(record) for every row of the table.
using RowVisit = std::function<void(const CRecord&)>;
// The number of rows is taken once, so visit should only read: removing rows would shift the
// indexes under the loop. Each row gets a fresh record, so that no field carries over from the row
// before, and a row that cannot be read is passed over without a call.
template <class TRecord>
void ForEachRow(CTable& table, const RowVisit& visit) {
  const int rows = static_cast<int>(table.HasRows());
  for (int j = 0; j < rows; ++j) {
    TRecord row;
    table.Open(0);
    table.GetDatabase().SeekToIndex(j);
    if (table.ReadCurrent(&row)) visit(static_cast<const CRecord&>(row));
  }
}

}  // namespace

using SyncDocumentsTest = SyncTest;

// Covers the three fates of a held order. A closed one the server no longer lists is deleted, one
// with status 1 stays, and one without a number stays too. The order the server does list is then
// added.
TEST_F(SyncDocumentsTest, OpenPurchaseOrdersFollowTheServer) {
  StartServer();
  CTable& orders = app_->m_purchaseOrderTable;
  AddDocument<CPurchaseOrderRecord>(orders, PO_PDAID, 1, PO_STATUS, 2, PO_NUMBER, u"PO-CLOSED");
  AddDocument<CPurchaseOrderRecord>(orders, PO_PDAID, 2, PO_STATUS, 1, PO_NUMBER, u"PO-WAITING");
  // Without a number there is nothing to match against the server's list, so this row is kept
  // although its status is 2.
  AddDocument<CPurchaseOrderRecord>(orders, PO_PDAID, 3, PO_STATUS, 2, PO_NUMBER, u"");
  CRecordingProgressDlg dlg;
  SyncDownloadOpenPurchaseOrders(*app_, &dlg);
  ASSERT_EQ(dlg.Run(), 1);
  EXPECT_TRUE(dlg.Saw(u"Open PO size: 1"));
  EXPECT_TRUE(dlg.Saw(u"Delete closed PO [PO-CLOSED]"));
  EXPECT_FALSE(Holds<CPurchaseOrderRecord>(orders, PO_NUMBER, u"PO-CLOSED"));
  EXPECT_TRUE(Holds<CPurchaseOrderRecord>(orders, PO_NUMBER, u"PO-WAITING"));
  // PO-WAITING, the order without a number, and PO-1041 from the server.
  EXPECT_EQ(orders.HasRows(), 3);

  CPurchaseOrderRecord po;
  ASSERT_TRUE(orders.FindByString(&po, PO_NUMBER, u"PO-1041", TRUE));
  EXPECT_EQ(po.GetShortValue(PO_STATUS), 2);
  ASSERT_EQ(po.m_items.GetSize(), 1);
  EXPECT_EQ(po.m_items[0].GetShortValue(LINE_QUANTITY), 700);
  // The order is fetched by its number, which stays behind as the last input sent under poid.
  EXPECT_EQ(Str(app_->GetLastInput(u"poid")), u"PO-1041");

  // A number held already is asked for again only for what is left of it,
  // where nothing here works on the order.
  CDownloadProgressDlg again;
  SyncDownloadOpenPurchaseOrders(*app_, &again);
  ASSERT_EQ(again.Run(), 1);
  // One request from the first run and one from this run: the held PO-1041 has status 2, so it is
  // asked for again.
  EXPECT_EQ(Requests(153), 2);
  // Status 1 marks the order as being worked on here. The third run must then leave it alone,
  // which shows as a request count that stays at 2.
  po.SetShortById(PO_STATUS, 1);
  ASSERT_TRUE(orders.SaveRecord(&po));
  CDownloadProgressDlg waiting;
  SyncDownloadOpenPurchaseOrders(*app_, &waiting);
  ASSERT_EQ(waiting.Run(), 1);
  EXPECT_EQ(Requests(153), 2);
}

// The two closed orders lie next to each other. A walk that deletes PO-B and then steps to the
// next index would pass over PO-C, which has moved into its place.
TEST_F(SyncDocumentsTest, EveryClosedOrderGoesWhateverTheTablesOrder) {
  StartServer();
  CTable& orders = app_->m_purchaseOrderTable;
  AddDocument<CPurchaseOrderRecord>(orders, PO_PDAID, 1, PO_STATUS, 1, PO_NUMBER, u"PO-A");
  AddDocument<CPurchaseOrderRecord>(orders, PO_PDAID, 2, PO_STATUS, 2, PO_NUMBER, u"PO-B");
  AddDocument<CPurchaseOrderRecord>(orders, PO_PDAID, 3, PO_STATUS, 2, PO_NUMBER, u"PO-C");
  CRecordingProgressDlg dlg;
  SyncDownloadOpenPurchaseOrders(*app_, &dlg);
  ASSERT_EQ(dlg.Run(), 1);
  EXPECT_TRUE(Holds<CPurchaseOrderRecord>(orders, PO_NUMBER, u"PO-A"));
  EXPECT_FALSE(Holds<CPurchaseOrderRecord>(orders, PO_NUMBER, u"PO-B"));
  EXPECT_FALSE(Holds<CPurchaseOrderRecord>(orders, PO_NUMBER, u"PO-C"));
  EXPECT_TRUE(Holds<CPurchaseOrderRecord>(orders, PO_NUMBER, u"PO-1041"));
  // PO-A, which was kept, and PO-1041, which was downloaded.
  EXPECT_EQ(orders.HasRows(), 2);
}

// A closed order or paid bill goes with its item and expense lines; the
// lines of the documents that stay are kept.
TEST_F(SyncDocumentsTest, AClosedDocumentLeavesNoLinesBehind) {
  StartServer();
  const auto line = [](const char16_t* code) { return test_support::ItemLine(code, 1, 2.0); };
  CPurchaseOrderRecord order;
  order.SetShortById(PO_PDAID, 101);
  order.SetShortById(PO_STATUS, 2);
  order.SetStringById(PO_NUMBER, u"PO-CLOSED");
  order.m_items.Add(line(u"A"));
  order.m_items.Add(line(u"B"));
  order.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_purchaseOrderTable.AddRecord(&order));
  CBillRecord bill;
  bill.SetShortById(BILL_PDAID, 102);
  bill.SetShortById(BILL_STATUS, 2);
  bill.SetStringById(BILL_TXN_ID, u"BL-PAID");
  bill.m_items.Add(line(u"C"));
  bill.m_expenses.Add(line(u"Rent"));
  bill.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_billTable.AddRecord(&bill));
  // The same record is stored a second time as bill 103, with status 1 and no transaction id. Its
  // lines C and Rent go in again with it, so bills 102 and 103 have equal lines that differ in
  // their document id alone. A deletion that matched on anything else would show below.
  bill.SetShortById(BILL_PDAID, 103);
  bill.SetShortById(BILL_STATUS, 1);
  bill.SetStringById(BILL_TXN_ID, u"");
  ASSERT_TRUE(app_->m_billTable.AddRecord(&bill));

  CDownloadProgressDlg dlg;
  SyncDownloadOpenPurchaseOrders(*app_, &dlg);
  SyncDownloadUnpaidBills(*app_, &dlg);
  // Both downloads were put on one dialog, so a single Run carries out the two of them.
  ASSERT_EQ(dlg.Run(), 1);
  ASSERT_FALSE(Holds<CBillRecord>(app_->m_billTable, BILL_TXN_ID, u"BL-PAID"));
  CLineItemTable items;
  CExpenseLineTable expenses;
  CLineItemArray left;
  // The lines are read straight from the line tables by document id, because the documents that
  // owned 101 and 102 are gone and cannot be asked for them.
  EXPECT_EQ(items.LoadLineItems(left, LINE_DOC_ID, 101), 0);
  EXPECT_EQ(items.LoadLineItems(left, LINE_DOC_ID, 102), 0);
  EXPECT_EQ(expenses.LoadLineItems(left, LINE_DOC_ID, 102), 0);
  EXPECT_EQ(items.LoadLineItems(left, LINE_DOC_ID, 103), 1);
  EXPECT_EQ(expenses.LoadLineItems(left, LINE_DOC_ID, 103), 1);
}

// Bills and payments are matched by transaction id, where purchase orders go by their number.
// Estimates and invoices join the same run and start from whatever their tables hold, with no
// local rows added here.
TEST_F(SyncDocumentsTest, UnpaidBillsAndPaymentsMatchByTransactionId) {
  StartServer();
  CTable& bills = app_->m_billTable;
  AddDocument<CBillRecord>(bills, BILL_PDAID, 1, BILL_STATUS, 2, BILL_TXN_ID, u"BL-PAID");
  // Status 3 is not the closed status 2, so this bill stays although the server does not list it.
  AddDocument<CBillRecord>(bills, BILL_PDAID, 2, BILL_STATUS, 3, BILL_TXN_ID, u"BL-FAILED");
  CTable& payments = app_->m_receivePaymentTable;
  AddDocument<CReceivePaymentRecord>(payments, PAYMENT_PDAID, 3, PAYMENT_STATUS, 2, PAYMENT_TXN_ID, u"RP-DEPOSITED");
  CDownloadProgressDlg dlg;
  SyncDownloadUnpaidBills(*app_, &dlg);
  SyncDownloadUndepositedPayments(*app_, &dlg);
  SyncDownloadEstimates(*app_, &dlg);
  SyncDownloadOpenInvoices(*app_, &dlg);
  ASSERT_EQ(dlg.Run(), 1);
  EXPECT_FALSE(Holds<CBillRecord>(bills, BILL_TXN_ID, u"BL-PAID"));
  EXPECT_TRUE(Holds<CBillRecord>(bills, BILL_TXN_ID, u"BL-FAILED"));
  EXPECT_TRUE(Holds<CBillRecord>(bills, BILL_TXN_ID, u"BL-T1"));
  EXPECT_FALSE(Holds<CReceivePaymentRecord>(payments, PAYMENT_TXN_ID, u"RP-DEPOSITED"));
  EXPECT_TRUE(Holds<CReceivePaymentRecord>(payments, PAYMENT_TXN_ID, u"RP-T1"));
  EXPECT_TRUE(Holds<CEstimateRecord>(app_->m_estimateTable, ESTIMATE_TXN_ID, u"ES-T1"));
  CSalesRecord invoice;
  ASSERT_TRUE(app_->m_salesTable.FindByString(&invoice, SALES_REF_ID, u"INV-2210", TRUE));
  // The invoice's two item lines have to arrive together with its header fields.
  EXPECT_EQ(invoice.m_items.GetSize(), 2);
  // The server's own documents arrive with their customers.
  EXPECT_EQ(invoice.GetStringValue(SALES_CUSTOMER), u"Beacon Bakery");
  EXPECT_EQ(FieldOfRow<CEstimateRecord>(app_->m_estimateTable, ESTIMATE_TXN_ID, u"ES-T1", ESTIMATE_CUSTOMER),
            u"Greystone Tea Rooms");
  EXPECT_EQ(FieldOfRow<CReceivePaymentRecord>(payments, PAYMENT_TXN_ID, u"RP-T1", PAYMENT_CUSTOMER),
            u"Pippa's Flower Cart");
}

// Follows the mark TimeTrackingTo through its cases: absent, unreadable, in the future, an hour
// old and six days old. The request counts add up over the whole test, so the order of the steps
// matters.
TEST_F(SyncDocumentsTest, TimeSheetWindows) {
  StartServer();
  // Taken before the download, so that the mark written by the run cannot be earlier. The two can
  // be compared as text because the form runs from year down to second at fixed width.
  const CString now = app_->DateTimeIsoText(app_->CurrentTime());
  // No mark: a year in windows of 31 days; the demo entry lands once.
  CDownloadProgressDlg first;
  SyncDownloadTimeSheets(*app_, &first);
  ASSERT_EQ(first.Run(), 1);
  // Eleven windows of 31 days reach back 341 days, which is short of a year; the twelfth brings it
  // to 372.
  EXPECT_EQ(Requests(151), 12);
  const CString mark = CSettingsStore::GetString(u"download", u"TimeTrackingTo", u"");
  EXPECT_GE(mark, now);
  CTimeTrackingRecord entry;
  ASSERT_TRUE(app_->m_timeTrackingTable.FindByString(&entry, 115, u"TS-T1", TRUE));
  EXPECT_TRUE(entry.GetBoolValue(111));
  EXPECT_FALSE(entry.GetBoolValue(113));
  EXPECT_EQ(entry.GetStringValue(TIME_DURATION), u"01:30");  // the records' own form

  // A mark that does not read as a date-time counts as none: a year again.
  CSettingsStore::WriteString(u"download", u"TimeTrackingTo", u"yesterday");
  CDownloadProgressDlg unreadable;
  SyncDownloadTimeSheets(*app_, &unreadable);
  ASSERT_EQ(unreadable.Run(), 1);
  // Twelve from the first run and twelve more for the second full year.
  EXPECT_EQ(Requests(151), 24);

  // A mark in the future: nothing is due, nothing is sent.
  CSettingsStore::WriteString(u"download", u"TimeTrackingTo", u"2999-01-01T00:00:00");
  CDownloadProgressDlg none;
  SyncDownloadTimeSheets(*app_, &none);
  ASSERT_EQ(none.Run(), 1);
  EXPECT_EQ(Requests(151), 24);

  // A mark an hour ago: one window, of the last 31 days again, so the demo
  // entry (five days ago) comes again. A local copy held twice becomes one.
  CTimeTrackingRecord copy(entry);
  // The copy keeps the transaction id TS-T1 and differs in this value, which gives two rows for
  // one server entry.
  copy.SetShortById(112, 901);
  ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&copy));
  CString hourAgo = app_->DateTimeIsoText(app_->CurrentTime() - CTimeSpan(3600));
  CSettingsStore::WriteString(u"download", u"TimeTrackingTo", hourAgo);
  CRecordingProgressDlg one;
  SyncDownloadTimeSheets(*app_, &one);
  ASSERT_EQ(one.Run(), 1);
  // The 24 requests so far and one for the single window.
  EXPECT_EQ(Requests(151), 25);
  EXPECT_TRUE(one.Saw(u"Updating [TS-T1]"));
  // The entry from the server takes the place of both local rows, so one is left and not two or
  // three.
  EXPECT_EQ(app_->m_timeTrackingTable.HasRows(), 1);
  // Puts the duplicate back, so that the next run again starts with two rows for TS-T1.
  ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&copy));

  // A window that takes the demo entry (five days ago) again replaces both copies.
  const CString sixDaysAgo = app_->DateTimeIsoText(app_->CurrentTime() - CTimeSpan(6, 0, 0, 0));
  CSettingsStore::WriteString(u"download", u"TimeTrackingTo", sixDaysAgo);
  CRecordingProgressDlg again;
  SyncDownloadTimeSheets(*app_, &again);
  ASSERT_EQ(again.Run(), 1);
  EXPECT_TRUE(again.Saw(u"Updating [TS-T1]"));
  EXPECT_EQ(app_->m_timeTrackingTable.HasRows(), 1);
}

// A Duration in the schema's form is read whole; the records hold "HH:MM".
// A duration the time screens cannot read (a bare "90", a year) is left
// out and counted, and the local copy of its record stays as it was.
TEST_F(SyncDocumentsTest, TimeSheetDurationsInEitherFormAreHoursAndMinutes) {
  StartServer();
  // A null on the right means the entry must be left out. The position in the list gives the
  // transaction id, so the first row is TS-0, P1Y is TS-7 and the bare 90 is TS-8. Days count as
  // 24 hours, which makes P1DT2H5M 24 + 2 = 26 hours and 5 minutes, and seconds are dropped, not
  // rounded: 1:30:59 stays 01:30.
  const std::pair<const char*, const char16_t*> cases[] = {
      {"PT1H30M", u"01:30"}, {"PT45M", u"00:45"},     {"PT2H", u"02:00"},   {"P1DT2H5M", u"26:05"},
      {"PT1H30M59S", u"01:30"}, {"PT90M", u"01:30"}, {"02:15", u"02:15"}, {"P1Y", nullptr},
      {"90", nullptr},          {"1.5", nullptr},     {":30", nullptr},
      {"2:", u"2:"},  // read as two hours
  };
  // This local row shares the id TS-8 with the entry whose duration is the bare 90. It shows what
  // happens when a refused entry meets a row that is already held: the 01:00 must survive.
  CTimeTrackingRecord local;
  local.SetShortById(TIME_ID, 900);
  local.SetStringById(TIME_TXN_ID, u"TS-8");
  local.SetStringById(TIME_DURATION, u"01:00");
  local.SetBoolById(TIME_UPLOADED, TRUE);
  local.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&local));
  std::string entries;
  int n = 0;
  // Builds the JSON entries in list order and raises n once for each, so moving a row in the list
  // changes its id, and with it the TS-7 and TS-8 named elsewhere in this test.
  for (const auto& [wire, held] : cases) {
    if (n > 0) entries += ", ";
    entries += R"([["TxnID", "TS-)" + std::to_string(n++) + R"("], ["Entity", "Ada Fenwick"], ["Duration", ")" +
               wire + R"("]])";
  }
  // The reply to command 151 is replaced by these twelve entries.
  server_->Script(R"({"151": {"confsPara1": [)" + entries + "]}}");
  // One window, so that each entry comes once.
  CSettingsStore::WriteString(u"download", u"TimeTrackingTo", app_->DateTimeIsoText(app_->CurrentTime() - CTimeSpan(3600)));
  CRecordingProgressDlg dlg;
  SyncDownloadTimeSheets(*app_, &dlg);
  ASSERT_EQ(dlg.Run(), 1);
  // The four left out are P1Y, 90, 1.5 and :30, and TS-7 is the first of them in list order. The
  // summary is the last text the dialog shows.
  EXPECT_EQ(dlg.texts.back(), u"Values that did not fit: held at a field's limit 0, left out 4; the first: time record [TS-7]");
  // Starts the numbering over, so that the second walk arrives at the same ids as the first.
  n = 0;
  for (const auto& [wire, held] : cases) {
    SCOPED_TRACE(wire);
    const CString txnId(("TS-" + std::to_string(n++)).c_str());
    const CString stored = FieldOfRow<CTimeTrackingRecord>(app_->m_timeTrackingTable, TIME_TXN_ID, txnId, TIME_DURATION);
    // FieldOfRow gives an empty text when no row has the id, which is what a refused entry leaves
    // behind. TS-8 is the exception, since its local row was there before.
    if (held == nullptr) EXPECT_EQ(Str(stored), txnId == u"TS-8" ? u"01:00" : u"");
    else EXPECT_EQ(Str(stored), held);
  }
}

// The customer has both a record and an entry in the name index, the vendor has an entry alone.
// Logging on must send the first, and must clear the index of both.
TEST_F(SyncDocumentsTest, NamesMadeOnTheHandheldReachTheServerAfterLogOn) {
  StartServer();
  CCustomerRecord customer;
  customer.SetStringById(CUSTOMER_NAME, u"Corner Shop");
  customer.SetStringById(LIST_FULLNAME, u"Corner Shop");
  // The address has two lines; finding the second one, Town, in the server's log shows that the
  // text was not cut at the line break.
  customer.SetStringById(CUSTOMER_ADDRESS, u"1 Lane\r\nTown");
  customer.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  // The index entry is what marks a name as still to be sent; adding the record to the table does
  // not do that by itself.
  app_->IndexNewNameOfTable(&app_->m_customerTable, u"Corner Shop", 0);
  app_->IndexNewNameOfTable(&app_->m_vendorTable, u"Lone Vendor", 0);
  // Hooks the upload into the services, so that EnsureLoggedOn below sets it off without a direct
  // call from here.
  Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
  ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  EXPECT_EQ(Requests(180), 1);
  // The vendor has no local record: nothing is sent for it, and its entry
  // goes with it.
  EXPECT_EQ(Requests(181), 0);
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);
  EXPECT_NE(server_->LogText().find("Town"), std::string::npos);

  // The server now lists the new customer.
  CDownloadProgressDlg dlg;
  SyncDownloadCustomers(*app_, &dlg);
  ASSERT_EQ(dlg.Run(), 1);
  CCustomerRecord listed;
  EXPECT_TRUE(app_->m_customerTable.FindByString(&listed, LIST_FULLNAME, u"Corner Shop", TRUE));
}

// A list download that starts afresh replaces the rows of its table, which would lose names that
// have not been sent yet. The names are first kept through a failed upload, then sent, and then
// replaced by the server's rows without doubles.
TEST_F(SyncDocumentsTest, UnsentNamesOutliveADownloadOfTheirList) {
  StartServer();
  // Two downloads first, so that the next ones start afresh.
  CDownloadProgressDlg fill;
  SyncDownloadCustomers(*app_, &fill);
  SyncDownloadVendorLists(*app_, &fill);
  ASSERT_EQ(fill.Run(), 1);
  AddNewCustomer(u"Corner Shop");
  // The vendor needs its index entry made separately in the next line, while AddNewCustomer makes
  // its own, as the count of 2 entries further down shows.
  AddVendorRow(u"Lone Vendor", u"Vendor");
  app_->IndexNewNameOfTable(&app_->m_vendorTable, u"Lone Vendor", 0);
  // The upload after the next log-on does not go through.
  server_->Script(R"({"180": {"error1": true, "errorCode1": 10, "status1": "busy"},
                      "181": {"error1": true, "errorCode1": 10, "status1": "busy"}})");
  // Makes the next run log on again, and it is the log-on that starts the upload.
  app_->m_bLoggedOn = FALSE;
  Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });

  CDownloadProgressDlg again;
  SyncDownloadCustomers(*app_, &again);
  SyncDownloadVendorLists(*app_, &again);
  ASSERT_EQ(again.Run(), 1);
  // A lower bound is enough here: what matters is that the upload was tried and refused before the
  // lists were replaced.
  EXPECT_GE(Requests(180), 1);
  EXPECT_GE(Requests(181), 1);
  CCustomerRecord kept;
  EXPECT_TRUE(app_->m_customerTable.FindByString(&kept, CUSTOMER_NAME, u"Corner Shop", TRUE));
  CVendorRecord keptVendor;
  EXPECT_TRUE(app_->m_vendorTable.FindByString(&keptVendor, VENDOR_NAME, u"Lone Vendor", TRUE));
  // A refused name keeps its index entry, so both wait for the next log-on.
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 2);

  // Sent after the next log-on, the server's own rows take their place:
  // each name once.
  server_->Script("{}");
  app_->m_bLoggedOn = FALSE;
  ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);
  CDownloadProgressDlg last;
  SyncDownloadCustomers(*app_, &last);
  SyncDownloadVendorLists(*app_, &last);
  ASSERT_EQ(last.Run(), 1);
  CDWordArray ids;
  CCeDBProp name(LIST_FULLNAME, CEVT_LPWSTR);
  name.SetString(u"Corner Shop");
  // FindIdsWhere returns the number of matching rows. A result of 2 would mean that the local row
  // stayed beside the server's, and 0 that the name was lost.
  EXPECT_EQ(app_->m_customerTable.FindIdsWhere(ids, name), 1);
  name.SetString(u"Lone Vendor");
  EXPECT_EQ(app_->m_vendorTable.FindIdsWhere(ids, name), 1);
}

// A name the server refuses waits for the next log-on; the tasks of the
// run do not send it again each time they check the session.
TEST_F(SyncDocumentsTest, ANameTheServerRefusesGoesAgainAfterTheNextLogOnOnly) {
  StartServer();
  AddNewCustomer(u"Corner Shop");
  server_->Script(R"({"180": {"error1": true, "errorCode1": 10, "status1": "Name in use"}})");
  Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
  // ActiveSyncRun is called with the silent flag set, as nobody is there to answer a message box.
  app_->m_bSilent = TRUE;
  ActiveSyncRun(*app_);
  EXPECT_EQ(Requests(180), 1);
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 1);  // for the next run

  ActiveSyncRun(*app_);
  EXPECT_EQ(Requests(180), 1);  // the same session
  // Clearing the flag stands for the end of the session. The run after it logs on anew and sends
  // the name a second time, and the script still refuses it.
  app_->m_bLoggedOn = FALSE;
  ActiveSyncRun(*app_);
  EXPECT_EQ(Requests(180), 2);
}

// Text is cut at line breaks into at most four parts. Parts without text come back empty, outer
// blanks are trimmed, and the fourth part takes the whole remainder with its line break: from five
// lines a to e it holds d and e together.
TEST_F(SyncDocumentsTest, SplitLines) {
  struct Case {
    const TCHAR* text;
    const TCHAR* lines[4];
  } cases[] = {
      {u"  one line ", {u"one line", u"", u"", u""}},
      {u"a\r\nb\r\nc\r\nd\r\ne", {u"a", u"b", u"c", u"d\r\ne"}},
      {u"", {u"", u"", u"", u""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    CString text(c.text), l[4];
    SplitLines(text, l[0], l[1], l[2], l[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Str(l[i]), std::u16string(c.lines[i])) << i;
  }
}

// Queues the sync kinds on one dialog and then checks three things: that the tables are filled,
// that the fields the screens show have values, and that tax rates and due days arrived as
// numbers.
TEST_F(SyncDocumentsTest, OneRunFillsANewDevice) {
  StartServer();
  CDownloadProgressDlg dlg;
  // Counts through the kinds by their numeric values, so a kind given a number outside this range
  // would be left out of the run.
  for (int kind = SYNC_VENDOR_LISTS; kind <= SYNC_TIME_SHEETS; ++kind) RunSyncJob(*app_, kind, &dlg, 0, 0, nullptr);
  ASSERT_EQ(dlg.Run(), 1);
  CTable* tables[] = {&app_->m_productTable,   &app_->m_taxCodeTable,       &app_->m_vendorTable,
                      &app_->m_termTable,      &app_->m_classTable,         &app_->m_customerTable,
                      &app_->m_paymentMethodTable, &app_->m_staffTable,     &app_->m_accountTable,
                      &app_->m_payrollItemTable,   &app_->m_purchaseOrderTable, &app_->m_billTable,
                      &app_->m_salesTable,     &app_->m_receivePaymentTable, &app_->m_estimateTable,
                      &app_->m_timeTrackingTable};
  for (CTable* table : tables) EXPECT_GT(table->HasRows(), 0) << Str(table->GetDbName()).size();
  EXPECT_EQ(app_->m_productTable.HasRows(), 12);
  EXPECT_EQ(app_->m_staffTable.HasRows(), 3);

  // Every record of a list fills the fields its screens show.
  const struct {
    CTable* table;
    void (*walk)(CTable&, const RowVisit&);
    std::vector<WORD> shown;
  } lists[] = {
      {&app_->m_productTable, &ForEachRow<CProductRecord>, {LIST_FULLNAME, PRODUCT_CODE, PRODUCT_DES, PRODUCT_TYPE, PRODUCT_ACCOUNT, PRODUCT_TAX,
                               PRODUCT_TAX2}},
      {&app_->m_customerTable, &ForEachRow<CCustomerRecord>, {LIST_FULLNAME, CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_EMAIL, CUSTOMER_PHONE,
                                CUSTOMER_OCCUPATION, CUSTOMER_NOTES}},
      {&app_->m_vendorTable, &ForEachRow<CVendorRecord>, {LIST_FULLNAME, VENDOR_NAME, VENDOR_DATA_TYPE, VENDOR_COMPANY_NAME, VENDOR_ADDRESS,
                              VENDOR_PHONE, VENDOR_FAX, VENDOR_EMAIL, VENDOR_CONTACT, VENDOR_NOTES}},
      {&app_->m_staffTable, &ForEachRow<CStaffRecord>, {LIST_FULLNAME, STAFF_NAME, STAFF_NOTES, STAFF_SSN}},
      {&app_->m_payrollItemTable, &ForEachRow<CPayrollItemRecord>, {LIST_FULLNAME, PAYROLL_NAME, PAYROLL_TYPE, PAYROLL_ACCOUNT}},
      {&app_->m_accountTable, &ForEachRow<CAccountRecord>, {LIST_FULLNAME, ACCOUNT_NAME, ACCOUNT_TYPE}},
      {&app_->m_termTable, &ForEachRow<CTermRecord>, {LIST_FULLNAME, TERM_NAME}},
      {&app_->m_classTable, &ForEachRow<CClassRecord>, {LIST_FULLNAME, CLASS_NAME}},
      {&app_->m_paymentMethodTable, &ForEachRow<CPaymentMethodRecord>, {LIST_FULLNAME, PAYMETHOD_NAME}},
      {&app_->m_taxCodeTable, &ForEachRow<CTaxCodeRecord>, {LIST_FULLNAME, TAXCODE_NAME, TAXCODE_DES}},
  };
  for (const auto& list : lists) {
    // The failure text gives the table, the row's full name and the property id in hex, since one
    // loop checks many fields.
    list.walk(*list.table, [&](const CRecord& record) {
      for (WORD prop : list.shown)
        EXPECT_FALSE(record.GetStringValue(prop).IsEmpty())
            << test_support::Utf8(Str(list.table->GetDbName())) << " " << test_support::Utf8(Str(record.GetStringValue(LIST_FULLNAME))) << " 0x"
            << std::hex << prop;
    });
  }
  // The tax items the invoice screen offers, each with its rate, and a
  // term's due days.
  int taxItems = 0;
  ForEachRow<CProductRecord>(app_->m_productTable, [&](const CRecord& record) {
    // Tax items are products whose type begins with Sales Tax, which is nine characters long.
    // CompareNoCase returns 0 for equal texts, hence the negation.
    if (!record.GetStringValue(PRODUCT_TYPE).Left(9).CompareNoCase(u"Sales Tax")) {
      ++taxItems;
      EXPECT_GT(record.GetDoubleValue(PRODUCT_PRICE), 0.0) << test_support::Utf8(Str(record.GetStringValue(PRODUCT_CODE)));
    }
  });
  // Without this count the rate check above would pass even if no tax item had come at all.
  EXPECT_EQ(taxItems, 3);
  CTermRecord term;
  ASSERT_TRUE(app_->m_termTable.FindByString(&term, TERM_NAME, u"Net 30", TRUE));
  EXPECT_EQ(term.GetShortValue(TERM_DUE_DAYS), 30);
}

TEST_F(SyncDocumentsTest, AStartByTheServerOffersTheOpenDocumentsAfterTheMissingLists) {
  StartServer();
  // Empties the list of boxes shown so far, so that the count below covers this start alone.
  TakeBoxes();
  // A single answer is prepared, for the one question about the open documents.
  wince::ScriptMessageBoxAnswer(IDYES);
  EXPECT_NE(RunServerStartDownloads(*app_), 0);
  const std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);  // the lists came without a question
  EXPECT_EQ(boxes[0], u"BQ can download [open PO ,unpaid bill ,open Invoice] information\r\n Do you want to download now?");
  EXPECT_GT(app_->m_productTable.HasRows(), 0);
  EXPECT_GT(app_->m_purchaseOrderTable.HasRows(), 0);
  EXPECT_GT(app_->m_billTable.HasRows(), 0);
  EXPECT_GT(app_->m_salesTable.HasRows(), 0);
}

// With no server to reach, the start must return 0 and end before the question about open
// documents. Other boxes, such as one about the failed connection, may appear, so the loop looks
// for the text of the offer and not for an empty list.
TEST_F(SyncDocumentsTest, AFailedStartByTheServerOffersNothingMore) {
  app_->m_strServerPort = u"1";  // nobody listens
  TakeBoxes();
  EXPECT_EQ(RunServerStartDownloads(*app_), 0);
  for (const std::u16string& box : TakeBoxes()) EXPECT_EQ(box.find(u"BQ can download"), std::u16string::npos) << wince::ToUtf8(box);
  EXPECT_EQ(app_->m_purchaseOrderTable.HasRows(), 0);
}

