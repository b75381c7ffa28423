// Stock transfers on the handheld: the header's party and location boxes,
// its hand-over to the line-item screen and back, and the transfer list's
// entries, lines, delete and edit.
#include "inventory/stock_transfer_dlg.h"
#include "inventory/stock_transfer_list_dlg.h"
#include "inventory_screen_support.h"
#include "../support/list_records.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/upload_chains.h"

using namespace inventory_test;
using test_support::NamedRecord;

namespace {

// Drives the transfer header, the line-item screen and the transfer list through callbacks queued
// with OnModal, then checks the dialogs' members and the rows in m_incomingTable. The header
// settles party, party kind, location, date and reference; the line screen takes these over, adds
// items and stores the transfer; the list shows, deletes or reopens what is stored. Some tests
// open a dialog directly, others start from an Inventory page zone to cover the hand-over between
// screens. A callback must be queued before the action that opens its screen.
class StockTransferTest : public InventoryScreenTest {
 protected:
  void SetUp() override {
    InventoryScreenTest::SetUp();
    // One customer and one vendor with different names let a test tell from the party kind alone
    // which list a picked name was matched with.
    CCustomerRecord customer = NamedRecord<CCustomerRecord>(CUSTOMER_NAME, u"Beacon");
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
    CVendorRecord vendor = NamedRecord<CVendorRecord>(VENDOR_NAME, u"Hollis");
    vendor.SetStringById(VENDOR_DATA_TYPE, u"Vendor");
    ASSERT_TRUE(app_->m_vendorTable.AddRecord(&vendor));
  }
  // The lists the Inventory page makes sure of before a transfer.
  void AddTransferLists() {
    AddItem(u"Mug", 4);
    CTermRecord term = NamedRecord<CTermRecord>(TERM_NAME, u"Net 30");
    ASSERT_TRUE(app_->m_termTable.AddRecord(&term));
    CAccountRecord account = NamedRecord<CAccountRecord>(ACCOUNT_NAME, u"Stock");
    ASSERT_TRUE(app_->m_accountTable.AddRecord(&account));
    // The staff row needs two fields, an id and a name, while NamedRecord is given just one, so it
    // is filled by hand and marked valid here.
    CStaffRecord staff;
    staff.SetStringById(STAFF_ID, u"1001");
    staff.SetStringById(LIST_FULLNAME, u"Ada");
    staff.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_staffTable.AddRecord(&staff));
  }
  // Runs the header of a direction; returns it after the action.
  void RunHeader(CStockTransferDlg& header, int kind, const std::function<void(HWND)>& action, INT_PTR result) {
    // The direction must be set before DoModal, since the dialog takes its title and the roles of
    // its From and To boxes from it. The caller owns the header, so its members can still be read
    // once the window is gone.
    header.m_nKind = kind;
    gwes::test::OnModal(CStockTransferDlg::kPortraitTemplate, action);
    EXPECT_EQ(header.DoModal(), result);
  }
  // Puts a transfer straight into the table, so a test can start from a status such as sent or
  // partly sent without an upload. Each quantity becomes one Mug line: {0, 3} gives two lines, and
  // the default gives a single line of 2.
  void PutTransfer(short id, short status, const char16_t* from, std::vector<short> quantities = {2}) {
    CIncomingRecord transfer;
    transfer.SetShortById(TRANSFER_PDAID, id);
    transfer.SetShortById(TRANSFER_STATUS, status);
    transfer.SetStringById(TRANSFER_FROM, from);
    transfer.SetStringById(TRANSFER_REF_NO, u"R7");
    transfer.SetStringById(TRANSFER_DATE, u"2026-12-18");
    for (short quantity : quantities) {
      CLineItemRecord line;
      line.SetStringById(LINE_CODE, u"Mug");
      line.SetStringById(LINE_DES, u"Blue mug");
      line.SetShortById(LINE_QUANTITY, quantity);
      line.m_bValid = TRUE;
      transfer.m_items.Add(line);
    }
    transfer.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_incomingTable.AddRecord(&transfer));
  }
};

