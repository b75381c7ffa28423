// The one screen on which the lines of purchase orders, bills, card
// charges, checks and incoming and outgoing stock transfers are entered: a
// grid of lines, a digit keypad, the header button that re-opens the
// document's header, the content combo (item or expense lines) and the
// running total. It saves the document into its kind's table and stays open,
// empty, for the next one.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/controls/grid_keypad.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "app/transaction_kind.h"
#include "resources/resource.h"
#include "store/layouts_documents.h"
#include "store/layouts_lists.h"

#include <initializer_list>

class CTable;

// Quantity times price over item lines, the amounts of expense lines; each
// line to the cent.
double SumOfItemLines(const CLineItemArray& lines);
double SumOfExpenseLines(const CLineItemArray& lines);

class CTransactionItemsDlg : public CBaseDlg {
 public:
  explicit CTransactionItemsDlg(CWnd* pParent = nullptr);
  ~CTransactionItemsDlg() override;

  static constexpr UINT kPortraitTemplate = IDD_TRANSACTION_ITEMS;
  static constexpr UINT kLandscapeTemplate = IDD_TRANSACTION_ITEMS_LANDSCAPE;
  static constexpr int kStatus = IDC_TXN_ITEMS_STATUS;
  static constexpr int kHeaderButton = IDC_TXN_ITEMS_HEADER;
  static constexpr int kContentCombo = IDC_TXN_ITEMS_CONTENT;
  static constexpr int kGrid = IDC_TXN_ITEMS_GRID;
  static constexpr int kTotal = IDC_TXN_ITEMS_TOTAL;
  static constexpr int kEnter = IDC_TXN_ITEMS_ENTER;
  static constexpr int kDelete = IDC_TXN_ITEMS_DELETE;
  static constexpr int kClear = IDC_TXN_ITEMS_CLEAR;
  static constexpr int kQty = IDC_TXN_ITEMS_QTY;
  static constexpr UINT kCmdSave = ID_TXN_ITEMS_SAVE;
  static constexpr UINT kCmdList = ID_TXN_ITEMS_LIST;
  static constexpr UINT kCmdClose = ID_TXN_ITEMS_CLOSE;
  static constexpr UINT kCmdReceive = ID_TXN_ITEMS_RECEIVE;

  // Content types: the lines the grid shows.
  enum { kItemLines = 0, kExpenseLines = 1 };
  // Grid columns of item lines, and of expense lines.
  enum { kColName = 0, kColDesc, kColQty, kColPrice, kColItemCust };
  enum { kColAccount = 0, kColAmount, kColMemo, kColExpenseCust };

  // ---- For openers --------------------------------------------------------
  // The kind of the document (TransactionKind: 0, 1, 2, 3, 6 or 7).
  int m_nKind = TXN_PURCHASE_ORDER;
  // TRUE when the opener filled the kind's document record (a header just
  // taken, or a stored document read with its lines to be edited); without
  // it the screen starts with every document record empty.
  BOOL m_bUseGivenDocument = FALSE;
  CPurchaseOrderRecord m_purchaseOrder;
  CBillRecord m_bill;
  CCardChargeRecord m_cardCharge;
  CCheckRecord m_check;
  CIncomingRecord m_incoming;
  COutgoingRecord m_outgoing;

  // ---- State of the screen -------------------------------------------------
  CLineItemArray m_items;
  CLineItemArray m_expenses;
  int m_nContentType = kItemLines;
  double m_dItemsTotal = 0;
  double m_dExpensesTotal = 0;
  // The local id the document on screen is stored under, 0 for a document
  // not stored yet. A re-edited document is saved again under its own id, so
  // that the documents linked to it by local id stay linked.
  short m_sStoredId = 0;
  CGridCtrlEx m_grid;
  CGridKeypad m_keypad{m_grid, [this](int nRow, int nCol) { return AddLine(nRow, nCol); }};
  CComboBox m_contentCombo;
  CIconButton m_headerButton;

  // The kind's document record and what the kind has.
  CRecord& Document();
  BOOL HasExpenseLines() const;
  // The lines of the current content type.
  CLineItemArray& CurrentLines();
  // What all the lines come to, items and expenses, in cents.
  double LinesTotal() const;

  BOOL OnInitDialog() override;

  void SetStatusText(LPCTSTR pszText);
  void ShowHeaderSummary();
  void SetupColumns(BOOL bKeepRows);
  void SizeColumns();
  void RefreshGrid();
  void EnsureBlankRow();
  void ShowLineInRow(int nRow, CLineItemRecord& line);
  void FocusAndEditCell(int nRow, int nCol);
  void AppendKey(TCHAR ch);

  // Takes the cell into a line; FALSE when the screen refused what the cell
  // holds (the reason on the status line) and waits in a cell for it.
  BOOL AddLine(int nRow, int nCol);
  void StoreLine(int nRow, const CLineItemRecord& line);
  double ComputeTotal();
  double UpdateTotal();

  // FALSE when the document could not be stored; it then stays on screen
  // with its lines, and the status line says so.
  BOOL SaveTransaction();
  BOOL SaveDocument();
  BOOL IsModified();

  // Fills the bill from a purchase order it is received against: vendor,
  // the order's local id, server id, sequence and amounts, and the order's
  // lines in place of the screen's. Every other bill field is left as it is.
  void TakeOrderIntoBill(const CPurchaseOrderRecord& order);

  // A keypad button (1000 to 1010).
  afx_msg void OnKey(UINT nId);
  afx_msg void OnEnter();
  afx_msg void OnDeleteLine();
  afx_msg void OnClear();
  afx_msg void OnQty();
  afx_msg void OnEditHeader();
  afx_msg void OnSave();
  afx_msg void OnList();
  afx_msg void OnClose();
  afx_msg void OnReceiveAgainstPO();
  afx_msg void OnContentType();
  afx_msg void OnGridEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg void OnCellChanged(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnOpenEntryRow(WPARAM wParam, LPARAM lParam);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void ClearDocuments();
  void ShowBlankLine(int nRow);
  void RaiseInputPanelForExpenses();
  // Closes an open editor without taking its cell (the keypad's own ends,
  // a line deleted).
  void EndCellEdit();
  // Ends an open edit taking its cell into the line, as every end of an
  // edit does; FALSE when the cell was refused and is edited again.
  BOOL TakeCellEdit();
  BOOL IsCellKey(HWND hWnd) const;
  void CellChanged(int nRow, int nCol);
  BOOL AddItemLine(int nRow, int nCol);
  BOOL AddExpenseLine(int nRow, int nCol);
  // A line from a product chosen or typed: refused (with the reason on the
  // status line) when the kind may not take it.
  BOOL TakeProduct(int nRow, const CProductRecord& product, LPCTSTR pszTaxItemFormat);
  CLineItemRecord LineFromCells(int nRow);
  // FALSE, with the reason on the status line and the cell being edited,
  // when one of the row's number cells holds no number.
  BOOL RowHoldsNumbers(int nRow, std::initializer_list<int> numberColumns);
  // A bill is stored at its lines' total. FALSE when the user keeps the
  // amount typed in its header, which the lines do not come to.
  BOOL ConfirmLinesTotal();
  // Completes the document (total, local id, status, lines) for storing.
  CString CompleteDocument();
  BOOL WriteDocument(CRecord& document, short sId, BOOL bKeepsId);
  CTable& DocumentTable();

};
