// The shell closes the program while Stock Check shows a count typed and
// not added, and while a stored transfer is re-opened in the line-item
// screen with a line entered and the next half typed: the screens go asking
// nothing, the stored count and transfer stay as they were.
#include "inventory/stock_check_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory/stock_transfer_list_dlg.h"
#include "inventory_screen_support.h"
#include "purchasing/transaction_items_dlg.h"
#include "store/document_status.h"

#include "../support/message_boxes.h"

#include "gwes/screen.h"

using namespace inventory_test;

namespace {

// Each test stores a record, opens the real screen modally and registers with OnModal, before
// DoModal, the steps to run once that screen is up. Those steps type something unfinished and end
// in DestroyProgramWindows instead of an exit command. After DoModal returns, the test checks that
// no message box came up and reads the tables again, comparing row counts as well as values.
class RoadsClose9CloseTest : public InventoryScreenTest {};

TEST_F(RoadsClose9CloseTest, ACountTypedAndNotAddedIsNotStored) {
  AddItem(u"Mug", 5);
  StoreStockCount(*app_, u"Mug", 9);
  CStockCheckDlg screen(nullptr);
  gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(screen.m_itemBox, u"Mug");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"9");
    // Each character less '0' indexes the key table, so '1' and '2' press keys 1 and 2 and the box
    // reads 12, unlike the stored 9.
    for (char d : {'1', '2'}) gwes::test::Command(dialog, CStockCheckDlg::kDigitKeys[d - '0']);
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kNewBox), u"12");
    // What the shell's close does before the program ends.
    gwes::DestroyProgramWindows();
  });
  screen.DoModal();
  test_support::ExpectNoBoxes();
  // One row still holding 9 rules out both a second row for the 12 and an overwrite of the first.
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 1);
  CStockCheckRecord row;
  ASSERT_TRUE(FindStockCount(*app_, u"Mug", row));
  EXPECT_EQ(row.GetShortValue(STOCKCHECK_INVENTORY), 9);
}

TEST_F(RoadsClose9CloseTest, AReopenedTransferWithALineTypedStaysAsStored) {
  AddItem(u"Mug", 4);
  CIncomingRecord transfer;
  transfer.SetShortById(TRANSFER_PDAID, 11);
  transfer.SetShortById(TRANSFER_STATUS, DOC_LOCAL);
  transfer.SetStringById(TRANSFER_FROM, u"North");
  transfer.SetStringById(TRANSFER_DATE, u"2026-12-18");
  CLineItemRecord line;
  line.SetStringById(LINE_CODE, u"Mug");
  line.SetShortById(LINE_QUANTITY, 2);
  line.m_bValid = TRUE;
  transfer.m_items.Add(line);
  transfer.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_incomingTable.AddRecord(&transfer));
  // Taken after the transfer is stored, so any line rows that AddRecord wrote are already in the
  // figure compared after the close.
  const int lines = CLineItemTable().HasRows();

  // Set inside the inner handler; if the line-item screen never opened, its checks would be
  // skipped and the later ones could pass untested.
  bool reopened = false;
  CStockTransferListDlg list(nullptr);
  gwes::test::OnModal(CStockTransferListDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND screen) {
      reopened = true;
      auto& dlg = *static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(screen));
      ASSERT_EQ(dlg.m_items.GetSize(), 1);
      dlg.m_grid.EndEditing();
      // Row 2 gets a full name and goes through AddLine, while row 3 is left with "Mu" in an open
      // cell, so the close meets both an entered line and a half-typed one.
      dlg.m_grid.SetItemText(2, CTransactionItemsDlg::kColName, u"Mug");
      dlg.AddLine(2, CTransactionItemsDlg::kColName);
      dlg.FocusAndEditCell(3, CTransactionItemsDlg::kColName);
      gwes::test::Type("Mu");
      gwes::DestroyProgramWindows();
    });
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdEdit);
  });
  list.DoModal();
  EXPECT_TRUE(reopened);
  test_support::ExpectNoBoxes();
  EXPECT_EQ(app_->m_incomingTable.HasRows(), 1);
  EXPECT_EQ(CLineItemTable().HasRows(), lines);
  CIncomingRecord kept;
  ASSERT_TRUE(app_->m_incomingTable.FindByShort(&kept, TRANSFER_PDAID, 11, TRUE));
  ASSERT_EQ(kept.m_items.GetSize(), 1);
  EXPECT_EQ(kept.m_items[0].GetShortValue(LINE_QUANTITY), 2);
  EXPECT_EQ(kept.GetShortValue(TRANSFER_STATUS), DOC_LOCAL);
}

}  // namespace
