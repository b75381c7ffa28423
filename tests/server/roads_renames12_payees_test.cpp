// A customer or vendor renamed on the server while payments to deposit,
// time records, checks, card charges and check register entries wait here
// under its old name: the list's download brings the new name and each
// waiting document goes up under it, as the server now knows the name. A
// payee whose old name another payee list still holds keeps it.
#include "shop_day_fixture.h"

#include <string>
#include <vector>

namespace {

class RoadsRenames12PayeesTest : public ShopDayTest {
 protected:
  void RenameOnServer(const std::string& kind, const std::string& was, const std::string& name) {
    test_support::RenameListEntry(server_->dataDir(), kind, was, name);
  }
  short TakeRegisterEntry(LPCTSTR payee) {
    const short id = NextId();
    Put(app_->m_checkRegisterTable, CCheckRegisterRecord(), id, DOC_LOCAL,
        {{u"Purchase From", payee}, {u"Account", u"Harbour Savings Checking"}, {u"Payment", u"12.00"}});
    return id;
  }
  // The payee documents of a name: a check, a card charge, a register entry.
  void TakePayeeDocuments(LPCTSTR payee) {
    TakeExpense<CCheckRecord>(app_->m_checkTable, payee, u"Harbour Savings Checking", 35.20);
    TakeExpense<CCardChargeRecord>(app_->m_cardChargeTable, payee, u"Business Card", 18.75);
    TakeRegisterEntry(payee);
  }
  // What the server took of each payee kind, in the order sent.
  std::vector<std::string> SentPayees() const {
    std::vector<std::string> sent;
    for (int command : {CMD_UPLOAD_CHECK, CMD_UPLOAD_CARD_CHARGE, CMD_UPLOAD_CHECK_REGISTER})
      for (const std::string& name : ServerTexts(command, "FromName")) sent.push_back(name);
    return sent;
  }
};

TEST_F(RoadsRenames12PayeesTest, WaitingDocumentsGoUpUnderANameRenamedOnTheServer) {
  const short payment = TakePayment(u"Marlow & Sons Joinery", 40.00, 0);
  Deposit(payment, u"Marlow & Sons Joinery", 40.00, u"Joinery cash");
  TakeTimeRecord();
  TakePayeeDocuments(u"Marlow & Sons Joinery");
  TakePayeeDocuments(kPaper);
  // A payee of two lists: the customer's rename is not the vendor's.
  ServerSql(
      "INSERT INTO list_records(kind, full_name, fields) VALUES('vendor', 'Pippa''s Flower Cart', "
      "json_array(json_array('EX_FullName', 'Pippa''s Flower Cart'), json_array('EX_ListID', 'V-PFC'), "
      "json_array('Name', 'Pippa''s Flower Cart')))");
  TakePayeeDocuments(kFlowers);

  RenameOnServer("customer", "Marlow & Sons Joinery", "Marlow Joinery Ltd");
  RenameOnServer("customer", "Pippa's Flower Cart", "Pippa's Flowers");
  RenameOnServer("vendor", "Northfield Paper Supply", "Northfield Paper Co");
  ASSERT_EQ(SyncDownloadVendorLists(*app_, nullptr), 1);
  ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
  TakeBoxes();
  FullRun();
  // Time records go up from the time tracking list.
  EXPECT_EQ(UploadFinishedTimeRecords(*app_), 0);

  EXPECT_EQ(ServerTexts(CMD_UPLOAD_RECEIVED_PAYMENT, "CustomerID"), std::vector<std::string>{"Marlow Joinery Ltd"});
  EXPECT_EQ(ServerTexts(CMD_UPLOAD_PAYMENT_TO_DEPOSIT, "Customer"), std::vector<std::string>{"Marlow Joinery Ltd"});
  EXPECT_EQ(ServerTexts(CMD_UPLOAD_TIME_RECORD, "Customer"), std::vector<std::string>{"Marlow Joinery Ltd"});
  const std::vector<std::string> kinds = {"Marlow Joinery Ltd", "Northfield Paper Co", "Pippa's Flower Cart"};
  std::vector<std::string> payees;
  for (int kind = 0; kind < 3; ++kind) payees.insert(payees.end(), kinds.begin(), kinds.end());
  EXPECT_EQ(SentPayees(), payees);
}

}  // namespace
