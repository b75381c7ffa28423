// Enter Bill: the due date from the terms, the orders a vendor's bill may
// be received against (only their open part), the ends of the header, and
// the header's way into the line-item screen, from the Vendor page and
// again from the screen's header button.
#include "bills_fixture.h"

#include "app/dialogs/open_txn_pick_dlg.h"
#include "app/frame/center_pages.h"
#include "gwes/datetime.h"
#include "purchasing/bill_list_dlg.h"
#include "purchasing/enter_bill_dlg.h"
#include "purchasing/open_purchase_orders.h"
#include "purchasing/transaction_items_dlg.h"

using namespace purchasing_test;

namespace {

// Puts orders and bills straight into the tables, so that a test can set up an order billed in
// part without going through the screens.
class EnterBillTest : public BillsTest {
 protected:
  // FromHandle gives back the C++ object behind the window. The cast is unchecked, so the handle
  // must be that of an Enter Bill header.
  static CEnterBillDlg* Header(HWND dialog) { return static_cast<CEnterBillDlg*>(CWnd::FromHandle(dialog)); }
  // The total is taken as given and not worked out from the lines, so a caller wanting them to
  // agree must see to it. Number, server id and sequence are the same for each order put; tests
  // holding several tell them apart by id.
  void PutOrder(short id, const char16_t* vendor, double total, std::initializer_list<CLineItemRecord> lines) {
    CPurchaseOrderRecord order;
    order.SetShortById(PO_PDAID, id);
    order.SetShortById(PO_STATUS, 2);
    order.SetStringById(PO_VENDOR, vendor);
    order.SetStringById(PO_NUMBER, u"PO-7");
    order.SetStringById(PO_TXN_ID, u"TX-PO");
    order.SetStringById(PO_SEQUENCE, u"3");
    order.SetDoubleById(PO_TOTAL, total);
    for (const CLineItemRecord& line : lines) order.m_items.Add(line);
    order.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_purchaseOrderTable.AddRecord(&order));
  }
  // PutBill stores a bill that names no order, so that row is deleted and the record added again
  // with the order's id and the lines. Without the delete two rows would hold the same local id.
  // The amount need not agree with the lines, and a bill may have none.
  void PutBillOfOrder(short id, short orderId, double amount, std::initializer_list<CLineItemRecord> lines = {}) {
    CBillRecord bill = PutBill({id, u"Acme", amount});
    app_->m_billTable.DeleteWhereShort(BILL_PDAID, id);
    bill.SetShortById(BILL_PO_LOCAL_ID, orderId);
    for (const CLineItemRecord& line : lines) bill.m_items.Add(line);
    ASSERT_TRUE(app_->m_billTable.AddRecord(&bill));
  }
};

