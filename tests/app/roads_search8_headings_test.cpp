// A box of several headed groups (a payee or ship-to box) typed into: the
// heading lines name nobody, so a typed "-" completes to no heading; it
// completes to a name that begins with it, or is reported as typed. A
// group added with no heading completes as any other.
#include "app/controls/auto_complete_combo.h"
#include "shared_fixture.h"

using namespace shared_test;

namespace {

constexpr UINT kComboId = 3001;

class RoadsSearch8HeadingsTest : public SharedTest {};

TEST_F(RoadsSearch8HeadingsTest, ATypedDashCompletesToNoHeading) {
  const struct {
    std::vector<const char16_t*> vendors;
    const char* typed;
    const char16_t* shown;
    int unmatched;
    const char16_t* group;
  } cases[] = {
      {{u"Hollis Hardware"}, "-", u"-", 1, u""},
      {{u"Hollis Hardware"}, "--c", u"--c", 1, u""},
      {{u"-Dash Supplies", u"Hollis Hardware"}, "-", u"-Dash Supplies", 0, u"Vendor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SCOPED_TRACE(test_support::Utf8(c.vendors.front()));
    CAutoCompleteCombo combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                             CRect(4, 4, 200, 120), &host_, kComboId));
    CStringArray customers, vendors;
    customers.Add(u"Beacon Bakery");
    for (const char16_t* name : c.vendors) vendors.Add(name);
    combo.SetItemsWithHeading(&customers, u"Customer");
    combo.SetItemsWithHeading(&vendors, u"Vendor");
    combo.SetFocus();
    gwes::test::Pump();
    host_.selections.clear();
    gwes::test::Type(c.typed);
    gwes::test::Pump();
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(Str(text), c.shown);
    ASSERT_FALSE(host_.selections.empty());
    EXPECT_EQ(host_.selections.back().text, c.shown);
    EXPECT_EQ(host_.selections.back().unmatched, c.unmatched);
    EXPECT_EQ(Str(combo.m_strGroup), c.group);
    combo.DestroyWindow();
  }
}

// A group added with no heading, as the item boxes are, completes as any.
TEST_F(RoadsSearch8HeadingsTest, AGroupWithNoHeadingCompletesAsAnyOther) {
  CAutoCompleteCombo combo;
  ASSERT_TRUE(combo.Create(CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                           CRect(4, 4, 200, 120), &host_, kComboId));
  CStringArray items;
  items.Add(u"DELIVERY");
  items.Add(u"MUG-BLU");
  combo.SetItemsWithHeading(&items, nullptr);
  combo.SetFocus();
  gwes::test::Pump();
  gwes::test::Type("mu");
  gwes::test::Pump();
  CString text;
  combo.GetWindowText(text);
  EXPECT_EQ(Str(text), u"MUG-BLU");
  ASSERT_FALSE(host_.selections.empty());
  EXPECT_EQ(host_.selections.back().unmatched, 0);
  combo.DestroyWindow();
}

}  // namespace
