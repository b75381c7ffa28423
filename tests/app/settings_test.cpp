// Settings of section "config": defaults, forced values, flags, the company
// list, the hand-over of page and screen, the local-id counter and the
// last-input values with their automatic numbers.
#include "app/registry_key.h"
#include "app_test_support.h"

namespace {

constexpr const char16_t* kConfig = u"config";

// Nothing is stored beforehand, so each value checked here is the fallback that the load itself
// supplies. The start screen is -1, meaning none was handed over, and the local-id counter begins
// at 10.
TEST_F(AppTest, AFreshHandheldLoadsTheDefaults) {
  app_->SaveLoadSettings(FALSE);
  EXPECT_EQ(Str(app_->m_strServerAddress), u"192.168.55.100");
  EXPECT_EQ(Str(app_->m_strServerPort), u"3001");
  EXPECT_EQ(app_->m_nServerDetectPort, 5002);
  EXPECT_EQ(app_->m_nCurrentPage, 2);
  EXPECT_EQ(app_->m_nCurrentScreen, -1);
  EXPECT_EQ(app_->m_nStartScreen, -1);
  EXPECT_EQ(app_->m_nTransactionId, 10);
  EXPECT_TRUE(app_->m_bActiveSync);
  EXPECT_TRUE(app_->m_bActiveSyncUpload);
  EXPECT_TRUE(app_->m_bActiveSyncDownload);
  EXPECT_FALSE(app_->m_bActiveSyncDownloadEstimate);
  EXPECT_FALSE(app_->m_bActiveSyncDownloadTimeSheet);
  EXPECT_TRUE(app_->m_bTodayScreen);
  EXPECT_TRUE(app_->m_bAutoInvoiceNo);
  EXPECT_TRUE(app_->m_bAutoPONo);
  EXPECT_TRUE(app_->m_bPrintPreview);
  EXPECT_FALSE(app_->m_bPrintToServer);
  EXPECT_EQ(app_->m_companyList.GetSize(), 0);
  // The input panel's drag style was missing, so its default is written.
  CRegistryKey sip(HKEY_CURRENT_USER, u"ControlPanel\\Sip", FALSE);
  ASSERT_NE(sip.GetHandle(), nullptr);
  EXPECT_EQ(sip.GetDword(u"DragStyle", CRegistryKey::kNoWriteBack), 0u);
  EXPECT_FALSE(app_->m_bSipDragStyle);
}

// A load does not take each stored number as it is: 50 for size_lookup becomes 500 and 1 for
// server_always becomes off. The save then writes the members back, so the stored 2 of
// printpreview, read as off, ends as 0.
TEST_F(AppTest, ForcedValuesAndExactFlagsSurviveASaveAsForced) {
  CSettingsStore::WriteInt(kConfig, u"size_lookup", 50);
  CSettingsStore::WriteInt(kConfig, u"server_always", 1);
  CSettingsStore::WriteInt(kConfig, u"printpreview", 2);  // only exactly 1 is on
  CSettingsStore::WriteInt(kConfig, u"todayScreen", 1);
  // The count promises two companies but only companylist0 is stored. The list still gets two
  // entries, the second empty, so its size follows the count and not the names found.
  CSettingsStore::WriteInt(kConfig, u"companylistno", 2);
  CSettingsStore::WriteString(kConfig, u"companylist0", u"Main");
  CSettingsStore::WriteString(kConfig, u"defaultcompanyname", u"Main");
  app_->SaveLoadSettings(FALSE);
  EXPECT_EQ(app_->m_nSizeLookup, 500);
  EXPECT_FALSE(app_->m_bServerAlways);
  EXPECT_FALSE(app_->m_bPrintPreview);
  EXPECT_TRUE(app_->m_bTodayScreen);
  ASSERT_EQ(app_->m_companyList.GetSize(), 2);
  EXPECT_EQ(Str(app_->m_companyList[0]), u"Main");
  EXPECT_EQ(Str(app_->m_companyList[1]), u"");
  EXPECT_EQ(Str(app_->m_strCurrentCompany), u"Main");

  app_->SaveLoadSettings(TRUE);
  // The fallback -7 is a value no save here writes, so an entry that was never stored cannot pass
  // for a saved 0.
  EXPECT_EQ(CSettingsStore::GetInt(kConfig, u"size_lookup", -7), 500);
  EXPECT_EQ(CSettingsStore::GetInt(kConfig, u"server_always", -7), 0);
  EXPECT_EQ(CSettingsStore::GetInt(kConfig, u"printpreview", -7), 0);
}

// The two entries are read into different members than one might expect: lastMainMenu gives the
// current page, while lastAction gives the start screen and not the current one. The exit writes
// lastAction from the current screen.
TEST_F(AppTest, PageAndScreenHandOverAndTheExitSave) {
  // The Today item writes these two before it starts the program.
  CSettingsStore::WriteInt(kConfig, u"lastMainMenu", 5);
  CSettingsStore::WriteInt(kConfig, u"lastAction", 7);
  app_->SaveLoadSettings(FALSE);
  EXPECT_EQ(app_->m_nCurrentPage, 5);
  EXPECT_EQ(app_->m_nStartScreen, 7);
  // The user switched page after the last screen; the exit saves that.
  app_->m_nCurrentPage = 3;
  // The start screen still holds the 7 just loaded. Reading -1 after the exit therefore shows that
  // the current screen was saved and not the start screen.
  app_->m_nCurrentScreen = -1;
  app_->m_strServerAddress = u"127.0.0.1";
  Restart();
  EXPECT_EQ(CSettingsStore::GetInt(kConfig, u"lastMainMenu", 0), 3);
  EXPECT_EQ(CSettingsStore::GetInt(kConfig, u"lastAction", 0), -1);
  EXPECT_EQ(Str(CSettingsStore::GetString(kConfig, u"pcserveraddress")), u"127.0.0.1");
}

// The settings were never loaded, so the members hold nothing worth keeping, and an exit that
// saved them would overwrite the stored address. The missing transactionid shows that no save took
// place at all.
TEST_F(AppTest, AnExitBeforeTheLoadLeavesTheStoredSettingsAlone) {
  CSettingsStore::WriteString(kConfig, u"pcserveraddress", u"127.0.0.2");
  Restart();
  EXPECT_EQ(Str(CSettingsStore::GetString(kConfig, u"pcserveraddress")), u"127.0.0.2");
  EXPECT_EQ(CSettingsStore::GetInt(kConfig, u"transactionid", -7), -7);
}

// Handing out an id also stores the one after it: giving 10 stores 11, and giving 11 stores 12.
TEST_F(AppTest, LocalIdsAreStoredAsTheyAreHandedOut) {
  app_->SaveLoadSettings(FALSE);
  EXPECT_EQ(app_->NextTransactionId(), 10);
  EXPECT_EQ(app_->NextTransactionId(), 11);
  // Without any save (a crash or a soft reset here) the next run goes on
  // from 12 rather than handing out 10 again.
  EXPECT_EQ(CSettingsStore::GetInt(kConfig, u"transactionid", 0), 12);
  // The first object is still alive here and has not saved at exit, so the 12 can only come from
  // the store that NextTransactionId keeps up.
  CAppData afterCrash;
  afterCrash.SaveLoadSettings(FALSE);
  EXPECT_EQ(afterCrash.NextTransactionId(), 12);
}

// Ids are 16-bit, so 32767 is the last one and the counter goes back to 10. There 10 belongs to a
// sale and 11 to a deposit, so 12 comes next, then 13, and 14 is stored. One id may not be used
// twice even across different tables.
TEST_F(AppTest, LocalIdsStartAgainAt10PastTheLargestAndSkipIdsInUse) {
  app_->SaveLoadSettings(FALSE);
  CSalesRecord sale;
  sale.SetShortById(SALES_PDAID, 10);
  sale.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_salesTable.AddRecord(&sale));
  CPaymentDepositRecord deposit;
  deposit.SetShortById(DEPOSIT_PDAID, 11);
  deposit.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_paymentDepositTable.AddRecord(&deposit));
  CSettingsStore::WriteInt(kConfig, u"transactionid", 32767);
  // A second object has to find the ids in use from the rows that the first one added, so the
  // check cannot rest on what one object remembers.
  CAppData later;
  later.SaveLoadSettings(FALSE);
  EXPECT_EQ(later.NextTransactionId(), 32767);
  EXPECT_EQ(later.NextTransactionId(), 12);
  EXPECT_EQ(later.NextTransactionId(), 13);
  EXPECT_EQ(CSettingsStore::GetInt(kConfig, u"transactionid", 0), 14);
}

