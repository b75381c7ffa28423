// The document headers taken before the lines: number, customer, date and
// memo (and for an invoice the PO number). A customer that the local table
// lacks may be added on the spot; it is then recorded for upload.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/frame/base_dlg.h"
#include "mfc/ctime.h"
#include "resources/resource.h"

class CDocHeaderDlg : public CBaseDlg {
 public:
  struct Ids {
    UINT portrait, landscape, toolbar, bitmap;
    UINT cmdNext, cmdList, cmdExit;
  };
  CDocHeaderDlg(const Ids& ids, CWnd* pParent);

  static constexpr int kNumber = IDC_HEADER_NUMBER;
  static constexpr int kPONumber = IDC_HEADER_PO;
  static constexpr int kCustomer = IDC_HEADER_CUSTOMER;
  static constexpr int kMemo = IDC_HEADER_MEMO;
  static constexpr int kDate = IDC_HEADER_DATE;
  static constexpr int kPicture = IDC_HEADER_PICTURE;

  // Asks the opener not to run the line screen after this header.
  BOOL m_bNoLineScreen = FALSE;
  CAutoCompleteCombo m_customerBox;
  CString m_strNumber;
  // The number the header proposed, empty when it proposed none.
  CString m_strProposedNumber;
  CString m_strPONumber;
  CString m_strCustomer;
  CString m_strMemo;
  CTime m_date;
  CString m_strDate;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The header's number proposal; the invoice's takes the next one.
  virtual void ProposeNumber() {}
  // The list of stored documents of the kind, run after the header ends.
  virtual void RunList() {}
  virtual BOOL HasList() const { return FALSE; }
  void OnNext();
  void OnList();
  void OnExit();

  Ids m_ids;
};

class CInvoiceHeaderDlg : public CDocHeaderDlg {
 public:
  explicit CInvoiceHeaderDlg(CWnd* pParent = nullptr);
  static const Ids kIds;

 protected:
  void ProposeNumber() override;
  void RunList() override;
  BOOL HasList() const override { return TRUE; }
};

class CEstimateDlg : public CDocHeaderDlg {
 public:
  explicit CEstimateDlg(CWnd* pParent = nullptr);
  static const Ids kIds;

 protected:
  void RunList() override;
  BOOL HasList() const override { return TRUE; }
};
