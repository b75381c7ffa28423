// The purchase order header: automatic numbers, the vendor check and its
// QuickAdd, the addresses, the date texts, the stop flag, and a re-edit
// from the line-item screen.
#include "purchasing/purchase_order_dlg.h"
#include "purchasing/purchase_order_screens.h"
#include "purchasing/transaction_items_dlg.h"
#include "orders_fixture.h"

#include "app/controls/selection_done.h"

using namespace purchasing_test;

namespace {

// Scripts the purchase order header's modal window and then reads what it leaves on the dialog
// object. RunHeader registers an action under the header's template and opens the dialog, so the
// action runs while the window is up and has to close it; the object's strings and m_bSkipLines
// are checked after DoModal returns. Vendors, staff and the last order number are put into app_
// before the dialog opens, and message box answers are queued ahead in the same way. The re-edit
// test goes through EditPurchaseOrderHeader instead, which runs the same header for an order held
// by a line-item screen.
class PurchaseOrderHeaderTest : public OrdersTest {
 protected:
  // The name goes into both STAFF_NAME and LIST_FULLNAME. A failed ASSERT here returns from this
  // helper alone, so the calling test would run on without the staff record.
  void AddStaff(const char16_t* name, const char16_t* address) {
    CStaffRecord staff;
    staff.SetStringById(STAFF_NAME, name);
    staff.SetStringById(LIST_FULLNAME, name);
    staff.SetStringById(STAFF_ADDRESS, address);
    staff.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_staffTable.AddRecord(&staff));
  }
  // Runs the header with what is handed in, and the action on its window.
  int RunHeader(CPurchaseOrderDlg& header, std::function<void(HWND)> action) {
    // The action has to be registered before DoModal, which does not return until the window has
    // been closed.
    gwes::test::OnModal(CPurchaseOrderDlg::kPortraitTemplate, action);
    return static_cast<int>(header.DoModal());
  }
  // Chooses a ship-to entry as a tap in the box's list would.
  static void ChooseShipTo(CPurchaseOrderDlg& header, const char16_t* name) {
    // Selecting from code raises no notification, so the CBN_SELENDOK a tap would cause is sent by
    // hand, with the box's id and the code packed into wParam. The -1 makes the search start at
    // the top of the list.
    header.m_shipToBox.SelectString(-1, name);
    header.m_shipToBox.SendMessage(WM_COMMAND, MAKEWPARAM(CPurchaseOrderDlg::kShipTo, CBN_SELENDOK),
                                   reinterpret_cast<LPARAM>(header.m_shipToBox.GetSafeHwnd()));
    // Messages still waiting are handled here, so the choice has taken effect before the caller
    // sends its next command.
    gwes::test::Pump();
  }
  // Looks the name up in the name index under the vendor table's type. The QuickAdd test takes
  // such a row as the sign that a vendor is recorded for upload.
  BOOL HasIndexRow(const char16_t* name) {
    CNameIndexRecord entry;
    return app_->m_nameIndexTable.FindNameIndexEntry(&entry, static_cast<LONG>(app_->m_vendorTable.GetDbType()),
                                                     name) != nullptr;
  }
};

TEST_F(PurchaseOrderHeaderTest, EveryNewHeaderProposesTheNextOrderNumber) {
  app_->m_bAutoPONo = TRUE;
  // The last number is set once per case, not once per header, so every header has to move it on
  // itself: from PO00041 three headers propose 42, 43 and 44 although all are left by Exit. The
  // prefix and the zero padding stay. With no last number the count starts at 00001.
  for (const auto& [last, proposals] :
       std::vector<std::pair<const char16_t*, std::vector<std::u16string>>>{
           {u"PO00041", {u"PO00042", u"PO00043", u"PO00044"}}, {u"", {u"00001"}}}) {
    app_->SetLastInput(u"poid", last);
    for (const std::u16string& proposal : proposals) {
      CPurchaseOrderDlg header(nullptr);
      RunHeader(header, [&](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, CPurchaseOrderDlg::kNumber), proposal);
        if (proposal == u"PO00042") gwes::test::ScreenshotsInBothOrientations("purchase_order_header");
        gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdExit);
      });
      EXPECT_EQ(header.m_bSkipLines, TRUE);  // no vendor: no line-item screen
    }
  }
}

