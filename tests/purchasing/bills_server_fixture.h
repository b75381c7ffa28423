// Set-up for the roads of orders and bills through the real sync path: the
// demo company's order PO-1041 brought down, bills received against it and
// the lists' uploads run as a clerk runs them.
#pragma once

#include "bills_fixture.h"
#include "app/table_walk.h"
#include "purchasing/bill_payments.h"
#include "purchasing/bill_list_dlg.h"
#include "purchasing/open_purchase_orders.h"
#include "purchasing/pay_bill_list_dlg.h"
#include "purchasing/purchase_order_list_dlg.h"
#include "purchasing/bill_screens.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "server/upload_full_sync.h"
#include "store/document_status.h"
#include "../support/box_turns.h"
#include "../support/handheld_server.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"
#include "../support/server_sql.h"
#include "../support/tool_menu_app.h"

#include <cmath>
#include <string>
#include <vector>

namespace purchasing_test {

class BillsWithServerTest : public test_support::WithServer<BillsTest> {
 protected:
  static constexpr const char16_t* kVendor = u"Northfield Paper Supply";

  void Refresh(int (*download)(CAppData&, CDownloadProgressDlg*)) {
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    EXPECT_TRUE(download(*app_, nullptr));
    gwes::test::ClearScripts();
  }
  void RefreshOrders() { Refresh(&SyncDownloadOpenPurchaseOrders); }
  void RefreshUnpaidBills() { Refresh(&SyncDownloadUnpaidBills); }
  // Upload on a list screen (bills or bill payments), then Exit.
  template <class TList>
  static void Upload() {
    gwes::test::OnModal(TList::kPortraitTemplate, [](HWND list) {
      LetProgressRun(4);
      gwes::test::Command(list, TList::kCmdUpload);
      gwes::test::ClearScripts();
      gwes::test::Command(list, TList::kCmdExit);
    });
    TList list(nullptr);
    list.DoModal();
  }
  static void UploadBills() { Upload<CBillListDlg>(); }
  static void UploadPayments() { Upload<CPayBillListDlg>(); }
  // An order of the vendor's for paper bags at 0.06, raised here and sent
  // from the order list; as held after, sent.
  CPurchaseOrderRecord RaiseAndSendOrder(short bags) {
    CPurchaseOrderRecord order;
    const short id = static_cast<short>(app_->NextTransactionId());
    order.SetShortById(PO_PDAID, id);
    order.SetShortById(PO_STATUS, DOC_LOCAL);
    order.SetStringById(PO_VENDOR, kVendor);
    order.SetDoubleById(PO_TOTAL, bags * 6 / 100.0);
    order.m_items.Add(Line(u"BAG-PAPER", bags, 0.06));
    order.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_purchaseOrderTable.AddRecord(&order));
    Upload<CPurchaseOrderListDlg>();
    EXPECT_TRUE(app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, id, TRUE));
    EXPECT_EQ(order.GetShortValue(PO_STATUS), DOC_SENT);
    return order;
  }
  // The demo company's order PO-1041 (700 paper bags at 0.06) as held here,
  // with its lines; not valid when none is held.
  CPurchaseOrderRecord HeldOrder() {
    CPurchaseOrderRecord order;
    if (!app_->m_purchaseOrderTable.FindByString(&order, PO_NUMBER, u"PO-1041", TRUE)) order.ClearValues();
    return order;
  }
  // The held order's local id; 0 when none is held.
  short OrderId() {
    const CPurchaseOrderRecord order = HeldOrder();
    return order.m_bValid ? order.GetShortValue(PO_PDAID) : 0;
  }
  // The bill held under that server id; not valid when none.
  CBillRecord HeldBill(const CString& txnId = u"BL-T1") {
    short id = 0;
    ForEachInKeyOrder(app_->m_billTable, BILL_PDAID, {BILL_PDAID, BILL_TXN_ID}, [&](const CRecord& bill, DWORD) {
      if (bill.GetStringValue(BILL_TXN_ID) == txnId) id = bill.GetShortValue(BILL_PDAID);
    });
    return StoredBill(id);
  }
  // What is left to pay on the held bill, in cents; -1 when none is held.
  long LeftToPay(const CString& txnId = u"BL-T1") {
    const CBillRecord bill = HeldBill(txnId);
    return bill.m_bValid ? std::lround(OpenAmountOfBill(*app_, bill) * 100) : -1;
  }
  // The one bill payment held; not valid when none.
  CBillPaymentRecord HeldPayment() {
    short id = 0;
    ForEachInKeyOrder(app_->m_billPaymentTable, BILLPAY_PDAID,
                      [&](const CRecord& row, DWORD) { id = row.GetShortValue(BILLPAY_PDAID); });
    return Payment(id);
  }
  // Enter Bill as the Vendor page runs it, the downloads it offers taken:
  // the vendor chosen, the picker turned both ways and the order PO-1041
  // taken in it, the header turned; the bags keyed over on the line-item
  // screen and the bill saved. What the header proposed ("amount|bags") and
  // the total the lines came to; the picker's numbers in `offered`; with
  // `asked`, the question about the amount, if any.
  std::string ReceiveOnScreens(const char16_t* bags, int downloadsOffered,
                               std::vector<std::u16string>* offered = nullptr, bool asked = false) {
    std::string shown;
    for (int i = 0; i < downloadsOffered; ++i) wince::ScriptMessageBoxAnswer(IDYES);
    wince::ScriptMessageBoxAnswer(IDOK);  // to receive against an open order
    LetProgressRun(downloadsOffered);
    gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND header) {
      gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [&](HWND picker) {
        test_support::TurnBothWays({.screen = picker});
        auto* pick = static_cast<COpenTxnPickDlg*>(CWnd::FromHandle(picker));
        for (int row = 1; row < pick->m_grid.GetRowCount(); ++row) {
          const std::u16string shownNumber = Str(pick->m_grid.GetItemText(row, 2));
          if (offered != nullptr) offered->push_back(shownNumber);
          if (shownNumber == u"PO-1041") TapCell(pick->m_grid, row, 0);
        }
        gwes::test::Command(picker, COpenTxnPickDlg::kCmdTake);
      });
      Choose(header, CEnterBillDlg::kVendorBox, kVendor);
      test_support::Rotate(DMDO_90);
      shown = test_support::Utf8(ItemText(header, CEnterBillDlg::kAmountBox));
      test_support::Rotate(DMDO_0);
      gwes::test::Command(header, CEnterBillDlg::kCmdNext);
    });
    gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
      auto& screen = *static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(dialog));
      shown += "|" + test_support::Utf8(Str(screen.m_grid.GetItemText(1, CTransactionItemsDlg::kColQty)));
      screen.m_grid.SetItemText(1, CTransactionItemsDlg::kColQty, bags);
      screen.AddLine(1, CTransactionItemsDlg::kColQty);
      shown += " keyed " + test_support::Utf8(ItemText(dialog, CTransactionItemsDlg::kTotal));
      gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
      EndDialog(dialog, IDCANCEL);
    });
    RunEnterBill(*app_);
    gwes::test::ClearScripts();
    // Bags fewer than the order's open part: the bill is saved at what its
    // lines come to, as the question proposes.
    for (const std::u16string& box : TakeBoxes())
      if (asked && box.find(u"The lines come to") != std::u16string::npos) shown += " asked: " + test_support::Utf8(box);
    return shown;
  }
  // A bill received against the held order, as Enter Bill stores it. With
  // freight, one expense line of it too, as the line-item screen stores it,
  // and no bag line when no bags came. Against `order` when given, naming
  // its server id and total too, as a bill of a sent order does.
  void Receive(short billId, short bags, double price = 0.06, double freight = 0,
               const CPurchaseOrderRecord* order = nullptr) {
    const double amount = bags * price + freight;
    CBillRecord bill = freight == 0 ? PutBill({billId, kVendor, amount}, {Line(u"BAG-PAPER", bags, price)})
                       : bags == 0  ? PutBill({billId, kVendor, amount}, {}, {Expense(u"Freight", freight)})
                                    : PutBill({billId, kVendor, amount}, {Line(u"BAG-PAPER", bags, price)},
                                              {Expense(u"Freight", freight)});
    app_->m_billTable.DeleteWhereShort(BILL_PDAID, billId);
    bill.SetShortById(BILL_PO_LOCAL_ID, order != nullptr ? order->GetShortValue(PO_PDAID) : OrderId());
    if (order != nullptr) {
      bill.SetStringById(BILL_PO_TXN_ID, order->GetStringValue(PO_TXN_ID));
      bill.SetDoubleById(BILL_PO_AMOUNT, order->GetDoubleValue(PO_TOTAL));
    }
    ASSERT_TRUE(app_->m_billTable.AddRecord(&bill));
  }
  // Back on this handheld, holding its order as it was.
  void BackHere(CPurchaseOrderRecord held) {
    BecomeThisHandheldAgain();
    ASSERT_TRUE(app_->m_purchaseOrderTable.AddRecord(&held));
  }
  // What the picker offers of the vendor's orders: "total|bags", or none.
  std::string Offered() {
    CPurchaseOrderArray orders;
    if (FindOpenPurchaseOrders(*app_, kVendor, orders) == 0) return "none";
    std::string offered;
    for (INT_PTR i = 0; i < orders.GetSize(); ++i) {
      CString total;
      total.Format(u"%.2f", orders[i].GetDoubleValue(PO_TOTAL));
      int bags = 0;
      for (INT_PTR l = 0; l < orders[i].m_items.GetSize(); ++l) bags += orders[i].m_items[l].GetShortValue(LINE_QUANTITY);
      offered += (i ? "," : "") + test_support::Utf8(Str(total)) + "|" + std::to_string(bags);
    }
    return offered;
  }
};

