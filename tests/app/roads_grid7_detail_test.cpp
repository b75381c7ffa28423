// The editable detail form: a row only looked at, through a turn of the
// screen too, is saved as it was listed; a row typed over takes the text,
// and the value box follows a row edited in the grid itself.
#include "detail_dialog_support.h"
#include "shared_fixture.h"

using namespace shared_test;

namespace {

class RoadsGrid7DetailTest : public SharedTest {
 protected:
  void SetUp() override {
    SharedTest::SetUp();
    record_.SetKeyField(1, FIELD_SHORT, u"No", u"", FALSE);
    record_.AddField(2, FIELD_STRING, u"Name", u"Name", TRUE);
    record_.AddExtraField(3, FIELD_STRING, u"Address", u"", TRUE);
    record_.AddExtraField(4, FIELD_DOUBLE, u"Balance", u"", TRUE);
    record_.SetStringById(2, u"Acme");
    record_.SetStringById(3, u"1 Quay St\\r\\nPortsmouth");
    record_.SetDoubleById(4, -0.005);
  }
  void TearDown() override {
    Rotate(DMDO_0);
    SharedTest::TearDown();
  }
  CRecord record_;
};

TEST_F(RoadsGrid7DetailTest, ARowOnlyLookedAtIsSavedAsListed) {
  CDetailInfoDlg dialog(nullptr);
  dialog.m_pRecord = &record_;
  dialog.m_nReadOnly = 0;
  gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [](HWND hwnd) {
    TapDetailRow(hwnd, 1);
    EXPECT_EQ(gwes::test::WindowText(GetDlgItem(hwnd, CDetailInfoDlg::kValueBox)), u"1 Quay St\r\nPortsmouth");
    Rotate(DMDO_90);
    TapDetailRow(hwnd, 2);
    Rotate(DMDO_0);
    TapDetailRow(hwnd, 0);
    gwes::test::Type("Acme Ltd");
    gwes::test::Command(hwnd, CDetailInfoDlg::kCmdSave);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(Str(record_.GetStringValue(2)), u"Acme Ltd");
  EXPECT_EQ(Str(record_.GetStringValue(3)), u"1 Quay St\\r\\nPortsmouth");
  EXPECT_EQ(record_.GetDoubleValue(4), -0.005);
}

TEST_F(RoadsGrid7DetailTest, TheValueBoxFollowsARowEditedInTheGrid) {
  CDetailInfoDlg dialog(nullptr);
  dialog.m_pRecord = &record_;
  dialog.m_nReadOnly = 0;
  gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [](HWND hwnd) {
    TapDetailRow(hwnd, 0);
    TapDetailRow(hwnd, 0);  // a second tap edits the cell, its text kept
    gwes::test::Type(" Co");
    gwes::test::Key(VK_RETURN);
    HWND box = GetDlgItem(hwnd, CDetailInfoDlg::kValueBox);
    EXPECT_EQ(gwes::test::WindowText(box), u"Acme Co");
    // Typed on at the end of the box, the row takes the edited text and more.
    SetFocus(box);
    SendMessageW(box, EM_SETSEL, 7, 7);
    gwes::test::Type(" Ltd");
    gwes::test::Command(hwnd, CDetailInfoDlg::kCmdSave);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(Str(record_.GetStringValue(2)), u"Acme Co Ltd");
}

}  // namespace
