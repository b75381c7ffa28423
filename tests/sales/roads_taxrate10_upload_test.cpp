// Sale tax between storing and upload, on the back end that carries tax per
// line: the lines' prices have their tax added when they are taken, and go
// up net of it. What a download does to the tax codes meanwhile changes
// neither the stored sale nor the net prices the server gets.
#include "app/open_amount.h"
#include "sales/estimate_list_dlg.h"
#include "sales/invoice_list_dlg.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "store/answer_wait.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"
#include "../support/request_lines.h"
#include "../support/server_sql.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";

class RoadsTaxrate10UploadTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    // The items download logs on and brings the tax codes (TAX at 7.50 %,
    // NON not active).
    Run(SYNC_ITEMS);
    AddCustomer(kCustomer);
    app_->m_strBackEndName = u"QuickBook Desk";
  }
  void TearDown() override {
    Rotate(DMDO_0);
    SalesWithServerTest::TearDown();
  }
  // A new document of the customer's taken on the screen by `walk` and stored.
  void TakeNew(int kind, const Walk& walk) {
    CInvoiceDlg screen(nullptr);
    screen.m_nTransactionKind = kind;
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      if (kind == CInvoiceDlg::kEstimate)
        screen.m_estimate.SetStringById(ESTIMATE_CUSTOMER, kCustomer);
      else
        screen.m_invoice.SetStringById(SALES_CUSTOMER, kCustomer);
      walk(dialog, screen);
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      screen.EndDialog(IDCANCEL);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
  }
  // The customer's invoice opened from the Invoice List, or its estimate
  // made an invoice from the Estimate List; `walk` done on the screen and
  // the invoice stored.
  static void OpenFromList(bool estimate, const Walk& walk) {
    if (!estimate) {
      Reopen(kCustomer, walk);
      return;
    }
    CEstimateListDlg estimates(nullptr);
    gwes::test::OnModal(CEstimateListDlg::kPortraitTemplate, [&](HWND dialog) {
      estimates.m_estimateBox.SelectString(-1, kCustomer);
      estimates.OnEstimateChosen();
      gwes::test::Tap(dialog, CEstimateListDlg::kInvoiceButton);
    });
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      walk(dialog, *static_cast<CInvoiceDlg*>(CWnd::FromHandle(dialog)));
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      EndDialog(dialog, IDCANCEL);
    });
    estimates.DoModal();
    gwes::test::ClearScripts();
  }
  // A change to the server's tax code rows, brought down by the items download.
  void ServerChangesTaxCodes(const std::string& sql) {
    if (sql.empty()) return;
    test_support::ExecCompanySql(server_.dataDir(), sql);
    Run(SYNC_ITEMS);
  }
  // The unit prices of the last document of a command that went up, by product.
  std::map<std::string, double> SentPrices(int command) {
    const std::vector<std::string> sent = server_.Requests(command);
    if (sent.empty()) {
      ADD_FAILURE() << "nothing went up";
      return {};
    }
    std::map<std::string, double> prices;
    for (auto& line : test_support::RequestLines(sent.back())) prices[line["ProductID"]] = std::stod(line["UnitPrice"]);
    return prices;
  }
};

std::string TaxCodeFields(const char* code, const char* from, const char* to) {
  return std::string("UPDATE list_records SET fields = replace(fields, '") + from + "', '" + to +
         "') WHERE kind = 'taxcode' AND full_name = '" + code + "';";
}

