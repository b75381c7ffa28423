// A sale line's price before the tax the handheld added, as the invoice
// screen shows it and the upload sends it.
#include "app/line_net_price.h"
#include "app/open_amount.h"
#include "store/line_net_price.h"

#include "app_test_support.h"

#include <cstdio>
#include <string>

namespace {

class LineNetPriceTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    app_->m_strBackEndName = u"QuickBook Desk";
    for (const auto& [name, active] : {std::pair{u"VAT", TRUE}, std::pair{u"Old", FALSE}}) {
      CTaxCodeRecord code;
      code.SetStringById(TAXCODE_NAME, name);
      code.SetStringById(LIST_FULLNAME, name);
      code.SetDoubleById(TAXCODE_RATE, 20.0);
      code.SetBoolById(TAXCODE_ACTIVE, active);
      code.m_bValid = TRUE;
      ASSERT_TRUE(app_->m_taxCodeTable.AddRecord(&code));
    }
  }
  static CLineItemRecord Line(double price, const char16_t* tax, double kept = 0, BOOL includesTax = FALSE) {
    CLineItemRecord line;
    line.SetDoubleById(LINE_PRICE, price);
    line.SetStringById(LINE_TAX, tax);
    line.SetBoolById(LINE_INCLUDE_VAT, includesTax);
    if (kept != 0) line.SetDoubleById(LINE_NET_PRICE, kept);
    return line;
  }
};

// Prices brought down with 20% in them whose net lands on half a cent go to
// the cent above, and travel with all their digits; a line that kept its
// net, includes its tax, or whose code is inactive keeps what it has.
TEST_F(LineNetPriceTest, ANetOnHalfACentGoesToTheCentAbove) {
  struct Case {
    double price;
    const char16_t* tax;
    double kept;
    BOOL includesTax;
    const char* sent;     // as the upload writes it
    const char16_t* shown;  // to the cent, as the screen shows it
  } const cases[] = {
      {0.03, u"VAT", 0, FALSE, "0.025000", u"0.03"},  {0.27, u"VAT", 0, FALSE, "0.225000", u"0.23"},
      {1.23, u"VAT", 0, FALSE, "1.025000", u"1.03"},  {9.99, u"VAT", 0, FALSE, "8.325000", u"8.33"},
      {12.00, u"VAT", 0, FALSE, "10.000000", u"10.00"}, {12.00, u"VAT", 9.5, FALSE, "9.500000", u"9.50"},
      {12.00, u"VAT", 0, TRUE, "12.000000", u"12.00"}, {12.00, u"Old", 0, FALSE, "12.000000", u"12.00"},
      {12.00, u"None", 0, FALSE, "12.000000", u"12.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.price << " " << test_support::Utf8(c.tax) << " kept " << c.kept);
    const double net = LineNetPrice(*app_, Line(c.price, c.tax, c.kept, c.includesTax));
    char sent[32];
    std::snprintf(sent, sizeof sent, "%f", net);
    EXPECT_EQ(std::string(sent), c.sent);
    EXPECT_EQ(test_support::Str(AmountText(net)), c.shown);
  }
  app_->m_strBackEndName = u"Other";
  EXPECT_EQ(LineNetPrice(*app_, Line(12.00, u"VAT")), 12.00);
}

}  // namespace
