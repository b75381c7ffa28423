// Pictures, resource data, the dialog skin's zones and keys, and the common
// dialog base's command bar and title on the centre pages.
#include "app/frame/center_pages.h"
#include "app/frame/image_bitmap.h"
#include "app/frame/resource_data.h"
#include "canvas.h"
#include "frame_fixture.h"
#include "resources/resource.h"
#include "mfc/ddx.h"

using namespace frame_test;
using app_test::Canvas;

TEST_F(FrameTest, PicturesDecodeOnceKeepTheirSizeAndAMissingOneLeavesNothing) {
  CImageBitmap picture;
  ASSERT_TRUE(picture.DecodeImage(nullptr, 180, u"IMAGE", nullptr));
  EXPECT_EQ(picture.GetWidth(), 241);
  EXPECT_EQ(picture.GetHeight(), 270);
  HBITMAP first = picture.m_hBitmap;
  // Asked again with the module it stored: kept, not decoded anew.
  EXPECT_TRUE(picture.DecodeImage(nullptr, 180, u"IMAGE", picture.m_hModule));
  EXPECT_EQ(picture.m_hBitmap, first);

  ASSERT_TRUE(picture.DecodeImage(nullptr, 212, u"IMAGE", nullptr));  // a JPEG
  EXPECT_EQ(picture.GetWidth(), 320);
  EXPECT_EQ(picture.GetHeight(), 240);

  EXPECT_FALSE(picture.DecodeImage(nullptr, 4242, u"IMAGE", nullptr));
  EXPECT_FALSE(picture.IsLoaded());
  EXPECT_EQ(picture.GetWidth(), 0);
  Canvas canvas(10, 10, RGB(1, 2, 3));
  picture.Draw(canvas.dc, 0, 0, -1, -1);  // draws nothing
  EXPECT_EQ(::GetPixel(canvas.dc, 5, 5), RGB(1, 2, 3));

  CImageBitmap missingBitmap;
  EXPECT_TRUE(missingBitmap.LoadBitmapResource(nullptr, 4243));  // still TRUE
  EXPECT_FALSE(missingBitmap.IsLoaded());
}

TEST_F(FrameTest, TheDataCallbackCopiesWhatIsLeftAndThenNothing) {
  CResourceData data(nullptr, MAKEINTRESOURCE(180), u"IMAGE");
  ASSERT_TRUE(data.HasData());
  ASSERT_GT(data.m_nSize, 100u);
  data.m_nReadPos = data.m_nSize - 100;
  char buffer[1024];
  EXPECT_EQ(CImageBitmap::ReadImageData(buffer, 1024, reinterpret_cast<LPARAM>(&data)), 100u);
  EXPECT_EQ(CImageBitmap::ReadImageData(buffer, 1024, reinterpret_cast<LPARAM>(&data)), 0u);
  EXPECT_EQ(CImageBitmap::ReadImageData(buffer, 1024, 0), 0u);

  CResourceData missing(nullptr, MAKEINTRESOURCE(4242), u"IMAGE");
  EXPECT_FALSE(missing.HasData());
  EXPECT_EQ(missing.m_nSize, 0u);
}

TEST_F(FrameTest, CopiesStretchesAndTransparentDrawing) {
  CImageBitmap landscape;
  ASSERT_TRUE(landscape.DecodeImage(nullptr, 218, u"IMAGE", nullptr));
  HBITMAP copy = landscape.CreateBitmapCopy(-1, -1, -1, -1);
  ASSERT_NE(copy, nullptr);
  BITMAP info = {};
  ::GetObjectW(copy, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 324);
  EXPECT_EQ(info.bmHeight, 324);
  HDC copyDc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ oldCopy = ::SelectObject(copyDc, copy);
  EXPECT_EQ(::GetPixel(copyDc, 10, 300), RGB(255, 255, 255));  // below row 190: white
  EXPECT_EQ(::GetPixel(copyDc, 100, 100), landscape.GetPixel(100, 100));
  ::SelectObject(copyDc, oldCopy);
  ::DeleteDC(copyDc);
  ::DeleteObject(copy);

  // Stretched into 120 x 135, the far corner of the picture lands at the
  // far corner of the rectangle and nothing beyond it.
  CImageBitmap portrait;
  ASSERT_TRUE(portrait.DecodeImage(nullptr, 180, u"IMAGE", nullptr));
  Canvas canvas(241, 270, RGB(255, 0, 255));
  portrait.Draw(canvas.dc, 0, 0, 120, 135);
  EXPECT_NE(::GetPixel(canvas.dc, 119, 134), RGB(255, 0, 255));
  EXPECT_EQ(::GetPixel(canvas.dc, 121, 136), RGB(255, 0, 255));

  // The logo's top-left key colour stays out when drawn with 0xC0C0C0.
  CImageBitmap logo;
  ASSERT_TRUE(logo.LoadBitmapResource(nullptr, 171));
  EXPECT_EQ(logo.GetWidth(), 140);
  EXPECT_EQ(logo.GetHeight(), 50);
  Canvas black(140, 50, RGB(0, 0, 0));
  logo.DrawTransparent(black.dc, 0, 0, -1, -1, RGB(192, 192, 192));
  EXPECT_EQ(::GetPixel(black.dc, 0, 0), RGB(0, 0, 0));
  int drawn = 0;
  for (int x = 0; x < 140; x += 2) drawn += ::GetPixel(black.dc, x, 25) != RGB(0, 0, 0);
  EXPECT_GT(drawn, 0);
}

