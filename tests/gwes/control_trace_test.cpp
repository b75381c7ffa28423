// The control classes' trace channels: off unless BQ_TRACE names them, and
// then a line for each message the control gets and each it leaves to the
// default.
#include <cstdlib>

#include "gwes/listbox.h"
#include "wince/trace.h"
#include "window_fixture.h"

using namespace gwes_test;

namespace {

class ControlTraceTest : public WindowTest {
 protected:
  void TearDown() override {
    unsetenv("BQ_TRACE");
    wince::ReadTraceSetting();
    WindowTest::TearDown();
  }
  // What an edit box and a list box write to stderr while they are used.
  std::string TraceOfUse(const char* setting) {
    if (setting) setenv("BQ_TRACE", setting, 1);
    else unsetenv("BQ_TRACE");
    wince::ReadTraceSetting();
    HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, 26, 240, 268);
    testing::internal::CaptureStderr();
    HWND edit = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 120, 20, parent, 1, WC_EDIT, u"");
    HWND list = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 40, 120, 80, parent, 2, WC_LISTBOX, u"");
    SetWindowTextW(edit, u"secret-free text");
    SendMessageW(edit, EM_SETSEL, 0, 4);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"one"));
    SendMessageW(edit, WM_APP + 7, 0, 0);  // nothing the edit answers
    for (char16_t c : std::u16string(u"4929")) {  // digits typed into the box
      SendMessageW(edit, WM_KEYDOWN, c, 0);
      SendMessageW(edit, WM_CHAR, c, 0);
    }
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    return testing::internal::GetCapturedStderr();
  }
};

}  // namespace

TEST_F(ControlTraceTest, TheEditChannelTracesTheEditsMessagesAndNothingElse) {
  const std::string trace = TraceOfUse("edit");
  EXPECT_NE(trace.find("[edit] "), std::string::npos) << trace;
  EXPECT_NE(trace.find(" WM_SETTEXT wParam="), std::string::npos) << trace;
  EXPECT_NE(trace.find(" EM_SETSEL wParam=0x0 lParam=0x4"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" 0x8007 left to the default"), std::string::npos) << trace;
  // Messages it answers itself are not left to the default.
  EXPECT_EQ(trace.find("EM_SETSEL left to the default"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("[listbox]"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("secret-free"), std::string::npos) << "texts are not traced";
  // Nor are the keys typed: the characters, as codes, would be the text.
  EXPECT_NE(trace.find(" WM_CHAR (a typed key)"), std::string::npos) << trace;
  for (const char* code : {"wParam=0x34", "wParam=0x39", "wParam=0x32"})
    EXPECT_EQ(trace.find(code), std::string::npos) << code << " in " << trace;
  EXPECT_NE(trace.find(" wParam=0xD "), std::string::npos) << "a key that types nothing is traced: " << trace;
}

TEST_F(ControlTraceTest, ChannelsAreOffUnlessNamed) {
  EXPECT_EQ(TraceOfUse(nullptr), "");
  EXPECT_EQ(TraceOfUse("editor,combobox"), "");
  const std::string both = TraceOfUse(" listbox , edit ");
  EXPECT_NE(both.find("[listbox] "), std::string::npos) << both;
  EXPECT_NE(both.find(" LB_ADDSTRING "), std::string::npos) << both;
  EXPECT_NE(both.find("[edit] "), std::string::npos) << both;
}
