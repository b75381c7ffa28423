// A purchase order, a bill and a bill's payment entered as a person writes them, the screen
// turned at each moment of it (a vendor picked, boxes left empty, a date
// changed, a cell being edited): the screen shows what it showed, and what
// is stored is what a walk without a turn stores.
#include "bills_fixture.h"

#include "app/dialogs/open_txn_pick_dlg.h"
#include "app/frame/center_pages.h"
#include "app/table_walk.h"
#include "purchasing/bill_list_dlg.h"
#include "purchasing/document_openers.h"
#include "purchasing/enter_bill_dlg.h"
#include "purchasing/pay_bill_dlg.h"
#include "purchasing/purchase_order_dlg.h"
#include "purchasing/purchase_order_screens.h"
#include "purchasing/transaction_items_dlg.h"

#include "../support/line_item_turns.h"
#include "../support/turn_walk.h"

using namespace purchasing_test;
using test_support::TurnWalk;
using test_support::TypeInto;
using test_support::SetDate;

namespace {

using Lines = CTransactionItemsDlg;

// The total and status boxes of the line-item screen. The bill-receiving test hands them to the
// walk together with the grid reader at each moment it names on that screen.
const std::set<int> kTotals = {Lines::kTotal, Lines::kStatus};

// Each test gives WalkEveryMoment two functions. The first runs the screens from start to end and
// names the moments at which they may be turned; the second reads back what came of it for
// comparison. The pair runs again and again on the same tables, so a test must leave nothing
// behind that would change what the next walk is offered.
class PurchasingTurnsTest : public BillsTest {
 protected:
  // The bill header test counts on Net 30 carrying 30 days. Two vendors are held, so choosing Acme
  // is a real choice and not the only entry there is.
  void SetUp() override {
    BillsTest::SetUp();
    AddVendor(u"Coastal Fresh Produce");
    AddVendor(u"Acme");
    CClassRecord retail = test_support::NamedRecord<CClassRecord>(CLASS_NAME, u"Retail");
    ASSERT_TRUE(app_->m_classTable.AddRecord(&retail));
    PutTerm(u"Net 30", 30);
    PutProduct(u"PAPER", u"Copy paper", 4.5);
  }
  // The screen goes back upright before the base clears up, so a test that stopped while turned
  // does not hand a turned screen to the next one.
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    BillsTest::TearDown();
  }
  static test_support::ShownReader GridOf(HWND dialog) { return test_support::LineItemGridOf(dialog); }
};

TEST_F(PurchasingTurnsTest, AnOrderTurnedAtAnyMomentStoresWhatItShowed) {
  // Declared outside both functions because the first sets it and the second looks the stored
  // order up by it.
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        // Read before the header opens: this is the local id the new order will be stored under,
        // and each walk reads it afresh.
        id = app_->m_nTransactionId;
        // A modal screen holds its caller until it is closed, so what is done on it has to be
        // scripted before RunHeaderThenLines opens it. The same goes for the line-item screen
        // below.
        gwes::test::OnModal(CPurchaseOrderDlg::kPortraitTemplate, [&](HWND dialog) {
          walk.Moment(dialog, "the header opens with Class and Ship To empty");
          Choose(dialog, CPurchaseOrderDlg::kVendor, u"Acme");
          walk.Moment(dialog, "a vendor is picked");
          SetDate(dialog, CPurchaseOrderDlg::kDate, u"2005-03-07");
          TypeInto(dialog, CPurchaseOrderDlg::kMemo, "Rush");
          walk.Moment(dialog, "the date is changed and a memo typed");
          Pick(dialog, CPurchaseOrderDlg::kClass, u"Retail");
          walk.Moment(dialog, "a class is picked");
          gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdNext);
        });
        gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) { test_support::WriteTwoPaperLines(walk, dialog); });
        // A new header for each walk, so nothing typed in the walk before can show in this one.
        CPurchaseOrderDlg header(nullptr);
        // This function carries what the header took into the order held by the line-item screen,
        // which is the record saved in the end.
        RunHeaderThenLines(TXN_PURCHASE_ORDER, header, [](const CPurchaseOrderDlg& taken, Lines& screen) {
          TakePurchaseOrderHeader(taken, screen.m_purchaseOrder);
        });
      },
      [&] {
        CPurchaseOrderRecord order;
        // The field checks are skipped when no order is found, but the stored document is returned
        // either way, so a walk that lost its order still has a result to be compared.
        if (app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, static_cast<short>(id), TRUE)) {
          EXPECT_EQ(Str(order.GetStringValue(PO_VENDOR)), u"Acme");
          EXPECT_EQ(Str(order.GetStringValue(PO_CLASS)), u"Retail");
          // Ship To is never touched in the walk, so a turn that filled an empty box with some
          // entry would show here.
          EXPECT_EQ(Str(order.GetStringValue(PO_SHIP_TO)), u"");
          EXPECT_EQ(Str(order.GetStringValue(PO_DATE)), u"2005-03-07");
        }
        return test_support::StoredDocument<CPurchaseOrderRecord>(app_->m_purchaseOrderTable, PO_PDAID, id);
      });
}

