// Stock transfers walked as a user takes them, against the stand-in server:
// a transfer entered on the header and line screens, the list of a
// direction run with an action, its upload, and the stock a refresh brings.
#pragma once

#include "app/frame/center_pages.h"
#include "inventory/stock_transfer_dlg.h"
#include "inventory/stock_transfer_list_dlg.h"
#include "inventory_server_support.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/sync_jobs.h"
#include "store/document_status.h"

#include <functional>
#include <string>
#include <vector>

namespace inventory_test {

class TransferRoadTest : public InventoryServerTest {
 protected:
  using Lines = CTransactionItemsDlg;

  void SetUp() override {
    InventoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    DemoLocations(kStore);
  }

  // A transfer as the Inventory page takes it: the party picked in the
  // header's name box, then one line per quantity typed into the "Qty"
  // cell, with a step of its own on the header before Next. The status line
  // after each quantity.
  std::vector<std::u16string> EnterTransfer(int kind, const char16_t* party,
                                            const std::vector<const char16_t*>& quantities,
                                            const std::function<void(HWND)>& beforeNext = nullptr) {
    std::vector<std::u16string> said;
    gwes::test::OnModal(CStockTransferDlg::kPortraitTemplate, [&](HWND dialog) {
      Pick(dialog, kind == TXN_INCOMING ? CStockTransferDlg::kFromBox : CStockTransferDlg::kToBox, party);
      if (beforeNext) beforeNext(dialog);
      gwes::test::Command(dialog, CStockTransferDlg::kCmdNext);
    });
    gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
      Lines& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
      for (int row = 1; row <= static_cast<int>(quantities.size()); ++row) {
        screen.m_grid.EndEditing();
        screen.m_grid.SetItemText(row, Lines::kColName, u"MUG-BLU");
        screen.AddLine(row, Lines::kColName);
        screen.m_grid.SetItemText(row, Lines::kColQty, quantities[row - 1]);
        screen.AddLine(row, Lines::kColQty);
        said.push_back(ItemText(dialog, Lines::kStatus));
      }
      gwes::test::Command(dialog, Lines::kCmdSave);
      EndDialog(dialog, IDCANCEL);
    });
    CInventoryCenterDlg page(nullptr);
    page.OnZoneSelected(
        ZoneNumber(kind == TXN_INCOMING ? CenterZone::InventoryIncomingItems : CenterZone::InventoryOutgoingItems));
    return said;
  }

  // The list of a direction run with an action; the status word of each
  // transfer, in the list's order, when it is left.
  std::u16string RunList(int kind, const std::function<void(HWND, CStockTransferListDlg&)>& action = nullptr) {
    std::u16string status;
    CStockTransferListDlg list(nullptr);
    list.m_nKind = kind;
    gwes::test::OnModal(CStockTransferListDlg::kPortraitTemplate, [&](HWND dialog) {
      if (action) action(dialog, list);
      for (int i = 0; i < list.m_chooser.GetCount(); ++i) {
        list.m_chooser.SetCurSel(i);
        list.OnTransferChosen();
        status += (i ? u"," : u"") + ItemText(dialog, CStockTransferListDlg::kStatus);
      }
      gwes::test::Command(dialog, CStockTransferListDlg::kCmdExit);
    });
    list.DoModal();
    return status;
  }
  std::u16string UploadFromList(int kind) {
    return RunList(kind, [](HWND dialog, CStockTransferListDlg&) {
      gwes::test::Command(dialog, CStockTransferListDlg::kCmdUpload);
    });
  }
};

}  // namespace inventory_test