// The terms' days are added to the bill date, whatever their sign: from 2005-03-07, 30 days give
// 2005-04-06, none give the same day and -5 give 2005-03-02.
TEST_F(EnterBillTest, DueDateIsTheBillDatePlusTheTermsDays) {
  PutTerm(u"Net 30", 30);
  PutTerm(u"On receipt", 0);
  PutTerm(u"Early", -5);
  const struct {
    const char16_t* term;
    const char16_t* due;
  } cases[] = {{u"Net 30", u"2005-04-06"}, {u"On receipt", u"2005-03-07"}, {u"Early", u"2005-03-02"}};
  CEnterBillDlg header(nullptr);
  // The header reads dates without leading zeros and with slashes as well; both are written back
  // as year, month and day with dashes.
  header.m_strBillDate = u"2005-3-7";
  header.m_strDueDate = u"2005/03/09";
  gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) {
    CEnterBillDlg* bill = Header(dialog);
    EXPECT_EQ(Str(app_->TodayDateText(bill->m_billDate)), u"2005-03-07");
    EXPECT_EQ(Str(app_->TodayDateText(bill->m_dueDate)), u"2005-03-09");
    CloseUpBillDate(dialog);  // no terms yet: the due date stays
    EXPECT_EQ(Str(app_->TodayDateText(bill->m_dueDate)), u"2005-03-09");
    for (const auto& c : cases) {
      Choose(dialog, CEnterBillDlg::kTermsBox, c.term);
      EXPECT_EQ(Str(app_->TodayDateText(bill->m_dueDate)), c.due);
      // The due date keeps the bill date's hour, so the two stand whole days apart.
      EXPECT_EQ(bill->m_dueDate.GetHour(), bill->m_billDate.GetHour());
    }
    // A new bill date and its calendar closed: the due date follows.
    SYSTEMTIME later{};
    ASSERT_TRUE(app_->ParseDateText(u"2005-04-01").GetAsSystemTime(later));
    // The message sets the date in the control, and closing the calendar is then played by hand,
    // as that is the moment at which the due date is worked out again.
    SendMessageW(GetDlgItem(dialog, CEnterBillDlg::kDateBox), DTM_SETSYSTEMTIME, GDT_VALID,
                 reinterpret_cast<LPARAM>(&later));
    CloseUpBillDate(dialog);
    // The last term of the loop, Early, is still chosen, so five days come off 2005-04-01.
    EXPECT_EQ(Str(app_->TodayDateText(bill->m_dueDate)), u"2005-03-27");
    // Pictured as a user leaves it: a term tapped in the list shows in its
    // box, and the due date follows the bill date.
    Pick(dialog, CEnterBillDlg::kTermsBox, u"Net 30");
    EXPECT_EQ(ItemText(dialog, CEnterBillDlg::kTermsBox), u"Net 30");
    // April has 30 days, so Net 30 counted from 2005-04-01 ends on 2005-05-01.
    EXPECT_EQ(Str(app_->TodayDateText(bill->m_dueDate)), u"2005-05-01");
    test_support::ScreenshotsWithPanelDown("enter_bill");
    gwes::test::Command(dialog, CEnterBillDlg::kCmdNext);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  EXPECT_EQ(Str(header.m_strBillDate), u"2005-04-01");
  EXPECT_EQ(Str(header.m_strTerms), u"Net 30");
  EXPECT_FALSE(header.m_bSkipLines);
}

// An order's open part is its total less the amounts of its bills, and its lines less the
// quantities those bills took. Order 1 is closed by 30 and 70 although neither bill has lines.
// Order 2 keeps 100 - 40 = 60, which is its three B2 at 20. Order 3 has a total of zero but no
// bill yet, so it is still offered. Order 4 belongs to another vendor.
TEST_F(EnterBillTest, OpenOrdersCarryWhatTheirBillsLeaveOpen) {
  PutOrder(1, u"Acme", 100.0, {Line(u"A1", 4, 25.0)});
  PutBillOfOrder(11, 1, 30.0);
  PutBillOfOrder(12, 1, 70.0);  // billed in full
  PutOrder(2, u"Acme", 100.0, {Line(u"A1", 2, 20.0), Line(u"B2", 3, 20.0)});
  PutBillOfOrder(13, 2, 40.0, {Line(u"A1", 2, 20.0)});  // billed in part
  PutOrder(3, u"Acme", 0.0, {});                          // never billed
  PutOrder(4, u"Bolt", 10.0, {Line(u"A1", 1, 10.0)});
  PutOrder(5, u"Acme", 45.60, {Line(u"A1", 1, 45.60)});
  PutBillOfOrder(14, 5, 12.30);
  // Amounts such as 12.30 and 33.30 have no exact double, so whether anything is left of 45.60 has
  // to be judged in cents; a bare comparison with zero could keep a paid-up order open.
  PutBillOfOrder(15, 5, 33.30);  // billed in full to the cent
  CPurchaseOrderArray orders;
  ASSERT_EQ(FindOpenPurchaseOrders(*app_, u"Acme", orders), 2);
  EXPECT_EQ(orders[0].GetShortValue(PO_PDAID), 2);
  EXPECT_DOUBLE_EQ(orders[0].GetDoubleValue(PO_TOTAL), 60.0);
  // The second bill gets the lines the first did not take, not the whole order.
  ASSERT_EQ(orders[0].m_items.GetSize(), 1);
  EXPECT_EQ(Str(orders[0].m_items[0].GetStringValue(LINE_CODE)), u"B2");
  EXPECT_EQ(orders[0].m_items[0].GetShortValue(LINE_QUANTITY), 3);
  EXPECT_EQ(orders[1].GetShortValue(PO_PDAID), 3);
  EXPECT_DOUBLE_EQ(orders[1].GetDoubleValue(PO_TOTAL), 0.0);
}

