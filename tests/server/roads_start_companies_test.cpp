// The location chosen through "Change location" while the screen turns:
// the entry picked before the turns is the company the handheld works for
// afterwards, with its own items.
#include "sync_test_fixture.h"

#include "server/discovery_dialogs.h"
#include "server/upload_full_sync.h"
#include "server/wiring.h"
#include "../support/screen_rotation.h"

namespace {

const char16_t kStore[] = u"Harbour Street Store";
const char16_t kWarehouse[] = u"Mill Lane Warehouse";

class RoadsStartCompaniesTest : public SyncTest {};

TEST_F(RoadsStartCompaniesTest, TheLocationPickedBeforeATurnIsTheOneTaken) {
  WireServerLink(Services());
  StartServer();
  // With upload off and download on, the run only fetches, and it must leave the store current or
  // picking the warehouse would prove no change.
  app_->m_bActiveSyncUpload = FALSE;
  app_->m_bActiveSyncDownload = TRUE;
  ASSERT_TRUE(ActiveSyncRun(*app_));
  ASSERT_EQ(app_->m_companyList.GetSize(), 2);
  ASSERT_EQ(Str(app_->m_strCurrentCompany), kStore);

  std::u16string shown;
  // Scripted before ChooseLocation, which opens the dialog this runs in.
  gwes::test::OnModal(kAddressListTemplate, [&](HWND dialog) {
    HWND list = gwes::test::FindControl(dialog, IDC_NET_LIST);
    // The -1 searches from the top for the whole text; a missing entry gives LB_ERR, which is
    // negative.
    const LRESULT at = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(kWarehouse));
    ASSERT_GE(at, 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the dialog is not notified of this pick.
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    for (DWORD turn : {DMDO_90, DMDO_0}) {
      ASSERT_EQ(test_support::Rotate(turn), DISP_CHANGE_SUCCESSFUL);
      gwes::test::Pump();
    }
    // Asked of the list again instead of reusing the index, so a selection lost in the turns
    // shows. LB_GETTEXTLEN leaves out the terminator, hence the extra element.
    const LRESULT sel = SendMessageW(list, LB_GETCURSEL, 0, 0);
    std::vector<char16_t> text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, sel, 0)) + 1);
    SendMessageW(list, LB_GETTEXT, sel, reinterpret_cast<LPARAM>(text.data()));
    shown = text.data();
    gwes::test::Command(dialog, IDOK);
  });
  EXPECT_TRUE(app_->ChooseLocation());
  EXPECT_EQ(shown, kWarehouse);
  EXPECT_EQ(Str(app_->m_strCurrentCompany), kWarehouse);
  // Compares pointers: the current table must be the warehouse's own, not one with equal rows.
  EXPECT_EQ(app_->GetCurrentProductTable(), app_->GetCompanyProductTable(kWarehouse));
  EXPECT_GT(app_->GetCurrentProductTable()->HasRows(), 0);

  // The same entry again changes nothing.
  gwes::test::OnModal(kAddressListTemplate, [](HWND dialog) { gwes::test::Command(dialog, IDOK); });
  // OK is pressed with the selection untouched, so FALSE here means no change of company.
  EXPECT_FALSE(app_->ChooseLocation());
  EXPECT_EQ(Str(app_->m_strCurrentCompany), kWarehouse);
}

}  // namespace
