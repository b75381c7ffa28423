// An amount typed into the editable detail form as a user types it: stored
// and shown to the cent when the form opens again, or refused with a word
// while the form stays and the record keeps what it held.
#include "app/dialogs/detail_info_dlg.h"
#include "detail_dialog_support.h"
#include "shared_fixture.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace shared_test;

namespace {

constexpr WORD kBalance = 3;

class RoadsNumbers8DetailTest : public SharedTest {
 protected:
  void SetUp() override {
    SharedTest::SetUp();
    record_.SetKeyField(1, FIELD_SHORT, u"No", u"", FALSE);
    record_.AddField(2, FIELD_STRING, u"Name", u"Name", TRUE);
    record_.AddField(kBalance, FIELD_DOUBLE, u"Balance", u"Balance", TRUE);
    record_.SetStringById(2, u"Acme");
  }
  // The Balance row typed and saved; a form that refuses it is left by
  // Exit. The boxes it showed.
  std::vector<std::u16string> TypeAndSave(const char* typed) {
    CDetailInfoDlg form(nullptr);
    form.m_pRecord = &record_;
    form.m_nReadOnly = 0;
    gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [&](HWND hwnd) {
      TapDetailRow(hwnd, 1);
      SetDlgItemTextW(hwnd, CDetailInfoDlg::kValueBox, u"");
      gwes::test::Type(typed);
      gwes::test::Command(hwnd, CDetailInfoDlg::kCmdSave);
      if (gwes::test::ActiveModal() == hwnd) gwes::test::Command(hwnd, CDetailInfoDlg::kCmdExit);
    });
    form.DoModal();
    return test_support::TakeBoxes();
  }
  // What the form shows in the Balance row when it opens.
  std::u16string Shown() {
    std::u16string shown;
    CDetailInfoDlg form(nullptr);
    form.m_pRecord = &record_;
    gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [&](HWND hwnd) {
      shown = Str(DetailGrid(hwnd)->GetItemText(1, 1));
      gwes::test::Command(hwnd, CDetailInfoDlg::kCmdExit);
    });
    form.DoModal();
    return shown;
  }
  CRecord record_;
};

TEST_F(RoadsNumbers8DetailTest, ABalanceTypedAtItsLimitsIsStoredAsShownOrRefused) {
  struct Case {
    const char* typed;
    const char16_t* refusal;  // nullptr: stored
    const char16_t* shown;    // once stored, or as kept
  };
  const Case cases[] = {
      {"0", nullptr, u"0.00"},
      {".5", nullptr, u"0.50"},
      {"-0", nullptr, u"0.00"},
      {"5.", nullptr, u"5.00"},
      {"-12.40", nullptr, u"-12.40"},
      {"1.005", nullptr, u"1.01"},
      {"9999999999999.99", nullptr, u"9999999999999.99"},
      {"10000000000000", u"Please enter a number of at most 13 digits before the point.", u"9999999999999.99"},
      {"1,000.00", u"Please enter a number.", u"9999999999999.99"},
      {"1O.50", u"Please enter a number.", u"9999999999999.99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::vector<std::u16string> boxes = TypeAndSave(c.typed);
    EXPECT_EQ(boxes, c.refusal != nullptr ? std::vector<std::u16string>{c.refusal} : std::vector<std::u16string>{});
    EXPECT_EQ(Shown(), c.shown);
  }
}

}  // namespace
