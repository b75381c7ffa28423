// The base of the lists that show one stored document at a time with its
// item or expense lines (purchase orders, bills, checks, card charges): a
// box of the documents by local id, the chosen document's lines in a
// read-only grid, and the chooser's end.
#pragma once

#include "app/frame/list_screen_dlg.h"
#include "store/line_items.h"

class CTxnListDlg : public CListScreenDlg {
 public:
  // What the grid shows of a document.
  enum ContentType { kItemLines = 0, kExpenseLines = 1 };

  // Appends one line of the document on show, as an item or expense line
  // by the content type. A quantity not above 0 shows as 1.
  void AddDetailGridLine(const CLineItemRecord& line);
  // The column widths of the content type.
  void SizeTxnListColumns();
  // The chosen id := the selected document's local id, -1 for none; ends
  // the dialog as OK does.
  void AcceptComboSelection();

  CComboBox m_documentBox;
  int m_nContentType = kItemLines;
  int m_nChosenId = -1;

 protected:
  CTxnListDlg(const Look& look, CWnd* pParent) : CListScreenDlg(look, pParent) {}

  int ChosenId() override { return ChosenEntryId(m_documentBox); }
  void SizeColumns() override { SizeTxnListColumns(); }
  // The item lines' or the expense lines' titles over the grid, as the
  // content type says.
  void ShowContentTitles();
};
