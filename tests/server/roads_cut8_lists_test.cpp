// A list or open-document download whose reply is cut in its middle, for
// each kind in turn: what the handheld held stays whole, no row comes
// twice, and the next download leaves exactly what the server lists.
#include "sync_test_fixture.h"

#include <functional>
#include <map>
#include <string>

namespace {

class RoadsCut8ListsTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    // Lists of three pages, so that a cut falls behind a page taken.
    StartServer({"--generate-list", "customer:250", "--generate-list", "vendor:250", "--generate-list", "inventory:250",
                 "--generate-list", "account:250"});
  }
  struct Case {
    const char* name;
    int kind;
    int command;
    std::function<CTable&()> table;
    WORD keyProp;
    // The replies to the kind's command in turn, the cut one among them.
    const char* replies;
  };
  std::vector<Case> Cases() {
    const char* secondPageCut = R"([{}, {"cutAfterBytes": 3000}])";
    const char* firstCut = R"([{"cutAfterBytes": 700}])";
    return {
        {"customers", SYNC_CUSTOMERS, 37, [&]() -> CTable& { return app_->m_customerTable; }, LIST_FULLNAME,
         secondPageCut},
        {"vendors", SYNC_VENDOR_LISTS, 145, [&]() -> CTable& { return app_->m_vendorTable; }, LIST_FULLNAME,
         secondPageCut},
        {"items", SYNC_ITEMS, 96, [&]() -> CTable& { return app_->m_productTable; }, LIST_FULLNAME, secondPageCut},
        {"accounts", SYNC_ACCOUNTS, 156, [&]() -> CTable& { return app_->m_accountTable; }, LIST_FULLNAME,
         secondPageCut},
        {"open invoices", SYNC_OPEN_INVOICES, 171, [&]() -> CTable& { return app_->m_salesTable; }, SALES_REF_ID,
         firstCut},
        {"an open invoice's detail", SYNC_OPEN_INVOICES, CMD_OPEN_INVOICE_DETAIL,
         [&]() -> CTable& { return app_->m_salesTable; }, SALES_REF_ID, firstCut},
        {"open orders", SYNC_OPEN_PO, 155, [&]() -> CTable& { return app_->m_purchaseOrderTable; }, PO_NUMBER,
         firstCut},
        {"unpaid bills", SYNC_UNPAID_BILLS, 162, [&]() -> CTable& { return app_->m_billTable; }, BILL_TXN_ID, firstCut},
        {"estimates", SYNC_ESTIMATES, 176, [&]() -> CTable& { return app_->m_estimateTable; }, ESTIMATE_TXN_ID,
         firstCut},
        {"undeposited payments", SYNC_UNDEPOSITED_PAYMENTS, 172,
         [&]() -> CTable& { return app_->m_receivePaymentTable; }, PAYMENT_TXN_ID, firstCut},
    };
  }
  int Download(int kind) { return RunSyncJob(*app_, kind, nullptr, 0, 0, nullptr); }
};

TEST_F(RoadsCut8ListsTest, ACutDownloadKeepsTheListWholeAndTheNextLeavesItAsListed) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Download(c.kind);
    TakeBoxes();
    const std::map<std::u16string, int> listed = RowsByText(c.table(), c.keyProp);
    ASSERT_FALSE(listed.empty());
    for (const auto& [key, rows] : listed) EXPECT_EQ(rows, 1) << test_support::Utf8(key);

    const int before = Requests(c.command);
    server_->Script("{\"" + std::to_string(c.command) + "\": " + c.replies + "}");
    const int cutRun = Download(c.kind);
    // A detail is one document's: the download goes on without it.
    EXPECT_EQ(cutRun, c.command == CMD_OPEN_INVOICE_DETAIL ? 1 : 0);
    server_->Script("{}");
    TakeBoxes();
    EXPECT_GT(Requests(c.command), before);
    EXPECT_EQ(RowsByText(c.table(), c.keyProp), listed);

    Download(c.kind);
    TakeBoxes();
    EXPECT_EQ(RowsByText(c.table(), c.keyProp), listed);
  }
}

}  // namespace
