// The requests of a full upload of every document kind, as the stand-in
// server logged them: what each kind sends (fields, lines, references to
// documents sent before it, defaults) and in which order the kinds go.
#include "sync_test_fixture.h"

#include "server/upload_full_sync.h"
#include "server/upload_writeback.h"
#include "server/wiring.h"
#include "wince/codepage.h"
#include "../support/record_fields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Values = std::initializer_list<std::pair<LPCTSTR, LPCTSTR>>;

// Documents are filled through server field names, saved in their tables, uploaded by one run, and
// then read back from the server's log as plain text that can be compared whole.
class UploadRequestsTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    // An empty function takes the place of this step, so nothing it would send can turn up in the
    // expected log.
    Services().uploadNewNames.Wire([](CAppData&) {});
    StartServer({"--backend-name", "QuickBook Desk"});
  }

  // An unknown name fails the test and leaves the remaining values unset, but the assertion only
  // leaves this function: the caller carries on.
  static void Set(CRecord& record, Values values) {
    for (const auto& [name, value] : values) {
      CField* field = test_support::FieldNamed(record, name);
      ASSERT_NE(field, nullptr) << wince::ToUtf8(name);
      field->SetValueFromText(value);
    }
  }
  static CLineItemRecord Line(Values values) {
    CLineItemRecord line;
    Set(line, values);
    line.m_bValid = TRUE;
    return line;
  }
  // The id becomes the record's key. It comes back as intPara1 in the log and is what other
  // documents name in their local id fields: order 3 is logged as "114 intPara1=3", and the bill
  // points at it with POLOCALID 3.
  template <class TRecord>
  void Put(CTable& table, TRecord& record, short id, short status, WORD statusProp, Values values) {
    record.m_keyField.m_sValue = id;
    record.SetShortById(statusProp, status);
    Set(record, values);
    record.m_bValid = TRUE;
    ASSERT_TRUE(table.Open(0));
    ASSERT_TRUE(table.SaveRecord(&record));
  }

  // One line per logged request but the log-on: the command, the scalars
  // that are set, the header list and each line list.
  std::string LoggedRequests() const {
    std::string out;
    for (const std::string& text : server_->LogLines()) {
      const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
      // The log-on is left out, so the expected text holds only what the run asks for once it is
      // connected.
      if (request["command"].toInt() == CMD_LOG_ON) continue;
      out += std::to_string(request["command"].toInt());
      for (const char* name : {"companyName", "strPara1", "strPara2", "strPara3", "intPara1", "intPara2", "intPara3",
                               "floatPara1", "floatPara2", "boolPara1", "boolPara2", "boolPara3"}) {
        const QJsonValue value = request[name];
        // For a value that is no string, toString() would give an empty text, so numbers and
        // booleans go through a variant: 1 becomes "1" and true becomes "true". A missing name
        // ends up empty as well.
        const QString shown = value.isString() ? value.toString() : value.toVariant().toString();
        // Empty, 0 and false are dropped, so a parameter sent as zero looks the same here as one
        // not sent at all.
        if (!shown.isEmpty() && shown != "0" && shown != "false") out += " " + std::string(name) + "=" + shown.toStdString();
      }
      if (request.contains("confPara1")) out += " " + Pairs(request["confPara1"].toObject());
      // A request without line lists gives an empty array here and adds nothing.
      for (const QJsonValue& line : request["confsPara1"].toArray()) out += " " + Pairs(line.toObject());
      out += "\n";
    }
    return out;
  }
  // The two arrays run in parallel, key i belonging to value i. Walking them by index keeps the
  // order and repeated keys, such as the two Notes entries of a transfer, which a map would lose.
  static std::string Pairs(const QJsonObject& list) {
    const QJsonArray keys = list["keylist"].toArray();
    const QJsonArray values = list["valuelist"].toArray();
    std::string out = "{";
    for (qsizetype i = 0; i < keys.size(); ++i)
      out += (i > 0 ? " " : "") + keys[i].toString().toStdString() + "=" + values[i].toString().toStdString();
    return out + "}";
  }
};

