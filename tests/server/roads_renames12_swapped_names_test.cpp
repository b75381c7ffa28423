// Two customers whose names the server swapped, the customer list's
// download stopped between the two entries and taken up by the next run,
// with the program ended and started again between or not: each waiting
// invoice and payment names its own customer in the store and in what goes
// up, once, and none goes up against the other customer meanwhile.
#include "shop_day_fixture.h"

#include "app/naming_documents.h"
#include "purchasing/purchase_order_dlg.h"
#include "sales/invoice_header_dlg.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr LPCTSTR kLater = u"GEN-customer-000150";

class RoadsRenames12SwappedNamesTest : public ShopDayTest {
 protected:
  void SetUp() override {
    ShopDayTest::SetUp();
    // 250 customers more: the list comes in three pages.
    ServerSql(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250), "
        "g(name) AS (SELECT printf('GEN-customer-%06d', i) FROM n) "
        "INSERT INTO list_records(kind, full_name, fields) SELECT 'customer', name, "
        "json_array(json_array('EX_FullName', name), json_array('EX_ListID', 'G-' || name), "
        "json_array('Name', name)) FROM g");
    ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
    ASSERT_EQ(RowsHolding(app_->m_customerTable, LIST_FULLNAME, kLater), 1);
  }
  // The server renames a customer, keeping its list id.
  void RenameOnServer(LPCTSTR was, LPCTSTR name) {
    test_support::RenameListEntry(server_->dataDir(), "customer", test_support::Utf8(was), test_support::Utf8(name));
  }
  std::u16string CustomerOf(int kind, short id) {
    const auto held = Held(kind, id);
    return held->m_bValid ? Str(held->GetStringValue(FindDocumentUpload(kind)->nameProp)) : u"(gone)";
  }
  // The bakery and the later customer swap names on the server, and the
  // customer download is cut on the page between them.
  void SwapStoppedBetween() {
    RenameOnServer(kBakery, u"Swap");
    RenameOnServer(kLater, kBakery);
    RenameOnServer(u"Swap", kLater);
    server_->Script(R"({"37": [{}, {"cutAfterBytes": 3000}]})");
    EXPECT_EQ(SyncDownloadCustomers(*app_, nullptr), 0);
    server_->Script("{}");
    TakeBoxes();
  }
  std::vector<std::string> Sent(int command) const {
    std::vector<std::string> names = ServerTexts(command, "CustomerID");
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(RoadsRenames12SwappedNamesTest, EachDocumentFollowsItsOwnCustomerAcrossAStoppedDownload) {
  struct Case {
    const char* name;
    const char* secondPage;
    bool restart;
  };
  const Case cases[] = {
      {"cut", R"({"cutAfterBytes": 3000})", false},
      {"dropped, restarted", R"({"drop": true})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bakery's documents, and the later customer's.
    const short bakeryInvoice = TakeInvoice(kBakery, Line(u"MUG-BLU", 1, 8.50));
    const short bakeryPayment = TakePayment(kBakery, 9.14, bakeryInvoice);
    const short laterInvoice = TakeInvoice(kLater, Line(u"MUG-BLU", 2, 8.50));
    const short laterPayment = TakePayment(kLater, 18.28, laterInvoice);
    const std::vector<std::string> sentInvoices = Sent(CMD_UPLOAD_INVOICE);
    const std::vector<std::string> sentPayments = Sent(CMD_UPLOAD_RECEIVED_PAYMENT);

    RenameOnServer(kBakery, u"Swap");
    RenameOnServer(kLater, kBakery);
    RenameOnServer(u"Swap", kLater);
    server_->Script(std::string(R"({"37": [{}, )") + c.secondPage + "]}");
    EXPECT_EQ(SyncDownloadCustomers(*app_, nullptr), 0);
    server_->Script("{}");
    TakeBoxes();
    if (c.restart) Restart();

    // The run sends first and then takes the list up behind its mark: the
    // bakery's documents wait for it, and then name their customer's new
    // name; the next run sends them.
    FullRun(true);
    std::vector<std::string> invoices = sentInvoices, payments = sentPayments;
    for (std::vector<std::string>* sent : {&invoices, &payments}) {
      sent->push_back("Beacon Bakery");
      std::sort(sent->begin(), sent->end());
    }
    EXPECT_EQ(Sent(CMD_UPLOAD_INVOICE), invoices);
    EXPECT_EQ(Sent(CMD_UPLOAD_RECEIVED_PAYMENT), payments);
    EXPECT_EQ(CustomerOf(SYNC_UPLOAD_ALL_INVOICES, bakeryInvoice), kLater);
    EXPECT_EQ(CustomerOf(SYNC_UPLOAD_RECEIVED_PAYMENTS, bakeryPayment), kLater);
    EXPECT_EQ(StatusOf(SYNC_UPLOAD_RECEIVED_PAYMENTS, bakeryPayment), DOC_LOCAL);
    EXPECT_EQ(CustomerOf(SYNC_UPLOAD_RECEIVED_PAYMENTS, laterPayment), kBakery);
    EXPECT_EQ(RowsHolding(app_->m_customerTable, LIST_FULLNAME, kBakery), 1);
    EXPECT_EQ(RowsHolding(app_->m_customerTable, LIST_FULLNAME, kLater), 1);

    FullRun();
    for (std::vector<std::string>* sent : {&invoices, &payments}) {
      sent->push_back("GEN-customer-000150");
      std::sort(sent->begin(), sent->end());
    }
    EXPECT_EQ(Sent(CMD_UPLOAD_INVOICE), invoices);
    EXPECT_EQ(Sent(CMD_UPLOAD_RECEIVED_PAYMENT), payments);
    EXPECT_EQ(StatusOf(SYNC_UPLOAD_RECEIVED_PAYMENTS, bakeryPayment), DOC_SENT);
    EXPECT_EQ(CustomerOf(SYNC_UPLOAD_RECEIVED_PAYMENTS, bakeryPayment), kLater);

    // Back as they were for the next case.
    RenameOnServer(kBakery, u"Swap");
    RenameOnServer(kLater, kBakery);
    RenameOnServer(u"Swap", kLater);
    ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
  }
}

// A waiting document whose customer or vendor the stopped download set
// aside keeps that name through its header: Next asks no QuickAdd of it
// and neither adds a record under it nor empties it, so that the next run
// still finds the document and gives it its customer's new name.
TEST_F(RoadsRenames12SwappedNamesTest, AHeaderKeepsANameSetAsideWithoutAskingToQuickAddIt) {
  const short bakeryInvoice = TakeInvoice(kBakery, Line(u"MUG-BLU", 1, 8.50));
  SwapStoppedBetween();
  const std::u16string setAside = CustomerOf(SYNC_UPLOAD_ALL_INVOICES, bakeryInvoice);
  ASSERT_TRUE(IsDisplacedName(setAside.c_str())) << test_support::Utf8(setAside);

  const auto next = [](UINT portrait, UINT cmdNext) {
    gwes::test::OnModal(portrait, [cmdNext](HWND header) { gwes::test::Command(header, cmdNext); });
  };
  CInvoiceHeaderDlg invoiceHeader(nullptr);
  invoiceHeader.m_strCustomer = setAside.c_str();
  next(CInvoiceHeaderDlg::kIds.portrait, CInvoiceHeaderDlg::kIds.cmdNext);
  invoiceHeader.DoModal();
  CEstimateDlg estimateHeader(nullptr);
  estimateHeader.m_strCustomer = setAside.c_str();
  next(CEstimateDlg::kIds.portrait, CEstimateDlg::kIds.cmdNext);
  estimateHeader.DoModal();
  const CString vendorSetAside = DisplacedName(u"V-80000001");
  CPurchaseOrderDlg orderHeader(nullptr);
  orderHeader.m_strVendor = vendorSetAside;
  next(CPurchaseOrderDlg::kPortraitTemplate, CPurchaseOrderDlg::kCmdNext);
  orderHeader.DoModal();
  gwes::test::ClearScripts();

  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Str(invoiceHeader.m_strCustomer), setAside);
  EXPECT_EQ(Str(estimateHeader.m_strCustomer), setAside);
  EXPECT_EQ(orderHeader.m_strVendor, vendorSetAside);
  EXPECT_EQ(RowsHolding(app_->m_customerTable, LIST_FULLNAME, setAside.c_str()), 0);
  EXPECT_EQ(RowsHolding(app_->m_vendorTable, LIST_FULLNAME, vendorSetAside), 0);
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);

  FullRun(true);
  EXPECT_EQ(CustomerOf(SYNC_UPLOAD_ALL_INVOICES, bakeryInvoice), kLater);
}

// A time record of the bakery's is held back the same while its name is set
// aside, and the time list's Upload counts it among those that wait.
TEST_F(RoadsRenames12SwappedNamesTest, ATimeRecordHeldBackUnderANameSetAsideIsCountedAsWaiting) {
  const short id = TakeTimeRecord();
  CTimeTrackingRecord record;
  ASSERT_TRUE(app_->m_timeTrackingTable.FindByShort(&record, TIME_ID, id, TRUE));
  record.SetStringById(TIME_CUSTOMER, kBakery);
  ASSERT_TRUE(app_->m_timeTrackingTable.SaveRecord(&record));
  SwapStoppedBetween();

  int waiting = 0;
  EXPECT_EQ(UploadFinishedTimeRecords(*app_, &waiting), 0);
  EXPECT_EQ(waiting, 1);
  EXPECT_EQ(Requests(CMD_UPLOAD_TIME_RECORD), 0);
}

}  // namespace