TEST_F(PurchaseOrderHeaderTest, NextTakesTheAddressesAndTheDatesAsStored) {
  // The two addresses come from different tables: the vendor's from its vendor record, the
  // ship-to's from the staff record of the name chosen.
  AddVendorWithAddress(u"Acme", u"1 Acme Way");
  AddStaff(u"Jane Doe", u"2 Staff Road");
  AddVendor(u"Carrier Co", u"Other Name");
  CPurchaseOrderDlg header(nullptr);
  header.m_strDateText = u"2005-07-04";
  header.m_strExpectedText = u"2005-07-11";
  EXPECT_EQ(RunHeader(header, [&](HWND dialog) {
              SYSTEMTIME shown{};
              SendMessageW(GetDlgItem(dialog, CPurchaseOrderDlg::kDate), DTM_GETSYSTEMTIME, 0,
                           reinterpret_cast<LPARAM>(&shown));
              // Packs the date into one number so that a single comparison covers it: 2005 * 10000
              // + 7 * 100 + 4 = 20050704. This shows that the picker took the text set before the
              // window opened.
              EXPECT_EQ(shown.wYear * 10000 + shown.wMonth * 100 + shown.wDay, 20050704);
              SetDlgItemTextW(dialog, CPurchaseOrderDlg::kVendor, u"Acme");
              ChooseShipTo(header, u"Jane Doe");
              gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdNext);
            }),
            IDOK);
  // Acme is on file, so Next must not raise the QuickAdd question.
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Str(header.m_strVendorAddress), u"1 Acme Way");
  EXPECT_EQ(Str(header.m_strShipToAddress), u"2 Staff Road");
  EXPECT_EQ(Str(header.m_strDateText), u"2005-07-04");
  EXPECT_EQ(Str(header.m_strExpectedText), u"2005-07-11");
  EXPECT_EQ(header.m_bSkipLines, FALSE);

  // An other name has no address.
  CPurchaseOrderDlg other(nullptr);
  // The address is filled beforehand so that the empty result proves the choice cleared it, and
  // not that it was empty from the start.
  other.m_strShipToAddress = u"left over";
  RunHeader(other, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CPurchaseOrderDlg::kVendor, u"Acme");
    ChooseShipTo(other, u"Carrier Co");
    gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdNext);
  });
  EXPECT_EQ(Str(other.m_strShipToAddress), u"");
}

// Class and Ship To name a record only by one of their boxes' names: a
// name typed but not chosen keeps the header open, naming the box.
TEST_F(PurchaseOrderHeaderTest, ANameTypedButNotListedInClassOrShipToIsRefused) {
  AddVendorWithAddress(u"Acme", u"1 Acme Way");
  const struct {
    int box;
    const char16_t* message;
  } cases[] = {{CPurchaseOrderDlg::kClass, u"\"Nowhere\" is not in the Class list. Choose one of its names."},
               {CPurchaseOrderDlg::kShipTo, u"\"Nowhere\" is not in the Ship To list. Choose one of its names."}};
  // Acme is a known vendor in both cases, so the box under test is the one thing Next can object
  // to.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    CPurchaseOrderDlg header(nullptr);
    // Drops texts left from earlier, so that the comparison inside the action sees just this
    // case's message.
    TakeBoxes();
    EXPECT_EQ(RunHeader(header, [&](HWND dialog) {
                SetDlgItemTextW(dialog, CPurchaseOrderDlg::kVendor, u"Acme");
                SetDlgItemTextW(dialog, c.box, u"Nowhere");
                // The first Next is refused and the window stays open, which is why the same
                // action can correct the box and press Next again. IDOK comes from that second
                // press.
                gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdNext);
                EXPECT_EQ(TakeBoxes(), (std::vector<std::u16string>{c.message}));
                // An empty box is accepted where an unlisted name is not: both fields may be left
                // blank.
                SetDlgItemTextW(dialog, c.box, u"");
                gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdNext);
              }),
              IDOK);
    EXPECT_TRUE(header.m_strClass.IsEmpty());
    EXPECT_EQ(Str(header.m_strShipTo), u"");
  }
}

TEST_F(PurchaseOrderHeaderTest, QuickAddRecordsAVendorForUploadOnlyOnceItIsStored) {
  // The answer is queued before the dialog runs because the question comes up inside the Next
  // command, where the action cannot step in.
  wince::ScriptMessageBoxAnswer(IDYES);
  CPurchaseOrderDlg header(nullptr);
  RunHeader(header, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CPurchaseOrderDlg::kVendor, u"Acme Tools");
    gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdNext);
  });
  EXPECT_EQ(TakeBoxes(), (std::vector<std::u16string>{u"Acme Tools does not exist!\r\nDo you want to QuickAdd?"}));
  CVendorRecord added = app_->FindVendor(u"Acme Tools", TRUE);
  ASSERT_TRUE(added.m_bValid);
  EXPECT_EQ(Str(added.GetStringValue(VENDOR_NAME)), u"Acme Tools");
  EXPECT_EQ(Str(added.GetStringValue(VENDOR_DATA_TYPE)), u"Vendor");
  EXPECT_TRUE(HasIndexRow(u"Acme Tools"));
  EXPECT_EQ(Str(header.m_strVendor), u"Acme Tools");
  // QuickAdd knows nothing but the name, so the address stays empty.
  EXPECT_EQ(Str(header.m_strVendorAddress), u"");
  CStringArray* names = app_->GetVendorNameList();
  EXPECT_EQ(names->GetSize(), 1);

  // A name the table cannot store is not recorded for upload.
  const std::u16string huge(CEDB_MAXPROPDATASIZE, u'x');
  // The name has CEDB_MAXPROPDATASIZE characters of two bytes, twice the bytes one property may
  // hold. Answering yes therefore gets as far as storing the vendor, and the store fails.
  wince::ScriptMessageBoxAnswer(IDYES);
  CPurchaseOrderDlg refused(nullptr);
  RunHeader(refused, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CPurchaseOrderDlg::kVendor, huge.c_str());
    gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdNext);
  });
  // Whatever was shown is dropped unchecked; what counts here is that no index row was written for
  // the name.
  TakeBoxes();
  EXPECT_FALSE(HasIndexRow(huge.c_str()));

  // Declining leaves the vendor empty; the line-item screen still follows.
  wince::ScriptMessageBoxAnswer(IDNO);
  CPurchaseOrderDlg declined(nullptr);
  RunHeader(declined, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CPurchaseOrderDlg::kVendor, u"Nobody");
    gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdNext);
  });
  TakeBoxes();
  EXPECT_EQ(Str(declined.m_strVendor), u"");
  EXPECT_EQ(declined.m_bSkipLines, FALSE);
  EXPECT_FALSE(app_->FindVendor(u"Nobody", TRUE).m_bValid);
}