TEST_F(FrameTest, SkinZonesAnswerTapsAndKeysByTheRules) {
  CDialogSkin skin;
  // Five zones; the second overlaps the first, the third has a negative id.
  const TapZone zones[] = {
      {0, 0, 50, 50, 11}, {25, 25, 50, 50, 12}, {100, 0, 20, 20, -3}, {0, 100, 10, 10, 14}, {50, 100, 10, 10, 15}};
  for (const TapZone& z : zones) skin.m_portraitZones.Add(z);

  EXPECT_EQ(skin.HitTestZone(0, 30, 30), 11);  // the overlap: the one added first
  EXPECT_EQ(skin.m_nFocusZone, 0);
  EXPECT_EQ(skin.HitTestZone(0, 50, 50), 12);  // right and bottom edges are outside the first
  EXPECT_EQ(skin.HitTestZone(0, 105, 5), -1);  // negative ids are never hit
  EXPECT_EQ(skin.m_nFocusZone, 1);             // and a miss keeps the focus

  struct Key {
    UINT key;
    int focusBefore;
    int answer;
    int focusAfter;
  };
  const Key keys[] = {
      {VK_RIGHT, 4, -2, 0}, {VK_DOWN, -1, -2, 0}, {VK_LEFT, -1, -2, 4}, {VK_UP, 0, -2, 4},
      {VK_SPACE, 2, -3, 2}, {VK_SPACE, -1, -1, -1}, {VK_SPACE, 3, 14, 3}, {'A', 1, -1, 1},
  };
  for (const Key& k : keys) {
    SCOPED_TRACE(testing::Message() << k.key << " from " << k.focusBefore);
    skin.m_nFocusZone = k.focusBefore;
    EXPECT_EQ(skin.OnKeyDown(k.key, 1, 0), k.answer);
    EXPECT_EQ(skin.m_nFocusZone, k.focusAfter);
  }

  // No zones in this orientation: arrows answer -2 and keep no focus.
  ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  skin.m_nFocusZone = -1;
  EXPECT_EQ(skin.OnKeyDown(VK_RIGHT, 1, 0), -2);
  EXPECT_EQ(skin.m_nFocusZone, -1);
  EXPECT_EQ(skin.OnKeyDown(VK_SPACE, 1, 0), -1);
  EXPECT_EQ(skin.HitTestZone(0, 5, 5), -1);
  Rotate(DMDO_0);
}

