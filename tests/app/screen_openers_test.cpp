// The table through which the centre pages' zones open their screens, and
// its trace (BQ_TRACE=services): which opener a zone found, or none.
#include "app_test_support.h"

#include "wince/trace.h"

namespace {

int g_opened = 0;
void OpenInvoices(CAppData&) { ++g_opened; }

const ScreenOpener kOpeners[] = {{CenterZone::CustomerInvoices, &OpenInvoices}};

class ScreenOpenersTest : public AppTest {
 protected:
  void TearDown() override {
    unsetenv("BQ_TRACE");
    wince::ReadTraceSetting();
    AppTest::TearDown();
  }
};

TEST_F(ScreenOpenersTest, AZoneOpensItsScreenByPageAndNumberAndTheTraceSaysWhich) {
  Services().screenOpeners.Add(kOpeners);
  setenv("BQ_TRACE", "services", 1);
  wince::ReadTraceSetting();
  g_opened = 0;
  const int invoices = ZoneNumber(CenterZone::CustomerInvoices);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(Services().screenOpeners.Open(CenterPage::Customer, invoices, *app_));
  // The same number on another page is another zone.
  EXPECT_FALSE(Services().screenOpeners.Open(CenterPage::Company, invoices, *app_));
  EXPECT_FALSE(Services().screenOpeners.Open(CenterPage::Customer, ZoneNumber(CenterZone::CustomerDeposits), *app_));
  const std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_opened, 1);
  EXPECT_EQ(trace,
            "[services] Customer page, zone 10 \"Invoices\": opens its screen\n"
            "[services] Company page, zone 10 \"(none)\": no screen opener\n"
            "[services] Customer page, zone 13 \"Deposits\": no screen opener\n");
}

}  // namespace