// Credit lines (quantity 0 or below) stay in the open part until a bill
// takes them: the open lines always come to the open Total.
TEST_F(EnterBillTest, OpenPartKeepsItsCreditLinesAndComesToItsTotal) {
  // The lines come to 40 - 10 + 0 = 30. The bill takes one A1 for 10, leaving three A1 and the
  // credit: 30 - 10 = 20, the open total. The NOTE line adds nothing but stays.
  PutOrder(1, u"Acme", 30.0, {Line(u"A1", 4, 10.0), Line(u"CR", -1, 10.0), Line(u"NOTE", 0, 2.0)});
  PutBillOfOrder(11, 1, 10.0, {Line(u"A1", 1, 10.0)});
  PutOrder(2, u"Acme", 15.0, {Line(u"A1", 2, 10.0), Line(u"CR", -1, 5.0)});
  // This bill took one A1 and the credit, 10 - 5 = 5. Of the order's 15 there remain 10, the one
  // A1 left, and the credit must not be offered a second time.
  PutBillOfOrder(12, 2, 5.0, {Line(u"A1", 1, 10.0), Line(u"CR", -1, 5.0)});  // took the credit
  CPurchaseOrderArray orders;
  // An ASSERT, because the loop below reads both orders by index.
  ASSERT_EQ(FindOpenPurchaseOrders(*app_, u"Acme", orders), 2);
  const std::vector<std::string> expected[] = {{"A1 3", "CR -1", "NOTE 0"}, {"A1 1"}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    std::vector<std::string> lines;
    for (INT_PTR l = 0; l < orders[i].m_items.GetSize(); ++l) {
      const CLineItemRecord& line = orders[i].m_items[l];
      lines.push_back(test_support::Utf8(Str(line.GetStringValue(LINE_CODE))) + " " +
                      std::to_string(line.GetShortValue(LINE_QUANTITY)));
    }
    EXPECT_EQ(lines, expected[i]);
    // Sum and total are both doubles, so they are held to agree within half a cent and not
    // exactly.
    EXPECT_NEAR(SumOfItemLines(orders[i].m_items), orders[i].GetDoubleValue(PO_TOTAL), 0.005);
  }
}

TEST_F(EnterBillTest, VendorChoiceOffersItsOpenOrdersAndTakesThePickedOne) {
  AddVendor(u"Acme");
  PutOrder(2, u"Acme", 100.0, {Line(u"A1", 5, 20.0)});
  // The bill's amount is 30 while its one line comes to 20, which shows that the two are taken
  // apart: the amount left is 100 - 30 = 70 and the quantity left is 5 - 1 = 4.
  PutBillOfOrder(13, 2, 30.0, {Line(u"A1", 1, 20.0)});
  CEnterBillDlg header(nullptr);
  gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) {
    // A cancelled picker changes nothing.
    gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [](HWND picker) {
      gwes::test::Command(picker, COpenTxnPickDlg::kCmdCancel);
    });
    Choose(dialog, CEnterBillDlg::kVendorBox, u"Acme");
    EXPECT_EQ(TakeBoxes(), (std::vector<std::u16string>{
                               u"Open purchase orders exist for this vendor. Do you want to receive against one of "
                               u"these orders?"}));
    // No order is held after the cancel, so the bill would go on as one without an order.
    EXPECT_FALSE(Header(dialog)->m_purchaseOrder.m_bValid);
    // Scripts the next picker, so it has to stand before the vendor is chosen. Choosing the same
    // vendor again offers its orders again.
    TakeOrderInPicker(1);
    Choose(dialog, CEnterBillDlg::kVendorBox, u"Acme");
    EXPECT_EQ(ItemText(dialog, CEnterBillDlg::kAmountBox), u"70.00");
    // With a vendor chosen, Exit hands the header on just as Next does: the result is IDOK and the
    // lines are not skipped.
    gwes::test::Command(dialog, CEnterBillDlg::kCmdExit);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  EXPECT_FALSE(header.m_bSkipLines);
  // Exit hands on the date the header showed.
  EXPECT_EQ(Str(header.m_strBillDate), Str(app_->TodayDateText(app_->CurrentTime())));
  ASSERT_TRUE(header.m_purchaseOrder.m_bValid);
  EXPECT_EQ(header.m_purchaseOrder.GetShortValue(PO_PDAID), 2);
  ASSERT_EQ(header.m_purchaseOrder.m_items.GetSize(), 1);
  EXPECT_EQ(header.m_purchaseOrder.m_items[0].GetShortValue(LINE_QUANTITY), 4);
}

