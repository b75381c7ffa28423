// A customer, vendor or item renamed on the server while documents here
// still wait to go up under its old name: the list download knows the
// entry by its list id, and the waiting documents follow it to its new
// name, so that they go up naming an entry the server holds and a screen
// opening them offers no QuickAdd of the old name. Sent documents, and one whose answer
// is awaited (it goes again unchanged), keep the name they went up with.
#include "sync_test_fixture.h"

#include "server/sync_jobs.h"
#include "store/answer_wait.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// A kind of document that names a customer or vendor.
struct Kind {
  CTable& (*table)(CAppData&);
  std::unique_ptr<CRecord> (*make)();
  WORD nameProp;
};
template <class T>
std::unique_ptr<CRecord> Make() {
  return std::make_unique<T>();
}

class RoadsOddserver11RenamedNamesTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
    app_->m_bSilent = TRUE;
  }
  void RenameOnServer(const std::string& kind, const std::string& was, const std::string& name) {
    test_support::RenameListEntry(server_->dataDir(), kind, was, name);
  }
  // A document of the kind naming the name, under the local id.
  void PutNaming(const Kind& kind, short id, short status, const char16_t* name) {
    std::unique_ptr<CRecord> document = kind.make();
    document->SetStringById(kind.nameProp, name);
    Put(kind.table(*app_), *document, id, status, {});
  }
  std::u16string NameIn(const Kind& kind, short id) {
    std::unique_ptr<CRecord> document = kind.make();
    CTable& table = kind.table(*app_);
    if (!table.FindByShort(document.get(), table.GetLayout()->m_keyField.m_wPropId, id, TRUE)) return u"(gone)";
    return Str(document->GetStringValue(kind.nameProp));
  }
};

const Kind kCustomerKinds[] = {
    {[](CAppData& app) -> CTable& { return app.m_salesTable; }, &Make<CSalesRecord>, SALES_CUSTOMER},
    {[](CAppData& app) -> CTable& { return app.m_estimateTable; }, &Make<CEstimateRecord>, ESTIMATE_CUSTOMER},
    {[](CAppData& app) -> CTable& { return app.m_receivePaymentTable; }, &Make<CReceivePaymentRecord>,
     PAYMENT_CUSTOMER},
};
const Kind kVendorKinds[] = {
    {[](CAppData& app) -> CTable& { return app.m_purchaseOrderTable; }, &Make<CPurchaseOrderRecord>, PO_VENDOR},
    {[](CAppData& app) -> CTable& { return app.m_billTable; }, &Make<CBillRecord>, BILL_VENDOR},
    {[](CAppData& app) -> CTable& { return app.m_billPaymentTable; }, &Make<CBillPaymentRecord>, BILLPAY_VENDOR},
};

// Each kind of document naming a renamed customer or vendor: the one
// waiting (and the one refused before) takes the new name; the sent one,
// and the one whose answer is awaited, keep the old.
TEST_F(RoadsOddserver11RenamedNamesTest, WaitingDocumentsFollowANameRenamedOnTheServer) {
  struct List {
    const char* kind;
    std::span<const Kind> documents;
    int (*download)(CAppData&, CDownloadProgressDlg*);
    const char16_t* was;
    const char16_t* name;
  };
  const List lists[] = {
      {"customer", kCustomerKinds, &SyncDownloadCustomers, u"Beacon Bakery", u"Beacon Bakery & Cafe"},
      {"vendor", kVendorKinds, &SyncDownloadVendorLists, u"Coastal Fresh Produce", u"Coastal Fresh Ltd"},
  };
  for (const List& list : lists) {
    SCOPED_TRACE(list.kind);
    ASSERT_EQ(list.download(*app_, nullptr), 1);
    short id = 40;
    for (const Kind& kind : list.documents) {
      PutNaming(kind, ++id, DOC_LOCAL, list.was);
      PutNaming(kind, ++id, DOC_UPLOAD_FAILED, list.was);
      PutNaming(kind, ++id, DOC_SENT, list.was);
      PutNaming(kind, ++id, DOC_LOCAL, list.was);
      CAnswerWaitTable waits;
      ASSERT_TRUE(waits.Mark(kind.table(*app_), id));
    }
    RenameOnServer(list.kind, test_support::Utf8(list.was), test_support::Utf8(list.name));
    ASSERT_EQ(list.download(*app_, nullptr), 1);
    TakeBoxes();
    id = 40;
    for (const Kind& kind : list.documents) {
      EXPECT_EQ(NameIn(kind, ++id), list.name);
      EXPECT_EQ(NameIn(kind, ++id), list.name);
      EXPECT_EQ(NameIn(kind, ++id), list.was);
      EXPECT_EQ(NameIn(kind, ++id), list.was);
    }
  }
}

