// The pick list of a customer's open invoices: date, number and balance of
// each; OK needs a chosen row.
#pragma once

#include "app/frame/base_dlg.h"
#include "resources/resource.h"
#include "store/layouts_documents.h"

class COpenInvoicePickDlg : public CBaseDlg {
 public:
  explicit COpenInvoicePickDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_OPEN_INVOICE_PICK;
  static constexpr UINT kLandscapeTemplate = IDD_OPEN_INVOICE_PICK_LANDSCAPE;
  static constexpr int kList = IDC_PICK_LIST;
  static constexpr int kName = IDC_PICK_NAME;

  const CSalesArray* m_pInvoices = nullptr;
  CString m_strName;
  int m_nChosen = -1;

  BOOL OnInitDialog() override;
  void OnOK() override;
};
