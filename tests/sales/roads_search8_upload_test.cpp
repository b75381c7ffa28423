// A product picked in the search from a blank invoice line, among the items
// the server sent: the stored line and the invoice that goes up name it and
// its price, and nothing else.
#include "app/dialogs/search_dlg.h"
#include "app/server_commands.h"
#include "sales_fixture.h"

#include <algorithm>

using namespace sales_test;

namespace {

using Lines = CInvoiceDlg;

class RoadsSearch8UploadTest : public SalesWithServerTest {};

TEST_F(RoadsSearch8UploadTest, TheProductPickedIsTheOneThatGoesUp) {
  // The items must be held before the search opens, since its list is filled from them, and the
  // sale names one of the customers.
  Run(SYNC_ITEMS);
  Run(SYNC_CUSTOMERS);
  Lines screen(nullptr);
  screen.m_nTransactionKind = Lines::kInvoice;
  std::vector<std::u16string> listed;
  gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
    screen.m_invoice.SetStringById(SALES_CUSTOMER, u"Harbour Street Provisions");
    // Scripted before the cell is selected below, because selecting the blank line's description
    // cell is what opens the search.
    gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [&](HWND search) {
      gwes::test::Type("te");
      HWND list = GetDlgItem(search, CSearchDlg::kList);
      for (int i = 0; i < static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); ++i) {
        char16_t text[128] = {};
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        listed.emplace_back(text);
      }
      // The texts were copied in row order from 0, so the match's offset in the vector is also its
      // row in the list box.
      const auto tea = std::find(listed.begin(), listed.end(), u"TEA-EB");
      ASSERT_NE(tea, listed.end());
      // LB_SETCURSEL sends no LBN_SELCHANGE, so the add command has only the list's current
      // selection to go by.
      SendMessageW(list, LB_SETCURSEL, tea - listed.begin(), 0);
      gwes::test::Command(search, CSearchDlg::kCmdAddToForm);
    });
    test_support::SelectGridCell(dialog, Lines::kGrid, 1, Lines::kColDesc);
    EXPECT_EQ(ItemText(dialog, Lines::kTotal), u"4.20");
    gwes::test::Command(dialog, Lines::kCmdStore);
    screen.EndDialog(IDCANCEL);
  });
  screen.DoModal();
  // Storing moved the counter on by one, so the invoice holds the id just before it.
  const short id = static_cast<short>(app_->m_nTransactionId - 1);
  ASSERT_EQ(Invoice(id).m_items.GetSize(), 1);
  EXPECT_EQ(Str(Invoice(id).m_items[0].GetStringValue(LINE_CODE)), u"TEA-EB");

  Run(SYNC_UPLOAD_ALL_INVOICES);
  EXPECT_EQ(Invoice(id).GetShortValue(SALES_STATUS), DOC_SENT);
  const std::vector<std::string> sent = server_.Requests(CMD_UPLOAD_INVOICE);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("TEA-EB"), std::string::npos) << sent[0];
  EXPECT_NE(sent[0].find("4.20"), std::string::npos) << sent[0];
  // Every other code offered for "te" must be absent; the quotes make only a whole value match,
  // not a code inside a longer one.
  for (const std::u16string& other : listed) {
    if (other == u"TEA-EB") continue;
    EXPECT_EQ(sent[0].find("\"" + test_support::Utf8(other) + "\""), std::string::npos) << test_support::Utf8(other);
  }
  test_support::ExpectNoBoxes();
}

}  // namespace