// Nothing is picked in the name box, yet Next is accepted and the party kind falls back to
// PARTY_OTHER_NAME.
TEST_F(StockTransferTest, WithOneCompanyThereIsNoLocationAndNextGivesOtherNameAndTheDate) {
  CStockTransferDlg header(nullptr);
  RunHeader(header, TXN_INCOMING, [&](HWND dialog) {
    EXPECT_EQ(gwes::test::WindowText(dialog), u"Incoming");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, CStockTransferDlg::kToBox)));
    const std::vector<std::u16string> names = Entries(dialog, CStockTransferDlg::kFromBox);
    EXPECT_EQ(std::count(names.begin(), names.end(), u"--Location--"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), u"--Customer--"), 1);
    // SYSTEMTIME puts the day of the week before the day of the month, so 1 is Monday and 4 is the
    // day: the header must give 2005-07-04, not 2005-07-01.
    SYSTEMTIME day{2005, 7, 1, 4, 0, 0, 0, 0};
    SendDlgItemMessageW(dialog, CStockTransferDlg::kDatePicker, DTM_SETSYSTEMTIME, GDT_VALID,
                        reinterpret_cast<LPARAM>(&day));
    SetDlgItemTextW(dialog, CStockTransferDlg::kRefBox, u"R1");
    Screenshots("stock_transfer");
    gwes::test::Command(dialog, CStockTransferDlg::kCmdNext);
  }, IDOK);
  EXPECT_EQ(header.m_sPartyKind, PARTY_OTHER_NAME);
  EXPECT_EQ(Str(header.m_strDate), u"2005-07-04");
  EXPECT_EQ(Str(header.m_strRef), u"R1");
}

// Incoming stock has its party in the From box and the location in To; outgoing stock has them the
// other way round. The table runs the same steps in both directions.
TEST_F(StockTransferTest, ALocationAsTheNameOpensTheOtherLocationsAndANameClosesThem) {
  app_->m_companyList.RemoveAll();
  for (const char16_t* name : {u"North", u"South", u"East"}) app_->m_companyList.Add(name);
  app_->m_strDefaultCompany = u"North";
  app_->m_strCurrentCompany = u"North";
  struct Case {
    int kind;
    int nameBox, locationBox;
    const char16_t* party;
    short partyKind;
  };
  const Case cases[] = {
      {TXN_INCOMING, CStockTransferDlg::kFromBox, CStockTransferDlg::kToBox, u"Beacon", PARTY_CUSTOMER},
      {TXN_OUTGOING, CStockTransferDlg::kToBox, CStockTransferDlg::kFromBox, u"Hollis", PARTY_VENDOR},
  };
  for (const Case& c : cases) {
    CStockTransferDlg header(nullptr);
    RunHeader(header, c.kind, [&](HWND dialog) {
      // South as the name leaves North and East to choose from, so a transfer cannot have the same
      // location at both ends. North is preselected because it is the current location.
      Pick(dialog, c.nameBox, u"South");
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, c.locationBox)));
      EXPECT_EQ(Entries(dialog, c.locationBox), (std::vector<std::u16string>{u"North", u"East"}));
      EXPECT_EQ(ItemText(dialog, c.locationBox), u"North");
      // A name moves stock at the handheld's own location.
      Pick(dialog, c.nameBox, c.party);
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, c.locationBox)));
      EXPECT_EQ(ItemText(dialog, c.locationBox), u"North");
      gwes::test::Command(dialog, CStockTransferDlg::kCmdNext);
    }, IDOK);
    EXPECT_EQ(header.m_sPartyKind, c.partyKind) << c.kind;
    // The handheld's own location ends up on the side opposite the party: in m_strTo for incoming,
    // in m_strFrom for outgoing.
    EXPECT_EQ(Str(c.kind == TXN_INCOMING ? header.m_strTo : header.m_strFrom), u"North");
  }
  // Between locations the party kind is 0.
  CStockTransferDlg header(nullptr);
  RunHeader(header, TXN_OUTGOING, [&](HWND dialog) {
    // Only the destination is picked; the source stays at North, the current location.
    Pick(dialog, CStockTransferDlg::kToBox, u"East");
    gwes::test::Command(dialog, CStockTransferDlg::kCmdNext);
  }, IDOK);
  EXPECT_EQ(header.m_sPartyKind, PARTY_LOCATION);
  EXPECT_EQ(Str(header.m_strFrom), u"North");
  EXPECT_EQ(Str(header.m_strTo), u"East");
}

