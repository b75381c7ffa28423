// The framework's exceptions and their texts.
#include "mfc/exception.h"

#include "wince/errors.h"

// Defines the exception classes, turns system error codes into file causes and causes into English
// messages. A thrower passes a cause, the system code and a file name to AfxThrowFileException;
// the handler receives a pointer and can ask it for text through GetErrorMessage. The cause alone
// selects the wording, and the system code is merely carried along.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {

// Cuts the text to fit and always ends it: with nMaxError 4, "Out of memory." becomes "Out". TRUE
// is returned even for a cut text; FALSE means there was no room at all, and nothing is written.
BOOL CopyMessage(const CString& text, LPTSTR lpszError, UINT nMaxError) {
  if (!lpszError || nMaxError == 0) return FALSE;
  UINT n = static_cast<UINT>(text.GetLength());
  if (n >= nMaxError) n = nMaxError - 1;
  for (UINT i = 0; i < n; ++i) lpszError[i] = text[static_cast<int>(i)];
  lpszError[n] = 0;
  return TRUE;
}

}  // namespace

// Handlers should call this rather than delete, since only objects marked m_bAutoDelete are freed.
// The pointer must not be used afterwards.
void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

// The base class has no text of its own: it leaves an empty string, if there is room, and returns
// FALSE.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError && nMaxError) *lpszError = 0;
  return FALSE;
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage(u"Out of memory.", lpszError, nMaxError);
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  // Operations without a known name, such as those on a CFile built from a bare handle, still get
  // a readable sentence.
  CString name = m_strFileName.IsEmpty() ? CString(u"an unnamed file") : m_strFileName;
  CString text;
  switch (m_cause) {
    case none: text = u"No error occurred."; break;
    // A variadic call cannot convert a CString to a pointer by itself, so the text pointer is
    // passed explicitly for %s.
    case fileNotFound: text.Format(u"%s was not found.", name.GetString()); break;
    case badPath: text.Format(u"%s contains an invalid path.", name.GetString()); break;
    case tooManyOpenFiles: text.Format(u"%s could not be opened because there are too many open files.", name.GetString()); break;
    case accessDenied: text.Format(u"Access to %s was denied.", name.GetString()); break;
    case invalidFile: text.Format(u"An unsupported operation was attempted on %s.", name.GetString()); break;
    case removeCurrentDir: text.Format(u"%s could not be removed because it is the current directory.", name.GetString()); break;
    case directoryFull: text.Format(u"%s could not be created because the directory is full.", name.GetString()); break;
    case badSeek: text.Format(u"Seek failed on %s.", name.GetString()); break;
    case hardIO: text.Format(u"A hardware I/O error was reported while accessing %s.", name.GetString()); break;
    case sharingViolation: text.Format(u"A sharing violation occurred while accessing %s.", name.GetString()); break;
    case lockViolation: text.Format(u"A locking violation occurred while accessing %s.", name.GetString()); break;
    case diskFull: text.Format(u"Disk full while accessing %s.", name.GetString()); break;
    case endOfFile: text.Format(u"An attempt was made to access %s past its end.", name.GetString()); break;
    default: text.Format(u"An unexpected error occurred while accessing %s.", name.GetString()); break;
  }
  return CopyMessage(text, lpszError, nMaxError);
}

// Several system codes share one cause: an existing file is reported as accessDenied, for example.
// Code 0 gives none, so callers that already know of a failure must handle that case themselves,
// as CFile::Open does. Codes not listed give genericException.
int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return badPath;
    case 4L /* too many open files */: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case 16L /* current directory */: return removeCurrentDir;
    case 25L /* seek */:
    case 131L /* negative seek */: return badSeek;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT: return hardIO;
    case 32L /* sharing violation */: return sharingViolation;
    case 33L /* lock violation */: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case 38L /* handle EOF */: return endOfFile;
    default: return genericException;
  }
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
  // Does nothing for code 0, so execution continues after the call in that case.
  if (lOsError != 0) AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void AfxThrowMemoryException() { throw new CMemoryException; }

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  // Thrown as a pointer to a heap object, so it must be caught as a pointer, and the handler
  // disposes of it through Delete. A null name is stored as an empty string.
  throw new CFileException(cause, lOsError, lpszFileName);
}
