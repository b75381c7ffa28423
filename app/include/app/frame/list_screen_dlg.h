// The skeleton of the list screens: the stored documents of one kind, a
// grid (the chosen document's lines, or the documents themselves with one
// row ticked), the chosen document's status word, a Detail button, and the
// commands that delete, upload, download, open or show the chosen one. The
// lists that show one document at a time choose it in a box of the
// documents by name. Each screen brings its look, its table and its rows.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "mfc/listctrls.h"

class CAppData;
class CDownloadProgressDlg;
class CRecord;
class CTable;

class CListScreenDlg : public CBaseDlg {
 public:
  // What an upload or a download entry point is.
  using PFN_TRANSFER = int (*)(CAppData& app, CDownloadProgressDlg* pDlg);
  // The words of the statuses DOC_HELD to DOC_PARTIAL_SENT; null where a
  // status has none.
  struct StatusWords {
    LPCTSTR held;
    LPCTSTR local;
    LPCTSTR sent;
    LPCTSTR failed;
    LPCTSTR partial;
  };
  // The word a list shows for a status, "No answer yet" while the answer is
  // awaited; empty for a status without one.
  static CString StatusWord(const StatusWords& words, short sStatus);

  CGridCtrlEx m_grid;
  CIconButton m_detailButton;

  // The look's upload or download, then the list filled anew.
  afx_msg void OnUpload();
  afx_msg void OnDownload();
  // Deletes the chosen document, unless it waits for the answer to its upload.
  afx_msg void OnDelete();
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  struct Look {
    UINT nPortrait;
    UINT nLandscape;
    UINT nToolbar;
    UINT nToolbarBitmap;
    UINT nExitCommand;
    int nGrid;
    int nDetailButton;
    int nPicture;
    UINT nPictureBitmap;
    WORD wIdProp;  // the documents' local id
    StatusWords words;
    PFN_TRANSFER upload;    // null: the list uploads its own way
    PFN_TRANSFER download;  // null: the list downloads nothing
    BOOL bRenewEmptiedTable;  // a table the last delete left empty is made anew
  };
  CListScreenDlg(const Look& look, CWnd* pParent);

  void DoDataExchange(CDataExchange* pDX) override;
  // The opening every list shares: its command bar (another tool bar and
  // bitmap than the look's where given), picture and Detail button.
  void InitListScreen(UINT nToolbar = 0, UINT nToolbarBitmap = 0);

  // The documents' table.
  virtual CTable& Table() = 0;
  // The chosen document's local id; -1 for none.
  virtual int ChosenId() = 0;
  // Fills the list anew from the table.
  virtual void Refill() = 0;
  void ShowStoredAgain() override { Refill(); }
  virtual void SizeColumns() {}
  // A turn of the screen brought the other template's texts: the shown ones
  // are written again.
  virtual void ShowTextsAgain() { UpdateData(FALSE); }

  // The word of a stored document's status as the list shows it.
  CString ShownStatusWord(short sLocalId, short sStatus);
  // Reads the chosen document; FALSE when none is chosen or it is gone.
  BOOL ReadChosen(CRecord& record);
  // Reads the chosen document for the screen that edits it: FALSE (after
  // saying why) while its answer is awaited, and FALSE for one the server
  // holds, which is not changed on the handheld.
  BOOL ReadChosenToEdit(CRecord& record, WORD wStatusProp);
  // All the record's fields, read-only.
  void ShowDetail(CRecord& record);

  // The box of the documents by name, one entry a document with its local
  // id; a "parent:job" name is listed as its job, indented, under a heading
  // of the parent that chooses nothing.
  static void AddNamedEntry(CComboBox& box, const CString& name, short sLocalId, CString& lastHeading);
  static int AddEntry(CComboBox& box, const CString& text, short sLocalId);
  // The local id of the chosen entry; -1 for none or a heading.
  static int ChosenEntryId(CComboBox& box);
  // After a fill: the remembered entry chosen, else the last; FALSE when
  // the box is empty.
  static BOOL ChooseEntry(CComboBox& box, int nRemembered);
  // Before the chosen document is shown: the last entry when none is chosen.
  static void ChooseLastIfNone(CComboBox& box);

  DECLARE_MESSAGE_MAP()

 private:
  const Look m_look;
};