// Both ways out still end with IDOK, so a caller cannot tell from the result that no lines are
// wanted; it has to look at m_bSkipLines.
TEST_F(EnterBillTest, ExitWithoutVendorAndListSkipTheLines) {
  CEnterBillDlg exited(nullptr);
  gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate,
                      [](HWND dialog) { gwes::test::Command(dialog, CEnterBillDlg::kCmdExit); });
  EXPECT_EQ(exited.DoModal(), IDOK);
  EXPECT_TRUE(exited.m_bSkipLines);

  bool listed = false;
  gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate,
                      [](HWND dialog) { gwes::test::Command(dialog, CEnterBillDlg::kCmdList); });
  // The bill list opens over the header on the List command, and the header ends once the list is
  // left. The flag proves that the list did open, since a script that never ran would fail nothing
  // by itself.
  gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [&](HWND list) {
    listed = true;
    gwes::test::Command(list, CBillListDlg::kCmdExit);
  });
  CEnterBillDlg header(nullptr);
  EXPECT_EQ(header.DoModal(), IDOK);
  EXPECT_TRUE(listed);
  EXPECT_TRUE(header.m_bSkipLines);
}

// Receive Items with Bills: the header's bill and its order reach the
// line-item screen; the header button later keeps what the screen holds.
TEST_F(EnterBillTest, VendorPageBillAgainstAnOrderAndItsHeaderReedited) {
  AddVendor(u"Acme");
  PutTerm(u"Net 30", 30);
  PutProduct(u"A1", u"Apple box", 20.0);
  PutAccount(u"Rent", u"Expense", 0);
  PutOrder(2, u"Acme", 100.0, {Line(u"A1", 5, 20.0)});
  // The scripts for the header and for the line-item screen both wait here until OnZoneSelected
  // near the end opens the two in turn.
  gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) {
    TakeOrderInPicker(1);
    Choose(dialog, CEnterBillDlg::kVendorBox, u"Acme");
    SetDlgItemTextW(dialog, CEnterBillDlg::kRefBox, u"INV-1");
    gwes::test::Command(dialog, CEnterBillDlg::kCmdNext);
  });
  gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
    auto* screen = static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(dialog));
    EXPECT_EQ(screen->m_nKind, TXN_BILL);
    EXPECT_EQ(screen->m_bill.GetShortValue(BILL_PO_LOCAL_ID), 2);
    EXPECT_EQ(Str(screen->m_bill.GetStringValue(BILL_PO_TXN_ID)), u"TX-PO");
    EXPECT_EQ(Str(screen->m_bill.GetStringValue(BILL_PO_SEQUENCE)), u"3");
    // The bill carries the order's total beside its ids. Nothing has been billed yet, so this is
    // the whole 100.00.
    EXPECT_DOUBLE_EQ(screen->m_bill.GetDoubleValue(BILL_PO_AMOUNT), 100.0);
    EXPECT_EQ(Str(screen->m_bill.GetStringValue(BILL_REF_NO)), u"INV-1");
    ASSERT_EQ(screen->m_items.GetSize(), 1);

    // Re-editing the header keeps the lines as edited.
    screen->m_items[0].SetShortById(LINE_QUANTITY, 2);
    gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND header) {
      EXPECT_EQ(ItemText(header, CEnterBillDlg::kRefBox), u"INV-1");
      EXPECT_EQ(ItemText(header, CEnterBillDlg::kVendorBox), u"Acme");
      // The reopened header is given the order again. Going on with Next therefore keeps the bill
      // tied to it, as the check on the order's local id after the button shows.
      EXPECT_TRUE(Header(header)->m_purchaseOrder.m_bValid);
      SetDlgItemTextW(header, CEnterBillDlg::kMemoBox, u"second look");
      gwes::test::Command(header, CEnterBillDlg::kCmdNext);
    });
    // Returns only when the header scripted above has closed, so the checks that follow see the
    // bill after the re-edit.
    gwes::test::Command(dialog, CTransactionItemsDlg::kHeaderButton);
    ASSERT_EQ(screen->m_items.GetSize(), 1);
    EXPECT_EQ(screen->m_items[0].GetShortValue(LINE_QUANTITY), 2);
    EXPECT_EQ(Str(screen->m_bill.GetStringValue(BILL_NOTES)), u"second look");
    EXPECT_EQ(screen->m_bill.GetShortValue(BILL_PO_LOCAL_ID), 2);
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdClose);
  });
  CVendorCenterDlg page(nullptr);
  page.OnZoneSelected(ZoneNumber(CenterZone::VendorReceiveItemsWithBills));
  ASSERT_EQ(app_->m_billTable.HasRows(), 1);
  app_->m_billTable.Open(0);
  CBillRecord saved;
  ASSERT_TRUE(app_->m_billTable.ReadCurrent(&saved));
  // The saved amount is what the lines come to, 2 at 20.00, and not the 100.00 the header took
  // from the order.
  EXPECT_DOUBLE_EQ(saved.GetDoubleValue(BILL_AMOUNT), 40.0);
  EXPECT_EQ(saved.GetShortValue(BILL_PO_LOCAL_ID), 2);
  EXPECT_EQ(Str(saved.GetStringValue(BILL_NOTES)), u"second look");
}