// The bill header hands the line-item screen what it shows: vendor, terms,
// both dates (the due date following the terms), number, amount and memo.
TEST_F(PurchasingTurnsTest, ABillHeaderTurnedAtAnyMomentHandsOnWhatItShowed) {
  // Kept outside the walk because the header lives only inside it. It has the shape the other
  // tests return: a list of documents, each a map from field name to text.
  std::vector<std::map<std::string, std::string>> taken;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        CEnterBillDlg header(nullptr);
        gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) {
          Choose(dialog, CEnterBillDlg::kVendorBox, u"Acme");
          walk.Moment(dialog, "a vendor is picked");
          SetDate(dialog, CEnterBillDlg::kDateBox, u"2005-03-07");
          // Picked after the date is changed, so the due date is counted from 2005-03-07: 24 days
          // to the end of March and 6 more give 2005-04-06.
          Pick(dialog, CEnterBillDlg::kTermsBox, u"Net 30");
          walk.Moment(dialog, "the date is changed and terms picked");
          TypeInto(dialog, CEnterBillDlg::kRefBox, "B-17");
          TypeInto(dialog, CEnterBillDlg::kAmountBox, "12.50");
          walk.Moment(dialog, "an amount is being typed");
          TypeInto(dialog, CEnterBillDlg::kMemoBox, "Paper");
          walk.Moment(dialog, "a memo is being typed");
          gwes::test::Command(dialog, CEnterBillDlg::kCmdNext);
        });
        EXPECT_EQ(header.DoModal(), IDOK);
        // Assigned and not appended, so the list holds the latest walk alone and taken[0] below is
        // that walk's header. The members are read after DoModal has returned, when the header has
        // handed on its boxes.
        taken = {{{"vendor", test_support::Utf8(Str(header.m_strVendor))},
                  {"terms", test_support::Utf8(Str(header.m_strTerms))},
                  {"date", test_support::Utf8(Str(header.m_strBillDate))},
                  {"due", test_support::Utf8(Str(header.m_strDueDate))},
                  {"ref", test_support::Utf8(Str(header.m_strRef))},
                  {"amount", test_support::Utf8(Str(header.m_strAmount))},
                  {"memo", test_support::Utf8(Str(header.m_strMemo))}}};
      },
      [&] {
        EXPECT_EQ(taken[0]["due"], "2005-04-06");
        EXPECT_EQ(taken[0]["memo"], "Paper");
        return taken;
      });
}