TEST_F(PurchaseOrderHeaderTest, ExitGoesOnWithoutCheckingAndListStops) {
  CPurchaseOrderDlg header(nullptr);
  RunHeader(header, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CPurchaseOrderDlg::kVendor, u"Unknown Ltd");
    gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdExit);
  });
  EXPECT_TRUE(TakeBoxes().empty());
  // Leaving by Exit with a vendor typed still lets the line items follow, even though the vendor
  // is unknown. Leaving by Exit with no vendor sets the flag to TRUE, as the first test shows.
  EXPECT_EQ(header.m_bSkipLines, FALSE);
  EXPECT_EQ(Str(header.m_strDateText), Str(app_->TodayDateText(app_->CurrentTime())));  // the date it showed

  CPurchaseOrderDlg listed(nullptr);
  bool listShown = false;
  // Both actions are registered before the single DoModal below: the List command opens a second
  // modal window from within the header, and that window needs its own action to close it.
  gwes::test::OnModal(CPurchaseOrderDlg::kPortraitTemplate,
                      [&](HWND dialog) { gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdList); });
  gwes::test::OnModal(IDD_PO_LIST, [&](HWND list) {
    listShown = true;
    gwes::test::Command(list, ID_POLIST_EXIT);
  });
  // The header ends with IDOK here too, so a caller cannot tell from the result that it should
  // stop; m_bSkipLines carries that.
  EXPECT_EQ(listed.DoModal(), IDOK);
  EXPECT_TRUE(listShown);
  EXPECT_EQ(listed.m_bSkipLines, TRUE);
}

TEST_F(PurchaseOrderHeaderTest, AReEditedHeaderKeepsFOBAndBothAddresses) {
  // The line-item screen is never shown. It serves as the holder of the order, and the reference
  // below sees whatever the header writes back.
  CTransactionItemsDlg screen(nullptr);
  CPurchaseOrderRecord& order = screen.m_purchaseOrder;
  order.SetStringById(PO_NUMBER, u"PO7");
  order.SetStringById(PO_VENDOR, u"Acme");
  // No record added in this test is called Depot, so the address Dock 4 has to survive from the
  // order itself and cannot be looked up again.
  order.SetStringById(PO_SHIP_TO, u"Depot");
  order.SetStringById(PO_FOB, u"Harbour");
  order.SetStringById(PO_VENDOR_ADD, u"1 Acme Way");
  order.SetStringById(PO_SHIP_TO_ADD, u"Dock 4");
  order.SetStringById(PO_DATE, u"2005-07-04");
  AddVendorWithAddress(u"Acme", u"1 Acme Way");
  // Both ways out must write the order back whole. The second pass starts from what the first one
  // wrote, so a field lost by Exit would show up there as well.
  for (UINT command : {CPurchaseOrderDlg::kCmdExit, CPurchaseOrderDlg::kCmdNext}) {
    gwes::test::OnModal(CPurchaseOrderDlg::kPortraitTemplate, [&](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, CPurchaseOrderDlg::kFOB), u"Harbour");
      gwes::test::Command(dialog, command);
    });
    ASSERT_TRUE(EditPurchaseOrderHeader(screen));
    EXPECT_EQ(Str(order.GetStringValue(PO_FOB)), u"Harbour");
    EXPECT_EQ(Str(order.GetStringValue(PO_VENDOR_ADD)), u"1 Acme Way");
    EXPECT_EQ(Str(order.GetStringValue(PO_SHIP_TO_ADD)), u"Dock 4");
    EXPECT_EQ(Str(order.GetStringValue(PO_DATE)), u"2005-07-04");
  }
  // A cancelled header leaves the order as it was.
  gwes::test::OnModal(CPurchaseOrderDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CPurchaseOrderDlg::kFOB, u"Elsewhere");
    // Ends the window directly, without any of the header's commands, so the FOB typed above stays
    // in the control and must not reach the order.
    EndDialog(dialog, IDCANCEL);
  });
  EXPECT_FALSE(EditPurchaseOrderHeader(screen));
  EXPECT_EQ(Str(order.GetStringValue(PO_FOB)), u"Harbour");
}

}  // namespace