// A sale of a taxed mug and an untaxed fee, and whatever a download did to
// the tax codes before it went up: the server gets the prices the lines
// were taken at, before the tax the screen added, and holds the total the
// screen and the stored invoice say.
TEST_F(RoadsTaxrate10UploadTest, AnInvoiceGoesUpNetOfTheTaxItsLinesWereTakenWith) {
  struct Case {
    const char* change;
    std::string sql;
  };
  const Case cases[] = {
      {"none", ""},
      {"rate raised", TaxCodeFields("TAX", R"(["Tax1Rate","7.50"])", R"(["Tax1Rate","8.25"])")},
      {"code removed", "DELETE FROM list_records WHERE kind = 'taxcode' AND full_name = 'TAX';"},
      {"code made inactive", TaxCodeFields("TAX", R"(["Tax1Active","true"])", R"(["Tax1Active","false"])")},
      {"untaxed code made active",
       TaxCodeFields("NON", R"(["Tax1Active","false"])", R"(["Tax1Active","true"])") +
           TaxCodeFields("NON", R"(["Tax1Rate","0.00"])", R"(["Tax1Rate","5.00"])")},
  };
  test_support::ExecCompanySql(server_.dataDir(),
                               "CREATE TABLE saved_codes AS SELECT * FROM list_records WHERE kind = 'taxcode';");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const short id = static_cast<short>(app_->m_nTransactionId);
    TakeNew(CInvoiceDlg::kInvoice, [&](HWND dialog, CInvoiceDlg&) {
      TypeAndEnter(dialog, "MUG-BLU");  // 8.50, taxed: 9.14 with its tax
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxLine), u"Tax: 0.64(7.50%)");
      TypeAndEnter(dialog, "RESTOCK");  // 3.50, not taxed
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"12.64");
    });
    ServerChangesTaxCodes(c.sql);
    Run(SYNC_UPLOAD_ALL_INVOICES);
    const CSalesRecord stored = Invoice(id);
    EXPECT_EQ(stored.GetShortValue(SALES_STATUS), DOC_SENT);
    EXPECT_EQ(Str(AmountText(stored.GetDoubleValue(SALES_BALANCE))), u"12.64") << "the server holds open";
    std::map<std::string, double> sent = SentPrices(120);
    EXPECT_NEAR(sent["MUG-BLU"], 8.50, 1e-9);
    EXPECT_NEAR(sent["RESTOCK"], 3.50, 1e-9);
    // The server's codes as they were, for the next sale.
    ServerChangesTaxCodes("DELETE FROM list_records WHERE kind = 'taxcode';"
                          "INSERT INTO list_records SELECT * FROM saved_codes;");
  }
}

// An invoice whose answer a cut reply lost is settled by sending it again
// unchanged: a rate raised by a download in between changes nothing it
// sends, and the server holds it once at the total taken.
TEST_F(RoadsTaxrate10UploadTest, AnInvoiceWhoseAnswerWasLostGoesUpAgainAsItWent) {
  const short id = static_cast<short>(app_->m_nTransactionId);
  TakeNew(CInvoiceDlg::kInvoice, [&](HWND dialog, CInvoiceDlg&) { TypeAndEnter(dialog, "MUG-BLU"); });
  server_.Script(R"({"120": [{"cutAfterBytes": 150}]})");
  RunSyncJob(*app_, SYNC_UPLOAD_ALL_INVOICES, nullptr, 0, 0, nullptr);
  server_.Script("{}");
  test_support::TakeBoxes();
  ASSERT_EQ(ShownDocumentStatus(app_->m_salesTable, id, DOC_LOCAL), DOC_ANSWER_LOST);
  ServerChangesTaxCodes(TaxCodeFields("TAX", R"(["Tax1Rate","7.50"])", R"(["Tax1Rate","8.25"])"));
  Run(SYNC_UPLOAD_ALL_INVOICES);
  const std::vector<std::string> sent = server_.Requests(120);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(test_support::RequestLines(sent[0]), test_support::RequestLines(sent[1]));
  EXPECT_NEAR(SentPrices(120)["MUG-BLU"], 8.50, 1e-9);
  const CSalesRecord stored = Invoice(id);
  EXPECT_EQ(stored.GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_EQ(Str(AmountText(stored.GetDoubleValue(SALES_BALANCE))), u"9.14") << "the server holds open";
}

// An estimate of a taxed mug, made an invoice after a download raised the
// mug's tax rate: the invoice shows and charges what the estimate did, and
// goes up at the mug's price before the tax the estimate added.
TEST_F(RoadsTaxrate10UploadTest, AnEstimateMadeAnInvoiceGoesUpAtThePriceItWasTakenAt) {
  TakeNew(CInvoiceDlg::kEstimate, [&](HWND dialog, CInvoiceDlg&) {
    TypeAndEnter(dialog, "MUG-BLU");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"9.14");
  });
  ServerChangesTaxCodes(TaxCodeFields("TAX", R"(["Tax1Rate","7.50"])", R"(["Tax1Rate","8.25"])"));
  const short id = static_cast<short>(app_->m_nTransactionId);
  OpenFromList(true, [&](HWND dialog, CInvoiceDlg& screen) {
    Rotate(DMDO_90);
    EXPECT_EQ(Shown(screen, 1, CInvoiceDlg::kColPrice), u"9.14");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"9.14");
    Rotate(DMDO_0);
  });
  EXPECT_EQ(Str(AmountText(Invoice(id).GetDoubleValue(SALES_TOTAL_TO_PAY))), u"9.14");
  Run(SYNC_UPLOAD_ALL_INVOICES);
  EXPECT_EQ(Str(AmountText(Invoice(id).GetDoubleValue(SALES_BALANCE))), u"9.14") << "the server holds open";
  EXPECT_NEAR(SentPrices(120)["MUG-BLU"], 8.50, 1e-9);
}