// The digits go up by one and are padded to at least five, with the prefix kept: INV9 gives
// INV00010 and A99999 grows to A100000. Text after the digits is dropped, as in PO-7x, and extra
// leading zeros go too. A last input without digits starts again at 00001, without its letters.
TEST_F(AppTest, AutomaticNumbersFollowTheLastInput) {
  struct Case {
    const char16_t* last;  // null: nothing stored
    const char16_t* next;
  };
  const Case cases[] = {
      {nullptr, u"00001"},   {u"00001", u"00002"},   {u"INV00019", u"INV00020"}, {u"A99999", u"A100000"},
      {u"PO-7x", u"PO-00008"}, {u"ABC", u"00001"},   {u"INV9", u"INV00010"},     {u"10000", u"10001"},
      // Longer than any integer: still one more, without overflowing.
      {u"N99999999999999999999", u"N100000000000000000000"}, {u"N0000000000000000000042", u"N00043"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    if (c.last != nullptr)
      app_->SetLastInput(u"invoiceid", c.last);
    else
      CSettingsStore::DeleteEntry(kConfig, u"lastinput_invoiceid");
    EXPECT_EQ(Str(app_->NextInvoiceNumber()), c.next);
    // The new number is itself stored as the last input, so each call uses one up; a second call
    // in the same row would give the number after it.
    EXPECT_EQ(Str(app_->GetLastInput(u"invoiceid")), c.next);
  }
}

// The call returns the higher of the stored and the offered number and stores it. An offer of
// 00007 against 00012 therefore changes nothing, while 00013 replaces it.
TEST_F(AppTest, TheHighestDocumentNumberIsKept) {
  app_->SetLastInput(u"invoiceid", u"00012");
  EXPECT_EQ(Str(app_->GetLastInvoiceNumber(u"00007")), u"00012");
  EXPECT_EQ(Str(app_->GetLastInput(u"invoiceid")), u"00012");
  EXPECT_EQ(Str(app_->GetLastInvoiceNumber(u"00013")), u"00013");
  EXPECT_EQ(Str(app_->GetLastInput(u"invoiceid")), u"00013");
  // Numbers of one prefix compare by value, whatever their widths; other
  // numbers, and equal values, as text.
  struct Case {
    const char16_t* last;
    const char16_t* offered;
    const char16_t* kept;
  };
  // As text INV9 would beat INV10, and INV-0099 would beat INV-00100, which is why values decide
  // within a prefix. INV00010 and INV00010-2 have equal values, so text decides and the longer one
  // wins. PO-9 stays ahead of INV-10 because their prefixes differ and P sorts after I.
  const Case cases[] = {
      {u"INV9", u"INV10", u"INV10"},         {u"INV-00100", u"INV-0099", u"INV-00100"},
      {u"99999", u"100000", u"100000"},      {u"INV-00100-2", u"INV-0099", u"INV-00100-2"},
      {u"INV00010", u"INV00010-2", u"INV00010-2"}, {u"PO-9", u"INV-10", u"PO-9"},
      {u"A7", u"B3", u"B3"},                 {u"", u"00001", u"00001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.last) + " then " + test_support::Utf8(c.offered));
    app_->SetLastInput(u"poid", c.last);
    EXPECT_EQ(Str(app_->GetLastPONumber(c.offered)), c.kept);
    EXPECT_EQ(Str(app_->GetLastInput(u"poid")), c.kept);
  }
  EXPECT_EQ(app_->GetLastInputInt(u"POcontentType", 4), 4);
  app_->SetLastInputInt(u"POcontentType", 2);
  EXPECT_EQ(app_->GetLastInputInt(u"POcontentType", 4), 2);
}

}  // namespace

namespace {

// The hook below captures nothing, so the id it draws comes out through this variable; -1 would
// mean that it never ran.
int g_timeTaskId = -1;

TEST_F(AppTest, ATimeTaskSavedAtExitKeepsItsIdOutOfLaterUse) {
  app_->SaveLoadSettings(FALSE);
  app_->m_nTransactionId = 40;
  // Stands for the open time-tracking window; the hook saves its task.
  static int window = 0;
  // The address serves only as a non-null pointer. No dialog object lives there, so neither the
  // hook nor the exit may read through it.
  app_->m_pTimeTrackingDlg = reinterpret_cast<CTimeTrackingDlg*>(&window);
  Services().endTimeTracking.Wire([](CAppData* app) { g_timeTaskId = app->NextTransactionId(); });
  // Ending the object runs the hook, which draws 40. An exit that put the counter back to 40
  // afterwards would let the next run give the same id to another record.
  app_.reset();
  // The hook belongs to the services and not to the object just ended, so it is taken off here or
  // it would stay wired for later tests.
  Services().endTimeTracking.Wire(nullptr);
  EXPECT_EQ(g_timeTaskId, 40);
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"transactionid", 0), 41);
  app_ = std::make_unique<CAppData>();
}

}  // namespace