// A bill chosen in the chooser, paid by card from a card account, part of
// its amount typed, a date and a memo.
TEST_F(PurchasingTurnsTest, ABillPaymentTurnedAtAnyMomentStoresWhatItShowed) {
  // One account of each type, so that paying by credit card has a card account to choose beside
  // the bank account.
  PutAccount(u"Checking", u"Bank", 1200.5);
  PutAccount(u"Business Card", u"CreditCard", -80);
  PutBill({5, u"Acme", 250.0, 2, u"INV-9", u"TX-5"});
  PutBill({6, u"Coastal Fresh Produce", 40.0, 1, u"B-1"});
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        using Dlg = CPayBillDlg;
        id = app_->m_nTransactionId;
        gwes::test::OnModal(Dlg::kPortraitTemplate, [&](HWND dialog) {
          // Scripted from inside the payment screen's own script, since the chooser opens over it
          // when the choose command is sent below. Its Pay command brings the walk back to the
          // payment screen with the bill taken.
          gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [&](HWND chooser) {
            Pick(chooser, CBillListDlg::kBillBox, u"Acme");
            walk.Moment(chooser, "a bill is picked in the chooser");
            gwes::test::Command(chooser, CBillListDlg::kCmdPay);
          });
          gwes::test::Command(dialog, Dlg::kCmdChooseBill);
          EXPECT_EQ(ItemText(dialog, Dlg::kAmountBox), u"250.00");
          walk.Moment(dialog, "the bill is shown");
          Pick(dialog, Dlg::kMethodBox, u"Credit Card");
          Choose(dialog, Dlg::kAccountBox, u"Business Card");
          walk.Moment(dialog, "a card and its account are picked");
          // The box holds the proposed 250.00. It is emptied first so that the typed 120.5 stands
          // alone, a part payment that cannot be mistaken for the proposal.
          SetDlgItemTextW(dialog, Dlg::kAmountBox, u"");
          TypeInto(dialog, Dlg::kAmountBox, "120.5");
          walk.Moment(dialog, "an amount is being typed");
          SetDate(dialog, Dlg::kDateBox, u"2005-03-07");
          TypeInto(dialog, Dlg::kMemoBox, "March");
          walk.Moment(dialog, "the date is changed and a memo being typed");
          gwes::test::Command(dialog, Dlg::kCmdSave);
        });
        CPayBillDlg screen(nullptr);
        screen.DoModal();
      },
      [&] {
        const CBillPaymentRecord stored = Payment(static_cast<short>(id));
        // An empty list stands for a payment that was not stored. It differs from the list of one
        // that a stored payment gives, so a lost save is seen in the comparison.
        if (!stored.m_bValid) return std::vector<std::map<std::string, std::string>>();
        EXPECT_DOUBLE_EQ(stored.GetDoubleValue(BILLPAY_AMOUNT), 120.5);
        EXPECT_EQ(Str(stored.GetStringValue(BILLPAY_PAY_ACCOUNT)), u"Business Card");
        EXPECT_EQ(Str(stored.GetStringValue(BILLPAY_DATE)), u"2005-03-07");
        EXPECT_EQ(stored.GetShortValue(BILLPAY_BILL_LOCAL_ID), 5);
        // Each walk pays the bill from what it owes first.
        app_->m_billPaymentTable.DeleteWhereShort(BILLPAY_PDAID, static_cast<short>(id));
        // The fields come from the copy read above, so they can still be listed although the row
        // itself is already deleted.
        return std::vector<std::map<std::string, std::string>>{test_support::StoredFields(stored, {BILLPAY_PDAID})};
      });
}