// Control goes from the page to the header, on to the line screen, back into a second header and
// again to the line screen, which saves. The first two callbacks are queued up front for different
// templates, and the page's zone sets both off.
TEST_F(StockTransferTest, TheHeaderGoesIntoTheLineScreenAndComesBackThroughItsButton) {
  AddTransferLists();
  // Checks inside a callback run only if its screen opens, so the flag makes sure the line screen
  // was reached.
  bool sawLines = false;
  gwes::test::OnModal(CStockTransferDlg::kPortraitTemplate, [&](HWND dialog) {
    Pick(dialog, CStockTransferDlg::kFromBox, u"Beacon");
    SetDlgItemTextW(dialog, CStockTransferDlg::kMemoBox, u"returned");
    gwes::test::Command(dialog, CStockTransferDlg::kCmdNext);
  });
  gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
    sawLines = true;
    // The page creates this dialog itself, so the test has no object of its own and gets it from
    // the window handle. The cast relies on the callback being tied to CTransactionItemsDlg's
    // template.
    auto& screen = *static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(dialog));
    EXPECT_EQ(screen.m_nKind, TXN_INCOMING);
    EXPECT_EQ(Str(screen.m_incoming.GetStringValue(TRANSFER_FROM)), u"Beacon");
    EXPECT_EQ(screen.m_incoming.GetShortValue(TRANSFER_TYPE), PARTY_CUSTOMER);
    // The re-opened header shows the transfer and a kept name keeps its kind.
    gwes::test::OnModal(CStockTransferDlg::kPortraitTemplate, [&](HWND again) {
      EXPECT_EQ(ItemText(again, CStockTransferDlg::kFromBox), u"Beacon");
      EXPECT_EQ(ItemText(again, CStockTransferDlg::kMemoBox), u"returned");
      SetDlgItemTextW(again, CStockTransferDlg::kRefBox, u"R9");
      gwes::test::Command(again, CStockTransferDlg::kCmdNext);
    });
    gwes::test::Command(dialog, CTransactionItemsDlg::kHeaderButton);
    EXPECT_EQ(Str(screen.m_incoming.GetStringValue(TRANSFER_REF_NO)), u"R9");
    EXPECT_EQ(screen.m_incoming.GetShortValue(TRANSFER_TYPE), PARTY_CUSTOMER);
    // A line, and the transfer is stored with the header.
    screen.m_grid.EndEditing();
    // The text goes into the cell before AddLine, which is told only the row and column. Lines
    // begin at row 1.
    screen.m_grid.SetItemText(1, CTransactionItemsDlg::kColName, u"Mug");
    screen.AddLine(1, CTransactionItemsDlg::kColName);
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
    // Ends the screen from here so that the page's call can return. The transfer is already stored
    // by then, so IDCANCEL does not discard it.
    EndDialog(dialog, IDCANCEL);
  });
  CInventoryCenterDlg page(nullptr);
  page.OnZoneSelected(ZoneNumber(CenterZone::InventoryIncomingItems));
  EXPECT_TRUE(sawLines);
  CIncomingRecord stored;
  ASSERT_TRUE(app_->m_incomingTable.FindByString(&stored, TRANSFER_FROM, u"Beacon", TRUE));
  // R9 comes from the second pass through the header and the memo from the first, so reopening the
  // header must replace the reference and keep the rest.
  EXPECT_EQ(Str(stored.GetStringValue(TRANSFER_REF_NO)), u"R9");
  EXPECT_EQ(Str(stored.GetStringValue(TRANSFER_NOTES)), u"returned");
  EXPECT_EQ(stored.GetShortValue(TRANSFER_TYPE), PARTY_CUSTOMER);
  EXPECT_EQ(stored.GetShortValue(TRANSFER_STATUS), DOC_LOCAL);
  ASSERT_EQ(stored.m_items.GetSize(), 1);
  EXPECT_EQ(Str(stored.m_items[0].GetStringValue(LINE_CODE)), u"Mug");
}

// The zone's direction has to travel through the header to the list, which the title "Outgoing
// List" shows. The header's List button must end the chain there instead of going on to the items.
TEST_F(StockTransferTest, ListFromTheHeaderOpensNoLineScreen) {
  AddTransferLists();
  bool listed = false;
  gwes::test::OnModal(CStockTransferDlg::kPortraitTemplate,
                      [](HWND dialog) { gwes::test::Command(dialog, CStockTransferDlg::kCmdList); });
  gwes::test::OnModal(CStockTransferListDlg::kPortraitTemplate, [&](HWND dialog) {
    listed = true;
    EXPECT_EQ(gwes::test::WindowText(dialog), u"Outgoing List");
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdExit);
  });
  CInventoryCenterDlg page(nullptr);
  page.OnZoneSelected(ZoneNumber(CenterZone::InventoryOutgoingItems));
  EXPECT_TRUE(listed);
}