TEST_F(FrameTest, CentrePagesOpenTheirZonesAndCarryTheCentreCommandBar) {
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    CMainDlg* dlg = static_cast<CMainDlg*>(CWnd::FromHandle(main));
    gwes::test::Command(main, ID_VENDOR_PAGE);  // Vendor
    gwes::test::Pump();
    CVendorCenterDlg& vendor = dlg->m_vendorPage;
    const RECT page = [&] {
      RECT r{};
      ::GetWindowRect(vendor.m_hWnd, &r);
      return r;
    }();
    EXPECT_EQ(page.top, 26);
    EXPECT_EQ(page.bottom, 294);

    // A tap on "Pay Bills" remembers its id; a tap between icons nothing.
    const ZoneRect payBills = CenterZoneOf(CenterZone::VendorPayBills).portrait;
    gwes::test::Tap(ScreenPoint(vendor.m_hWnd, payBills.x + payBills.width / 2, payBills.y + payBills.height / 2));
    EXPECT_EQ(GetAppData()->m_nCurrentScreen, ZoneNumber(CenterZone::VendorPayBills));
    GetAppData()->m_nCurrentScreen = -1;
    gwes::test::Tap(ScreenPoint(vendor.m_hWnd, 150, 100));
    EXPECT_EQ(GetAppData()->m_nCurrentScreen, -1);

    // The right arrow walks the zones in the table's order and wraps.
    ::SetFocus(vendor.m_hWnd);
    vendor.m_skin.m_nFocusZone = -1;
    std::vector<int> walk;
    for (int i = 0; i < 8; ++i) {
      gwes::test::Key(VK_RIGHT);
      walk.push_back(vendor.m_skin.CurrentZones()[vendor.m_skin.m_nFocusZone].nScreenId);
    }
    std::vector<int> order;
    for (CenterZone zone : {CenterZone::VendorPurchaseOrder, CenterZone::VendorItems, CenterZone::VendorVendors,
                            CenterZone::VendorPurchaseOrders, CenterZone::VendorReceiveItemsWithBills,
                            CenterZone::VendorEnterBills, CenterZone::VendorPayBills, CenterZone::VendorPurchaseOrder})
      order.push_back(ZoneNumber(zone));
    EXPECT_EQ(walk, order);
    gwes::test::Key(VK_SPACE);
    EXPECT_EQ(GetAppData()->m_nCurrentScreen, ZoneNumber(CenterZone::VendorPurchaseOrder));

    // The command bar: the "&Tool" menu, then tool bar 180 on 23 x 23
    // buttons with the gap that ends the Home button at the input panel
    // button's place.
    CCommandBar* bar = vendor.GetCommandBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsWindowVisible());
    const int home = bar->CommandToIndex(ID_HOME);
    ASSERT_GT(home, 0);
    EXPECT_EQ(bar->CommandToIndex(CBaseDlg::kGapButtonId), home - 1);
    RECT homeRect{}, barRect{};
    bar->GetItemRect(home, &homeRect);
    bar->GetWindowRect(&barRect);
    EXPECT_EQ(homeRect.bottom - homeRect.top, 23);
    EXPECT_EQ(barRect.left + homeRect.right, 240 - gwes::kSipButtonWidth);
    HMENU menu = bar->GetMenu(0);
    ASSERT_NE(menu, nullptr);
    HMENU tool = GetSubMenu(menu, 0);
    EXPECT_EQ(GetMenuItemCount(tool), 7);  // menu 178: no "Change location"

    // Another page hides this one and its bar.
    gwes::test::Command(vendor.m_hWnd, ID_CUSTOMER_PAGE);
    EXPECT_FALSE(vendor.IsWindowVisible());
    EXPECT_FALSE(bar->IsWindowVisible());
    gwes::test::Command(main, ID_EXIT);
  });
}

namespace {

// The about box's template with an OK whose data exchange fails: the
// version static does not hold a number.
class CNumberDlg : public CBaseDlg {
 public:
  CNumberDlg() : CBaseDlg(168, nullptr) {}
  int m_nNumber = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    if (pDX->m_bSaveAndValidate) DDX_Text(pDX, IDC_VERSION, m_nNumber);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNumberDlg, CBaseDlg)
  ON_COMMAND(IDOK, OnCmdOK)
  ON_COMMAND(IDCANCEL, OnCmdExit)
END_MESSAGE_MAP()

}  // namespace

TEST_F(FrameTest, SharedOkKeepsADialogWhoseDataDoesNotExchangeAndExitAlwaysCancels) {
  CClientApp& app = NewApp();
  (void)app;
  CNumberDlg dialog;
  bool stayedOpen = false;
  gwes::test::OnModal(IDD_ABOUT, [&](HWND hwnd) {
    ::SetDlgItemTextW(hwnd, IDC_VERSION, u"v 1.0.11");
    gwes::test::Command(hwnd, IDOK);
    stayedOpen = ::IsWindow(hwnd) && gwes::test::ActiveModal() == hwnd;
    gwes::test::Command(hwnd, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(BoxTexts().empty());  // the exchange's own prompt
}
