// Items and a customer whose names hold marks of markup, quotes and letters
// beyond ASCII, typed on the invoice screen as listed: the lines take the
// listed items, and the invoice goes to the stand-in server under exactly
// those names.
#include "sales_fixture.h"
#include "server/sync_kind.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <string>

using namespace sales_test;

namespace {

class RoadsText8InvoiceTest : public SalesWithServerTest {
 protected:
  // The text as the server's request log writes it.
  static std::string Logged(const std::u16string& text) {
    std::string out;
    for (char c : test_support::Utf8(text)) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out;
  }
};

TEST_F(RoadsText8InvoiceTest, TypedItemsGoUpUnderTheirListedNames) {
  const std::u16string customer = u"Tide & Co: \"Quay\" <Nord> \u00c9cluse";
  const std::u16string items[] = {u"CR\u00c8ME-BR\u00dbL\u00c9E", u"\u8336-GREEN", u"MUG&LID<L>'S"};
  AddCustomer(customer.c_str());
  AddTaxCode(u"Non", 0, FALSE);
  for (const std::u16string& code : items) AddProduct(code.c_str(), (code + u" \u20ac").c_str(), 2.5, u"Non");

  const short id = static_cast<short>(app_->m_nTransactionId);
  CInvoiceDlg screen(nullptr);
  screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    screen.m_invoice.SetStringById(SALES_CUSTOMER, customer.c_str());
    // Typed in small letters: the listed spelling is taken.
    for (const std::u16string& code : items) {
      std::u16string typed = code;
      for (char16_t& c : typed) c = static_cast<char16_t>(towlower(c));
      TypeAndEnter(dialog, test_support::Utf8(typed).c_str());
    }
    for (int row = 1; row <= 3; ++row) {
      EXPECT_EQ(Shown(screen, row, CInvoiceDlg::kColName), items[row - 1]) << row;
      EXPECT_EQ(Shown(screen, row, CInvoiceDlg::kColDesc), items[row - 1] + u" \u20ac") << row;
    }
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    screen.EndDialog(IDCANCEL);
  });
  screen.DoModal();
  gwes::test::ClearScripts();
  test_support::ExpectNoBoxes();
  const CSalesRecord stored = Invoice(id);
  ASSERT_EQ(stored.m_items.GetSize(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Str(stored.m_items[i].GetStringValue(LINE_CODE)), items[i]);

  Run(SYNC_UPLOAD_ALL_INVOICES);
  EXPECT_EQ(Invoice(id).GetShortValue(SALES_STATUS), DOC_SENT);
  const std::vector<std::string> sent = server_.Requests(120);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("\"" + Logged(customer) + "\""), std::string::npos) << sent[0];
  for (const std::u16string& code : items) EXPECT_NE(sent[0].find("\"" + Logged(code) + "\""), std::string::npos);
}

}  // namespace
