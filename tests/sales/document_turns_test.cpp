// Invoices, estimates, payments, deposits and new customers entered as a shop assistant enters
// them, the screen turned at each moment of it (a customer picked, a date
// changed, a cell being edited, a card number half typed): the screen shows
// what it showed, and what is stored is what a walk without a turn stores.
#include "app/controls/selection_done.h"
#include "app/dialogs/open_txn_pick_dlg.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/table_walk.h"
#include "gridctrl/GridNotify.h"
#include "sales/check_customer_dlg.h"
#include "sales/invoice_header_dlg.h"
#include "sales/invoice_list_dlg.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"

#include "../support/grid_taps.h"
#include "../support/turn_walk.h"

using namespace sales_test;
using test_support::TurnWalk;
using test_support::TypeInto;
using test_support::SetDate;

namespace {

// Enters each kind of document through scripted dialogs, again and again, under WalkEveryMoment.
// That call takes two functions: a walk that enters the document and names the moments for a turn,
// and a reader that returns the stored fields, so that the walks can be compared. Scripts are
// registered first and run only when the walk's last step opens the first screen. Ids and names
// that change from walk to walk are kept outside both functions, for the reader to find the
// document. The set here holds the invoice screen's total and status controls, passed along with
// its grid.
const std::set<int> kTotals = {CInvoiceDlg::kTotal, CInvoiceDlg::kStatus};

class SalesTurnsTest : public SalesTest {
 protected:
  // The product price of 2.00 is behind the totals expected below, 12.00 for a new invoice and
  // 6.00 for the re-opened one.
  void SetUp() override {
    SalesTest::SetUp();
    AddProduct(u"A1", u"Apple box", 2.00, u"");
    AddTaxCode(u"T", 0, TRUE);
    AddCustomer(u"Smith", 140);
  }
  // Turned back while the fixture is still up, so a test that stopped in the middle of a turn does
  // not leave the next one in landscape.
  void TearDown() override {
    Rotate(DMDO_0);
    SalesTest::TearDown();
  }
  // Sets the text and then posts the notice that a choice from the list would give. The notice is
  // only queued, so the pump is needed before the next step can rely on the screen having handled
  // it.
  static void PickName(HWND dialog, int box, const char16_t* name) {
    SetWindowTextW(GetDlgItem(dialog, box), name);
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, box)), name, FALSE);
    gwes::test::Pump();
  }
  // The reader is called after this function has returned, so it holds the handle by value and
  // finds the dialog's grid anew at each call. The handle must be that of a CInvoiceDlg.
  static test_support::ShownReader GridOf(HWND dialog) {
    return [dialog] { return test_support::GridShown(static_cast<CInvoiceDlg*>(CWnd::FromHandle(dialog))->m_grid); };
  }

  // The header, then two lines, the second left in its editor until Store.
  static void WriteDocument(TurnWalk& walk, CenterZone zone, const CDocHeaderDlg::Ids& ids) {
    // Invoice and estimate differ only in the header ids and the zone; both go on to the same line
    // screen. Nothing in these two scripts runs until ChooseCustomerZone at the end, and Next
    // leads from the first to the second.
    gwes::test::OnModal(ids.portrait, [&](HWND dialog) {
      PickName(dialog, CDocHeaderDlg::kCustomer, u"Smith");
      walk.Moment(dialog, "a customer is picked");
      SetDate(dialog, CDocHeaderDlg::kDate, u"2005-03-07");
      walk.Moment(dialog, "the date is changed");
      TypeInto(dialog, CDocHeaderDlg::kMemo, "Back door");
      walk.Moment(dialog, "a memo is being typed");
      // Next is given while the memo still has its text just typed, and the stored notes must hold
      // it.
      gwes::test::Command(dialog, ids.cmdNext);
    });
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), u"Smith");
      gwes::test::Type("A1");
      // A tap inside the text puts the caret between its letters.
      auto& grid = static_cast<CInvoiceDlg*>(CWnd::FromHandle(dialog))->m_grid;
      SendMessageW(GetDlgItem(grid.GetSafeHwnd(), IDC_INPLACE_CONTROL), EM_SETSEL, 1, 1);
      walk.Moment(dialog, "a product code is being typed", GridOf(dialog), kTotals);
      gwes::test::Command(dialog, CInvoiceDlg::kEnter);
      // The first line becomes 5 at 2.00, which is 10.00.
      gwes::test::Tap(dialog, CInvoiceDlg::kQty);
      gwes::test::Tap(dialog, IDC_INVOICE_KEY5);
      walk.Moment(dialog, "a quantity is being keyed", GridOf(dialog), kTotals);
      gwes::test::Command(dialog, CInvoiceDlg::kEnter);
      gwes::test::Type("A1");
      walk.Moment(dialog, "a second line is being typed", GridOf(dialog), kTotals);
      // The second line has had no Enter, so its code is still in the cell editor. Store has to
      // take it in as a line of its own, and the reader counts two.
      walk.End(dialog, GridOf(dialog), kTotals);
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      // Only when Store did not close the screen: ending it here lets the modal loop return, and
      // the checks on the table then report the failure.
      if (gwes::test::ActiveModal() == dialog) EndDialog(dialog, IDCANCEL);
    });
    ChooseCustomerZone(zone);
  }

};

