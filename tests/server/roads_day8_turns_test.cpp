// The shop's day with its invoices, the estimate made an invoice, payments, deposits and bill payments
// taken on their screens, each screen turned in the middle of its document:
// every screen proposes what is still open, and the server ends the day
// holding the same documents to the cent as when nothing was turned.
#include "shop_day_fixture.h"

#include "app/controls/selection_done.h"
#include "app/dialogs/open_txn_pick_dlg.h"
#include "app/frame/default_backgrounds.h"
#include "app/table_walk.h"
#include "purchasing/pay_bill_dlg.h"
#include "purchasing/wiring.h"
#include "sales/customer_screens.h"
#include "sales/estimate_list_dlg.h"
#include "sales/invoice_header_dlg.h"
#include "sales/invoice_dlg.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales/wiring.h"
#include "../support/grid_taps.h"
#include "../support/screen_rotation.h"

#include <map>

namespace {

using test_support::Rotate;

class RoadsDay8TurnsTest : public ShopDayTest {
 protected:
  void SetUp() override {
    ShopDayTest::SetUp();
    WireSalesScreens(Services());
    WirePurchasingScreens(Services());
    EnsureDefaultBackgrounds(app_.get());
  }
  void TearDown() override {
    Rotate(DMDO_0);
    ShopDayTest::TearDown();
  }
  static std::u16string ItemText(HWND dialog, int id) { return gwes::test::WindowText(GetDlgItem(dialog, id)); }
  static void Chosen(HWND dialog, int boxId, LPCTSTR name) {
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, boxId)), name, FALSE);
    gwes::test::Pump();
  }
  // The screen turned with the document half done; what was on it stays.
  static void TurnKeeping(HWND dialog, int boxId, const std::u16string& text) {
    Rotate(DMDO_90);
    EXPECT_EQ(ItemText(dialog, boxId), text);
  }
  // The screen's scripts and its answered question gone, the progress
  // dialogs of the run let run.
  static void ClearScreenScripts() {
    TakeBoxes();
    gwes::test::ClearScripts();
    for (int i = 0; i < 8; ++i) gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
  }
  short LastId() const { return static_cast<short>(app_->m_nTransactionId - 1); }

  // The invoice screen after its header, at the Harbour district's combined
  // 7.5 %: the line's code typed and its quantity tapped on the keypad, the
  // screen turned, then stored.
  short TakeInvoice(LPCTSTR customer, CLineItemRecord line) override {
    return TakeOnInvoiceScreen(CInvoiceDlg::kInvoice, customer, line);
  }
  short TakeEstimate(LPCTSTR customer, CLineItemRecord line) override {
    return TakeOnInvoiceScreen(CInvoiceDlg::kEstimate, customer, line);
  }
  // The Estimate List's estimate made an invoice: the invoice screen shows
  // the estimate's total, turned, then stored.
  short InvoiceTheEstimate(short estimateId, LPCTSTR customer, CLineItemRecord) override {
    CEstimateRecord estimate;
    EXPECT_TRUE(app_->m_estimateTable.FindByShort(&estimate, ESTIMATE_PDAID, estimateId, TRUE));
    const std::u16string total = Str(Money(estimate.GetDoubleValue(ESTIMATE_TOTAL_TO_PAY)));
    CEstimateListDlg list(nullptr);
    gwes::test::OnModal(CEstimateListDlg::kPortraitTemplate, [&](HWND dialog) {
      list.m_estimateBox.SelectString(-1, customer);
      list.OnEstimateChosen();
      EXPECT_EQ(ItemText(dialog, CEstimateListDlg::kTotal), total);
      gwes::test::Tap(dialog, CEstimateListDlg::kInvoiceButton);
    });
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), total);
      TurnKeeping(dialog, CInvoiceDlg::kTotal, total);
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      EndDialog(dialog, IDCANCEL);
    });
    list.DoModal();
    Rotate(DMDO_0);
    ClearScreenScripts();
    return LastId();
  }
  short TakeOnInvoiceScreen(int kind, LPCTSTR customer, CLineItemRecord line) {
    static const int keys[] = {IDC_INVOICE_KEY1, IDC_INVOICE_KEY2, IDC_INVOICE_KEY3, IDC_INVOICE_KEY4, IDC_INVOICE_KEY5,
                               IDC_INVOICE_KEY6, IDC_INVOICE_KEY7, IDC_INVOICE_KEY8, IDC_INVOICE_KEY9};
    const short quantity = line.GetShortValue(LINE_QUANTITY);
    EXPECT_TRUE(quantity >= 1 && quantity <= 9);
    // The header first, as the Customer page runs it: the customer typed,
    // the date today's.
    const CDocHeaderDlg::Ids& header = kind == CInvoiceDlg::kEstimate ? CEstimateDlg::kIds : CInvoiceHeaderDlg::kIds;
    gwes::test::OnModal(header.portrait, [&](HWND dialog) {
      HWND box = GetDlgItem(dialog, CDocHeaderDlg::kCustomer);
      SetWindowTextW(GetDlgItem(box, IDC_COMBO_EDIT), customer);
      SetWindowTextW(box, customer);
      gwes::test::Command(dialog, header.cmdNext);
    });
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      auto* screen = static_cast<CInvoiceDlg*>(CWnd::FromHandle(dialog));
      screen->m_taxItemBox.SelectString(-1, u"HARBOUR-ALL");
      screen->OnTaxItemChosen();
      gwes::test::Type(wince::ToUtf8(Str(line.GetStringValue(LINE_CODE))).c_str());
      gwes::test::Command(dialog, CInvoiceDlg::kEnter);
      if (quantity > 1) {
        gwes::test::Tap(dialog, CInvoiceDlg::kQty);
        gwes::test::Tap(dialog, keys[quantity - 1]);
        gwes::test::Command(dialog, CInvoiceDlg::kEnter);
      }
      const std::u16string total = ItemText(dialog, CInvoiceDlg::kTotal);
      TurnKeeping(dialog, CInvoiceDlg::kTotal, total);
      EXPECT_EQ(screen->m_lines.GetSize(), 1);
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      screen->EndDialog(IDCANCEL);
    });
    if (kind == CInvoiceDlg::kEstimate) RunEstimate(*app_);
    else RunInvoice(*app_);
    Rotate(DMDO_0);
    ClearScreenScripts();
    return LastId();
  }
  // Receive Payment: the customer's invoice of the local id ticked in the
  // picker, which proposes what it still owes to the cent; the amount
  // typed, the screen turned, then saved.
  short TakePayment(LPCTSTR customer, double amount, short invoiceId, LPCTSTR) override {
    const CString typed = Money(amount);
    std::u16string proposed;
    CReceivePaymentDlg screen(nullptr);
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      Chosen(dialog, CReceivePaymentDlg::kMethodBox, u"Cash");
      wince::ScriptMessageBoxAnswer(IDOK);
      gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [&](HWND picker) {
        auto* pick = static_cast<COpenTxnPickDlg*>(CWnd::FromHandle(picker));
        for (int row = 1; row < pick->m_grid.GetRowCount(); ++row)
          if ((*pick->m_pInvoices)[row - 1].GetShortValue(SALES_PDAID) == invoiceId) pick->ToggleTick(row);
        gwes::test::Command(picker, COpenTxnPickDlg::kCmdTake);
      });
      Chosen(dialog, CReceivePaymentDlg::kCustomerBox, customer);
      proposed = ItemText(dialog, CReceivePaymentDlg::kAmountBox);
      SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, typed);
      TurnKeeping(dialog, CReceivePaymentDlg::kAmountBox, Str(typed));
      EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kCustomerBox), customer);
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
    });
    screen.DoModal();
    Rotate(DMDO_0);
    ClearScreenScripts();
    EXPECT_EQ(proposed, Str(Money(proposal_ >= 0 ? proposal_ : OpenOn(invoiceId)))) << invoiceId;
    return LastId();
  }
  // Payment to Deposit: the payment ticked, the memo typed, turned, saved.
  short Deposit(short paymentId, LPCTSTR, double amount, LPCTSTR memo, LPCTSTR) override {
    CPaymentToDepositDlg screen(nullptr);
    gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
      for (int row = 1; row < screen.m_grid.GetRowCount(); ++row)
        if (screen.m_grid.GetItemData(row, 1) == paymentId) test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, row, 0);
      EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), Str(Money(amount)));
      Chosen(dialog, CPaymentToDepositDlg::kAccountBox, u"Harbour Savings Checking");
      SetDlgItemTextW(dialog, CPaymentToDepositDlg::kMemoBox, memo);
      TurnKeeping(dialog, CPaymentToDepositDlg::kAmountBox, Str(Money(amount)));
      EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kMemoBox), memo);
      gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
    });
    screen.DoModal();
    Rotate(DMDO_0);
    ClearScreenScripts();
    return LastId();
  }
  // Pay Bill on the bill of the local id: it proposes what the bill still
  // owes; the amount typed, turned, saved.
  short PayBill(LPCTSTR, double amount, short billId, LPCTSTR) override {
    const CString typed = Money(amount);
    CBillRecord bill;
    EXPECT_TRUE(app_->m_billTable.FindByShort(&bill, BILL_PDAID, billId, TRUE));
    CPayBillDlg screen(nullptr);
    screen.m_bill = bill;
    screen.ShowBill();
    billOpen_.try_emplace(billId, bill.GetDoubleValue(BILL_AMOUNT));
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), Str(Money(proposal_ >= 0 ? proposal_ : billOpen_[billId])));
      HWND box = GetDlgItem(dialog, CPayBillDlg::kAccountBox);
      const LRESULT line = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(u"Harbour Savings Checking"));
      ASSERT_GE(line, 0);
      SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
      SetWindowTextW(box, u"Harbour Savings Checking");
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CPayBillDlg::kAccountBox, CBN_SELENDOK), reinterpret_cast<LPARAM>(box));
      SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, typed);
      TurnKeeping(dialog, CPayBillDlg::kAmountBox, Str(typed));
      gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
    });
    EXPECT_EQ(screen.DoModal(), IDOK);
    Rotate(DMDO_0);
    ClearScreenScripts();
    billOpen_[billId] -= amount;
    return LastId();
  }
  // What an invoice of the day still owes after the payments against it.
  double OpenOn(short invoiceId) {
    CSalesRecord invoice;
    EXPECT_TRUE(app_->m_salesTable.FindByShort(&invoice, SALES_PDAID, invoiceId, TRUE));
    double paid = 0;
    ForEachInKeyOrder(app_->m_receivePaymentTable, PAYMENT_PDAID, [&](const CRecord& payment, DWORD) {
      if (payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID) == invoiceId && payment.GetShortValue(PAYMENT_PDAID) != LastId())
        paid += payment.GetDoubleValue(PAYMENT_AMOUNT);
    });
    return invoice.GetDoubleValue(SALES_BALANCE) - paid;
  }

  std::map<short, double> billOpen_;
  // What the next payment screen must propose, where the test says.
  double proposal_ = -1;
};