// A stored bill re-edited from its list keeps its local id, status, server
// id and lines across a header re-edit.
TEST_F(EnterBillTest, HeaderReeditKeepsTheBillsIdentityAndLines) {
  AddVendor(u"Acme");
  // The bill is whole in itself, 10 of items and 20 of expenses making its 30, and has a status
  // and a server id that a new bill made by the header would not have.
  PutBill({5, u"Acme", 30.0, 3, u"INV-5", u"TX-OLD"}, {Line(u"A1", 1, 10.0)}, {Expense(u"Rent", 20.0)});
  CTransactionItemsDlg screen(nullptr);
  screen.m_nKind = TXN_BILL;
  ASSERT_TRUE(app_->m_billTable.FindByShort(&screen.m_bill, BILL_PDAID, 5, TRUE));
  // Tells the screen to work on the bill put into m_bill, so kind and bill must be set before
  // DoModal.
  screen.m_bUseGivenDocument = TRUE;
  gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND header) {
      EXPECT_EQ(ItemText(header, CEnterBillDlg::kAmountBox), u"30.00");
      SetDlgItemTextW(header, CEnterBillDlg::kRefBox, u"INV-5b");
      gwes::test::Command(header, CEnterBillDlg::kCmdNext);
    });
    gwes::test::Command(dialog, CTransactionItemsDlg::kHeaderButton);
    // Checked before Save, so that a loss caused by the header shows up here and is not taken for
    // one caused by storing.
    EXPECT_EQ(screen.m_bill.GetShortValue(BILL_PDAID), 5);
    EXPECT_EQ(screen.m_bill.GetShortValue(BILL_STATUS), 3);
    EXPECT_EQ(Str(screen.m_bill.GetStringValue(BILL_TXN_ID)), u"TX-OLD");
    EXPECT_EQ(screen.m_items.GetSize(), 1);
    EXPECT_EQ(screen.m_expenses.GetSize(), 1);
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdClose);
  });
  screen.DoModal();
  ASSERT_EQ(app_->m_billTable.HasRows(), 1);
  // Found under its old local id with the new number: the save went back to the same bill and kept
  // the server id it already had.
  const CBillRecord saved = StoredBill(5);
  EXPECT_EQ(Str(saved.GetStringValue(BILL_REF_NO)), u"INV-5b");
  EXPECT_EQ(Str(saved.GetStringValue(BILL_TXN_ID)), u"TX-OLD");
  EXPECT_EQ(saved.m_expenses.GetSize(), 1);
}