TEST_F(SalesTurnsTest, AnInvoiceTurnedAtAnyMomentStoresWhatItShowed) {
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        // Read at the start of every walk, because each stored document takes the next id and
        // moves the counter on.
        id = app_->m_nTransactionId;
        WriteDocument(walk, CenterZone::CustomerInvoices, CInvoiceHeaderDlg::kIds);
      },
      [&] {
        CSalesRecord sale;
        // ASSERT_TRUE cannot be used in a lambda that returns a value, so the field checks stand
        // under an if.
        if (app_->m_salesTable.FindByShort(&sale, SALES_PDAID, static_cast<short>(id), TRUE)) {
          EXPECT_EQ(Str(sale.GetStringValue(SALES_CUSTOMER)), u"Smith");
          EXPECT_EQ(Str(sale.GetStringValue(SALES_DATE)), u"2005-03-07");
          EXPECT_EQ(Str(sale.GetStringValue(SALES_NOTES)), u"Back door");
          // 5 at 2.00 from the keyed line and 1 at 2.00 from the line left in its editor: 10.00 +
          // 2.00 = 12.00.
          EXPECT_NEAR(sale.GetDoubleValue(SALES_TOTAL_TO_PAY), 12.00, 1e-9);
          EXPECT_EQ(sale.m_items.GetSize(), 2);
        }
        return test_support::StoredDocument<CSalesRecord>(app_->m_salesTable, SALES_PDAID, id);
      });
}

TEST_F(SalesTurnsTest, AnEstimateTurnedAtAnyMomentStoresWhatItShowed) {
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        id = app_->m_nTransactionId;
        // The same steps as for the invoice, with the estimate's header and zone, so the result
        // lands in the estimate table.
        WriteDocument(walk, CenterZone::CustomerEstimates, CEstimateDlg::kIds);
      },
      [&] {
        CEstimateRecord estimate;
        if (app_->m_estimateTable.FindByShort(&estimate, ESTIMATE_PDAID, static_cast<short>(id), TRUE)) {
          EXPECT_EQ(Str(estimate.GetStringValue(ESTIMATE_DATE)), u"2005-03-07");
        }
        return test_support::StoredDocument<CEstimateRecord>(app_->m_estimateTable, ESTIMATE_PDAID, id);
      });
}

