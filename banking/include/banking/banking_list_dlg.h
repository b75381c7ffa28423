// The Check List and the Credit Card Charges List: the stored documents of
// one kind by payee, one shown at a time with its total, state, reference,
// date and its item or expense lines; upload the waiting ones, delete the
// shown one, re-open it in the line-item screen, or show all its fields.
#pragma once

#include "app/transaction_kind.h"
#include "purchasing/txn_list_dlg.h"
#include "resources/resource.h"
#include "store/layouts_documents.h"

class CTable;

class CBankingListDlg : public CTxnListDlg {
 public:
  static constexpr int kDocumentBox = IDC_BANKLIST_DOCUMENTS;
  static constexpr int kContentBox = IDC_BANKLIST_CONTENT;
  static constexpr int kDetailButton = IDC_BANKLIST_DETAIL;
  static constexpr int kGrid = IDC_BANKLIST_GRID;
  static constexpr int kTotal = IDC_BANKLIST_TOTAL;
  static constexpr int kState = IDC_BANKLIST_STATE;
  static constexpr int kRef = IDC_BANKLIST_REF;
  static constexpr int kDate = IDC_BANKLIST_DATE;

  CComboBox m_contentBox;
  CString m_strTotal;
  CString m_strState;
  CString m_strRef;
  CString m_strDate;
  // While set, showing a document chooses the content type from its lines.
  BOOL m_bAutoContentType = TRUE;

  BOOL OnInitDialog() override;
  void Reload();
  void ShowSelected();

  afx_msg void OnContentType();
  afx_msg void OnEdit();
  afx_msg void OnDetail();

 protected:
  // The look of one of the twins: its templates, tool bar, exit command,
  // document kind and upload.
  CBankingListDlg(UINT nPortrait, UINT nLandscape, UINT nToolbar, UINT nToolbarBitmap, UINT nExitCommand, int nKind,
                  PFN_TRANSFER upload, CWnd* pParent);

  void DoDataExchange(CDataExchange* pDX) override;
  CTable& Table() override;
  void Refill() override { Reload(); }
  DECLARE_MESSAGE_MAP()

 private:
  CExpenseTxnRecord& Shown();
  // Reads the selected document into Shown(); FALSE when none is selected
  // or it cannot be read.
  BOOL ReadSelected() { return ReadChosen(Shown()); }
  void ShowContentType();

  const int m_nKind;
  CCheckRecord m_check;
  CCardChargeRecord m_cardCharge;
};

class CCheckListDlg : public CBankingListDlg {
 public:
  explicit CCheckListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_CHECK_LIST;
  static constexpr UINT kLandscapeTemplate = IDD_CHECK_LIST_LANDSCAPE;
  static constexpr UINT kCmdUpload = ID_CHKLIST_UPLOAD;
  static constexpr UINT kCmdDelete = ID_CHKLIST_DELETE;
  static constexpr UINT kCmdEdit = ID_CHKLIST_EDIT;
  static constexpr UINT kCmdExit = ID_CHKLIST_EXIT;

 protected:
  DECLARE_MESSAGE_MAP()
};

class CCreditCardChargeListDlg : public CBankingListDlg {
 public:
  explicit CCreditCardChargeListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_CARD_CHARGE_LIST;
  static constexpr UINT kLandscapeTemplate = IDD_CARD_CHARGE_LIST_LANDSCAPE;
  static constexpr UINT kCmdUpload = ID_CARDLIST_UPLOAD;
  static constexpr UINT kCmdDelete = ID_CARDLIST_DELETE;
  static constexpr UINT kCmdEdit = ID_CARDLIST_EDIT;
  static constexpr UINT kCmdExit = ID_CARDLIST_EXIT;

 protected:
  DECLARE_MESSAGE_MAP()
};

