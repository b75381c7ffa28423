// The table through which the line-item screen reaches each kind's header
// dialog and list: what is unwired is listed at start and answers nothing.
#include "app_test_support.h"
#include "app/services.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int g_listsRun = 0;

BOOL TakeHeader(CTransactionItemsDlg&) { return TRUE; }
void RunList(CAppData&, int) { ++g_listsRun; }

bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(AppTest, UnwiredDocumentScreensAreListedAndAnswerNothing) {
  ProgramServices services;
  const std::vector<std::string> before = services.Unwired();
  for (const char* name : {"EditHeader0", "RunList1", "EditHeader7", "PickPurchaseOrder"})
    EXPECT_TRUE(Lists(before, name)) << name;
  // The sales kinds have no header or list here.
  EXPECT_FALSE(Lists(before, "EditHeader4"));

  services.documentScreens.Wire(TXN_CHECK, &TakeHeader, &RunList);
  services.documentScreens.Wire(42, &TakeHeader, &RunList);  // no such kind: ignored
  const std::vector<std::string> after = services.Unwired();
  EXPECT_FALSE(Lists(after, "EditHeader3"));
  EXPECT_FALSE(Lists(after, "RunList3"));
  EXPECT_TRUE(Lists(after, "RunList2"));

  g_listsRun = 0;
  services.documentScreens.RunList(*app_, TXN_CARD_CHARGE);  // unwired: reported, nothing runs
  services.documentScreens.RunList(*app_, TXN_CHECK);
  EXPECT_EQ(g_listsRun, 1);
  EXPECT_EQ(services.documentScreens.GetEditHeader(42), nullptr);
}

}  // namespace