// A payment against an open invoice: the method, a card number half typed
// and then shown masked, the invoice picked with the customer, a date.
TEST_F(SalesTurnsTest, APaymentTurnedAtAnyMomentStoresWhatItShowed) {
  AddPaymentMethod(u"Visa");
  // Local id 31 with 100 open. The amount box must show this balance once the invoice is ticked,
  // and the payment must name 31.
  AddOpenInvoice(31, 100);
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        id = app_->m_nTransactionId;
        gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
          using Dlg = CReceivePaymentDlg;
          PickName(dialog, Dlg::kMethodBox, u"Visa");
          TypeInto(dialog, Dlg::kCardBox, "41111111");
          walk.Moment(dialog, "a card number is being typed");
          // The second eight digits go to whatever holds the focus. The turn in between therefore
          // has to leave the card box focused, with the first eight still in it.
          gwes::test::Type("11111111");
          // The answer and the picker's script have to be waiting before the focus leaves the card
          // box and the customer is picked.
          wince::ScriptMessageBoxAnswer(IDOK);
          gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [&](HWND picker) {
            auto* pick = static_cast<COpenTxnPickDlg*>(CWnd::FromHandle(picker));
            pick->ToggleTick(1);
            walk.Moment(picker, "an invoice is ticked in the picker");
            gwes::test::Command(picker, COpenTxnPickDlg::kCmdTake);
          });
          SetFocus(GetDlgItem(dialog, Dlg::kCustomerBox));
          PickName(dialog, Dlg::kCustomerBox, u"Smith");
          EXPECT_EQ(ItemText(dialog, Dlg::kAmountBox), u"100.00");
          // Twelve stars and the last four digits of the sixteen typed.
          EXPECT_EQ(ItemText(dialog, Dlg::kCardBox), u"************1111");
          walk.Moment(dialog, "the customer and invoice are picked");
          SetDate(dialog, Dlg::kDateBox, u"2005-03-07");
          TypeInto(dialog, Dlg::kMemoBox, "Counter");
          walk.Moment(dialog, "the date is changed and a memo typed");
          gwes::test::Command(dialog, Dlg::kCmdSave);
        });
        ChooseCustomerZone(CenterZone::CustomerReceivePayments);
      },
      [&] {
        CReceivePaymentRecord payment;
        // With no payment stored there is nothing to check, and an empty result is returned for
        // this walk.
        if (!app_->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, static_cast<short>(id), TRUE))
          return std::vector<std::map<std::string, std::string>>();
        {
          // The box showed only the mask during the later turns. If a turn took the number back
          // from the box, the stars would be stored in place of the digits.
          EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_CARD_NO)), u"4111111111111111");
          EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_DATE)), u"2005-03-07");
          EXPECT_EQ(payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID), 31);
        }
        // Each walk pays the same invoice from the same balance.
        std::vector<std::map<std::string, std::string>> stored{test_support::StoredFields(payment, {PAYMENT_PDAID})};
        app_->m_receivePaymentTable.DeleteWhereShort(PAYMENT_PDAID, static_cast<short>(id));
        return stored;
      });
}

// Two payments ticked into a deposit, an account picked, a memo and a
// date: one deposit row per payment.
TEST_F(SalesTurnsTest, ADepositTurnedAtAnyMomentStoresWhatItShowed) {
  // The account has to be in its table before the deposit screen can offer it.
  CAccountRecord account;
  account.SetStringById(LIST_FULLNAME, u"Checking");
  account.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_accountTable.AddRecord(&account));
  // Entered as Smith, Adams, Brown, but the screen lists them by customer: Adams in row 1, Brown
  // in row 2, Smith in row 3.
  for (const auto& [id, customer, amount] : {std::tuple{short(41), u"Smith", 10.25}, std::tuple{short(42), u"Adams", 20.50},
                                             std::tuple{short(43), u"Brown", 5.0}}) {
    CReceivePaymentRecord payment;
    payment.SetShortById(PAYMENT_PDAID, id);
    payment.SetShortById(PAYMENT_STATUS, 2);
    payment.SetStringById(PAYMENT_CUSTOMER, customer);
    payment.SetDoubleById(PAYMENT_AMOUNT, amount);
    payment.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&payment));
  }
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        using Dlg = CPaymentToDepositDlg;
        gwes::test::OnModal(Dlg::kPortraitTemplate, [&](HWND dialog) {
          // Taken once the dialog exists. The reader below keeps this reference, so it may be used
          // only while the dialog is open.
          auto& screen = *static_cast<Dlg*>(CWnd::FromHandle(dialog));
          const test_support::ShownReader cells = [&screen] { return test_support::GridShown(screen.m_grid); };
          const auto tick = [dialog](int row) { test_support::SelectGridCell(dialog, Dlg::kGrid, row); };
          tick(1);
          walk.Moment(dialog, "a payment is ticked", cells);
          tick(3);
          // Rows 1 and 3 are Adams and Smith: 20.50 + 10.25 = 30.75. Brown's 5.00 stays out.
          EXPECT_EQ(ItemText(dialog, Dlg::kAmountBox), u"30.75");
          PickName(dialog, Dlg::kAccountBox, u"Checking");
          walk.Moment(dialog, "a second is ticked and an account picked", cells);
          SetDate(dialog, Dlg::kDateBox, u"2005-03-07");
          TypeInto(dialog, Dlg::kMemoBox, "Friday");
          walk.Moment(dialog, "the date is changed and a memo being typed", cells);
          walk.End(dialog, cells);
          gwes::test::Command(dialog, Dlg::kCmdSave);
        });
        ChooseCustomerZone(CenterZone::CustomerDeposits);
      },
      [&] {
        std::vector<std::map<std::string, std::string>> stored;
        std::vector<short> ids;
        // Walking by payment id gives 41 before 42 in every walk, so the rows of two walks line up
        // when they are compared.
        ForEachInKeyOrder(app_->m_paymentDepositTable, DEPOSIT_PAYMENT_LOCAL_ID, [&](const CRecord& row, DWORD) {
          EXPECT_EQ(Str(row.GetStringValue(DEPOSIT_NOTES)), u"Friday");
          EXPECT_EQ(Str(row.GetStringValue(DEPOSIT_DATE)), u"2005-03-07");
          stored.push_back(test_support::StoredFields(row, {DEPOSIT_PDAID}));
          // Only collected here and deleted after the loop, so that the table does not change
          // while it is being walked.
          ids.push_back(row.GetShortValue(DEPOSIT_PDAID));
        });
        EXPECT_EQ(stored.size(), 2u);
        // The payments are offered again to the next walk.
        for (short id : ids) app_->m_paymentDepositTable.DeleteWhereShort(DEPOSIT_PDAID, id);
        return stored;
      });
}

