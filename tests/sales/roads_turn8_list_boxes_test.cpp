// The invoice list turned with a box of its own up: the chosen invoice's
// detail, and the progress of the list's own upload while the server is
// slow to answer (turned both ways during the run, or turned once and the
// run ending in landscape). The box stays up showing what it showed, the
// list under it keeps its chosen invoice, both lay out in either
// orientation, and the upload sends the invoice once.
#include "app/dialogs/detail_info_dlg.h"
#include "app/server_commands.h"
#include "sales/invoice_list_dlg.h"
#include "sales_fixture.h"

#include "../support/box_turns.h"

using namespace sales_test;

namespace {

using List = CInvoiceListDlg;
using test_support::ExpectLaidOut;
using test_support::TurnBothWays;

class RoadsTurn8ListBoxesTest : public test_support::WithServer<SalesTest> {
 protected:
  void SetUp() override {
    WithServer<SalesTest>::SetUp();
    if (HasFatalFailure()) return;
    AddProduct(u"A1", u"Apple box", 2.00, u"");
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, 11);
    invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
    invoice.SetStringById(SALES_CUSTOMER, u"Smith");
    invoice.SetStringById(SALES_REF_ID, u"INV-7");
    invoice.SetStringById(SALES_DATE, u"2005-12-31");
    invoice.SetDoubleById(SALES_TOTAL_TO_PAY, 4);
    invoice.m_items.Add(Line(u"A1", 2, 2.00, u""));
    invoice.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));
  }
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    WithServer<SalesTest>::TearDown();
  }
  static void ChooseTheInvoice(List& list) {
    ASSERT_GT(list.m_invoiceBox.GetCount(), 0);
    list.m_invoiceBox.SetCurSel(list.m_invoiceBox.GetCount() - 1);
    list.OnInvoiceChosen();
  }
  short StatusOfTheInvoice() {
    CSalesRecord stored;
    return app_->m_salesTable.FindByShort(&stored, SALES_PDAID, 11, TRUE) ? stored.GetShortValue(SALES_STATUS) : -1;
  }
};

TEST_F(RoadsTurn8ListBoxesTest, TheDetailOfTheChosenInvoiceTurnsBothWaysOverTheList) {
  List list(nullptr);
  gwes::test::OnModal(List::kPortraitTemplate, [&](HWND dialog) {
    ChooseTheInvoice(list);
    const std::u16string chosen = ItemText(dialog, List::kInvoiceBox);
    gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [&](HWND detail) {
      TurnBothWays({.screen = detail, .under = dialog});
      gwes::test::Command(detail, CDetailInfoDlg::kCmdExit);
    });
    gwes::test::Command(dialog, List::kDetailButton);
    EXPECT_EQ(gwes::test::ActiveModal(), dialog);
    EXPECT_EQ(ItemText(dialog, List::kInvoiceBox), chosen);
    gwes::test::Command(dialog, List::kCmdExit);
  });
  list.DoModal();
  EXPECT_EQ(StatusOfTheInvoice(), DOC_LOCAL);
}

TEST_F(RoadsTurn8ListBoxesTest, TheListsOwnUploadTurnedWhileItRunsSendsTheInvoiceOnce) {
  struct Case {
    const char* name;
    bool backDuringTheRun;  // else the run ends in landscape and the list turns back after
  } const cases[] = {{"turned both ways during the run", true}, {"the run ending in landscape", false}};
  int sends = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sent again by the next case.
    CSalesRecord invoice;
    ASSERT_TRUE(app_->m_salesTable.FindByShort(&invoice, SALES_PDAID, 11, TRUE));
    invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
    ASSERT_TRUE(app_->m_salesTable.DeleteWhereShort(SALES_PDAID, 11));
    ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));
    // The invoice's answer waits until the turns are done.
    server_.Script(R"({"120": [{"holdMs": 30000}]})");
    List list(nullptr);
    gwes::test::OnModal(List::kPortraitTemplate, [&](HWND dialog) {
      ChooseTheInvoice(list);
      gwes::test::OnModal(kSyncDialogTemplate, [&](HWND progress) {
        // The run has come to the invoices and waits on the server.
        ASSERT_TRUE(gwes::test::RunUntil(
            [&] { return ItemText(progress, kSyncStatusLine).find(u"invoice") != std::u16string::npos; }));
        if (c.backDuringTheRun) {
          TurnBothWays({.screen = progress, .under = dialog});
        } else {
          ASSERT_EQ(test_support::Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
          gwes::test::Pump();
          ExpectLaidOut(progress, "in landscape");
        }
        server_.Script("{}");
      });
      gwes::test::Command(dialog, List::kCmdUpload);
      EXPECT_EQ(gwes::test::ActiveModal(), dialog);
      ExpectLaidOut(dialog, "after the run");
      if (!c.backDuringTheRun) {
        const gwes::test::ControlStates before = gwes::test::ReadControlStates(dialog);
        ASSERT_EQ(test_support::Rotate(DMDO_0), DISP_CHANGE_SUCCESSFUL);
        gwes::test::Pump();
        for (const std::string& fault : gwes::test::ControlStateChanges(dialog, before, "after the turn back"))
          ADD_FAILURE() << fault;
        ExpectLaidOut(dialog, "after the turn back");
      }
      gwes::test::Command(dialog, List::kCmdExit);
    });
    list.DoModal();
    EXPECT_EQ(StatusOfTheInvoice(), DOC_SENT);
    EXPECT_EQ(server_.Requests(CMD_UPLOAD_INVOICE).size(), static_cast<size_t>(++sends));
    test_support::ExpectNoBoxes();
  }
}

}  // namespace
