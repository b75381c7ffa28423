// The open-invoice pick list of the Receive Payment screen.
#include "sales/open_invoice_pick_dlg.h"

#include "app/appdata.h"

// Lists the invoices that m_pInvoices points at, one row each in array order, and leaves the
// picked row's position in m_nChosen. The caller sets the pointer and the name before the dialog
// runs; a null pointer leaves the list empty.
COpenInvoicePickDlg::COpenInvoicePickDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

BOOL COpenInvoicePickDlg::OnInitDialog() {
  // These settings must stand before CBaseDlg::OnInitDialog runs below.
  m_nMenuBarId = 0;
  m_nToolbarId = 0;
  m_bUseToolbarImages = FALSE;
  m_nRightButtonId = 0;
  m_bShowCommandBar = FALSE;
  m_skin.m_nPortraitId = kPortraitTemplate;
  m_skin.m_nLandscapeId = kLandscapeTemplate;
  CBaseDlg::OnInitDialog();
  SetWindowText(u"Invoice List");
  SetDlgItemText(kName, m_strName);
  CListBox* list = static_cast<CListBox*>(GetDlgItem(kList));
  if (list && m_pInvoices) {
    CString row;
    for (INT_PTR i = 0; i < m_pInvoices->GetSize(); ++i) {
      const CSalesRecord& invoice = (*m_pInvoices)[i];
      row.Format(u"%s  %s  %.2f", static_cast<LPCTSTR>(invoice.GetStringValue(SALES_DATE)),
                 static_cast<LPCTSTR>(invoice.GetStringValue(SALES_REF_ID)), invoice.GetDoubleValue(SALES_BALANCE));
      list->AddString(row);
    }
  }
  return TRUE;
}

void COpenInvoicePickDlg::OnOK() {
  CListBox* list = static_cast<CListBox*>(GetDlgItem(kList));
  // GetCurSel gives -1 when nothing is selected, the same value used for a missing list box.
  // Either way the message appears, the dialog stays open and m_nChosen is left as it was.
  const int chosen = list ? list->GetCurSel() : -1;
  if (chosen < 0) {
    ::MessageBoxW(GetSafeHwnd(), u"You must select one open invoice!", u"Invoice List", MB_OK);
    return;
  }
  m_nChosen = chosen;
  // The position serves as an index into the invoices only while the list box keeps the order in
  // which the rows were added.
  EndDialog(IDOK);
}
