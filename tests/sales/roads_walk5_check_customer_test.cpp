// The Check Customer screen over the stand-in server's customer list: names
// with a quote, an "&" or a great length are found and shown as the server
// sent them, one without a name is left out and said; a download that
// brings another handheld's change shows the new values of the customer on
// the screen; a turn keeps what is shown.
#include "sales/check_customer_dlg.h"
#include "sales_fixture.h"
#include "../support/message_boxes.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

using namespace sales_test;
using test_support::Utf8;

namespace {

const std::u16string kLongName(200, u'W');

class RoadsCheckCustomerTest : public SalesWithServerTest {
 protected:
  static std::u16string NameShown(HWND dialog) {
    return gwes::test::WindowText(GetDlgItem(dialog, CCheckCustomerDlg::kNameBox));
  }
  // One page of customers: name, balance and notes each.
  void ScriptCustomers(std::initializer_list<std::array<std::string, 3>> customers) {
    std::string page = R"({"37": [{"confsPara1": [)";
    const char* comma = "";
    for (const auto& [name, balance, notes] : customers) {
      page += comma;
      page += R"([["EX_FullName", ")" + name + R"("], ["Name", ")" + name + R"("], ["Balance", ")" + balance +
              R"("], ["Notes", ")" + notes + R"("]])";
      comma = ", ";
    }
    page += "]}]}";
    server_.Script(page);
  }
};

TEST_F(RoadsCheckCustomerTest, OddNamesAreFoundAndShownAsTheServerSentThem) {
  const std::string longName = Utf8(kLongName);
  ScriptCustomers({{"Smith & Sons", "1e3", ""},
                   {"", "4.00", "a customer without a name"},
                   {R"(O'Brien \"Bud\")", "-0.00", "Pays on Fridays"},
                   {longName, "12.5", ""},
                   {"Mill Lane", "2.125", ""},
                   {"Quay Stores", "-0.004", ""}});
  const struct {
    std::u16string name;
    const char16_t* balance;
    const char16_t* notes;
  } cases[] = {{u"Smith & Sons", u"1000.00", u""},
               {u"O'Brien \"Bud\"", u"0.00", u"Pays on Fridays"},
               {kLongName, u"12.50", u""},
               // To the cent as every list shows it, never "-0.00".
               {u"Mill Lane", u"2.13", u""},
               {u"Quay Stores", u"0.00", u""}};
  CCheckCustomerDlg screen(nullptr);
  gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdDownload);
    // The one without a name is left out, and said; the others come.
    EXPECT_EQ(test_support::TakeBoxes(),
              std::vector<std::u16string>{u"Values that did not fit: held at a field's limit 0, left out 1; the first: "
                                          u"entry 2 of page 1 of the customer list, which has no name"});
    EXPECT_EQ(app_->m_customerTable.HasRows(), 5);
    for (const auto& c : cases) {
      SCOPED_TRACE(Utf8(c.name));
      TypeName(dialog, CCheckCustomerDlg::kNameBox, c.name);
      gwes::test::Command(dialog, IDOK);
      EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kTitle), u"Customer Info");
      EXPECT_EQ(NameShown(dialog), c.name);
      EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kBalance), c.balance);
      EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kNotes), c.notes);
    }
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
  });
  screen.DoModal();
  test_support::ExpectNoBoxes();
}

TEST_F(RoadsCheckCustomerTest, ADownloadShowsTheCustomerOnTheScreenAsTheServerNowHoldsIt) {
  ScriptCustomers({{"Harbour Cafe", "10.00", "Deliver by the side door"}, {"Mill Lane", "3.00", ""}});
  CCheckCustomerDlg screen(nullptr);
  gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdDownload);
    TypeName(dialog, CCheckCustomerDlg::kNameBox, u"Harbour Cafe");
    gwes::test::Command(dialog, IDOK);
    ASSERT_EQ(ItemText(dialog, CCheckCustomerDlg::kBalance), u"10.00");

    // Another handheld's invoice and note reached the server meanwhile.
    ScriptCustomers({{"Harbour Cafe", "42.75", "Deliver to the front"}, {"Mill Lane", "3.00", ""}});
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdDownload);
    EXPECT_EQ(NameShown(dialog), u"Harbour Cafe");
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kBalance), u"42.75");
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kNotes), u"Deliver to the front");
    EXPECT_DOUBLE_EQ(screen.m_customer.GetDoubleValue(CUSTOMER_BALANCE), 42.75);

    // Turned with the customer picked: nothing shown changes.
    for (DWORD turn : {DMDO_90, DMDO_0}) {
      Rotate(turn);
      EXPECT_EQ(NameShown(dialog), u"Harbour Cafe");
      EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kBalance), u"42.75");
      EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kNotes), u"Deliver to the front");
    }

    // The server no longer lists the customer: nothing of it stays shown.
    ScriptCustomers({{"Mill Lane", "3.00", ""}});
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdDownload);
    EXPECT_EQ(NameShown(dialog), u"");
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kBalance), u"");
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kNotes), u"");
    EXPECT_FALSE(screen.m_customer.m_bValid);
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
  });
  screen.DoModal();
  test_support::ExpectNoBoxes();
}

}  // namespace
