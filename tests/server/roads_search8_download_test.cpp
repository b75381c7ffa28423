// A list downloaded again while the search dialog shows it: the rows are
// written anew, so the row picked before is gone. "Add to form" then reads
// no other row in its place: it says so and gives nothing, and the next
// search lists the rows as stored now and gives the one picked.
#include "sync_test_fixture.h"

#include "app/dialogs/search_dlg.h"
#include "server/sync_jobs.h"

namespace {

class RoadsSearch8DownloadTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
    app_->m_bSilent = TRUE;
  }
  static std::u16string Listed(HWND dialog, int row) {
    char16_t buffer[256] = {};
    SendMessageW(GetDlgItem(dialog, CSearchDlg::kList), LB_GETTEXT, row, reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  static void Pick(HWND dialog, int row) {
    HWND list = GetDlgItem(dialog, CSearchDlg::kList);
    SendMessageW(list, LB_SETCURSEL, row, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CSearchDlg::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }
};

TEST_F(RoadsSearch8DownloadTest, ARowPickedBeforeADownloadIsNeverReadAsAnother) {
  const CProductRecord product;
  const CCustomerRecord customer;
  const struct {
    const char* what;
    int (*download)(CAppData&, CDownloadProgressDlg*);
    CTable* table;
    const CRecord* layout;
  } cases[] = {
      {"customers", SyncDownloadCustomers, &app_->m_customerTable, &customer},
      {"products", DownloadProductsAllCompanies, &app_->m_productTable, &product},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.download(*app_, nullptr), 1);
    wince::ClearMessageBoxTranscript();
    std::u16string picked;
    gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [&](HWND dialog) {
      Pick(dialog, 1);
      picked = Listed(dialog, 1);
      ASSERT_EQ(c.download(*app_, nullptr), 1);
      gwes::test::Command(dialog, CSearchDlg::kCmdAddToForm);
    });
    CRecord chosen(*c.layout);
    EXPECT_FALSE(SearchRecord(LIST_FULLNAME, &chosen, c.table));
    EXPECT_FALSE(chosen.m_bValid) << test_support::Utf8(Str(chosen.GetStringValue(LIST_FULLNAME))) << " for "
                                  << test_support::Utf8(picked);
    const auto boxes = wince::MessageBoxTranscript();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"get current record error");

    gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [&](HWND dialog) {
      EXPECT_EQ(Listed(dialog, 1), picked);
      Pick(dialog, 1);
      gwes::test::Command(dialog, CSearchDlg::kCmdAddToForm);
    });
    ASSERT_TRUE(SearchRecord(LIST_FULLNAME, &chosen, c.table));
    EXPECT_EQ(Str(chosen.GetStringValue(LIST_FULLNAME)), picked);
  }
}

}  // namespace