// Two customers whose names the server swapped: each document follows its
// own customer, once.
TEST_F(RoadsOddserver11RenamedNamesTest, NamesSwappedOnTheServerMoveEachDocumentOnce) {
  ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
  const Kind& invoices = kCustomerKinds[0];
  PutNaming(invoices, 51, DOC_LOCAL, u"Beacon Bakery");
  PutNaming(invoices, 52, DOC_LOCAL, u"Greystone Tea Rooms");
  RenameOnServer("customer", "Beacon Bakery", "Swap");
  RenameOnServer("customer", "Greystone Tea Rooms", "Beacon Bakery");
  RenameOnServer("customer", "Swap", "Greystone Tea Rooms");
  ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
  TakeBoxes();
  EXPECT_EQ(NameIn(invoices, 51), u"Greystone Tea Rooms");
  EXPECT_EQ(NameIn(invoices, 52), u"Beacon Bakery");
}

// An item renamed on the server (its code with it): the lines of the
// waiting invoice and order name the new code; a sent invoice's line, one
// whose answer is awaited, and a line of another item, stay as they were.
TEST_F(RoadsOddserver11RenamedNamesTest, WaitingLinesFollowAnItemRenamedOnTheServer) {
  ASSERT_EQ(RunSyncJob(*app_, SYNC_ITEMS, nullptr, 0, 0, nullptr), 1);
  const auto line = [](const char16_t* code) {
    CLineItemRecord item;
    item.SetStringById(LINE_CODE, code);
    item.SetShortById(LINE_QUANTITY, 1);
    item.m_bValid = TRUE;
    return item;
  };
  const auto invoice = [&](short id, short status, const char16_t* code) {
    CSalesRecord document;
    document.SetStringById(SALES_CUSTOMER, u"Beacon Bakery");
    document.m_items.Add(line(code));
    Put(app_->m_salesTable, document, id, status, {});
  };
  invoice(61, DOC_LOCAL, u"MUG-BLU");
  invoice(62, DOC_SENT, u"MUG-BLU");
  invoice(63, DOC_LOCAL, u"TEA-EB");
  invoice(65, DOC_LOCAL, u"MUG-BLU");
  ASSERT_TRUE(CAnswerWaitTable().Mark(app_->m_salesTable, 65));
  CPurchaseOrderRecord order;
  order.SetStringById(PO_VENDOR, u"Coastal Fresh Produce");
  order.m_items.Add(line(u"MUG-BLU"));
  Put(app_->m_purchaseOrderTable, order, 64, DOC_UPLOAD_FAILED, {});

  RenameOnServer("inventory", "MUG-BLU", "MUG-BLUE");
  ASSERT_EQ(RunSyncJob(*app_, SYNC_ITEMS, nullptr, 0, 0, nullptr), 1);
  TakeBoxes();
  const auto codeIn = [&](CTable& table, auto document, short id) {
    if (!table.FindByShort(&document, table.GetLayout()->m_keyField.m_wPropId, id, TRUE) ||
        document.m_items.GetSize() != 1)
      return std::u16string(u"(no line)");
    return Str(document.m_items[0].GetStringValue(LINE_CODE));
  };
  EXPECT_EQ(codeIn(app_->m_salesTable, CSalesRecord(), 61), u"MUG-BLUE");
  EXPECT_EQ(codeIn(app_->m_salesTable, CSalesRecord(), 62), u"MUG-BLU");
  EXPECT_EQ(codeIn(app_->m_salesTable, CSalesRecord(), 63), u"TEA-EB");
  EXPECT_EQ(codeIn(app_->m_salesTable, CSalesRecord(), 65), u"MUG-BLU");  // its answer awaited
  EXPECT_EQ(codeIn(app_->m_purchaseOrderTable, CPurchaseOrderRecord(), 64), u"MUG-BLUE");
}

}  // namespace