TEST_F(RoadsDay8TurnsTest, TheDayTakenOnTurnedScreensLeavesTheSameDayOnTheServer) {
  const std::vector<Waiting> day = TakeTheDay(false);
  ASSERT_TRUE(FullRun());
  ExpectTheDayOnTheServer(day);
}

// The next morning, on the screens: a downloaded invoice and a downloaded
// bill each paid in two parts with a run between them. The second part
// proposes what the server says is still open, the first part counted once.
TEST_F(RoadsDay8TurnsTest, ThePartsOfADownloadedInvoiceAndBillProposeWhatTheServerLeavesOpen) {
  TakeTheDay(false);
  ASSERT_TRUE(FullRun());
  DownloadOpenDocuments();
  ASSERT_TRUE(FullRun());

  proposal_ = 120.50;
  TakePayment(kBakery, 20.50, LocalIdOf(SYNC_UPLOAD_ALL_INVOICES, u"IN-T1"), u"IN-T1");
  proposal_ = 45.60;
  PayBill(u"Coastal Fresh Produce", 20.00, LocalIdOf(SYNC_UPLOAD_BILLS, u"BL-T1"), u"BL-T1");
  ASSERT_TRUE(FullRun());
  proposal_ = 100.00;
  TakePayment(kBakery, 100.00, LocalIdOf(SYNC_UPLOAD_ALL_INVOICES, u"IN-T1"), u"IN-T1");
  proposal_ = 25.60;
  PayBill(u"Coastal Fresh Produce", 25.60, LocalIdOf(SYNC_UPLOAD_BILLS, u"BL-T1"), u"BL-T1");
  ASSERT_TRUE(FullRun());

  EXPECT_EQ(ServerCents(CMD_UPLOAD_RECEIVED_PAYMENT, "Amount"), (std::vector<long>{215, 903, 1000, 1741, 2050, 10000}));
  EXPECT_EQ(ServerCents(CMD_UPLOAD_BILL_PAYMENT, "Amount"), (std::vector<long>{1000, 1400, 2000, 2560}));
  // Both settled: the lists hold them no more.
  EXPECT_EQ(RowsHolding(app_->m_salesTable, SALES_TXN_ID, u"IN-T1"), 0);
  EXPECT_EQ(RowsHolding(app_->m_billTable, BILL_TXN_ID, u"BL-T1"), 0);
}

