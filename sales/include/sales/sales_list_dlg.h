// The base of the sales document lists (invoices, estimates) on their one
// template: a box of the documents by customer, the chosen one's total and
// status word, and its lines as code, description, quantity and price.
#pragma once

#include "app/frame/list_screen_dlg.h"
#include "resources/resource.h"
#include "store/line_items.h"

class CSalesListDlg : public CListScreenDlg {
 public:
  CString m_strTotal;
  CString m_strStatus;

  void SizeColumns() override;

 protected:
  // The words of the sales documents' statuses.
  static constexpr StatusWords kStatusWords = {u"Not pay", u"Local", u"Open", u"Send Fail", nullptr};

  CSalesListDlg(const Look& look, WORD wTotalProp, WORD wStatusProp, CWnd* pParent);

  void DoDataExchange(CDataExchange* pDX) override;
  // The opening both lists share, the grid editable or not.
  void InitSalesList(BOOL bEditableGrid);
  // The box of the documents: the screen's own.
  virtual CComboBox& DocumentBox() = 0;
  // The local id of the chosen document; -1 for none or a heading.
  int ChosenId() override { return ChosenEntryId(DocumentBox()); }

  // After the box is filled: its last entry chosen, or the texts emptied.
  void ChooseAfterFill();
  // The chosen document's total, status and lines, read into `document`.
  void ShowChosen(CTxnRecord& document);

 private:
  void AddLineRow(const CLineItemRecord& line);

  const WORD m_wTotalProp;
  const WORD m_wStatusProp;
};
