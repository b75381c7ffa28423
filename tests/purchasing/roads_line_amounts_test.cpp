// Lines whose prices or amounts fall on fractions of a cent: each line
// counts to the cent, so that the cells, the running total, the stored and
// listed total, the printed order and what the server holds agree.
#include "app/server_commands.h"
#include "purchasing/enter_bill_dlg.h"
#include "purchasing/purchase_order_list_dlg.h"
#include "purchasing/purchase_order_print.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "transaction_items_fixture.h"
#include "../support/handheld_server.h"
#include "../support/message_boxes.h"

#include <vector>

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

class RoadsLineAmountsTest : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    AddAccount(u"Rent");
    AddProduct(u"P1004", u"Washer", 1.004, u"Service");
    AddProduct(u"P2004", u"Spacer", 2.004, u"Service");
    AddProduct(u"HALF", u"Half", 2.125, u"Service");
    AddProduct(u"THIRD", u"Third", 0.333, u"Service");
  }
  // The kind's document as stored under its local id: its total as a list
  // shows it.
  std::u16string StoredTotal(int kind, short id) {
    switch (kind) {
      case TXN_BILL: {
        CBillRecord bill;
        if (!app_->m_billTable.FindByShort(&bill, BILL_PDAID, id, TRUE)) return u"none";
        return Str(bill.FormatValue(BILL_AMOUNT, 2));
      }
      case TXN_CHECK: {
        CCheckRecord check;
        if (!app_->m_checkTable.FindByShort(&check, BANKING_PDAID, id, TRUE)) return u"none";
        return Str(check.FormatValue(BANKING_TOTAL, 2));
      }
      case TXN_CARD_CHARGE: {
        CCardChargeRecord charge;
        if (!app_->m_cardChargeTable.FindByShort(&charge, BANKING_PDAID, id, TRUE)) return u"none";
        return Str(charge.FormatValue(BANKING_TOTAL, 2));
      }
      default: {
        CPurchaseOrderRecord order;
        if (!app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, id, TRUE)) return u"none";
        return Str(order.FormatValue(PO_TOTAL, 2));
      }
    }
  }
};