// Receive Items with Bills: an open order taken in the picker, its line's
// quantity keyed down on the line-item screen and left in its editor.
TEST_F(PurchasingTurnsTest, ABillReceivingAnOrderTurnedAtAnyMomentStoresWhatItShowed) {
  PutProduct(u"A1", u"Apple box", 20.0);
  PutAccount(u"Rent", u"Expense", 0);
  // The order's total agrees with its one line, 5 at 20.00, and no bill is held against it, so the
  // header proposes the whole 100.00.
  CPurchaseOrderRecord order;
  order.SetShortById(PO_PDAID, 2);
  order.SetShortById(PO_STATUS, 2);
  order.SetStringById(PO_VENDOR, u"Acme");
  order.SetStringById(PO_NUMBER, u"PO-7");
  order.SetStringById(PO_TXN_ID, u"TX-PO");
  order.SetDoubleById(PO_TOTAL, 100.0);
  order.m_items.Add(Line(u"A1", 5, 20.0));
  order.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_purchaseOrderTable.AddRecord(&order));
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        id = app_->m_nTransactionId;
        gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) {
          // Choosing the vendor is what opens the picker, so its script has to be in place before
          // the Choose below.
          gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [&](HWND picker) {
            auto* pick = static_cast<COpenTxnPickDlg*>(CWnd::FromHandle(picker));
            // Row 0 of the grid is its heading, so the first order stands in row 1; column 0 is
            // where it is ticked.
            TapCell(pick->m_grid, 1, 0);
            walk.Moment(picker, "an order is ticked in the picker",
                        [pick] { return test_support::GridShown(pick->m_grid); });
            gwes::test::Command(picker, COpenTxnPickDlg::kCmdTake);
          });
          Choose(dialog, CEnterBillDlg::kVendorBox, u"Acme");
          EXPECT_EQ(ItemText(dialog, CEnterBillDlg::kAmountBox), u"100.00");
          walk.Moment(dialog, "the order is taken");
          SetDate(dialog, CEnterBillDlg::kDateBox, u"2005-03-07");
          TypeInto(dialog, CEnterBillDlg::kRefBox, "INV-1");
          walk.Moment(dialog, "the date is changed and a number typed");
          gwes::test::Command(dialog, CEnterBillDlg::kCmdNext);
        });
        gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
          Lines& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
          EXPECT_EQ(screen.m_items.GetSize(), 1);
          walk.Moment(dialog, "the order's line is shown", GridOf(dialog), kTotals);
          gwes::test::Tap(dialog, Lines::kQty);
          // Keying 3 over the order's 5 leaves the number in the cell's editor. Save is sent with
          // the editor still open, so the stored quantity is 3 only if saving takes up what is
          // being keyed.
          gwes::test::Tap(dialog, IDC_TXN_ITEMS_KEY3);
          walk.Moment(dialog, "a quantity is being keyed", GridOf(dialog), kTotals);
          walk.End(dialog, GridOf(dialog), kTotals);
          gwes::test::Command(dialog, Lines::kCmdSave);
          screen.EndDialog(IDOK);
        });
        CVendorCenterDlg page(nullptr);
        // Runs the header and the line-item screen one after the other, as a tap on the Vendor
        // page does; both scripts must be waiting by now.
        page.OnZoneSelected(ZoneNumber(CenterZone::VendorReceiveItemsWithBills));
        // Takes away the boxes this walk showed, so they do not pile up from walk to walk.
        TakeBoxes();
      },
      [&] {
        CBillRecord bill = StoredBill(static_cast<short>(id));
        if (!bill.m_bValid) return std::vector<std::map<std::string, std::string>>();
        EXPECT_EQ(bill.GetShortValue(BILL_PO_LOCAL_ID), 2);
        EXPECT_EQ(Str(bill.GetStringValue(BILL_DATE)), u"2005-03-07");
        EXPECT_EQ(bill.m_items.GetSize(), 1);
        auto stored = test_support::StoredDocument<CBillRecord>(app_->m_billTable, BILL_PDAID, id);
        // EXPECT_EQ goes on after a failure, and ASSERT_EQ cannot be used in a function that
        // returns a value, so the count is tested again before the first line is read.
        if (bill.m_items.GetSize() == 1) {
          EXPECT_EQ(bill.m_items[0].GetShortValue(LINE_QUANTITY), 3);
        }
        // The next walk receives the whole order again.
        app_->m_billTable.DeleteWhereShort(BILL_PDAID, static_cast<short>(id));
        return stored;
      });
}

}  // namespace
