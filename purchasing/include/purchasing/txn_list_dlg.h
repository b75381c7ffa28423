// The base of the lists that show one stored document at a time (purchase
// orders, bills, checks, card charges): a box of the documents by local id,
// the chosen document's lines in a read-only grid, and the chooser's end.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/frame/base_dlg.h"
#include "store/line_items.h"

class CTxnListDlg : public CBaseDlg {
 public:
  // What the grid shows of a document.
  enum ContentType { kItemLines = 0, kExpenseLines = 1 };

  CTxnListDlg(UINT nIDTemplate, CWnd* pParent) : CBaseDlg(nIDTemplate, pParent) {}

  // Appends one line of the document on show, as an item or expense line
  // by the content type. A quantity not above 0 shows as 1.
  void AddDetailGridLine(const CLineItemRecord& line);
  // The column widths of the content type.
  void SizeTxnListColumns();
  // The chosen id := the selected document's local id, -1 for none; ends
  // the dialog as OK does.
  void AcceptComboSelection();

  CGridCtrlEx m_grid;
  CComboBox m_documentBox;
  int m_nContentType = kItemLines;
  int m_nChosenId = -1;
};