TEST_F(StockTransferTest, TheListShowsEachTransferAndDeletesAndEditsThem) {
  // The three rows cover the three statuses and both kinds of entry: a transfer without a name is
  // listed as "From 0", not by its id 11.
  PutTransfer(11, DOC_LOCAL, u"", {0, 3});
  PutTransfer(12, DOC_SENT, u"Beacon");
  PutTransfer(13, DOC_PARTIAL_SENT, u"North");
  CStockTransferListDlg list(nullptr);
  gwes::test::OnModal(CStockTransferListDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(Entries(dialog, CStockTransferListDlg::kChooser),
              (std::vector<std::u16string>{u"From 0", u"Beacon", u"North"}));
    // The list opens on its last entry, here the partly sent transfer from North.
    EXPECT_EQ(ItemText(dialog, CStockTransferListDlg::kStatus), u"Partial Sent");
    // Sent or partly sent: not edited.
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdEdit);
    SendDlgItemMessageW(dialog, CStockTransferListDlg::kChooser, CB_SETCURSEL, 0, 0);
    // CB_SETCURSEL sends no selection-change notification, so the handler is called by hand;
    // without it the status and lines would still be those of the entry shown before.
    list.OnTransferChosen();
    EXPECT_EQ(ItemText(dialog, CStockTransferListDlg::kStatus), u"Local");
    EXPECT_EQ(ItemText(dialog, CStockTransferListDlg::kRefBox), u"R7");
    EXPECT_EQ(Rows(list.m_grid), (std::vector<std::u16string>{u"Mug|0|Blue mug", u"Mug|3|Blue mug"}));
    Screenshots("stock_transfer_list");
    SendDlgItemMessageW(dialog, CStockTransferListDlg::kChooser, CB_SETCURSEL, 1, 0);
    // Delete goes by the chooser's selection, so it removes Beacon at index 1 even though the
    // details on screen were not refreshed. A transfer that was sent whole may be deleted.
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdDelete);
    EXPECT_EQ(Entries(dialog, CStockTransferListDlg::kChooser), (std::vector<std::u16string>{u"From 0", u"North"}));
    // Edit takes the local transfer into the line-item screen; leaving it
    // without saving keeps the transfer as stored.
    SendDlgItemMessageW(dialog, CStockTransferListDlg::kChooser, CB_SETCURSEL, 0, 0);
    gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [](HWND screen) {
      auto& lines = *static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(screen));
      // Both lines arrive, the one with quantity 0 included.
      EXPECT_EQ(lines.m_items.GetSize(), 2);
      EndDialog(screen, IDCANCEL);
    });
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdEdit);
  });
  // An accepted Edit closes the list with IDOK and leaves the transfer's id in m_nEditedId. The
  // refused Edit earlier left the list open, or the later steps could not have run.
  EXPECT_EQ(list.DoModal(), IDOK);
  EXPECT_EQ(list.m_nEditedId, 11);
  CIncomingRecord kept;
  ASSERT_TRUE(app_->m_incomingTable.FindByShort(&kept, TRANSFER_PDAID, 11, TRUE));
  EXPECT_EQ(kept.m_items.GetSize(), 2);
  // Three transfers less the deleted one; editing neither removed nor duplicated a row.
  EXPECT_EQ(app_->m_incomingTable.HasRows(), 2);
}

TEST_F(StockTransferTest, DeletingTheLastTransferLeavesAnEmptyList) {
  PutTransfer(11, DOC_LOCAL, u"Beacon");
  CStockTransferListDlg list(nullptr);
  gwes::test::OnModal(CStockTransferListDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdDelete);
    EXPECT_TRUE(Entries(dialog, CStockTransferListDlg::kChooser).empty());
    EXPECT_EQ(ItemText(dialog, CStockTransferListDlg::kStatus), u"");
    // A count of 1 means an empty grid, as row 0 holds no line.
    EXPECT_EQ(list.m_grid.GetRowCount(), 1);
    // Nothing to delete, edit or show.
    for (UINT command : {CStockTransferListDlg::kCmdDelete, CStockTransferListDlg::kCmdEdit})
      gwes::test::Command(dialog, command);
    gwes::test::Command(dialog, CStockTransferListDlg::kDetailButton);
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdExit);
  });
  // IDCANCEL shows that Exit closed the list. Had Edit gone ahead with nothing selected, the
  // result would have been IDOK.
  EXPECT_EQ(list.DoModal(), IDCANCEL);
  EXPECT_EQ(app_->m_incomingTable.HasRows(), 0);
}

}  // namespace
