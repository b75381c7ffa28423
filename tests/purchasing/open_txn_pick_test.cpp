// The open document picker: one tick at most, Take needs one, and the
// invoice mode's texts.
#include "app/dialogs/open_txn_pick_dlg.h"
#include "orders_fixture.h"

using namespace purchasing_test;

namespace {

// Works on orders and invoices held in memory: each test hands the picker a pointer to its own
// array, so that array must live until DoModal returns.
class OpenTxnPickTest : public OrdersTest {
 protected:
  // Builds a record without storing it in a table. Every order gets the same date, so only the
  // number tells the rows apart.
  static CPurchaseOrderRecord Order(const char16_t* number, const char16_t* notes) {
    CPurchaseOrderRecord order;
    order.SetStringById(PO_NUMBER, number);
    order.SetStringById(PO_DATE, u"2026-03-04");
    order.SetStringById(PO_NOTES, notes);
    return order;
  }
  static std::vector<bool> Ticks(COpenTxnPickDlg& pick) {
    std::vector<bool> ticks;
    // Row 0 holds the headings, so the first entry of the result belongs to grid row 1.
    for (int row = 1; row < pick.m_grid.GetRowCount(); ++row) ticks.push_back(pick.IsTicked(row));
    return ticks;
  }
};

TEST_F(OpenTxnPickTest, OneRowAtMostIsTickedAndTakeAnswersItsPosition) {
  CPurchaseOrderArray orders;
  for (const char16_t* number : {u"PO1", u"PO2", u"PO3"}) orders.Add(Order(number, u"first line\r\nsecond"));
  COpenTxnPickDlg pick(nullptr);
  pick.m_pOrders = &orders;
  pick.m_strName = u"Acme";
  // The action is set before DoModal and runs while the dialog is up, so everything inside it
  // happens before the result is checked at the end.
  gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(gwes::test::WindowText(dialog), u"Purchase Order List");
    // The rows have the focus, so the input panel stays down over them.
    EXPECT_EQ(GetFocus(), pick.m_grid.GetSafeHwnd());
    EXPECT_EQ(Cell(pick.m_grid, 0, 2), u"PO No");
    EXPECT_EQ(Cell(pick.m_grid, 3, 2), u"PO3");
    // Taps outside the tick column change nothing.
    TapCell(pick.m_grid, 2, 2);
    TapCell(pick.m_grid, 2, 0);
    // Ticking row 3 takes the tick away from row 2, which leaves false, false, true.
    TapCell(pick.m_grid, 3, 0);
    EXPECT_EQ(Ticks(pick), (std::vector<bool>{false, false, true}));
    gwes::test::ScreenshotsInBothOrientations("open_txn_pick");
    // A second tap on the ticked row clears it, so having no tick at all is a state Take must
    // handle.
    TapCell(pick.m_grid, 3, 0);
    EXPECT_EQ(Ticks(pick), (std::vector<bool>{false, false, false}));
    // The name box is the opener's to read, not the picker's.
    SetDlgItemTextW(dialog, COpenTxnPickDlg::kNameBox, u"Bolt");
    gwes::test::Command(dialog, COpenTxnPickDlg::kCmdTake);
    // Take without a tick shows this message and leaves the dialog open; the tap and second Take
    // below depend on that.
    EXPECT_EQ(TakeBoxes(), (std::vector<std::u16string>{u"You must select one open purchase order!"}));
    TapCell(pick.m_grid, 3, 0);
    gwes::test::Command(dialog, COpenTxnPickDlg::kCmdTake);
  });
  EXPECT_EQ(pick.DoModal(), IDOK);
  // The answer is a position in the array, counted from 0: grid row 3 is PO3, at position 2.
  EXPECT_EQ(pick.m_nResult, 2);
}

TEST_F(OpenTxnPickTest, InvoiceModeNamesItsColumnsAndCancelAnswersNothing) {
  CSalesArray invoices;
  CSalesRecord invoice;
  invoice.SetStringById(SALES_DATE, u"2026-02-01");
  invoice.SetStringById(SALES_REF_ID, u"INV-7");
  invoice.SetDoubleById(SALES_BALANCE, 12.5);
  invoices.Add(invoice);
  COpenTxnPickDlg pick(nullptr);
  pick.m_nMode = COpenTxnPickDlg::kInvoices;
  pick.m_pInvoices = &invoices;
  pick.m_strName = u"Smith";
  gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(gwes::test::WindowText(dialog), u"Invoice List");
    EXPECT_EQ(ItemText(dialog, COpenTxnPickDlg::kNameLabel), u"Customer");
    std::u16string headings;
    for (int col = 0; col < 4; ++col) headings += Cell(pick.m_grid, 0, col) + u"|";
    EXPECT_EQ(headings, u"v|Date|Ref No|Amt.|");
    EXPECT_EQ(Cell(pick.m_grid, 1, 3), u"12.50");
    gwes::test::Command(dialog, COpenTxnPickDlg::kCmdTake);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::u16string>{u"You must select one open purchase order!"}));
    test_support::ScreenshotsWithPanelDown("open_txn_pick_invoices");
    TapCell(pick.m_grid, 1, 0);
    gwes::test::Command(dialog, COpenTxnPickDlg::kCmdCancel);
  });
  EXPECT_EQ(pick.DoModal(), IDCANCEL);
  // Row 1 was ticked when Cancel came, yet the result stays -1, so a caller can't mistake an
  // abandoned tick for a choice.
  EXPECT_EQ(pick.m_nResult, -1);
}

}  // namespace