// The day taken in the last minute of the year and sent after midnight:
// each document the screens took keeps the day it was taken on, and so
// does the day's time record.
TEST_F(RoadsDay8TurnsTest, ADayTakenAtTheYearsLastMinuteKeepsItsDateWhenSentAfterMidnight) {
  const auto setClock = [](WORD year, WORD month, WORD day, WORD hour, WORD minute) {
    SYSTEMTIME time{};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    ASSERT_TRUE(SetLocalTime(&time));
  };
  setClock(2026, 12, 31, 23, 59);
  const std::vector<Waiting> day = TakeTheDay(false);
  TakeTimeRecord();
  setClock(2027, 1, 1, 0, 1);
  ASSERT_TRUE(FullRun());
  ExpectTheDayOnTheServer(day);
  EXPECT_EQ(UploadFinishedTimeRecords(*app_), 0);
  const std::string eve = "2026-12-31";
  for (const auto& [command, count] :
       {std::pair{CMD_UPLOAD_INVOICE, 4}, std::pair{CMD_UPLOAD_ESTIMATE, 1}, std::pair{CMD_UPLOAD_RECEIVED_PAYMENT, 4},
        std::pair{CMD_UPLOAD_PAYMENT_TO_DEPOSIT, 3}, std::pair{CMD_UPLOAD_BILL_PAYMENT, 2},
        std::pair{CMD_UPLOAD_TIME_RECORD, 1}})
    EXPECT_EQ(ServerTexts(command, "Date"), std::vector<std::string>(static_cast<size_t>(count), eve)) << command;
}

}  // namespace
