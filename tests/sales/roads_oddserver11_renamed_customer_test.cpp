// A customer renamed on the server while an invoice here waits to go up
// under the old name: after the customer download the Invoice List shows
// it under the new name, its header takes it as it stands without asking
// to QuickAdd the old name as a new customer, and it goes up naming the
// customer the server holds.
#include "sales_fixture.h"

#include "app/server_commands.h"
#include "sales/invoice_header_dlg.h"
#include "server/upload_chains.h"

#include "../support/message_boxes.h"
#include "../support/server_sql.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

using RoadsOddserver11RenamedCustomerTest = SalesWithServerTest;

TEST_F(RoadsOddserver11RenamedCustomerTest, AnInvoiceWaitingForItsCustomerFollowsItsNewName) {
  Run(SYNC_CUSTOMERS);
  AddProduct(u"MUG", u"Mug", 8.5, u"");
  Take(71, u"Beacon Bakery", 2);
  test_support::RenameListEntry(server_.dataDir(), "customer", "Beacon Bakery", "Quayside Bakery");
  Run(SYNC_CUSTOMERS);

  std::vector<std::u16string> said;
  Reopen(u"Quayside Bakery", [&](HWND dialog, CInvoiceDlg&) {
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), u"Quayside Bakery");
    gwes::test::OnModal(CInvoiceHeaderDlg::kIds.portrait,
                        [](HWND header) { gwes::test::Command(header, CInvoiceHeaderDlg::kIds.cmdNext); });
    gwes::test::Command(dialog, CInvoiceDlg::kCustomerButton);
    said = test_support::TakeBoxes();
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), u"Quayside Bakery");
  });
  test_support::TakeBoxes();
  EXPECT_TRUE(said.empty()) << (said.empty() ? "" : test_support::Utf8(said[0]));
  // No customer of the old name was made here to go up beside it.
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);
  CCustomerRecord old;
  EXPECT_FALSE(app_->m_customerTable.FindByString(&old, LIST_FULLNAME, u"Beacon Bakery", TRUE));

  ASSERT_EQ(UploadPendingInvoices(*app_, nullptr), 1);
  test_support::TakeBoxes();
  const std::vector<std::string> sent = server_.Requests(CMD_UPLOAD_INVOICE);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("Quayside Bakery"), std::string::npos) << sent[0];
  EXPECT_TRUE(server_.Requests(CMD_NEW_CUSTOMER).empty());
}

}  // namespace