// The ids 1 to 13 are unique across all tables, so intPara1 tells the documents apart in the log.
// The thirteen documents make fourteen document requests, because the incoming transfer is sent
// for two locations.
TEST_F(UploadRequestsTest, FullUploadSendsEveryKindAsBefore) {
  CTaxCodeRecord tax;
  tax.SetStringById(TAXCODE_NAME, u"GST");
  tax.SetStringById(LIST_FULLNAME, u"GST");
  // The rate shows in the invoice below: its first line is stored at 12.5 without includeTax and
  // is expected as 12.5 / 1.25 = 10.00, while the second, marked includeTax, keeps its price of
  // 10.
  tax.SetDoubleById(TAXCODE_RATE, 25.0);
  tax.SetBoolById(TAXCODE_ACTIVE, TRUE);
  tax.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_taxCodeTable.AddRecord(&tax));

  CEstimateRecord estimate;
  // ReceivedQuantity and includeTax aren't set, yet are expected in the request as 0 and false.
  // The price 4.5 is expected with two decimals, as 4.50.
  estimate.m_items.Add(Line({{u"ProductID", u"MUG-BLU"}, {u"Quantity", u"3"}, {u"UnitPrice", u"4.5"}}));
  Put(app_->m_estimateTable, estimate, 1, DOC_LOCAL, ESTIMATE_STATUS,
      {{u"CustomerID", u"C-1"}, {u"OrderID", u"E-1"}, {u"Date", u"2026-12-01"}, {u"Notes", u"first"}});

  CSalesRecord invoice;
  invoice.m_items.Add(
      Line({{u"ProductID", u"MUG-BLU"}, {u"Quantity", u"2"}, {u"UnitPrice", u"12.5"}, {u"TaxCode", u"GST"}}));
  invoice.m_items.Add(Line({{u"ProductID", u"MUG-RED"},
                            {u"Quantity", u"1"},
                            {u"UnitPrice", u"10"},
                            {u"TaxCode", u"GST"},
                            {u"includeTax", u"1"}}));
  // A document that failed before is sent along with the local ones. Its old error text must not
  // appear in the request.
  Put(app_->m_salesTable, invoice, 2, DOC_UPLOAD_FAILED, SALES_STATUS,
      {{u"CustomerID", u"C-2"}, {u"Totaltopay", u"35"}, {u"BillingAddress", u"1 Local Street"}, {u"error", u"old"}});

  CPurchaseOrderRecord order;
  order.m_items.Add(Line({{u"ProductID", u"MUG-BLU"}, {u"Quantity", u"10"}, {u"UnitPrice", u"3"}}));
  Put(app_->m_purchaseOrderTable, order, 3, DOC_LOCAL, PO_STATUS,
      {{u"VenderName", u"Acme"}, {u"PONo", u"P-3"}, {u"Totaltopay", u"30"}});

  CBillRecord bill;
  bill.m_items.Add(Line({{u"ProductID", u"MUG-BLU"}, {u"Quantity", u"10"}, {u"UnitPrice", u"3"}}));
  // With expenses present, the request holds an extra line with ProductID -8 and zero amounts
  // between the items and the expenses. The check below has expenses only, so there that line
  // comes first.
  bill.m_expenses.Add(Line({{u"ProductID", u"Freight"}, {u"UnitPrice", u"7"}}));
  // The local reference isn't sent itself. It is turned into POTxnID=TX-3, the server's id for
  // order 3, which exists only because orders go up before bills.
  Put(app_->m_billTable, bill, 4, DOC_LOCAL, BILL_STATUS,
      {{u"VenderName", u"Acme"}, {u"POLOCALID", u"3"}, {u"RefNO", u"B-4"}, {u"Amount", u"37"}});
  // The counterpart without lines or an order: no line lists, no -8 line and no POTxnID are
  // expected, though POAmount=0.00 still is.
  CBillRecord plainBill;
  Put(app_->m_billTable, plainBill, 5, DOC_LOCAL, BILL_STATUS, {{u"VenderName", u"Acme"}, {u"Amount", u"5"}});

  CCheckRecord check;
  check.m_expenses.Add(Line({{u"ProductID", u"Rent"}, {u"UnitPrice", u"500"}}));
  Put(app_->m_checkTable, check, 6, DOC_LOCAL, BANKING_STATUS,
      {{u"FromName", u"Landlord"}, {u"BankAccount", u"Checking"}, {u"Totaltopay", u"500"}});
  CCheckRegisterRecord entry;
  // No RefNO is given, so the request is expected to carry the local id, RefNO=7. The bill payment
  // gets RefNO=12 the same way, whereas the card charge keeps its own CC-8.
  Put(app_->m_checkRegisterTable, entry, 7, DOC_LOCAL, REGISTER_STATUS, {{u"Notes", u"register entry"}});
  CCardChargeRecord charge;
  charge.m_items.Add(Line({{u"ProductID", u"MUG-RED"}, {u"Quantity", u"1"}, {u"UnitPrice", u"8"}}));
  Put(app_->m_cardChargeTable, charge, 8, DOC_LOCAL, BANKING_STATUS,
      {{u"FromName", u"Depot"}, {u"CreditCard", u"4111"}, {u"RefNO", u"CC-8"}});

  CIncomingRecord incoming;
  incoming.m_items.Add(Line({{u"ProductID", u"MUG-BLU"}, {u"Quantity", u"4"}}));
  // Type 0 moves stock between two locations and takes two requests: +4 for the receiving store,
  // then -4 for the warehouse. Each one's Notes name the opposite location ahead of "restock", and
  // the second also carries RefNO=1 and TxnID=ADJ-1.
  Put(app_->m_incomingTable, incoming, 9, DOC_LOCAL, TRANSFER_STATUS,
      {{u"From", u"Mill Lane Warehouse"}, {u"To", u"Harbour Street Store"}, {u"Type", u"0"}, {u"Notes", u"restock"}});
  COutgoingRecord outgoing;
  outgoing.m_items.Add(Line({{u"ProductID", u"MUG-BLU"}, {u"Quantity", u"2"}}));
  // Type 1 goes to a customer, so only the sending store gets a request, with -2. Notes were left
  // empty, and the request has just the text naming C-2.
  Put(app_->m_outgoingTable, outgoing, 10, DOC_LOCAL, TRANSFER_STATUS,
      {{u"From", u"Harbour Street Store"}, {u"To", u"C-2"}, {u"Type", u"1"}});

  CReceivePaymentRecord payment;
  // Invoice 2 has to be accepted earlier in the same run, since this is expected to go out as
  // InvoiceTxnID=TX-2.
  Put(app_->m_receivePaymentTable, payment, 11, DOC_LOCAL, PAYMENT_STATUS,
      {{u"CustomerID", u"C-2"}, {u"InvoiceLOCALID", u"2"}, {u"Amount", u"35"}});
  CBillPaymentRecord billPayment;
  Put(app_->m_billPaymentTable, billPayment, 12, DOC_LOCAL, BILLPAY_STATUS,
      {{u"VenderName", u"Acme"}, {u"BillLOCALID", u"4"}, {u"Amount", u"37"}});
  CPaymentDepositRecord deposit;
  // The last link of a chain: invoice 2 is paid by payment 11, which this deposit names as
  // PaymentTxnID=TX-8. Its amount is expected as 35, without the decimals the other kinds send.
  Put(app_->m_paymentDepositTable, deposit, 13, DOC_LOCAL, DEPOSIT_STATUS,
      {{u"PaymentLocalID", u"11"}, {u"DepositToAccount", u"Checking"}, {u"Amount", u"35"}});

  app_->m_bActiveSyncUpload = TRUE;
  // With the download off, the list downloads of a full run stay out of the log.
  app_->m_bActiveSyncDownload = FALSE;
  app_->m_bSilent = TRUE;
  ActiveSyncRun(*app_);
  app_->m_bSilent = FALSE;

  // The company information of the log-on, each kind in the run's order,
  // the refreshes of the open documents behind bills, received payments,
  // bill payments and deposits, and the accounts whose balances they moved.
  EXPECT_EQ(LoggedRequests(), R"(139
175 intPara1=1 {CustomerID=C-1 OrderID=E-1 Date=2026-12-01 Totaltopay=0.00 TaxTotal=0.00 SubTotal=0.00 Notes=first} {ProductID=MUG-BLU UnitPrice=4.50 Quantity=3 ReceivedQuantity=0 includeTax=false}
120 intPara1=2 {CustomerID=C-2 Totaltopay=35.00 Cash=0.00 Cashbox=0.00 Netbox=0.00 Creditbox=0.00 outgoingSource=0 outgoingReason=0 purchaseOrderSupplierID=0 BillingAddress=1 Local Street TaxTotal=0.00 SubTotal=0.00 AppliedAmount=0.00 Balance=0.00} {ProductID=MUG-BLU UnitPrice=10.00 Quantity=2 ReceivedQuantity=0 TaxCode=GST includeTax=false} {ProductID=MUG-RED UnitPrice=10.00 Quantity=1 ReceivedQuantity=0 TaxCode=GST includeTax=true}
114 intPara1=3 {VenderName=Acme PONo=P-3 Totaltopay=30.00} {ProductID=MUG-BLU UnitPrice=3.00 Quantity=10 ReceivedQuantity=0 includeTax=false}
160 intPara1=4 {VenderName=Acme RefNO=B-4 Amount=37.00 POTxnID=TX-3 POAmount=0.00} {ProductID=MUG-BLU UnitPrice=3.00 Quantity=10 ReceivedQuantity=0 includeTax=false} {ProductID=-8 UnitPrice=0.00 Quantity=0 ReceivedQuantity=0 includeTax=false} {ProductID=Freight UnitPrice=7.00 Quantity=0 ReceivedQuantity=0 includeTax=false}
160 intPara1=5 {VenderName=Acme Amount=5.00 POAmount=0.00}
155
153 strPara1=PO-1041 boolPara1=true
178 intPara1=6 {FromName=Landlord BankAccount=Checking Totaltopay=500.00} {ProductID=-8 UnitPrice=0.00 Quantity=0 ReceivedQuantity=0 includeTax=false} {ProductID=Rent UnitPrice=500.00 Quantity=0 ReceivedQuantity=0 includeTax=false}
179 intPara1=7 {Payment=0.00 Deposit=0.00 Notes=register entry RefNO=7}
174 intPara1=8 {FromName=Depot CreditCard=4111 Totaltopay=0.00 RefNO=CC-8} {ProductID=MUG-RED UnitPrice=8.00 Quantity=1 ReceivedQuantity=0 includeTax=false}
130 companyName=Harbour Street Store intPara1=9 {From=Mill Lane Warehouse To=Harbour Street Store Notes=Transfer from location [Mill Lane Warehouse]restock Type=0 absvalue=0 Notes=Transfer from location [Mill Lane Warehouse]restock} {productID=MUG-BLU inventory=4}
130 companyName=Mill Lane Warehouse intPara1=9 {From=Mill Lane Warehouse To=Harbour Street Store RefNO=1 Notes=Transfer to location [Harbour Street Store]restock TxnID=ADJ-1 Type=0 absvalue=0 Notes=Transfer to location [Harbour Street Store]restock} {productID=MUG-BLU inventory=-4}
130 companyName=Harbour Street Store intPara1=10 {From=Harbour Street Store To=C-2 Type=1 absvalue=0 Notes=Outgoing to customer [C-2]} {productID=MUG-BLU inventory=-2}
170 intPara1=11 {CustomerID=C-2 Amount=35.00 InvoiceTxnID=TX-2}
171
141 strPara1=INV-2210 boolPara1=true
164 intPara1=12 {VenderName=Acme payType=0 Amount=37.00 RefNO=12 BillTxnID=TX-4}
162
163 strPara1=BL-T1 boolPara1=true
173 intPara1=13 {PaymentTxnID=TX-8 DepositToAccount=Checking Amount=35}
172
156 companyName=Harbour Street Store intPara1=100
)");
}

}  // namespace
