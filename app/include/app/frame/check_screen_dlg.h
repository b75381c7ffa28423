// The skeleton of the check screens (customer, vendor, employee, payroll
// item): a name box with its query button over a heading and the fields of
// the record found, a Detail button where the screen has one, and the
// commands that download the names again or empty their table. Each screen
// brings its look, its record and the fields it shows.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "app/naming_documents.h"

#include <initializer_list>
#include <span>
#include <vector>

class CAppData;
class CDownloadProgressDlg;
class CRecord;
class CTable;

class CCheckScreenDlg : public CBaseDlg {
 public:
  CAutoCompleteCombo m_nameBox;
  CPresetIconButton m_queryButton;
  CIconButton m_detailButton;
  CString m_strName;
  CString m_strTitle;

  BOOL OnInitDialog() override;
  // The query: the typed name's record with its fields under the found
  // heading, or "<name> does not exist!".
  void OnOK() override;

  // The found record whole: open to change (and to delete) when its name
  // was made on the handheld and is not sent yet, read-only otherwise.
  afx_msg void OnDetail();
  afx_msg void OnDownload();

 protected:
  struct Look {
    UINT nPortrait;
    UINT nLandscape;
    UINT nToolbar;
    UINT nToolbarBitmap;
    UINT nExitCommand;
    int nNameBox;
    int nTitle;
    int nDetailButton;  // 0: the screen has none
    UINT labels[4];     // painted over the background with the title
    int nPicture;
    UINT nPictureBitmap;
    LPCTSTR pszHeading;       // until a name is found
    LPCTSTR pszFoundHeading;  // over a found record
    BOOL bExactName;  // the name box takes a listed name only
    WORD wNameProp;   // the name a record made on the handheld is stored under
    int (*download)(CAppData& app, CDownloadProgressDlg* pDlg);
    // Those not sent yet follow a rename of a name made on the handheld.
    std::span<const NamingDocuments> naming = {};
  };
  CCheckScreenDlg(const Look& look, CWnd* pParent);

  void DoDataExchange(CDataExchange* pDX) override;

  // The table of the names and the record the query last found.
  virtual CTable& NameTable() = 0;
  virtual CRecord& Found() = 0;
  // Looks the typed name up into Found().
  virtual void FindTyped() = 0;
  // The found record's fields into the shown texts, its full name as the name.
  virtual void ShowFound() = 0;
  // The typed name has no record: by default the box and the fields are
  // emptied, so that the previous record's values do not pass for it.
  virtual void OnNameMissing();
  virtual void ClearFields() {}
  // The box's names as they stand, and the names the box must read anew.
  virtual void FillNames() = 0;
  virtual void ForgetNames() {}
  // A record changed in the Detail form is written back (FALSE: it was
  // not); a new one is stored and its name indexed for its upload (FALSE:
  // the table refused it and has said why).
  virtual BOOL SaveChanged(CRecord& record);
  virtual BOOL StoreNew(CRecord& record) = 0;

  // Stored notes as the notes box shows them: a doubled CR or LF is one
  // line break.
  static CString NotesText(const CString& stored);

  void RefillNames();
  // The record on the screen read again as its table now holds it: a
  // download may have brought another handheld's change of it, or taken
  // it away, and then nothing of it stays shown.
  void ShowFoundAgain();
  // The names and the shown record as the store holds them now.
  void ShowStoredAgain() override;
  // The name (or none) in the box, the focus on it and the texts shown.
  void ShowName();
  void ShowEmptyName();
  BOOL IsHandheldName(const CString& name);
  // Removes a record made on the handheld and not sent yet with its name
  // index entry; a record that came from the server is never removed here.
  void DeleteHandheldName(const CString& name);
  // The row of a name made on the handheld and its name index entry go;
  // FALSE when the name has no entry, and then nothing goes.
  BOOL ForgetHandheldName(const CString& name);
  // Moves a record made on the handheld and not sent yet, renamed in its
  // Detail, and its name index entry to the new name; its full name follows
  // where it was the old name.
  void RenameHandheldName(CRecord& record, const CString& was);
  BOOL IsNamedByWaitingDocuments(const CString& name);
  // A name made here that documents not sent yet still name is not deleted
  // from its Detail: they would go up naming a name the server never gets.
  void DeleteUnlessNamed(const CString& name);
  // Asks whether a record of the missing name is to be made; on Yes the
  // short form of these fields takes it, StoreNew writes it and the query
  // runs again for it; one the table refused leaves the name empty.
  void OfferNewRecord(LPCTSTR pszQuestion, LPCTSTR pszCaption, std::initializer_list<WORD> fields);
  // Deletes the table's database and makes it anew, empty and open.
  void EmptyTable();

 private:
  const Look m_look;
};
