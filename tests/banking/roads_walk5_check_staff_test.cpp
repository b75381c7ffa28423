// The Employee Check and Pay Roll Item Check screens over the stand-in
// server's lists: a name with a quote and an "&" is found and shown as the
// server sent it, a download that brings another handheld's change shows
// the new values of the record on the screen, one that no longer lists it
// leaves nothing of it shown, and a turn keeps what is shown.
#include "banking/employee_check_dlg.h"
#include "banking/payroll_item_check_dlg.h"
#include "banking_fixture.h"
#include "../support/handheld_server.h"
#include "../support/message_boxes.h"
#include "../support/text.h"

#include <array>
#include <initializer_list>
#include <string>

using namespace banking_test;
using test_support::Utf8;

namespace {

// One screen of the walk: its template and controls, the list command its
// download asks for, and how a server entry of a name and two values reads.
struct CheckScreen {
  const char* name;
  UINT nTemplate;
  int nNameBox, nTitle, nFirst, nSecond;
  UINT nCmdDownload, nCmdExit;
  int nListCommand;
  const char16_t* pszFoundHeading;
  std::string (*entry)(const std::string& name, const std::string& first, const std::string& second);
  std::u16string (*firstShown)(const std::u16string& sent);
};

std::string EmployeeEntry(const std::string& name, const std::string& ssn, const std::string& notes) {
  return R"([["EX_FullName", ")" + name + R"("], ["staffID", ")" + name + R"("], ["SSN", ")" + ssn +
         R"("], ["Notes", ")" + notes + R"("]])";
}
std::string PayrollEntry(const std::string& name, const std::string& type, const std::string& account) {
  return R"([["EX_FullName", ")" + name + R"("], ["Name", ")" + name + R"("], ["Type", ")" + type +
         R"("], ["ExpenseAccount", ")" + account + R"("]])";
}
std::u16string Masked(const std::u16string& ssn) { return u"***-**-" + ssn.substr(ssn.size() - 4); }
std::u16string AsSent(const std::u16string& text) { return text; }

const CheckScreen kScreens[] = {
    {"employee", CEmployeeCheckDlg::kPortraitTemplate, CEmployeeCheckDlg::kNameBox, CEmployeeCheckDlg::kTitle,
     CEmployeeCheckDlg::kSsn, CEmployeeCheckDlg::kNotes, CEmployeeCheckDlg::kCmdDownload,
     CEmployeeCheckDlg::kCmdExit, 146, u"Employee Info", &EmployeeEntry, &Masked},
    {"payroll item", CPayRollItemCheckDlg::kPortraitTemplate, CPayRollItemCheckDlg::kNameBox,
     CPayRollItemCheckDlg::kTitle, CPayRollItemCheckDlg::kType, CPayRollItemCheckDlg::kAccount,
     CPayRollItemCheckDlg::kCmdDownload, CPayRollItemCheckDlg::kCmdExit, 147, u"Pay Roll Item  Info",
     &PayrollEntry, &AsSent},
};

class RoadsCheckStaffTest : public test_support::WithServer<BankingTest> {
 protected:
  // The screen's list as one page of the server's: each entry a name and two values.
  void ScriptList(const CheckScreen& screen, std::initializer_list<std::array<std::string, 3>> entries) {
    std::string page = "{\"" + std::to_string(screen.nListCommand) + R"(": [{"confsPara1": [)";
    const char* comma = "";
    for (const auto& [name, first, second] : entries) {
      page += comma + screen.entry(name, first, second);
      comma = ", ";
    }
    page += "]}]}";
    server_.Script(page);
  }
  template <class TDialog>
  void Walk(const CheckScreen& s) {
    SCOPED_TRACE(s.name);
    const std::u16string name = u"Ann O'Hara & \"Co\"";
    const std::string sent = R"(Ann O'Hara & \"Co\")";
    auto expectShown = [&](HWND dialog, const std::u16string& shownName, const std::u16string& first,
                           const std::u16string& second) {
      EXPECT_EQ(ItemText(dialog, s.nNameBox), shownName);
      EXPECT_EQ(ItemText(dialog, s.nFirst), first);
      EXPECT_EQ(ItemText(dialog, s.nSecond), second);
    };
    TDialog screen(nullptr);
    gwes::test::OnModal(s.nTemplate, [&](HWND dialog) {
      ScriptList(s, {{sent, "123-45-6789", "Wages"}, {"Bo Lind", "987-65-4321", "Wages"}});
      gwes::test::Command(dialog, s.nCmdDownload);
      TypeName(dialog, s.nNameBox, name.c_str());
      gwes::test::Command(dialog, IDOK);
      EXPECT_EQ(ItemText(dialog, s.nTitle), s.pszFoundHeading);
      expectShown(dialog, name, s.firstShown(u"123-45-6789"), u"Wages");

      // Another handheld's change reached the server meanwhile.
      ScriptList(s, {{sent, "123-45-0000", "Overtime & Wages"}, {"Bo Lind", "987-65-4321", "Wages"}});
      gwes::test::Command(dialog, s.nCmdDownload);
      EXPECT_EQ(ItemText(dialog, s.nTitle), s.pszFoundHeading);
      expectShown(dialog, name, s.firstShown(u"123-45-0000"), u"Overtime & Wages");
      for (DWORD turn : {DMDO_90, DMDO_0}) {
        Rotate(turn);
        expectShown(dialog, name, s.firstShown(u"123-45-0000"), u"Overtime & Wages");
      }

      // No longer listed: nothing of it stays shown.
      ScriptList(s, {{"Bo Lind", "987-65-4321", "Wages"}});
      gwes::test::Command(dialog, s.nCmdDownload);
      expectShown(dialog, u"", u"", u"");
      gwes::test::Command(dialog, s.nCmdExit);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    test_support::ExpectNoBoxes();
  }
};

TEST_F(RoadsCheckStaffTest, EachScreenShowsItsRecordAsTheServerNowHoldsIt) {
  Walk<CEmployeeCheckDlg>(kScreens[0]);
  Walk<CPayRollItemCheckDlg>(kScreens[1]);
}

}  // namespace
