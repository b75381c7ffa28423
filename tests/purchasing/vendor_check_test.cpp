// The vendor check: a stored vendor's balance and notes, a vendor created
// on the handheld and recorded for upload, its details editable until it is
// sent, and the emptied vendor table with its download marks.
#include "app/dialogs/detail_info_dlg.h"
#include "app/frame/center_pages.h"
#include "app/settings_store.h"
#include "purchasing/vendor_check_dlg.h"
#include "orders_fixture.h"

using namespace purchasing_test;

namespace {

// Drives the vendor check dialog by typing a name and pressing OK, which either shows a stored
// vendor or offers to create one in a nested details dialog. Handlers for modal dialogs and
// answers to message boxes are queued before the step that opens them, because that step does not
// return until they are done. The outcome is read from the dialog's fields and from the vendor
// table, the name index and the settings store, which have to agree after a create, a delete or a
// clear.
class VendorCheckTest : public OrdersTest {
 protected:
  // The short name and the full name are passed apart because they can differ, as in Bolt and
  // Parts:Bolt. FindVendor is asked by full name in these tests.
  void AddStoredVendor(const char16_t* name, const char16_t* fullName, double balance, const char16_t* notes) {
    CVendorRecord vendor;
    vendor.SetStringById(VENDOR_NAME, name);
    vendor.SetStringById(LIST_FULLNAME, fullName);
    vendor.SetStringById(VENDOR_DATA_TYPE, u"Vendor");
    vendor.SetDoubleById(VENDOR_BALANCE, balance);
    vendor.SetStringById(VENDOR_NOTES, notes);
    vendor.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_vendorTable.AddRecord(&vendor));
  }
  static void TypeName(HWND dialog, const char16_t* name) {
    // The name goes into the combo's edit child and into the combo window itself, so a read from
    // either one finds it.
    HWND box = GetDlgItem(dialog, CVendorCheckDlg::kNameBox);
    SetWindowTextW(GetDlgItem(box, IDC_COMBO_EDIT), name);
    SetWindowTextW(box, name);
  }
  static int NameCount(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageW(dialog, CVendorCheckDlg::kNameBox, CB_GETCOUNT, 0, 0));
  }
  // Looks under the vendor table's type as well as the name, so an entry of another list with the
  // same name does not count.
  BOOL HasIndexRow(const char16_t* name) {
    CNameIndexRecord entry;
    return app_->m_nameIndexTable.FindNameIndexEntry(&entry, static_cast<LONG>(app_->m_vendorTable.GetDbType()),
                                                     name) != nullptr;
  }
  // The detail dialog's mode, then the command that closes it.
  static void OnDetails(int expectedReadOnly, UINT command) {
    // This only queues the handler, so OnDetails must come before the step that opens the details.
    // The handler runs after OnDetails has returned, hence the capture by value.
    gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [=](HWND form) {
      EXPECT_EQ(static_cast<CDetailInfoDlg*>(CWnd::FromHandle(form))->m_nReadOnly, expectedReadOnly);
      gwes::test::Command(form, command);
    });
  }
};

TEST_F(VendorCheckTest, TheVendorPageOpensTheCheckOfAStoredVendorWithItsDetailsReadOnly) {
  AddStoredVendor(u"Acme", u"Acme", 1250, u"Ships Mondays\r\rCall first");
  // Queued here and run when the page opens the dialog through OnZoneSelected below.
  gwes::test::OnModal(CVendorCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeName(dialog, u"Acme");
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kTitle), u"Vendor Info");
    EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kBalance), u"1250.00");
    // A stored pair of carriage returns comes out as one carriage return and line feed, the break
    // that an edit box shows.
    EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kNotes), u"Ships Mondays\r\nCall first");
    test_support::ScreenshotsWithPanelDown("vendor_check");
    // 1 expects the read-only form, since this vendor was not made on the handheld.
    OnDetails(1, CDetailInfoDlg::kCmdExit);
    gwes::test::Tap(dialog, CVendorCheckDlg::kDetailButton);
    gwes::test::Command(dialog, CVendorCheckDlg::kCmdExit);
  });
  CVendorCenterDlg page(nullptr);
  page.OnZoneSelected(ZoneNumber(CenterZone::VendorVendors));
  // A name that is found raises no question.
  EXPECT_TRUE(TakeBoxes().empty());
}

