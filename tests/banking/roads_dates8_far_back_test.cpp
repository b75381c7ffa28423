// Dates far back and far ahead, in places east and west of Greenwich: a
// date on or before 1 January 1970 is a time before the clock's zero there,
// and is still the date a screen shows and stores again.
#include "banking/banking_header_dlg.h"
#include "banking/check_register_dlg.h"
#include "banking/check_register_list_dlg.h"
#include "company_fixture.h"
#include "../support/header_dates.h"
#include "../support/time_zone.h"

#include <string>

using namespace banking_test;

namespace {

const char* const kZones[] = {"Europe/Berlin", "America/New_York"};

const char16_t* const kDates[] = {u"1970-01-01", u"1969-12-31", u"1901-12-14", u"1999-12-31",
                                  u"2038-01-19", u"2038-01-20", u"2100-02-28"};

class RoadsDates8FarBackTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    AddCompanyLists();
  }
  void AddEntry(short id, const char16_t* date) {
    CCheckRegisterRecord entry;
    entry.SetShortById(REGISTER_PDAID, id);
    entry.SetShortById(REGISTER_STATUS, 1);
    entry.SetStringById(REGISTER_FROM, u"Acme");
    entry.SetStringById(REGISTER_ACCOUNT, u"Utilities");
    entry.SetStringById(REGISTER_CHECK_ACCOUNT, u"Checking");
    entry.SetDoubleById(REGISTER_PAYMENT, 20.0);
    entry.SetStringById(REGISTER_DATE, date);
    entry.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_checkRegisterTable.AddRecord(&entry));
  }
  // The date of the one entry the register holds.
  std::u16string HeldDate() {
    EXPECT_EQ(app_->m_checkRegisterTable.HasRows(), 1);
    std::u16string date;
    ForEachInKeyOrder(app_->m_checkRegisterTable, REGISTER_PDAID,
                      [&](const CRecord& entry, DWORD) { date = Str(entry.GetStringValue(REGISTER_DATE)); });
    return date;
  }

  test_support::ScopedTimeZone zone_;
};

// A check's header handed a stored date shows it and hands it on as it was.
TEST_F(RoadsDates8FarBackTest, ACheckHeaderShowsAndHandsOnItsStoredDate) {
  for (const char* zone : kZones) {
    zone_.Use(zone);
    for (const char16_t* date : kDates) {
      SCOPED_TRACE(testing::Message() << zone << ", " << Utf8(date));
      CCheckDlg header(nullptr);
      test_support::ExpectHeaderDatesHanded<CBankingHeaderDlg>(
          header, CCheckDlg::kPortraitTemplate, CCheckDlg::kCmdExit,
          {{CBankingHeaderDlg::kDateBox, &CBankingHeaderDlg::m_strDateText}}, date, date);
    }
  }
}

// A register entry opened again from its list shows its date, and saved
// with only its memo changed it keeps that date.
TEST_F(RoadsDates8FarBackTest, ARegisterEntryOpenedAgainKeepsItsDate) {
  for (const char* zone : kZones) {
    zone_.Use(zone);
    for (const char16_t* date : kDates) {
      SCOPED_TRACE(testing::Message() << zone << ", " << Utf8(date));
      app_->m_checkRegisterTable.DeleteWhereString(REGISTER_FROM, u"Acme");
      AddEntry(static_cast<short>(app_->NextTransactionId()), date);
      gwes::test::OnModal(CCheckRegisterListDlg::kPortraitTemplate, [](HWND list) {
        TapCell(list, CCheckRegisterListDlg::kGrid, 1, 0);
        gwes::test::Command(list, CCheckRegisterListDlg::kCmdEdit);
      });
      std::u16string shown;
      gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
        shown = test_support::ShownDate(dialog, CCheckRegisterDlg::kDateBox);
        SetDlgItemTextW(dialog, CCheckRegisterDlg::kMemoBox, u"Again");
        gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
      });
      CCheckRegisterListDlg(nullptr).DoModal();
      EXPECT_EQ(shown, date);
      EXPECT_EQ(HeldDate(), date);
    }
  }
}

}  // namespace
