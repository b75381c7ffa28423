// A turn of the screen both ways with a box up (a modal dialog, a message
// box, a drop-down list or calendar): the checks every such walk shares.
#pragma once

#include "gwes/combobox.h"
#include "gwes/datetime.h"
#include "gwes/listbox.h"
#include "gwes/testdriver.h"
#include "screen_rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace test_support {

// Every fault of the layout check of the dialog now, as test failures.
inline void ExpectLaidOut(HWND dialog, const std::string& when) {
  for (const std::string& fault : gwes::test::LayoutFaults(dialog)) ADD_FAILURE() << fault << ", " << when;
}

// A pop-up (a drop-down list, a calendar) lies on the screen.
inline void ExpectOnScreen(HWND popup, const std::string& when) {
  RECT place{};
  GetWindowRect(popup, &place);
  EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= GetSystemMetrics(SM_CXSCREEN) &&
              place.bottom <= GetSystemMetrics(SM_CYSCREEN))
      << "pop-up at " << place.left << "," << place.top << "-" << place.right << "," << place.bottom << ", " << when;
}

// What a walk turns: `screen` is the dialog the box is over (the box
// itself when it is a modal dialog of its own); `popup`, when given, is a
// pop-up that a turn closes, `reopen` brings it up again so that it is
// checked in landscape too; `follow` names the controls whose text follows
// from a cell that the turn takes in (the total); `under`, the screen under
// a modal box, which must lay out too; `check`, what else must hold after
// each turn.
struct BoxUp {
  HWND screen = nullptr;
  HWND popup = nullptr;
  std::function<HWND()> reopen = {};
  std::set<int> follow = {};
  HWND under = nullptr;
  std::function<void(const std::string& when)> check = {};
};

// The walk every case shares: the screen turns there and back in quick
// succession, then to landscape and back a turn at a time; after each of
// these two the screen and the box show what they showed and lay out.
inline void TurnBothWays(const BoxUp& up) {
  const HWND screen = up.screen;
  gwes::test::Pump();
  ExpectLaidOut(screen, "in portrait with the box up");
  if (up.under != nullptr) ExpectLaidOut(up.under, "under the box in portrait");
  if (up.popup != nullptr) ExpectOnScreen(up.popup, "in portrait");
  const HWND modal = gwes::test::ActiveModal();
  gwes::test::ControlStates before = gwes::test::ReadControlStates(screen);
  std::erase_if(before.controls, [&](const gwes::test::ControlState& c) { return up.follow.count(c.id) != 0; });
  // Two quick turns first, there and back before their messages run.
  ASSERT_EQ(test_support::Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  ASSERT_EQ(test_support::Rotate(DMDO_0), DISP_CHANGE_SUCCESSFUL);
  for (DWORD orientation : {DMDO_90, DMDO_0}) {
    const bool landscape = orientation == DMDO_90;
    const std::string when = landscape ? "after the turn to landscape" : "after the turn back";
    ASSERT_EQ(test_support::Rotate(orientation), DISP_CHANGE_SUCCESSFUL);
    gwes::test::Pump();
    EXPECT_EQ(gwes::test::ActiveModal(), modal) << when;
    ASSERT_TRUE(IsWindow(screen)) << when;
    if (up.popup != nullptr) {
      EXPECT_FALSE(IsWindow(up.popup) && IsWindowVisible(up.popup)) << "the pop-up stays up " << when;
      if (landscape && up.reopen) {
        HWND again = up.reopen();
        ASSERT_NE(again, nullptr) << when;
        ExpectOnScreen(again, when);
        ExpectLaidOut(screen, when + " with the pop-up up again");
        gwes::test::Key(VK_ESCAPE);
        gwes::test::Pump();
      }
    }
    for (const std::string& fault : gwes::test::ControlStateChanges(screen, before, when, !landscape))
      ADD_FAILURE() << fault;
    ExpectLaidOut(screen, when);
    if (up.under != nullptr) ExpectLaidOut(up.under, "under the box " + when);
    if (up.check) up.check(when);
  }
}

// The list a combo box shows dropped down: it holds the stylus while up.
inline HWND DroppedListOf(HWND combo) {
  return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0 ? GetCapture() : nullptr;
}

inline HWND DropDown(HWND combo) {
  SetFocus(combo);
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  gwes::test::Pump();
  return DroppedListOf(combo);
}

// The ways a dropped list is left; key 0 is a turn of the screen.
struct LeaveKey {
  const char* name;
  UINT key;
};
inline constexpr LeaveKey kLeaveKeys[] = {{"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Tab", VK_TAB}, {"a turn", 0}};

// Drops the box's list, moves `downs` lines down and leaves it by `key`,
// then turns the screen upright again. The list is closed, the dialog is
// still up with the focus inside it, on the box unless Tab moved it on.
// Returns what the box shows.
inline std::u16string LeaveTheDroppedList(HWND dialog, int boxId, int downs, UINT key) {
  HWND box = GetDlgItem(dialog, boxId);
  if (DropDown(box) == nullptr) {
    ADD_FAILURE() << "the list does not drop";
    return {};
  }
  for (int i = 0; i < downs; ++i) gwes::test::Key(VK_DOWN);
  if (key != 0) gwes::test::Key(key);
  else Rotate(DMDO_90);
  gwes::test::Pump();
  EXPECT_EQ(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0), 0);
  if (gwes::test::ActiveModal() != dialog) {
    ADD_FAILURE() << "the dialog is not up any more";
    Rotate(DMDO_0);
    return {};
  }
  HWND focus = GetFocus();
  EXPECT_TRUE(focus != nullptr && IsChild(dialog, focus));
  EXPECT_EQ(focus == box || IsChild(box, focus), key != VK_TAB);
  const std::u16string shown = gwes::test::WindowText(box);
  Rotate(DMDO_0);
  return shown;
}

// The calendar of a date picker, dropped down by F4 as the user drops it.
inline HWND Calendar(HWND picker) {
  SetFocus(picker);
  gwes::test::Key(VK_F4);
  return reinterpret_cast<HWND>(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0));
}

// A tap on an option of a dropped-down list.
inline void TapOption(HWND list, int option) {
  ASSERT_NE(list, nullptr);
  RECT item{};
  ASSERT_NE(SendMessageW(list, LB_GETITEMRECT, option, reinterpret_cast<LPARAM>(&item)), LB_ERR);
  POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(list, &centre);
  gwes::test::Tap(centre);
}

}  // namespace test_support
