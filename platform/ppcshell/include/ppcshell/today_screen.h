// The Today screen: a window over the work area that shows the date, the
// Today items of the device registry (each a window of its plug-in) and the
// Start menu's programs. It runs the item protocol: the height query, the
// colours and watermark the items ask for, and their options dialogs. It
// loads the items again on the shell notification the program broadcasts
// after changing them, and notices changes made by another process on its
// next poll.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "aygshell/todaycmn.h"
#include "ppcshell/start_menu.h"
#include "ppcshell/today_items.h"

namespace ppcshell {

// The shell notification's first parameter that makes the Today screen read
// its items again (sent with WM_WININICHANGE).
constexpr WPARAM kTodayItemsChanged = 0xF2;
// How often the items are asked whether they changed, and the registry read.
constexpr UINT kPollMs = 2000;

// Colours the items ask for.
constexpr COLORREF kTodayTextColour = RGB(0, 0, 0);
constexpr COLORREF kTodayHighlightColour = RGB(0, 0, 128);
constexpr COLORREF kTodayHighlightedTextColour = RGB(255, 255, 255);

struct LoadedTodayItem {
  TodayItemEntry entry;
  TODAYLISTITEM record = {};  // handed to the item; it writes its height here
  HMODULE module = nullptr;
  HWND window = nullptr;
  PFNCUSTOMOPTIONSDLGPROC optionsProc = nullptr;
  int top = 0;  // in the Today window
};

class TodayScreen {
 public:
  static constexpr int kHeaderHeight = 22;
  static constexpr int kLineHeight = 18;

  TodayScreen();
  ~TodayScreen();
  TodayScreen(const TodayScreen&) = delete;
  TodayScreen& operator=(const TodayScreen&) = delete;

  // Creates the window over the work area and loads the items.
  bool Create();
  HWND Window() const { return window_; }

  // Unloads every item and loads what the registry lists now.
  void Reload();
  // What the poll timer does: items asked whether their height changed, and
  // the registry compared with what is loaded.
  void Poll();

  const std::vector<std::unique_ptr<LoadedTodayItem>>& Items() const { return items_; }
  const std::vector<StartMenuProgram>& Programs() const { return programs_; }
  // Runs the item's options dialog (its template 500 and its dialog entry);
  // -1 when the item has none.
  INT_PTR RunItemOptions(size_t index);

  // The watermark colour of a row of the Today window.
  static COLORREF BackgroundAt(int y, int height);

 private:
  static LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  void Unload();
  void LoadItem(const TodayItemEntry& entry);
  void Layout();
  void Paint(HDC dc);
  void FillBackground(HDC dc, const RECT& rc, int top);
  void DrawWatermark(const TODAYDRAWWATERMARKINFO& info);
  void OnTap(int x, int y);
  // The lines under the items: Start menu programs, then options entries.
  int LinesTop() const;
  std::vector<std::u16string> LineTexts() const;

  HWND window_ = nullptr;
  std::vector<std::unique_ptr<LoadedTodayItem>> items_;
  std::vector<TodayItemEntry> listed_;  // the registry as last read
  std::vector<StartMenuProgram> programs_;
  HFONT font_ = nullptr;
  HFONT bold_ = nullptr;
};

}  // namespace ppcshell