// Pay Bill over the server's unpaid bill CF-889 of 45.60, held here, with
// the Tool menu's synchronisation bringing the unpaid bills.
class PayBillToolMenuTest : public BillsWithServerTest {
 protected:
  void SetUp() override {
    BillsWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    RefreshUnpaidBills();
    test_support::ToolMenuRuns(*app_, false, &CAppData::m_bActiveSyncDownloadUnpaidBill);
  }
  // The bill BL-T1 as held here, before the server's copy of it is left
  // with only `open` (a text such as "15.60") unpaid.
  CBillRecord HeldBillLeftOnServerWith(const std::string& open) {
    const CBillRecord held = HeldBill();
    test_support::ExecCompanySql(server_.dataDir(), "UPDATE documents SET header = replace(header, "
                                                    "'[\"Amount\",\"45.60\"]', '[\"Amount\",\"" +
                                                        open + "\"]') WHERE txn_id = 'BL-T1'");
    return held;
  }
  // What the Pay Bill screen showed: its amount before the run, after it
  // and after the turn, the memo after the turn, and the boxes Save showed
  // (the screen then left with Exit).
  struct PayBillRun {
    std::u16string before, after, afterTurn, memo;
    std::vector<std::u16string> onSave;
  };
  // The bill stored as first brought down, no payment held; Pay Bill opened
  // on it, `typed` put over its proposal and a memo typed, the Tool menu's
  // synchronisation run (its list reply cut when asked), the screen turned
  // and back, and saved.
  void SaveOverARun(CBillRecord asBroughtFirst, const std::u16string& typed, bool cutList, PayBillRun& run) {
    app_->m_billPaymentTable.Delete();
    ASSERT_TRUE(app_->m_billTable.SaveRecord(&asBroughtFirst));
    if (cutList) server_.Script(R"({"162": [{"cutAfterBytes": 150}]})");
    CPayBillDlg screen(nullptr);
    screen.m_bill = HeldBill();
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
      run.before = ItemText(dialog, CPayBillDlg::kAmountBox);
      if (!typed.empty()) SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, typed.c_str());
      SetDlgItemTextW(dialog, CPayBillDlg::kMemoBox, u"Van driver");
      SyncFromToolMenu(dialog);
      run.after = ItemText(dialog, CPayBillDlg::kAmountBox);
      test_support::Rotate(DMDO_90);
      run.afterTurn = ItemText(dialog, CPayBillDlg::kAmountBox);
      run.memo = ItemText(dialog, CPayBillDlg::kMemoBox);
      test_support::Rotate(DMDO_0);
      gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
      run.onSave = test_support::TakeBoxes();
      if (!run.onSave.empty()) gwes::test::Command(dialog, CPayBillDlg::kCmdExit);
    });
    const INT_PTR ended = screen.DoModal();
    EXPECT_EQ(ended, run.onSave.empty() ? IDOK : IDCANCEL);
    gwes::test::ClearScripts();
    server_.Script("{}");
  }
  test_support::ToolMenuApp program_;
};

}  // namespace purchasing_test
