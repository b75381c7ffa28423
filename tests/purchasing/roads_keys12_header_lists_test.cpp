// The purchase order's and the bill's header lists dropped and left by the
// keys: moved with the arrows, then Enter, Escape, Tab or a turn of the
// screen. Enter takes the line moved to; the others keep the name the box
// showed. The header keeps the keys, and Next takes the name it shows.
#include "bills_fixture.h"

#include "purchasing/enter_bill_dlg.h"
#include "purchasing/purchase_order_dlg.h"

#include "../support/box_turns.h"

#include <functional>
#include <string>

using namespace purchasing_test;

namespace {

// Fills the lists behind the five header boxes under test. The test moves one line down from a
// known name, so in each list the second name used must stay directly below the first: a vendor
// added between Acme and Bolt would break the cases.
class RoadsKeys12HeaderListsTest : public BillsTest {
 protected:
  void SetUp() override {
    BillsTest::SetUp();
    AddVendor(u"Acme");
    AddVendor(u"Bolt");
    AddVendor(u"Crane");
    for (const char16_t* name : {u"Adams", u"Brown"}) {
      CCustomerRecord customer = test_support::NamedRecord<CCustomerRecord>(LIST_FULLNAME, name);
      ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
    }
    for (const char16_t* name : {u"Retail", u"Trade"}) {
      CClassRecord kind = test_support::NamedRecord<CClassRecord>(CLASS_NAME, name);
      ASSERT_TRUE(app_->m_classTable.AddRecord(&kind));
    }
    PutTerm(u"Net 15", 15);
    PutTerm(u"Net 30", 30);
  }
  void TearDown() override {
    // The screen may still be turned when a case ends or stops early, so it is put back before the
    // base class cleans up.
    test_support::Rotate(DMDO_0);
    BillsTest::TearDown();
  }
};

TEST_F(RoadsKeys12HeaderListsTest, TheNameLeftByAKeyIsTheOneShownAndTaken) {
  using Taken = std::function<std::u16string(const CPurchaseOrderDlg&, const CEnterBillDlg&)>;
  // One signature serves both headers: each reader is handed both dialogs and looks at the one its
  // box belongs to.
  const struct {
    const char* box;
    bool bill;
    int boxId;
    const char16_t* first;
    const char16_t* next;  // the line below the first
    Taken taken;
  } boxes[] = {
      {"the order's vendor", false, CPurchaseOrderDlg::kVendor, u"Acme", u"Bolt",
       [](const CPurchaseOrderDlg& o, const CEnterBillDlg&) { return Str(o.m_strVendor); }},
      {"the order's ship-to", false, CPurchaseOrderDlg::kShipTo, u"Adams", u"Brown",
       [](const CPurchaseOrderDlg& o, const CEnterBillDlg&) { return Str(o.m_strShipTo); }},
      {"the order's class", false, CPurchaseOrderDlg::kClass, u"Retail", u"Trade",
       [](const CPurchaseOrderDlg& o, const CEnterBillDlg&) { return Str(o.m_strClass); }},
      {"the bill's vendor", true, CEnterBillDlg::kVendorBox, u"Acme", u"Bolt",
       [](const CPurchaseOrderDlg&, const CEnterBillDlg& b) { return Str(b.m_strVendor); }},
      {"the bill's terms", true, CEnterBillDlg::kTermsBox, u"Net 15", u"Net 30",
       [](const CPurchaseOrderDlg&, const CEnterBillDlg& b) { return Str(b.m_strTerms); }},
  };
  for (const auto& b : boxes)
    for (const auto& k : test_support::kLeaveKeys) {
      SCOPED_TRACE(testing::Message() << b.box << ", " << k.name);
      // For the order's vendor, Enter expects Bolt, the line moved to, and the other ways of
      // leaving expect Acme, the name picked before the list dropped.
      const std::u16string expected = k.key == VK_RETURN ? b.next : b.first;
      std::u16string shown;
      // Both dialogs are made though one runs, as the reader takes both; they outlive DoModal so
      // their members can be read afterwards.
      CPurchaseOrderDlg order(nullptr);
      CEnterBillDlg bill(nullptr);
      const UINT templateId = b.bill ? CEnterBillDlg::kPortraitTemplate : CPurchaseOrderDlg::kPortraitTemplate;
      gwes::test::OnModal(templateId, [&](HWND header) {
        Pick(header, b.boxId, b.first);
        // The shown name is caught while the header is up, since its box is gone after Next, which
        // must end the dialog with IDOK.
        shown = test_support::LeaveTheDroppedList(header, b.boxId, 1, k.key);
        gwes::test::Command(header, b.bill ? CEnterBillDlg::kCmdNext : CPurchaseOrderDlg::kCmdNext);
      });
      EXPECT_EQ(b.bill ? bill.DoModal() : order.DoModal(), IDOK);
      EXPECT_EQ(shown, expected);
      EXPECT_EQ(b.taken(order, bill), expected);
      // Taking the boxes also empties them, so one case's box is not counted against the next.
      EXPECT_TRUE(TakeBoxes().empty());
    }
}

}  // namespace