// Follows one vendor from the question through save to delete. Creating must write both the vendor
// and its name index row, and deleting must remove both, or the index would point at a vendor that
// is gone.
TEST_F(VendorCheckTest, ACreatedVendorIsRecordedForUploadAndDeletedWhileNotSent) {
  AddStoredVendor(u"Acme", u"Acme", 0, u"");
  CVendorCheckDlg check(nullptr);
  gwes::test::OnModal(CVendorCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeName(dialog, u"Acme Tools");
    // Both the answer and the details handler have to be in place before OK, as the question and
    // the form come up inside that one command.
    wince::ScriptMessageBoxAnswer(IDYES);
    OnDetails(0, CDetailInfoDlg::kCmdSave);
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(TakeBoxes(),
              (std::vector<std::u16string>{u"Acme Tools does not exist!\r\nDo you want to create a new vendor?"}));
    EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kTitle), u"Vendor Info");
    // Acme and the new vendor; the list is refreshed without reopening the dialog.
    EXPECT_EQ(NameCount(dialog), 2);
    CVendorRecord made = app_->FindVendor(u"Acme Tools", TRUE);
    ASSERT_TRUE(made.m_bValid);
    EXPECT_EQ(Str(made.GetStringValue(VENDOR_NAME)), u"Acme Tools");
    EXPECT_EQ(Str(made.GetStringValue(VENDOR_DATA_TYPE)), u"Vendor");
    EXPECT_TRUE(HasIndexRow(u"Acme Tools"));

    // Not sent yet: its details are editable, and delete takes it away.
    OnDetails(0, CDetailInfoDlg::kCmdDelete);
    gwes::test::Tap(dialog, CVendorCheckDlg::kDetailButton);
    EXPECT_FALSE(app_->FindVendor(u"Acme Tools", TRUE).m_bValid);
    EXPECT_FALSE(HasIndexRow(u"Acme Tools"));
    EXPECT_EQ(NameCount(dialog), 1);
    gwes::test::Command(dialog, CVendorCheckDlg::kCmdExit);
  });
  check.DoModal();
}

// Typing Bolt finds no vendor, because the stored full name is Parts:Bolt, so the form for a new
// one opens. Leaving that form by delete or by exit must not reach the stored vendor, although its
// short name matches.
TEST_F(VendorCheckTest, DeletingInTheNewVendorsDetailsTakesNoVendorFromTheServer) {
  // A server vendor whose key is the typed name but whose full name is not.
  AddStoredVendor(u"Bolt", u"Parts:Bolt", 10, u"");
  CVendorCheckDlg check(nullptr);
  gwes::test::OnModal(CVendorCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    for (UINT command : {CDetailInfoDlg::kCmdDelete, CDetailInfoDlg::kCmdExit}) {
      // Typed anew on both passes, since the box is emptied when no vendor comes of it.
      TypeName(dialog, u"Bolt");
      wince::ScriptMessageBoxAnswer(IDYES);
      OnDetails(0, command);
      gwes::test::Command(dialog, IDOK);
      EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kNameBox), u"");
    }
    // Declined: nothing is made.
    TypeName(dialog, u"Nobody");
    wince::ScriptMessageBoxAnswer(IDNO);
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kTitle), u"Nobody does not exist!");
    EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kNameBox), u"");
    gwes::test::Command(dialog, CVendorCheckDlg::kCmdExit);
  });
  check.DoModal();
  TakeBoxes();
  // The one row is Parts:Bolt: neither the two unsaved forms nor the declined name added or
  // removed a vendor.
  EXPECT_EQ(app_->m_vendorTable.HasRows(), 1);
  EXPECT_TRUE(app_->FindVendor(u"Parts:Bolt", TRUE).m_bValid);
}

// The marks start at 7 so that a reset can be seen. If they outlived the emptied table, the next
// download could take the vendors for already fetched.
TEST_F(VendorCheckTest, ClearEmptiesTheVendorTableAndItsFourDownloadMarks) {
  AddStoredVendor(u"Acme", u"Acme", 0, u"");
  const char16_t* marks[] = {u"lastIDItem145", u"lastIDItem149", u"lastIDItem150", u"lastIDItem157"};
  for (const char16_t* mark : marks) CSettingsStore::WriteInt(u"download", mark, 7);
  // A neighbouring mark outside the four, which must keep its 7 to show that the clear is not too
  // wide.
  CSettingsStore::WriteInt(u"download", u"lastIDItem146", 7);
  CVendorCheckDlg check(nullptr);
  gwes::test::OnModal(CVendorCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(NameCount(dialog), 1);
    gwes::test::Command(dialog, CVendorCheckDlg::kCmdClear);
    EXPECT_EQ(NameCount(dialog), 0);
    gwes::test::Command(dialog, CVendorCheckDlg::kCmdExit);
  });
  check.DoModal();
  EXPECT_EQ(app_->m_vendorTable.HasRows(), 0);
  // The default is 0 too, so this holds whether a mark was deleted or set to 0.
  for (const char16_t* mark : marks) EXPECT_EQ(CSettingsStore::GetInt(u"download", mark, 0), 0);
  EXPECT_EQ(CSettingsStore::GetInt(u"download", u"lastIDItem146", 0), 7);
}

}  // namespace
