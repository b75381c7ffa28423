// A handheld whose platform gives no device id still logs on as a device
// the server can tell apart: an invoice whose answer was cut goes up again
// after a new log-on and is stored once, and another such handheld sending
// an invoice alike to the byte under the same local id gets its own.
#include "sync_test_fixture.h"

#include "app/server_commands.h"
#include "server/logon.h"

#include <filesystem>

namespace {

constexpr short kInvoiceId = 20;

class RoadsNumbers12NoDeviceIdTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartUploadOnly();
  }
  // The device's identity gone, as on a handheld whose platform answers no
  // id (opening the device lays out a new one).
  static void LoseDeviceId() {
    std::filesystem::remove(wince::DeviceStateFile("deviceid"));
    ASSERT_TRUE(wince::DeviceIdBytes().empty());
  }
  void PutInvoice() {
    CSalesRecord invoice;
    Put(app_->m_salesTable, AddOneLine(invoice), kInvoiceId, DOC_LOCAL, {{u"CustomerID", u"C-1"}});
  }
  CString HeldServerId() {
    CSalesRecord invoice;
    EXPECT_TRUE(app_->m_salesTable.FindByShort(&invoice, SALES_PDAID, kInvoiceId, TRUE));
    EXPECT_EQ(invoice.GetShortValue(SALES_STATUS), DOC_SENT);
    return invoice.GetStringValue(SALES_TXN_ID);
  }
  void Upload() { RunSyncJob(*app_, SYNC_UPLOAD_ALL_INVOICES, nullptr, 0, 0, nullptr); }
};

TEST_F(RoadsNumbers12NoDeviceIdTest, ACutAnswerResentAfterARestartIsStoredOnce) {
  ASSERT_NO_FATAL_FAILURE(LoseDeviceId());
  PutInvoice();
  server_->Script("{\"" + std::to_string(CMD_UPLOAD_INVOICE) + "\": [{\"cutAfterBytes\": 150}]}");
  Upload();
  server_->Script("{}");
  TakeBoxes();
  ASSERT_EQ(Stored(CMD_UPLOAD_INVOICE), 1);

  // The same handheld, started again: the same identity at its new log-on.
  ASSERT_NO_FATAL_FAILURE(UseHandheld(0));
  ASSERT_NO_FATAL_FAILURE(LoseDeviceId());
  Upload();
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 1);
  const CString first = HeldServerId();
  EXPECT_FALSE(first.IsEmpty());

  // Another handheld without a device id, its invoice alike to the byte.
  ASSERT_NO_FATAL_FAILURE(UseHandheld(1));
  ASSERT_NO_FATAL_FAILURE(LoseDeviceId());
  PutInvoice();
  Upload();
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 2);
  EXPECT_NE(Str(HeldServerId()), Str(first));
}

}  // namespace