TEST_F(RoadsLineAmountsTest, EachLineShowsAndCountsToTheCentAsTheDocumentStoresIt) {
  struct Case {
    const char* name;
    int kind;
    int content;
    std::vector<const char*> products;      // item lines, typed by name
    std::vector<const char16_t*> amounts;   // expense lines on "Rent", typed
    std::vector<const char16_t*> shown;     // the price or amount cells
    const char16_t* total;
  };
  const Case cases[] = {
      // An exact half cent goes up, as typed amounts do elsewhere.
      {"an expense of a half cent", TXN_BILL, Dlg::kExpenseLines, {}, {u"2.125"}, {u"2.13"}, u"2.13"},
      {"expenses typed to fractions", TXN_CHECK, Dlg::kExpenseLines, {}, {u"1.004", u"2.004"}, {u"1.00", u"2.00"},
       u"3.00"},
      {"items priced to fractions", TXN_PURCHASE_ORDER, Dlg::kItemLines, {"P1004", "P2004"}, {}, {u"1.00", u"2.00"},
       u"3.00"},
      {"an item priced to a half cent", TXN_CARD_CHARGE, Dlg::kItemLines, {"HALF"}, {}, {u"2.13"}, u"2.13"},
      {"three items at a third", TXN_BILL, Dlg::kItemLines, {"THIRD", "THIRD", "THIRD"}, {},
       {u"0.33", u"0.33", u"0.33"}, u"0.99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_->SetLastInputInt(u"POcontentType", c.content);
    const short id = static_cast<short>(app_->m_nTransactionId);
    RunScreen(c.kind, [&](Dlg& dlg, HWND dialog) {
      for (const char* product : c.products) TypeAndEnter(dialog, product);
      int row = 1;
      for (const char16_t* amount : c.amounts) {
        TypeAndEnter(dialog, "Rent");
        EnterCell(dlg, row++, Dlg::kColAmount, amount);
      }
      const int priceCol =
          c.content == Dlg::kExpenseLines ? static_cast<int>(Dlg::kColAmount) : static_cast<int>(Dlg::kColPrice);
      for (size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(Cell(dlg, static_cast<int>(i) + 1, priceCol), c.shown[i]);
      EXPECT_EQ(ItemText(dialog, Dlg::kTotal), c.total);
      gwes::test::Command(dialog, Dlg::kCmdSave);
      EXPECT_EQ(ItemText(dialog, Dlg::kStatus), u"Total: " + std::u16string(c.total));
    });
    EXPECT_EQ(StoredTotal(c.kind, id), c.total);
  }
  EXPECT_TRUE(test_support::TakeBoxes().empty());
}

// A line stored before with an amount on a half cent (2.125) shows as it
// counts, 2.13, when its document is opened again.
TEST_F(RoadsLineAmountsTest, AStoredHalfCentShowsAsItCounts) {
  app_->SetLastInputInt(u"POcontentType", Dlg::kExpenseLines);
  RunScreen(
      TXN_CHECK,
      [&](Dlg& dlg, HWND dialog) {
        EXPECT_EQ(Cell(dlg, 1, Dlg::kColAmount), u"2.13");
        EXPECT_EQ(Cell(dlg, 2, Dlg::kColAmount), u"1.00");
        EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"3.13");
      },
      [](Dlg& dlg) {
        CLineItemRecord power = Line(u"Rent", 0, 2.125);
        CLineItemRecord water = Line(u"Rent", 0, 1.004);
        dlg.m_check.m_expenses.Add(power);
        dlg.m_check.m_expenses.Add(water);
        dlg.m_check.m_bValid = TRUE;
        dlg.m_bUseGivenDocument = TRUE;
      });
}

// A bill stored before with a header amount on a half cent hands it to its
// header as it counts, so that taking the header back does not lose it.
TEST_F(RoadsLineAmountsTest, AStoredHalfCentGoesToTheBillHeaderAsItCounts) {
  std::u16string shown;
  RunScreen(
      TXN_BILL,
      [&](Dlg&, HWND dialog) {
        gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND header) {
          shown = ItemText(header, CEnterBillDlg::kAmountBox);
          EndDialog(header, IDCANCEL);
        });
        gwes::test::Command(dialog, Dlg::kHeaderButton);
      },
      [](Dlg& dlg) {
        dlg.m_bill.SetStringById(BILL_VENDOR, u"Acme");
        dlg.m_bill.SetDoubleById(BILL_AMOUNT, 2.125);
        dlg.m_bill.m_bValid = TRUE;
        dlg.m_bUseGivenDocument = TRUE;
      });
  EXPECT_EQ(shown, u"2.13");
}

// The amount typed in a bill's header is not given up for its lines' total
// without a word: No keeps the bill on the screen to mend, Yes stores it at
// what its lines come to, and lines that come to the amount ask nothing.
TEST_F(RoadsLineAmountsTest, ABillWhoseLinesMissItsTypedAmountAsksBeforeItIsStoredAtThem) {
  struct Case {
    const char* name;
    std::vector<const char16_t*> amounts;  // expense lines on "Rent"
    int answer;                             // 0: no box expected
    const char16_t* stored;                 // nullptr: nothing stored
  };
  const Case cases[] = {
      {"No keeps it on the screen", {u"80"}, IDNO, nullptr},
      {"Yes stores the lines' total", {u"80"}, IDYES, u"80.00"},
      {"lines that come to it", {u"80", u"20.004"}, 0, u"100.00"},
  };
  app_->SetLastInputInt(u"POcontentType", Dlg::kExpenseLines);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const short id = static_cast<short>(app_->m_nTransactionId);
    if (c.answer != 0) wince::ScriptMessageBoxAnswer(c.answer);
    RunScreen(
        TXN_BILL,
        [&](Dlg& dlg, HWND dialog) {
          int row = 1;
          for (const char16_t* amount : c.amounts) {
            TypeAndEnter(dialog, "Rent");
            EnterCell(dlg, row++, Dlg::kColAmount, amount);
          }
          gwes::test::Command(dialog, Dlg::kCmdSave);
          if (c.stored == nullptr) {
            EXPECT_EQ(dlg.m_expenses.GetSize(), 1);
            EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"80.00");
          }
        },
        [](Dlg& dlg) {
          // As the Enter Bill header hands it over.
          dlg.m_bill.SetStringById(BILL_VENDOR, u"Acme");
          dlg.m_bill.SetDoubleById(BILL_AMOUNT, 100.0);
          dlg.m_bill.m_bValid = TRUE;
          dlg.m_bUseGivenDocument = TRUE;
        });
    const std::vector<std::u16string> boxes = test_support::TakeBoxes();
    if (c.answer != 0) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], u"The lines come to 80.00, not to the bill's amount of 100.00. Save the bill at 80.00?");
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    EXPECT_EQ(StoredTotal(TXN_BILL, id), c.stored ? c.stored : u"none");
  }
}

