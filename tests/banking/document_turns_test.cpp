// A check or card charge entered as a person writes one, the screen turned
// at each moment of it (a name picked, a date changed, a cell being
// edited): the screen shows what it showed, and what is stored is what a
// walk without a turn stores.
#include "banking/banking_header_dlg.h"
#include "company_fixture.h"
#include "purchasing/transaction_items_dlg.h"

#include "../support/turn_walk.h"

using namespace banking_test;
using test_support::TurnWalk;

namespace {

using Lines = CTransactionItemsDlg;

const std::set<int> kTotals = {Lines::kTotal, Lines::kStatus};

class BankingTurnsTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    AddCompanyLists();
  }
  void TearDown() override {
    Rotate(DMDO_0);
    CompanyTest::TearDown();
  }
  static void SetDate(HWND dialog, WORD year, WORD month, WORD day) {
    SYSTEMTIME date = {};
    date.wYear = year;
    date.wMonth = month;
    date.wDay = day;
    SendMessageW(GetDlgItem(dialog, CBankingHeaderDlg::kDateBox), DTM_SETSYSTEMTIME, GDT_VALID,
                 reinterpret_cast<LPARAM>(&date));
  }
  static void TypeInto(HWND dialog, int id, const char* text) {
    SetFocus(GetDlgItem(dialog, id));
    gwes::test::Type(text);
  }
  static test_support::ShownReader GridOf(HWND dialog) {
    return [dialog] {
      auto& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
      return test_support::GridShown(screen.m_grid);
    };
  }

  // The header, then two item lines, one left in its editor until Save.
  void WriteDocument(TurnWalk& walk, CenterZone zone, UINT headerTemplate, UINT saveCommand, const char16_t* account) {
    gwes::test::OnModal(headerTemplate, [&](HWND dialog) {
      Choose(dialog, CBankingHeaderDlg::kAccountBox, account);
      Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Bolt Hardware");
      walk.Moment(dialog, "a payee is picked");
      SetDate(dialog, 2005, 3, 7);
      TypeInto(dialog, CBankingHeaderDlg::kRefBox, "1001");
      walk.Moment(dialog, "the date is changed and a number typed");
      TypeInto(dialog, CBankingHeaderDlg::kMemoBox, "Shop supplies");
      walk.Moment(dialog, "a memo is being typed");
      gwes::test::Command(dialog, saveCommand);
    });
    gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
      Lines& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
      screen.m_contentCombo.SetCurSel(Lines::kItemLines);
      screen.OnContentType();
      screen.FocusAndEditCell(1, Lines::kColName);
      gwes::test::Type("PAPER");
      walk.Moment(dialog, "a product name is being typed", GridOf(dialog), kTotals);
      gwes::test::Command(dialog, Lines::kEnter);
      gwes::test::Tap(dialog, Lines::kQty);
      gwes::test::Tap(dialog, IDC_TXN_ITEMS_KEY3);
      walk.Moment(dialog, "a quantity is being keyed", GridOf(dialog), kTotals);
      gwes::test::Command(dialog, Lines::kEnter);
      screen.FocusAndEditCell(2, Lines::kColName);
      gwes::test::Type("PAPER");
      walk.Moment(dialog, "a second line is being typed", GridOf(dialog), kTotals);
      walk.End(dialog, GridOf(dialog), kTotals);
      gwes::test::Command(dialog, Lines::kCmdSave);
      EXPECT_EQ(ItemText(dialog, Lines::kStatus), u"Total: 18.00");
      screen.EndDialog(IDOK);
    });
    ChooseCompanyZone(zone);
  }

  template <typename Record, typename Table>
  std::vector<std::map<std::string, std::string>> StoredDocument(Table& table, int id) {
    Record document;
    if (!table.FindByShort(&document, BANKING_PDAID, static_cast<short>(id), TRUE)) return {};
    std::vector<std::map<std::string, std::string>> fields{test_support::StoredFields(document, {BANKING_PDAID})};
    for (INT_PTR i = 0; i < document.m_items.GetSize(); ++i)
      fields.push_back(test_support::StoredFields(document.m_items[i], {LINE_DOC_ID}));
    return fields;
  }
};

TEST_F(BankingTurnsTest, ACheckTurnedAtAnyMomentStoresWhatItShowed) {
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        id = app_->m_nTransactionId;
        WriteDocument(walk, CenterZone::CompanyChecks, CCheckDlg::kPortraitTemplate, CCheckDlg::kCmdSave, u"Checking");
      },
      [&] {
        CCheckRecord check;
        if (app_->m_checkTable.FindByShort(&check, BANKING_PDAID, static_cast<short>(id), TRUE)) {
          EXPECT_EQ(Str(check.GetStringValue(BANKING_DATE)), u"2005-03-07");
          EXPECT_EQ(Str(check.GetStringValue(BANKING_NOTES)), u"Shop supplies");
          EXPECT_EQ(check.m_items.GetSize(), 2);
        }
        return StoredDocument<CCheckRecord>(app_->m_checkTable, id);
      });
}

TEST_F(BankingTurnsTest, ACardChargeTurnedAtAnyMomentStoresWhatItShowed) {
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        id = app_->m_nTransactionId;
        WriteDocument(walk, CenterZone::CompanyCardCharges, CCreditCardChargeDlg::kPortraitTemplate,
                      CCreditCardChargeDlg::kCmdSave, u"Visa Business");
      },
      [&] { return StoredDocument<CCardChargeRecord>(app_->m_cardChargeTable, id); });
}

}  // namespace
