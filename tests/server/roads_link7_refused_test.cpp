// A "Synchronize with server" run in which the server refuses one document
// in the middle: the documents before and after it go, the refused one
// keeps the server's text and waits, and the next run sends it once.
#include "sync_test_fixture.h"

#include "server/upload_full_sync.h"
#include "server/upload_kinds.h"
#include "gwes/msgbox.h"
#include "../support/screen_rotation.h"

namespace {

class RoadsLink7RefusedTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
    StartUploadOnly();
  }
  // An estimate, three invoices (the middle one for the customer given,
  // shown as "R-<its id>") and a check, in the order the run sends them,
  // under the ids after the base.
  std::vector<Waiting> PutWaiting(short base, LPCTSTR middleCustomer) {
    const std::vector<Waiting> waiting = {{SYNC_UPLOAD_ESTIMATES, static_cast<short>(base + 1)},
                                          {SYNC_UPLOAD_ALL_INVOICES, static_cast<short>(base + 2)},
                                          {SYNC_UPLOAD_ALL_INVOICES, static_cast<short>(base + 3)},
                                          {SYNC_UPLOAD_ALL_INVOICES, static_cast<short>(base + 4)},
                                          {SYNC_UPLOAD_CHECKS, static_cast<short>(base + 5)}};
    CEstimateRecord estimate;
    Put(app_->m_estimateTable, AddOneLine(estimate), waiting[0].id, DOC_LOCAL, {{u"CustomerID", u"C-1"}});
    for (size_t i : {1u, 2u, 3u}) {
      const bool middle = i == 2;
      CString ref;
      if (middle) ref.Format(u"R-%d", waiting[i].id);
      CSalesRecord invoice;
      Put(app_->m_salesTable, AddOneLine(invoice), waiting[i].id, DOC_LOCAL,
          {{u"CustomerID", middle ? middleCustomer : u"C-1"}, {u"RefID", ref}});
    }
    PutWaitingCheck(waiting[4].id);
    return waiting;
  }
  BOOL FullRun(CRecordingProgressDlg& dlg) {
    QueueFullSync(*app_, dlg);
    return dlg.Run() != 0;
  }
};

TEST_F(RoadsLink7RefusedTest, TheRefusedDocumentKeepsItsTextAndGoesOnceWhenMended) {
  const struct {
    const char* how;
    const char16_t* customer;   // the middle invoice's at the first run
    std::string script;         // the server's replies to the invoices
    std::u16string text;        // what the server says of it
  } cases[] = {
      // The server's own refusal of an invoice without a customer.
      {"refused", u"", "{}", u"The invoice has no customer"},
      // A back end that could not store it this time.
      {"not stored", u"C-1",
       "{\"" + std::to_string(CMD_UPLOAD_INVOICE) +
           "\": [{}, {\"error1\": true, \"errorCode1\": 12, \"status1\": \"The back end is busy\"}]}",
       u"The back end is busy"},
  };
  short base = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // Each case on a server of its own.
    StartServer();
    app_->m_bLoggedOn = FALSE;
    const std::vector<Waiting> waiting = PutWaiting(base, c.customer);
    base += 10;
    const Waiting& refused = waiting[2];
    const DocumentUpload& invoices = *FindDocumentUpload(SYNC_UPLOAD_ALL_INVOICES);
    server_->Script(c.script);
    {
      CRecordingProgressDlg dlg;
      FullRun(dlg);
      CString line;
      line.Format(u"Uploading invoice [R-%d] failed: %s", refused.id, c.text.c_str());
      EXPECT_TRUE(dlg.Saw(Str(line)));
    }
    EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{c.text});
    for (const Waiting& w : waiting) {
      const auto held = Held(w);
      ASSERT_TRUE(held->m_bValid) << w.id;
      if (w.id != refused.id) {
        EXPECT_EQ(held->GetShortValue(FindDocumentUpload(w.kind)->statusProp), DOC_SENT) << w.id;
        continue;
      }
      EXPECT_EQ(held->GetShortValue(invoices.statusProp), DOC_UPLOAD_FAILED);
      EXPECT_EQ(Str(held->GetStringValue(invoices.errorProp)), c.text);
      EXPECT_TRUE(held->GetBoolValue(invoices.hasErrorProp));
      EXPECT_TRUE(held->GetStringValue(invoices.txnIdProp).IsEmpty());
    }
    EXPECT_EQ(Stored(CMD_UPLOAD_ESTIMATE), 1);
    EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 2);
    EXPECT_EQ(Stored(CMD_UPLOAD_CHECK), 1);

    // Mended by the user where the server said so; the next run sends it
    // alone, and it is shown as sent without the old text.
    server_->Script("{}");
    auto mended = Held(refused);
    FindFieldByServerName(*mended, u"CustomerID")->SetValueFromText(u"C-1");
    ASSERT_TRUE(app_->m_salesTable.SaveRecord(mended.get()));
    {
      CRecordingProgressDlg dlg;
      EXPECT_TRUE(FullRun(dlg));
    }
    EXPECT_TRUE(TakeBoxes().empty());
    const auto sent = Held(refused);
    EXPECT_EQ(sent->GetShortValue(invoices.statusProp), DOC_SENT);
    EXPECT_TRUE(Str(sent->GetStringValue(invoices.errorProp)).empty());
    EXPECT_FALSE(sent->GetBoolValue(invoices.hasErrorProp));
    EXPECT_FALSE(sent->GetStringValue(invoices.txnIdProp).IsEmpty());
    EXPECT_EQ(Stored(CMD_UPLOAD_ESTIMATE), 1);
    EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 3);
    EXPECT_EQ(Stored(CMD_UPLOAD_CHECK), 1);
  }
}

// The server's refusal is said in a box over the run's dialog; the screen
// turns both ways while it is up. The box and the dialog stay on the
// screen, and the run goes on past the refused invoice when it is answered.
TEST_F(RoadsLink7RefusedTest, ATurnWithTheRefusalUpLosesNothingOfTheRun) {
  const std::vector<Waiting> waiting = PutWaiting(40, u"");
  gwes::SetMessageBoxesAnswered(false);
  bool onScreen[2] = {false, false};
  gwes::test::OnMessageBox(u"", [&](HWND box) {
    int turn = 0;
    for (DWORD orientation : {DMDO_90, DMDO_0}) {
      EXPECT_EQ(test_support::Rotate(orientation), DISP_CHANGE_SUCCESSFUL);
      gwes::test::Pump(100);
      RECT place{};
      GetWindowRect(box, &place);
      onScreen[turn++] = place.left >= 0 && place.top >= 0 && place.right <= GetSystemMetrics(SM_CXSCREEN) &&
                         place.bottom <= GetSystemMetrics(SM_CYSCREEN);
    }
    gwes::test::Key(VK_RETURN);
  });
  CRecordingProgressDlg dlg;
  QueueFullSync(*app_, dlg);
  dlg.Run();
  gwes::SetMessageBoxesAnswered(true);
  EXPECT_TRUE(onScreen[0]);
  EXPECT_TRUE(onScreen[1]);
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"The invoice has no customer"});
  for (const Waiting& w : waiting) {
    const auto held = Held(w);
    EXPECT_EQ(held->GetShortValue(FindDocumentUpload(w.kind)->statusProp), w.id == 43 ? DOC_UPLOAD_FAILED : DOC_SENT)
        << w.id;
  }
  EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 2);
  EXPECT_EQ(Stored(CMD_UPLOAD_CHECK), 1);
}

}  // namespace
