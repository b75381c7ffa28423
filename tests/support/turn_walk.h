// Turns of the screen in the middle of entering a document. A scenario
// marks its moments (a name picked, a cell being edited, a date changed);
// a walk turns the screen to landscape at one of them and back at the next,
// checks that the screen shows what it showed before each turn, and the
// test then compares what was stored with what a walk without turns stored.
#pragma once

#include <gtest/gtest.h>

#include "gridctrl/GridCtrl.h"
#include "gridctrl/GridNotify.h"
#include "app/appdata.h"
#include "gwes/testdriver.h"
#include "screen_rotation.h"
#include "store/line_items.h"
#include "store/record.h"
#include "text.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace test_support {

// What the screen shows that the driver's turn check cannot read itself:
// where the caret of a cell being edited stands, then the texts of a
// grid's cells, the cell being edited showing its editor's text.
using ShownReader = std::function<std::vector<std::u16string>()>;

inline std::vector<std::u16string> GridShown(CGridCtrl& grid) {
  std::vector<std::u16string> shown(1);
  HWND editor = GetDlgItem(grid.GetSafeHwnd(), IDC_INPLACE_CONTROL);
  const CCellID focus = grid.GetFocusCell();
  if (editor != nullptr) {
    DWORD start = 0, end = 0;
    SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    CString caret;
    caret.Format(u"editing %d,%d, caret %lu-%lu", focus.row, focus.col, static_cast<unsigned long>(start),
                 static_cast<unsigned long>(end));
    shown[0] = Str(caret);
  }
  for (int row = 0; row < grid.GetRowCount(); ++row)
    for (int col = 0; col < grid.GetColumnCount(); ++col)
      shown.push_back(editor != nullptr && focus.row == row && focus.col == col ? gwes::test::WindowText(editor)
                                                                                : Str(grid.GetItemText(row, col)));
  return shown;
}

// The same number written either way ("30" taken shows as "30.00").
inline bool SameNumber(const std::string& a, const std::string& b) {
  const auto read = [](const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end != nullptr && *end == '\0';
  };
  double x = 0, y = 0;
  return read(a, x) && read(b, y) && std::fabs(x - y) < 0.005;
}

// A turn ends a cell's edit and takes its text into the line, as E does:
// the cells keep what they showed (a number as the line writes it), and
// the look-up of what was taken may fill cells that were empty and add the
// blank line below.
inline void ExpectCellsKept(const std::vector<std::u16string>& was, const std::vector<std::u16string>& now,
                            const std::string& when) {
  ASSERT_GE(now.size(), was.size()) << "cells, after " << when;
  for (size_t i = 0; i < was.size(); ++i) {
    if (!was[i].empty() && !SameNumber(Utf8(now[i]), Utf8(was[i]))) {
      EXPECT_EQ(Utf8(now[i]), Utf8(was[i])) << "cell " << i << ", after " << when;
    }
  }
}

class TurnWalk {
 public:
  // Turns at moment `turnAt` (counted from 1) and back at the next; 0
  // walks without a turn.
  explicit TurnWalk(int turnAt) : m_turnAt(turnAt) {}
  ~TurnWalk() {
    if (m_landscape) Rotate(DMDO_0);
  }

  // A moment of the entry on `dialog`, the window on top. `cells` reads
  // the grid; `followCells` names the controls whose text follows from
  // the cells (a total), which may change as a turn takes a cell's edit.
  void Moment(HWND dialog, const char* name, const ShownReader& cells = {}, const std::set<int>& followCells = {}) {
    ++m_moments;
    if (m_turnAt == 0) return;
    if (m_moments == m_turnAt) {
      Turn(dialog, DMDO_90, std::string("the turn to landscape when ") + name, cells, followCells);
    } else if (m_moments == m_turnAt + 1) {
      Turn(dialog, DMDO_0, std::string("the turn back when ") + name, cells, followCells);
    }
  }
  // The walk's end: a screen left in landscape turns back here.
  void End(HWND dialog, const ShownReader& cells = {}, const std::set<int>& followCells = {}) {
    if (m_landscape) Turn(dialog, DMDO_0, "the turn back at the end", cells, followCells);
  }
  int Moments() const { return m_moments; }