// A name the table lacks, created with the short form: two of its rows
// typed in through the value box.
TEST_F(SalesTurnsTest, ANewCustomerTurnedAtAnyMomentStoresWhatItShowed) {
  int walks = 0;
  std::u16string name;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        // The first walk makes Brown A, the second Brown B, and so on. A repeated name would
        // already be in the table, and the form for a new customer would not be needed.
        name = u"Brown " + std::u16string(1, char16_t(u'A' + walks++));
        gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
          HWND box = GetDlgItem(dialog, CCheckCustomerDlg::kNameBox);
          // The box has an edit control of its own inside, so the name is set in that control and
          // in the box itself.
          SetWindowTextW(GetDlgItem(box, IDC_COMBO_EDIT), name.c_str());
          SetWindowTextW(box, name.c_str());
          walk.Moment(dialog, "a new name is typed");
          // The answer and the form's script must be in place before the IDOK below, which sets
          // off the creation of the customer.
          wince::ScriptMessageBoxAnswer(IDYES);
          gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [&](HWND form) {
            auto& grid = *static_cast<CGridCtrl*>(CWnd::FromHandle(GetDlgItem(form, CDetailInfoDlg::kGrid)));
            const test_support::ShownReader cells = [&grid] { return test_support::GridShown(grid); };
            // The title row and the two rows that are typed into below.
            ASSERT_GE(grid.GetRowCount(), 3);
            walk.Moment(form, "the form opens", cells);
            test_support::TapGridCell(grid, 1, 1);
            gwes::test::Type("12 Quay");
            walk.Moment(form, "a value is being typed", cells);
            // Going to the next row closes the first value box, so "12 Quay" must be kept at this
            // point.
            test_support::TapGridCell(grid, 2, 1);
            gwes::test::Type("555");
            walk.Moment(form, "a second value is being typed", cells);
            walk.End(form, cells);
            // "555" is still in the open value box when Save is given, and it has to be stored as
            // well.
            gwes::test::Command(form, CDetailInfoDlg::kCmdSave);
          });
          gwes::test::Command(dialog, IDOK);
          walk.Moment(dialog, "the new customer is shown");
          gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
        });
        ChooseCustomerZone(CenterZone::CustomerCustomers);
      },
      [&] {
        const CCustomerRecord stored = app_->FindCustomer(name.c_str(), TRUE);
        if (!stored.m_bValid) return std::vector<std::map<std::string, std::string>>();
        // Both name fields are left out, because the letter in them differs from walk to walk.
        auto fields = test_support::StoredFields(stored, {CUSTOMER_NAME, LIST_FULLNAME});
        int typed = 0;
        // Counts the stored fields that hold one of the typed values, since the form's rows decide
        // which fields those are. Two means that neither text was lost or stored twice.
        for (const auto& [field, value] : fields) typed += value == "12 Quay" || value == "555";
        EXPECT_EQ(typed, 2);
        return std::vector<std::map<std::string, std::string>>{fields};
      });
}