// An estimate goes up at its prices with their tax, as the screen showed
// them; the server holds the estimate's total as the handheld does, and
// brought down again and made an invoice, it is charged as taken and the
// invoice goes up net of the tax.
TEST_F(RoadsTaxrate10UploadTest, AnEstimateSentAndBroughtDownAgainIsChargedAsTaken) {
  TakeNew(CInvoiceDlg::kEstimate, [&](HWND dialog, CInvoiceDlg&) { TypeAndEnter(dialog, "MUG-BLU"); });
  Run(SYNC_UPLOAD_ESTIMATES);
  const std::vector<std::string> sent = server_.Requests(175);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NEAR(SentPrices(175)["MUG-BLU"], 9.1375, 1e-9);
  Run(SYNC_ESTIMATES);
  CEstimateRecord held;
  ASSERT_TRUE(app_->m_estimateTable.FindByString(&held, ESTIMATE_CUSTOMER, kCustomer, TRUE));
  EXPECT_EQ(held.GetShortValue(ESTIMATE_STATUS), DOC_SENT);
  EXPECT_EQ(Str(AmountText(held.GetDoubleValue(ESTIMATE_TOTAL_TO_PAY))), u"9.14") << "the server's total";
  const short id = static_cast<short>(app_->m_nTransactionId);
  OpenFromList(true, [&](HWND dialog, CInvoiceDlg& screen) {
    EXPECT_EQ(Shown(screen, 1, CInvoiceDlg::kColPrice), u"9.14");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"9.14");
  });
  Run(SYNC_UPLOAD_ALL_INVOICES);
  EXPECT_EQ(Str(AmountText(Invoice(id).GetDoubleValue(SALES_BALANCE))), u"9.14") << "the server holds open";
  EXPECT_NEAR(SentPrices(120)["MUG-BLU"], 8.50, 1e-9);
}

// A waiting invoice opened again after a download raised its mug's tax rate
// and its quantity changed: the changed line is taken again at the rate
// its code has now, as its tax line says, and goes up at the price before it.
TEST_F(RoadsTaxrate10UploadTest, ALineChangedAfterARateChangeIsTakenAtTheNewRate) {
  TakeNew(CInvoiceDlg::kInvoice, [&](HWND dialog, CInvoiceDlg&) { TypeAndEnter(dialog, "MUG-BLU"); });
  ServerChangesTaxCodes(TaxCodeFields("TAX", R"(["Tax1Rate","7.50"])", R"(["Tax1Rate","8.25"])"));
  const short id = static_cast<short>(app_->m_nTransactionId);
  OpenFromList(false, [&](HWND dialog, CInvoiceDlg& screen) {
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"9.14");
    test_support::TapGridCell(screen.m_grid, 1, CInvoiceDlg::kColQty);
    gwes::test::Tap(dialog, CInvoiceDlg::kClear);
    gwes::test::Type("2");
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxLine), u"Tax: 1.40(8.25%)");
    EXPECT_EQ(Shown(screen, 1, CInvoiceDlg::kColPrice), u"9.20");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"18.40");
  });
  EXPECT_EQ(Str(AmountText(Invoice(id).GetDoubleValue(SALES_TOTAL_TO_PAY))), u"18.40");
  Run(SYNC_UPLOAD_ALL_INVOICES);
  EXPECT_EQ(Str(AmountText(Invoice(id).GetDoubleValue(SALES_BALANCE))), u"18.40") << "the server holds open";
  EXPECT_NEAR(SentPrices(120)["MUG-BLU"], 8.50, 1e-9);
}

}  // namespace