// The text has a comma and ends in the letter O. Next and Exit both refuse it and stay, Exit even
// though no vendor is chosen and it would otherwise just leave.
TEST_F(EnterBillTest, LettersInTheAmountKeepTheHeaderOpen) {
  CEnterBillDlg header(nullptr);
  gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) {
    for (UINT command : {CEnterBillDlg::kCmdNext, CEnterBillDlg::kCmdExit}) {
      SetDlgItemTextW(dialog, CEnterBillDlg::kAmountBox, u"12,5O");
      // Emptied for each command, so the box found afterwards was shown by this command and not by
      // the one before.
      wince::ClearMessageBoxTranscript();
      gwes::test::Command(dialog, command);
      ASSERT_FALSE(wince::MessageBoxTranscript().empty());
      EXPECT_EQ(wince::MessageBoxTranscript().back().text, u"Please enter a number.");
      EXPECT_TRUE(IsWindowVisible(dialog));
    }
    // A proper number lets Next close the header; until then DoModal does not return.
    SetDlgItemTextW(dialog, CEnterBillDlg::kAmountBox, u"12.50");
    gwes::test::Command(dialog, CEnterBillDlg::kCmdNext);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  EXPECT_EQ(header.m_strAmount, u"12.50");
}

// The header's amount is taken to the cent, as a bill payment's is, and the
// header shows it so again.
TEST_F(EnterBillTest, TheTypedAmountIsTakenToTheCent) {
  AddVendor(u"Acme");
  PutTerm(u"Net 30", 30);
  PutProduct(u"A1", u"Apple box", 20.0);
  PutAccount(u"Rent", u"Expense", 0);
  struct Case {
    const char16_t* typed;
    double taken;
    const char16_t* shown;
  } cases[] = {
      {u"12.345", 12.35, u"12.35"},
      {u"12.344", 12.34, u"12.34"},
      {u"0.004", 0.0, u"0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.typed));
    gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CEnterBillDlg::kVendorBox, u"Acme");
      SetDlgItemTextW(dialog, CEnterBillDlg::kAmountBox, c.typed);
      gwes::test::Command(dialog, CEnterBillDlg::kCmdNext);
    });
    // Set by the innermost script. It stays false if either the line-item screen or the reopened
    // header never came up, in which case the checks inside them would not have run at all.
    bool shown = false;
    gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
      auto* screen = static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(dialog));
      // Compared exactly, so the amount must already be the rounded one here and not merely be
      // shown so.
      EXPECT_EQ(screen->m_bill.GetDoubleValue(BILL_AMOUNT), c.taken);
      gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND header) {
        shown = true;
        EXPECT_EQ(ItemText(header, CEnterBillDlg::kAmountBox), c.shown);
        gwes::test::Command(header, CEnterBillDlg::kCmdNext);
      });
      gwes::test::Command(dialog, CTransactionItemsDlg::kHeaderButton);
      // Going through the header a second time takes the shown text in again, and the amount must
      // not move by it.
      EXPECT_EQ(screen->m_bill.GetDoubleValue(BILL_AMOUNT), c.taken);
      // Closed without Save, so that no bill of this case is stored before the next one begins.
      gwes::test::Command(dialog, CTransactionItemsDlg::kCmdClose);
    });
    wince::ScriptMessageBoxAnswer(IDNO);  // no open orders to download
    CVendorCenterDlg page(nullptr);
    page.OnZoneSelected(ZoneNumber(CenterZone::VendorEnterBills));
    EXPECT_TRUE(shown);
    wince::ClearMessageBoxTranscript();
    // Drops scripts that were not used, so that a screen which failed to open in one case does not
    // leave its script to the next.
    gwes::test::ClearScripts();
  }
}

}  // namespace
