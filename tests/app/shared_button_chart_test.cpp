// Icon buttons pressed, toggled, hovered, disabled and double-tapped, and
// the bar chart's bars, scale and colours.
#include "app/controls/color_list_box.h"
#include "app/controls/icon_button.h"
#include "canvas.h"
#include "shared_fixture.h"

using namespace shared_test;
using app_test::Canvas;

namespace {

// Subclasses real BUTTON windows with the icon button classes and draws a bar chart, then checks
// flags, notifications and pixels. MakeButton creates a plain button under host_, and each test
// attaches a control object to it by id, so the window must exist before SubclassDlgItem. Taps run
// through the window's own messages, and their results arrive in host_.commands and
// host_.gestures. Drawing is checked off screen: DrawnIcon calls DrawItem on a Canvas, and the
// chart test reads pixels at computed positions.
class IconButtonTest : public SharedTest {
 protected:
  // The id travels in the menu argument, which is where Windows takes a child window's control id
  // from. SubclassDlgItem later finds the button by that id.
  HWND MakeButton(UINT id, DWORD style, const CRect& rect, LPCTSTR caption = u"") {
    return ::CreateWindowExW(0, u"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect.left, rect.top,
                             rect.Width(), rect.Height(), host_.GetSafeHwnd(), reinterpret_cast<HMENU>(id), nullptr,
                             nullptr);
  }
  // The icon's ink box when drawn in the given item state, on a face of
  // one colour and without a border.
  RECT DrawnIcon(CIconButton& button, UINT state) {
    constexpr COLORREF kFace = RGB(10, 200, 10);
    // The even colour entries get the canvas colour, so areas painted with them do not count as
    // ink and the box closes around the icon.
    for (int i = 0; i < CIconButton::kColorCount; i += 2) button.SetColor(i, kFace, FALSE);
    button.SetFlatStyle(TRUE, FALSE);
    Canvas canvas(60, 40, kFace);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hDC = canvas.dc;
    item.rcItem = {0, 0, 60, 40};
    item.hwndItem = button.GetSafeHwnd();
    // The hover flag is put back after drawing, so calling this helper leaves the button's hover
    // state as it found it.
    const BOOL hovered = button.m_bMouseOnButton;
    button.DrawItem(&item);
    button.m_bMouseOnButton = hovered;
    // The pressed border is drawn too; look inside it.
    return canvas.InkBox(60, 40, kFace, 3);
  }
};

TEST_F(IconButtonTest, AttachingMakesItOwnerDrawnAndKeepsTheTemplatesKind) {
  MakeButton(1, BS_DEFPUSHBUTTON, CRect(4, 4, 64, 34));
  MakeButton(2, BS_AUTOCHECKBOX, CRect(70, 4, 130, 34));
  CIconButton def, toggle;
  ASSERT_TRUE(def.SubclassDlgItem(1, &host_));
  ASSERT_TRUE(toggle.SubclassDlgItem(2, &host_));
  EXPECT_TRUE(def.m_bIsDefault);
  EXPECT_EQ(def.m_nTypeStyle, 0u);
  // The low five bits hold the button type. Attaching replaces BS_DEFPUSHBUTTON there with
  // BS_OWNERDRAW, so the default role has to live on in m_bIsDefault.
  EXPECT_EQ(def.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
  EXPECT_TRUE(toggle.m_bIsCheckBox);
  EXPECT_EQ(def.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON, static_cast<LRESULT>(DLGC_DEFPUSHBUTTON));
  // A dialog sends BM_SETSTYLE when the default button changes. The message may clear the default
  // flag, but the window has to stay owner-drawn or Windows would paint it itself.
  def.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EXPECT_FALSE(def.m_bIsDefault);
  EXPECT_EQ(def.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));

  // Index 6 is refused with 3, while index 5 is accepted with 0 and stored.
  EXPECT_EQ(def.SetColor(6, RGB(1, 2, 3)), 3);
  EXPECT_EQ(def.SetColor(5, RGB(1, 2, 3)), 0);
  EXPECT_EQ(def.m_colors[5], RGB(1, 2, 3));

  // An owner-drawn button keeps no check state in Windows, so the control has to flip its own: 0
  // to 1, then back to 0.
  gwes::test::Tap(toggle.GetSafeHwnd());
  EXPECT_EQ(toggle.GetCheck(), 1);
  gwes::test::Tap(toggle.GetSafeHwnd());
  EXPECT_EQ(toggle.GetCheck(), 0);
  EXPECT_EQ(host_.commands, (std::vector<int>{2, 2}));  // the parent hears every click
  // The windows go while their C++ objects still exist, so messages sent during destruction reach
  // live objects.
  def.DestroyWindow();
  toggle.DestroyWindow();
}

// Both kinds of tap use the same button: the quick one gives a command with id 7 and no gesture,
// and the held one then adds a gesture with id 7.
TEST_F(IconButtonTest, ATapHeldOnTheButtonTellsItsParentAndAQuickTapDoesNot) {
  MakeButton(7, BS_PUSHBUTTON, CRect(4, 4, 64, 34));
  CIconButton button;
  ASSERT_TRUE(button.SubclassDlgItem(7, &host_));
  button.SetIcon(2020, 16, 16);
  gwes::test::Tap(button.GetSafeHwnd());
  EXPECT_TRUE(host_.gestures.empty());
  EXPECT_EQ(host_.commands, (std::vector<int>{7}));
  gwes::test::TapAndHold(button.GetSafeHwnd());
  EXPECT_EQ(host_.gestures, (std::vector<UINT_PTR>{7}));
  button.DestroyWindow();
}

TEST_F(IconButtonTest, APressedPushButtonMovesItsIconAndAToggleDoesNot) {
  MakeButton(1, BS_PUSHBUTTON, CRect(4, 4, 64, 44));
  MakeButton(2, BS_AUTOCHECKBOX, CRect(70, 4, 130, 44));
  CIconButton push, toggle;
  ASSERT_TRUE(push.SubclassDlgItem(1, &host_));
  ASSERT_TRUE(toggle.SubclassDlgItem(2, &host_));
  push.SetIcon(2020, 16, 16);
  toggle.SetIcon(2020, 16, 16);
  const RECT up = DrawnIcon(push, 0);
  const RECT down = DrawnIcon(push, ODS_SELECTED);
  // Makes sure an icon was drawn at all; otherwise the offset comparisons below would prove
  // nothing.
  ASSERT_GE(up.right, 0);
  EXPECT_EQ(down.right, up.right + 1);
  EXPECT_EQ(down.bottom, up.bottom + 1);
  const RECT off = DrawnIcon(toggle, 0);
  // The check is set directly and both drawings use item state 0, so the check is the one thing
  // that differs between them.
  toggle.m_nCheck = 1;
  const RECT on = DrawnIcon(toggle, 0);
  EXPECT_EQ(on.right, off.right);
  EXPECT_EQ(on.bottom, off.bottom);
  push.DestroyWindow();
  toggle.DestroyWindow();
}

TEST_F(IconButtonTest, AFlatButtonHoversWhileTheStylusIsOverIt) {
  MakeButton(1, BS_PUSHBUTTON, CRect(4, 4, 64, 44));
  CIconButton button;
  ASSERT_TRUE(button.SubclassDlgItem(1, &host_));
  button.SetIcon(2020, 16, 16, 133, 16, 16);
  RECT rect;
  button.GetWindowRect(&rect);
  POINT inside = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  gwes::test::Tap(inside);  // puts the cursor there
  button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  EXPECT_TRUE(button.m_bMouseOnButton);
  EXPECT_NE(button.m_nHoverTimer, 0u);
  gwes::test::Tap(POINT{200, 250});  // the cursor leaves
  // Gives the hover timer time to run after the cursor has left. Both the flag and the timer id
  // must then be cleared.
  gwes::test::RunFor(150);
  EXPECT_FALSE(button.m_bMouseOnButton);
  EXPECT_EQ(button.m_nHoverTimer, 0u);

  // A button that is not flat never hovers.
  button.SetFlatStyle(FALSE);
  button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  EXPECT_FALSE(button.m_bMouseOnButton);
  button.DestroyWindow();
}

TEST_F(IconButtonTest, ADoubleTapIsTwoClicksAndDisablingMovesTheFocusOn) {
  MakeButton(1, BS_PUSHBUTTON, CRect(4, 4, 64, 44));
  MakeButton(2, BS_PUSHBUTTON, CRect(70, 4, 130, 44));
  CIconButtonEx first;
  CPresetIconButton second;
  ASSERT_TRUE(first.SubclassDlgItem(1, &host_));
  ASSERT_TRUE(second.SubclassDlgItem(2, &host_));
  EXPECT_FALSE(first.m_bIsFlat);
  // No SetIcon call is made here, so both icons come from the classes themselves.
  EXPECT_NE(first.m_icons[0].hIcon, nullptr);
  EXPECT_NE(second.m_icons[0].hIcon, nullptr);
  gwes::test::DoubleTap(first.GetSafeHwnd());
  EXPECT_EQ(host_.commands, (std::vector<int>{1, 1}));

  // The focus must be on the first button before it is disabled, or there would be nothing to move
  // on to the second.
  first.SetFocus();
  first.EnableWindow(FALSE);
  EXPECT_EQ(::GetFocus(), second.GetSafeHwnd());
  first.DestroyWindow();
  second.DestroyWindow();
}

// The expected rows follow from a top at 15 and a base at 135, a span of 120. Value 12 fills it, 5
// gives 120 * 5 / 12 = 50 and starts at 85, and 3 gives 30 and starts at 105, so y 130 lies inside
// the last bar.
TEST_F(SharedTest, TheBarChartScalesToTheLargestValueAndHighlightsTheLastBar) {
  CColorListBox chart;
  ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &host_, 1000));
  chart.m_nPoints[0] = 3;
  chart.m_values[0][0] = 5;
  chart.m_values[0][1] = 12;
  chart.m_values[0][2] = 3;
  chart.m_nSeriesCount = 1;
  Canvas canvas(200, 150, RGB(0, 0, 0));
  chart.DrawChart(CDC::FromHandle(canvas.dc));
  // Three bars of 54 pixels: the second from x 72, the third from x 131.
  // Below each bar's top comes its two-pixel raised edge, then its colour.
  EXPECT_NE(::GetPixel(canvas.dc, 100, 14), chart.m_crSeries[0]);  // the tallest reaches T + 15
  EXPECT_EQ(::GetPixel(canvas.dc, 100, 18), chart.m_crSeries[0]);
  EXPECT_NE(::GetPixel(canvas.dc, 20, 83), chart.m_crSeries[0]);   // 5 of 12: from 85 down
  EXPECT_EQ(::GetPixel(canvas.dc, 20, 88), chart.m_crSeries[0]);
  EXPECT_EQ(::GetPixel(canvas.dc, 158, 130), chart.m_crHighlight);

  // All values at or below zero: the scale is 10, and a bar of 0 has no height.
  chart.m_values[0][0] = 0;
  chart.m_values[0][1] = 0;
  chart.m_values[0][2] = 0;
  chart.m_bHighlightLast = FALSE;
  chart.DrawChart(CDC::FromHandle(canvas.dc));
  // The canvas began black and the second bar's area was filled before, so white here shows that
  // the redraw painted the background and left no bar.
  EXPECT_EQ(::GetPixel(canvas.dc, 76, 130), RGB(255, 255, 255));
  chart.DestroyWindow();
}

}  // namespace