// A stored invoice opened from the list: its header re-opened through
// the customer button keeps the invoice's date and number, a quantity is
// keyed, and Store writes the invoice again.
TEST_F(SalesTurnsTest, AReOpenedInvoiceTurnedAtAnyMomentStoresWhatItShowed) {
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        // Removes what the walk before stored. This goes by customer, so it does not matter under
        // which id Store wrote the invoice.
        app_->m_salesTable.DeleteWhereString(SALES_CUSTOMER, u"Smith");
        CSalesRecord invoice;
        invoice.SetShortById(SALES_PDAID, 11);
        invoice.SetShortById(SALES_STATUS, 1);
        invoice.SetStringById(SALES_CUSTOMER, u"Smith");
        invoice.SetStringById(SALES_REF_ID, u"INV-3");
        invoice.SetStringById(SALES_DATE, u"2004-01-02");
        invoice.SetDoubleById(SALES_TOTAL_TO_PAY, 4);
        // 2 at 2.00 makes the 4 set as the total above.
        invoice.m_items.Add(Line(u"A1", 2, 2.00, u""));
        invoice.m_bValid = TRUE;
        ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));
        gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND list) {
          walk.Moment(list, "the list shows the invoice");
          gwes::test::Command(list, CInvoiceListDlg::kCmdOpen);
        });
        gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
          walk.Moment(dialog, "the invoice's lines are shown", GridOf(dialog), kTotals);
          // Registered inside the invoice's script, ahead of the customer button that opens the
          // header from there.
          gwes::test::OnModal(CInvoiceHeaderDlg::kIds.portrait, [&](HWND header) {
            EXPECT_EQ(ItemText(header, CDocHeaderDlg::kNumber), u"INV-3");
            walk.Moment(header, "the header is re-opened");
            TypeInto(header, CDocHeaderDlg::kMemo, "Gate");
            walk.Moment(header, "a memo is being typed");
            gwes::test::Command(header, CInvoiceHeaderDlg::kIds.cmdNext);
          });
          gwes::test::Command(dialog, CInvoiceDlg::kCustomerButton);
          auto& screen = *static_cast<CInvoiceDlg*>(CWnd::FromHandle(dialog));
          screen.EditGridCell(1, CInvoiceDlg::kColQty);
          // Clears the old quantity of 2, so that key 3 replaces it and does not add a digit to
          // it.
          gwes::test::Command(dialog, CInvoiceDlg::kClear);
          gwes::test::Tap(dialog, IDC_INVOICE_KEY3);
          walk.Moment(dialog, "a quantity is being keyed", GridOf(dialog), kTotals);
          walk.End(dialog, GridOf(dialog), kTotals);
          gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
          if (gwes::test::ActiveModal() == dialog) EndDialog(dialog, IDCANCEL);
        });
        CInvoiceListDlg list(nullptr);
        list.DoModal();
      },
      [&] {
        // Store must replace the opened invoice. A second record would mean that it was added
        // beside the old one.
        EXPECT_EQ(app_->m_salesTable.HasRows(), 1);
        std::vector<std::map<std::string, std::string>> stored;
        ForEachInKeyOrder(app_->m_salesTable, SALES_PDAID, [&](const CRecord& row, DWORD) {
          CSalesRecord sale;
          // The walk hands over a plain record, so the invoice is looked up again by the id found
          // in the row, to get it as a CSalesRecord.
          if (!app_->m_salesTable.FindByShort(&sale, SALES_PDAID, row.GetShortValue(SALES_PDAID), TRUE)) return;
          // Date and number are those of the invoice as first stored. Going through the header
          // again must not give it today's date or a new number.
          EXPECT_EQ(Str(sale.GetStringValue(SALES_DATE)), u"2004-01-02");
          EXPECT_EQ(Str(sale.GetStringValue(SALES_REF_ID)), u"INV-3");
          EXPECT_EQ(Str(sale.GetStringValue(SALES_NOTES)), u"Gate");
          // 3 at 2.00, where the opened invoice had 4.00.
          EXPECT_NEAR(sale.GetDoubleValue(SALES_TOTAL_TO_PAY), 6.00, 1e-9);
          stored = test_support::StoredDocument<CSalesRecord>(app_->m_salesTable, SALES_PDAID, row.GetShortValue(SALES_PDAID));
        });
        return stored;
      });
}

}  // namespace