 private:
  void Turn(HWND dialog, DWORD orientation, const std::string& when, const ShownReader& cells,
            const std::set<int>& followCells) {
    SCOPED_TRACE(when);
    gwes::test::Pump();
    gwes::test::ControlStates before = gwes::test::ReadControlStates(dialog);
    std::erase_if(before.controls, [&](const gwes::test::ControlState& c) { return followCells.count(c.id) != 0; });
    const std::vector<std::u16string> was = cells ? cells() : std::vector<std::u16string>();
    ASSERT_EQ(Rotate(orientation), DISP_CHANGE_SUCCESSFUL);
    m_landscape = orientation == DMDO_90;
    gwes::test::Pump();
    for (const std::string& fault : gwes::test::ControlStateChanges(dialog, before, "after " + when, !m_landscape))
      ADD_FAILURE() << fault;
    if (cells) ExpectCellsKept(was, cells(), when);
  }

  int m_turnAt;
  int m_moments = 0;
  bool m_landscape = false;
};

// A record's stored fields by caption, as text; `skip` names the property
// ids that differ from one walk to the next (local ids, times of writing).
inline std::map<std::string, std::string> StoredFields(const CRecord& record, const std::set<WORD>& skip = {}) {
  std::map<std::string, std::string> fields;
  const auto add = [&](const CField& f) {
    if (skip.count(f.m_wPropId) == 0) fields[Utf8(Str(f.m_strCaption)) + "#" + std::to_string(f.m_wPropId)] =
        Utf8(Str(f.FormatValue(4)));
  };
  add(record.m_keyField);
  for (const CFieldArray* list : {&record.m_fields, &record.m_extraFields})
    for (INT_PTR i = 0; i < list->GetSize(); ++i) add((*list)[i]);
  return fields;
}

// Text typed into a box as a user types it.
inline void TypeInto(HWND dialog, int id, const char* text) {
  SetFocus(GetDlgItem(dialog, id));
  gwes::test::Type(text);
}

// A date box set to a date written as the program writes dates.
inline void SetDate(HWND dialog, int box, const char16_t* text) {
  SYSTEMTIME date{};
  ASSERT_TRUE(GetAppData()->ParseDateText(text).GetAsSystemTime(date));
  SendMessageW(GetDlgItem(dialog, box), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
}

// A stored document's fields and then each of its lines', without its own
// local id and its lines' document id; empty when it is not stored.
template <typename Record, typename Table>
std::vector<std::map<std::string, std::string>> StoredDocument(Table& table, WORD idProp, int id) {
  Record document;
  if (!table.FindByShort(&document, idProp, static_cast<short>(id), TRUE)) return {};
  std::vector<std::map<std::string, std::string>> fields{StoredFields(document, {idProp})};
  for (INT_PTR i = 0; i < document.m_items.GetSize(); ++i)
    fields.push_back(StoredFields(document.m_items[i], {LINE_DOC_ID}));
  return fields;
}

// Runs a scenario once without a turn and once for each of its moments,
// turning there; each run stores a document whose fields `stored` gives,
// and every run must store what the run without a turn stored.
template <typename Scenario, typename Stored>
void WalkEveryMoment(Scenario scenario, Stored stored) {
  int moments = 0;
  std::vector<std::map<std::string, std::string>> baseline;
  for (int turnAt = 0; turnAt == 0 || turnAt <= moments; ++turnAt) {
    SCOPED_TRACE(turnAt == 0 ? std::string("no turn") : "a turn at moment " + std::to_string(turnAt));
    {
      TurnWalk walk(turnAt);
      scenario(walk);
      if (turnAt == 0) moments = walk.Moments();
    }
    const std::vector<std::map<std::string, std::string>> now = stored();
    if (turnAt == 0) {
      baseline = now;
      ASSERT_FALSE(baseline.empty()) << "nothing stored";
    } else {
      ASSERT_EQ(now.size(), baseline.size());
      for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], baseline[i]) << "record " << i;
    }
  }
  EXPECT_GT(moments, 0);
}

}  // namespace test_support