class RoadsLineAmountsServerTest : public test_support::WithServer<RoadsLineAmountsTest> {
 protected:
  // Runs a command of the purchase order list; the total it shows of the
  // order last in it.
  std::u16string RunListCommand(UINT command) {
    std::u16string total;
    gwes::test::OnModal(CPurchaseOrderListDlg::kPortraitTemplate, [&](HWND list) {
      LetProgressRun(4);
      if (command != 0) gwes::test::Command(list, command);
      gwes::test::ClearScripts();
      total = ItemText(list, CPurchaseOrderListDlg::kTotal);
      gwes::test::Command(list, CPurchaseOrderListDlg::kCmdExit);
    });
    CPurchaseOrderListDlg list(nullptr);
    list.DoModal();
    return total;
  }
  // The order of a server id, read with its lines.
  bool HeldOrder(const CString& txn, CPurchaseOrderRecord& held) {
    for (int j = 0; j < app_->m_purchaseOrderTable.HasRows(); ++j) {
      app_->m_purchaseOrderTable.Open(0);
      app_->m_purchaseOrderTable.GetDatabase().SeekToIndex(j);
      if (app_->m_purchaseOrderTable.ReadCurrent(&held) && held.GetStringValue(PO_TXN_ID) == txn) return true;
    }
    return false;
  }
};

// Three lines of 0.333: the order is 0.99 on the screen, in its table and
// list, on paper (three rows of 0.33 over a total of 0.99), on the server,
// and on another handheld that brings it down as an open order.
TEST_F(RoadsLineAmountsServerTest, AnOrderOfThirdsIsOneTotalOnPaperOnTheServerAndOnTheOtherHandheld) {
  app_->SetLastInputInt(u"POcontentType", Dlg::kItemLines);
  const short id = static_cast<short>(app_->m_nTransactionId);
  RunScreen(
      TXN_PURCHASE_ORDER,
      [&](Dlg&, HWND dialog) {
        for (int i = 0; i < 3; ++i) TypeAndEnter(dialog, "THIRD");
        EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"0.99");
        gwes::test::Command(dialog, Dlg::kCmdSave);
      },
      [](Dlg& dlg) {
        dlg.m_purchaseOrder.SetStringById(PO_VENDOR, u"Acme Tools");
        dlg.m_purchaseOrder.m_bValid = TRUE;
        dlg.m_bUseGivenDocument = TRUE;
      });
  CPurchaseOrderRecord order;
  ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, id, TRUE));
  EXPECT_EQ(Str(order.FormatValue(PO_TOTAL, 2)), u"0.99");

  const std::u16string html = Str(BuildPurchaseOrderHtml(order, app_->CurrentTime()));
  const std::u16string row = u"<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">0.33</th>"
                             u"<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">0.33</th></tr>";
  size_t rows = 0;
  for (size_t at = html.find(row); at != std::u16string::npos; at = html.find(row, at + 1)) ++rows;
  EXPECT_EQ(rows, 3u);
  EXPECT_NE(html.find(u">0.99<"), std::u16string::npos);
  EXPECT_EQ(html.find(u">1.00<"), std::u16string::npos);

  EXPECT_EQ(RunListCommand(CPurchaseOrderListDlg::kCmdUpload), u"0.99");
  ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, id, TRUE));
  ASSERT_EQ(order.GetShortValue(PO_STATUS), 2);
  const CString txn = order.GetStringValue(PO_TXN_ID);
  const std::vector<std::string> sent = server_.Requests(CMD_UPLOAD_PURCHASE_ORDER);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("\"Totaltopay\""), std::string::npos);
  EXPECT_NE(sent[0].find("\"0.99\""), std::string::npos) << sent[0];

  // The other handheld.
  BecomeAnotherHandheld();
  RunListCommand(CPurchaseOrderListDlg::kCmdDownload);
  CPurchaseOrderRecord held;
  ASSERT_TRUE(HeldOrder(txn, held));
  EXPECT_EQ(Str(held.FormatValue(PO_TOTAL, 2)), u"0.99");
  EXPECT_EQ(held.m_items.GetSize(), 3);
  test_support::ExpectNoBoxes();
}

}  // namespace
