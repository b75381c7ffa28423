// The pick list of a customer's open invoices: date, number and balance of
// each; OK needs a chosen row.
#pragma once

#include "app/frame/base_dlg.h"
#include "store/layouts_documents.h"

class COpenInvoicePickDlg : public CBaseDlg {
 public:
  explicit COpenInvoicePickDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = 3300;
  static constexpr UINT kLandscapeTemplate = 3301;
  static constexpr int kList = 1064;
  static constexpr int kName = 1065;

  const CSalesArray* m_pInvoices = nullptr;
  CString m_strName;
  int m_nChosen = -1;

  BOOL OnInitDialog() override;
  void OnOK() override;
};
