// Resources that no resource compiler of ours would write, read as the
// window system reads them: each is refused or shown within bounds, never
// the end of the program.
#include "window_fixture.h"
#include "gwes/menu.h"
#include "wince/errors.h"
#include "wince/rsrc.h"

using namespace gwes_test;

namespace {

using MalformedResourceTest = WindowTest;

// An empty menu and an empty dialog, each in front of bytes that would
// read as one.
constexpr WORD kEmptyMenu = 60001, kEmptyDialog = 60002;
alignas(4) const WORD kMenuBytes[] = {0, 0, MF_END, 7, u'X', 0};
alignas(4) const WORD kDialogBytes[] = {0, 0x80C0, 0, 0, 0, 0, 0, 100, 80, 0, 0, 0, 0};
const wince::ResourceEntry kEmptyEntries[] = {
    {nullptr, WORD(reinterpret_cast<ULONG_PTR>(RT_MENU)), nullptr, kEmptyMenu, 0x0409,
     reinterpret_cast<const BYTE*>(kMenuBytes), 0},
    {nullptr, WORD(reinterpret_cast<ULONG_PTR>(RT_DIALOG)), nullptr, kEmptyDialog, 0x0409,
     reinterpret_cast<const BYTE*>(kDialogBytes), 0},
};
const wince::ResourceTable kEmptyTable(kEmptyEntries, 2);

TEST_F(MalformedResourceTest, EmptyMenuAndDialogResourcesAreRefused) {
  SetLastError(0);
  EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCE(kEmptyMenu)), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
  SetLastError(0);
  EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCE(kEmptyDialog), nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
}

// A window may be far larger than any screen; only a bounded part of it
// gets a picture, or two million pixels a side would ask for terabytes.
TEST_F(MalformedResourceTest, HugeWindowIsMadeWithoutItsWholePicture) {
  HWND huge = Make(WS_POPUP, 0, 0, 2000000, 2000000);
  ASSERT_NE(huge, nullptr);
  ShowWindow(huge, SW_SHOW);
  gwes::test::Pump();
  RECT r{};
  GetWindowRect(huge, &r);
  EXPECT_EQ(r.right - r.left, 2000000);
}

// Templates whose windows would together need pictures of more than a few
// dozen screens: a 2048-point font that makes units hundreds of pixels, and
// many controls each larger than the screen.
TEST_F(MalformedResourceTest, TemplateOfHugeWindowsIsRefused) {
  TemplateBuilder hugeFont(WS_POPUP, 0, 0, 28160, 25600, u"Vendor", false, 2048);
  hugeFont.Add(kButton, BS_PUSHBUTTON, 0, 0, 280, 250, IDOK, u"OK");
  TemplateBuilder manyControls(WS_POPUP, 0, 0, 142, 156, u"Vendor");
  for (WORD id = 1; id <= 80; ++id) manyControls.Add(kStatic, SS_LEFT, 0, 0, 1000, 1000, id, u"");
  for (const TemplateBuilder* t : {&hugeFont, &manyControls}) {
    SetLastError(0);
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, t->get(), nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
  }
}

// A template may name the class of its dialog; a control's class keeps its
// own state in the window bytes that are the dialog manager's.
TEST_F(MalformedResourceTest, DialogOfAControlClassIsRefused) {
  const WORD words[] = {0, 0x80C0, 0, 0,  // style WS_POPUP | WS_CAPTION, no extended style
                        0,                // no items
                        0, 0, 100, 80,    // x, y, cx, cy
                        0,                // no menu
                        u'E', u'd', u'i', u't', 0,
                        0};               // no title
  SetLastError(0);
  EXPECT_EQ(CreateDialogIndirectParamW(nullptr, reinterpret_cast<const DLGTEMPLATE*>(words), nullptr, nullptr, 0),
            nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
}

}  // namespace
