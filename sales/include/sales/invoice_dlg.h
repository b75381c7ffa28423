// The touch screen on which a sale is taken: a grid of sale lines, a digit
// keypad, the Customer button that opens the document's header, the tax
// item box, the document total and the tax line. One class serves invoices
// (mode 4) and estimates (mode 5); every document is stored paid in full.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/controls/grid_keypad.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "resources/resource.h"
#include "store/layouts_documents.h"
#include "store/layouts_lists.h"
#include "store/table.h"

#include <vector>

class CInvoiceDlg : public CBaseDlg {
 public:
  explicit CInvoiceDlg(CWnd* pParent = nullptr);
  ~CInvoiceDlg() override;

  // Document kinds of the mode.
  static constexpr int kInvoice = 4;
  static constexpr int kEstimate = 5;

  // Template and control ids.
  static constexpr UINT kPortraitTemplate = IDD_INVOICE;
  static constexpr UINT kLandscapeTemplate = IDD_INVOICE_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_INVOICE;
  static constexpr UINT kToolbarBitmap = IDB_INVOICE_TOOLBAR;
  static constexpr int kStatus = IDC_INVOICE_STATUS;
  static constexpr int kCustomerButton = IDC_INVOICE_CUSTOMER;
  static constexpr int kCompanyButton = IDC_INVOICE_COMPANY;
  static constexpr int kGrid = IDC_INVOICE_GRID;
  static constexpr int kTaxItemBox = IDC_INVOICE_TAX_ITEM;
  static constexpr int kTaxLine = IDC_INVOICE_TAX_LINE;
  static constexpr int kTotal = IDC_INVOICE_TOTAL;
  static constexpr int kClear = IDC_INVOICE_CLEAR;
  static constexpr int kDelete = IDC_INVOICE_DELETE;
  static constexpr int kQty = IDC_INVOICE_QTY;
  static constexpr int kEnter = IDC_INVOICE_ENTER;
  static constexpr int kPoint = IDC_INVOICE_POINT;
  static constexpr UINT kCmdStore = ID_INVOICE_STORE;
  static constexpr UINT kCmdStoreAndPrint = ID_INVOICE_PRINT;
  static constexpr UINT kCmdLeave = ID_INVOICE_LEAVE;

  // Grid columns.
  enum { kColName = 0, kColDesc, kColQty, kColPrice, kColTax, kColumnCount };

  // ---- For openers --------------------------------------------------------
  int m_nTransactionKind = kInvoice;
  BOOL m_bSupplied = FALSE;
  CSalesRecord m_invoice;
  CEstimateRecord m_estimate;
  // The local id of a stored row that the supplied document replaces once
  // it is stored again; -1 for a new document.
  int m_nReplacedId = -1;
  // The number the header proposed for a new invoice.
  CString m_strProposedNumber;

  // ---- State of the screen -------------------------------------------------
  CLineItemArray m_lines;
  CComboBox m_taxItemBox;
  CIconButton m_customerButton;
  CIconButton m_companyButton;
  CString m_strTaxLine;
  CString m_strTaxItem;
  CGridCtrlEx m_grid;
  CGridKeypad m_keypad{m_grid, [this](int nRow, int nCol) { return ComputeLine(nRow, nCol); }};
  double m_dTotal = 0;
  CString m_strLastTaxCode;
  // The tax item and rate ("TaxPer") a supplied document was taken with,
  // kept while that item is the one chosen; empty for a new document.
  CString m_strHeldTaxItem;
  CString m_strHeldTaxRate;

  BOOL OnInitDialog() override;

  double RefreshTotals();
  void RefreshLines();
  void ShowLine(int nRow, CLineItemRecord& line);
  void ShowDocument();
  void ShowCustomer();
  void ShowCompanyName();
  void LayoutColumns();
  void AppendKey(TCHAR ch);
  void EditGridCell(int nRow, int nCol);
  // Takes the cell into its line; FALSE when the screen refused what the
  // cell holds (the reason on the status line) and waits in a cell for it.
  BOOL ComputeLine(int nRow, int nCol);
  BOOL IsCellKey(HWND hWnd) const;
  void StoreLine(int nRow, CLineItemRecord& line, BOOL bPriceHasTax = FALSE);
  // dTaxRate is the chosen tax item's rate the tax was worked out at.
  double ComputeTotals(double& dTax, double& dTotal, double& dTaxRate);
  // The rate in percent of the chosen tax item; FALSE when none is chosen
  // or the chosen one is no longer listed and was not the document's own.
  BOOL TaxItemRate(double& dRate);
  BOOL HasSale();
  BOOL SaveDocument();

  afx_msg void OnKey0();
  afx_msg void OnKey1();
  afx_msg void OnKey2();
  afx_msg void OnKey3();
  afx_msg void OnKey4();
  afx_msg void OnKey5();
  afx_msg void OnKey6();
  afx_msg void OnKey7();
  afx_msg void OnKey8();
  afx_msg void OnKey9();
  afx_msg void OnKeyPoint();
  afx_msg void OnEnter();
  afx_msg void OnDelete();
  afx_msg void OnClear();
  afx_msg void OnQty();
  afx_msg void OnCustomer();
  afx_msg void OnCompany();
  afx_msg void OnTaxItemChosen();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPayAmount();
  afx_msg void OnPayAndPrint();
  afx_msg void OnSaveQuery();
  afx_msg void OnGridEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg void OnItemSelChanged(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg LRESULT OnOpenEntryRow(WPARAM wParam, LPARAM lParam);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  CTxnRecord& Document();
  // The property of the estimate layout or of the invoice layout, by the kind shown.
  WORD DocumentProp(WORD estimateProp, WORD invoiceProp) const {
    return m_nTransactionKind == kEstimate ? estimateProp : invoiceProp;
  }
  void SetStatus(LPCTSTR pszText);
  void FillTaxItemBox();
  void ShowHeldTaxItem();
  void ForgetHeldTaxItem();
  void ShowLineTax(const CLineItemRecord& line);
  void ShowRowTaxFromProduct(int nRow);
  CProductRecord ProductFromCells(int nRow);
  void ClearDocuments();
  BOOL PrepareDocument(BOOL bStoreButton, int& nId, CString& strStatus);
  void ProposeFreeNumber();
  // Prepares and stores the sale, then empties the screen for the next one;
  // FALSE when storing failed and the screen was left as it was.
  BOOL StoreAndClear(BOOL bStoreButton, int& nId);

  // The price of each line before its tax was added in (back ends that
  // carry tax per line), so that a line rebuilt from its cells is grossed
  // up once, from its own net price.
  std::vector<double> m_netPrices;
};

// Every product whose property equals the value, in the table's order on
// that property; the number found.
WORD FindAllEqualProducts(CTable& table, CProductArray& products, CCeDBProp& value);

// The tax code (PRODUCT_TAX) text of a record, searched in the key field and the
// three field lists in turn; empty when absent.
CString GetNinthPropText(const CRecord& record);

// The row of a table whose full name (LIST_FULLNAME) equals the text (exact) or is
// the nearest after it; nonzero when one was read.
int FindByFullName(CTable& table, CRecord* pRecord, LPCTSTR pszText, BOOL bExact);
