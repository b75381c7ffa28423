// Dialog data exchange: moving values between a dialog's members and its
// controls (DDX_*) and checking them (DDV_*). A failed check tells the user
// with the framework's prompt, puts the focus on the control and makes
// UpdateData return FALSE.
#pragma once

#include "mfc/exception.h"
#include "mfc/wnd.h"

class COleDateTime;
class CTime;

// Thrown by CDataExchange::Fail; UpdateData catches it.
class CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
 public:
  CUserException() = default;
};
[[noreturn]] void AfxThrowUserException();

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: controls to members (and checks)
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl;   // the control last prepared, where Fail puts the focus
  BOOL m_bEditLastControl;

  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Puts the focus on the last control (selecting an edit's text) and ends
  // the exchange.
  [[noreturn]] void Fail();
};

// The framework's prompts (shown with AfxMessageBox, the warning icon).
#define AFX_IDP_PARSE_INT u"Please enter an integer."
#define AFX_IDP_PARSE_REAL u"Please enter a number."
#define AFX_IDP_PARSE_UINT u"Please enter a positive integer."
#define AFX_IDP_PARSE_INT_RANGE u"Please enter an integer between %1 and %2."
#define AFX_IDP_PARSE_REAL_RANGE u"Please enter a number between %1 and %2."
#define AFX_IDP_PARSE_STRING_SIZE u"Please enter no more than %1 characters."
#define AFX_IDP_PARSE_DATETIME u"Please enter a valid date and/or time."

// Text of an edit (or any window) as text or as a number. A number that
// does not parse fails with the prompt; the member keeps its value.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);  // also DWORD
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen);

// Buttons
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked button of the group that starts at nIDC; -1 none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);

// Combo boxes and list boxes
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value);

// Binds a control object to the template's control (subclassing it once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Date-time picker
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, SYSTEMTIME& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);

// Checks (run on saving only)
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);
