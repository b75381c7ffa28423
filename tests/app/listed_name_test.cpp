// A pick box's text is taken only as one of the names it lists: empty, the
// name it was handed, or a listed name in any case; anything else, a
// heading too, is refused with a message naming the list.
#include "app/controls/listed_name.h"

#include "../support/message_boxes.h"
#include "shared_fixture.h"

using namespace shared_test;

namespace {

constexpr UINT kComboId = 3011;

class ListedNameTest : public SharedTest {
 protected:
  void SetUp() override {
    SharedTest::SetUp();
    ASSERT_TRUE(combo_.Create(CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                              CRect(4, 4, 200, 120), &host_, kComboId));
    names_.Add(u"Acme");
    names_.Add(u"Acme:Shop 2");
    combo_.SetItemsWithHeading(&names_, u"Customer");
    gwes::test::Pump();
  }
  CStringArray names_;
  CAutoCompleteCombo combo_;
};

TEST_F(ListedNameTest, TakesEmptyHandedOrListedNamesAndRefusesTheRest) {
  struct Case {
    const char16_t* shown;
    bool taken;
    const char16_t* name;  // the name afterwards, handed "Old Name"
  };
  const Case cases[] = {
      {u"", true, u""},
      {u"Old Name", true, u"Old Name"},
      {u"acme:shop 2", true, u"Acme:Shop 2"},
      {u"ACME", true, u"Acme"},
      {u"--Customer--", false, u"Old Name"},
      {u"Nowhere", false, u"Old Name"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "case " << i);
    test_support::TakeBoxes();
    CString name = u"Old Name";
    combo_.SetWindowText(c.shown);
    host_.SetFocus();
    EXPECT_EQ(TakeListedName(host_, combo_, name, u"Customer") != FALSE, c.taken);
    EXPECT_EQ(Str(name), std::u16string(c.name));
    const auto boxes = test_support::TakeBoxes();
    if (c.taken) {
      EXPECT_TRUE(boxes.empty());
      CString shown;
      combo_.GetWindowText(shown);
      EXPECT_EQ(Str(shown), std::u16string(c.name));
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], u"\"" + std::u16string(c.shown) + u"\" is not in the Customer list. Choose one of its names.");
      EXPECT_TRUE(::GetFocus() == combo_.GetSafeHwnd() || ::IsChild(combo_.GetSafeHwnd(), ::GetFocus()));
    }
  }
  // A listed name takes its group with it, as a choice does.
  combo_.SetWindowText(u"acme");
  CString name;
  ASSERT_TRUE(TakeListedName(host_, combo_, name, u"Customer"));
  EXPECT_EQ(Str(combo_.m_strGroup), u"Customer");
}

}  // namespace
