// CFile on the system's file handles.
#include <algorithm>

#include "mfc/cfile.h"

#include "wince/errors.h"
#include "wince/handle.h"

// Wraps a system file handle in a class that reports most failures by throwing CFileException.
// Open turns the mode flags into CreateFileW arguments and alone reports failure by its return
// value; the transfer, seek, flush and close calls clear the last error first and go through
// ThrowLastError when the system call fails. m_hFile equal to hFileNull means closed, and
// m_bCloseOnDelete tells whether the destructor must release the handle. m_strFileName is kept
// after closing, for error reports, the name getters and GetStatus.
IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// Must run before any other system call can change the last error. A nonzero error picks the cause
// through OsErrorToException; fallbackCause counts only when the system left no code, and -1 is
// then stored as the OS error.
[[noreturn]] void ThrowLastError(const CString& fileName, int fallbackCause) {
  LONG error = static_cast<LONG>(GetLastError());
  int cause = error ? CFileException::OsErrorToException(error) : fallbackCause;
  AfxThrowFileException(cause, error ? error : -1, fileName);
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// The caller keeps ownership: the destructor leaves this handle open, and only an explicit Close
// or Abort releases it. No name is stored, so GetStatus on such an object returns FALSE.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile() {
  CFileException error;
  // When this throws, the delegated constructor has already finished, so the destructor does run;
  // it finds hFileNull and closes nothing.
  if (!Open(lpszFileName, nOpenFlags, &error))
    AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
  if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

// The object must be closed on entry. The name is stored before the attempt and stays set when
// opening fails, while m_hFile changes only on success.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  ASSERT(m_hFile == hFileNull);
  m_strFileName = lpszFileName;

  DWORD access = 0;
  switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: access = GENERIC_READ; break;
  }
  DWORD share = 0;
  switch (nOpenFlags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: share = 0; break;  // compatibility and exclusive modes
  }
  DWORD disposition = OPEN_EXISTING;
  // modeNoTruncate matters only together with modeCreate: the pair keeps the contents of an
  // existing file, modeCreate alone empties it, and without modeCreate the file must already
  // exist.
  if (nOpenFlags & modeCreate) disposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

  SetLastError(0);
  HANDLE h = (lpszFileName && *lpszFileName)
                 ? CreateFileW(lpszFileName, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)
                 : INVALID_HANDLE_VALUE;
  if (h == INVALID_HANDLE_VALUE) {
    if (pError) {
      LONG error = static_cast<LONG>(GetLastError());
      // CreateFileW was skipped for a null or empty name, so the last error is still 0 and a code
      // has to be supplied here; it maps to badPath.
      if (!lpszFileName || !*lpszFileName) error = ERROR_INVALID_NAME;
      pError->m_lOsError = error;
      pError->m_cause = CFileException::OsErrorToException(error);
      // A failure without a system code would map to none and read as success to a caller that
      // looks at m_cause.
      if (pError->m_cause == CFileException::none) pError->m_cause = CFileException::genericException;
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  }
  m_hFile = h;
  m_bCloseOnDelete = TRUE;
  return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  ASSERT(m_hFile != hFileNull);
  if (nCount == 0) return 0;
  DWORD read = 0;
  SetLastError(0);
  if (!ReadFile(m_hFile, lpBuf, nCount, &read, nullptr)) ThrowLastError(m_strFileName, CFileException::hardIO);
  return read;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  ASSERT(m_hFile != hFileNull);
  if (nCount == 0) return;
  DWORD written = 0;
  SetLastError(0);
  if (!WriteFile(m_hFile, lpBuf, nCount, &written, nullptr)) ThrowLastError(m_strFileName, CFileException::hardIO);
  // WriteFile can succeed with fewer bytes than asked. That counts as a full disk, and the bytes
  // already written stay in the file.
  if (written != nCount) AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  ASSERT(m_hFile != hFileNull);
  // The signed offset is split into two 32-bit halves, and high is overwritten with the upper half
  // of the new position. An offset of -1 gives -1 in both halves, so backward moves work.
  LONG high = static_cast<LONG>(lOff >> 32);
  SetLastError(0);
  DWORD low = SetFilePointer(m_hFile, static_cast<LONG>(lOff & 0xFFFFFFFF), &high, nFrom);
  // INVALID_SET_FILE_POINTER is also a valid low half, as at position 0x1FFFFFFFF, so only a
  // nonzero last error proves failure. This is why the error is cleared before the call.
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
    ThrowLastError(m_strFileName, CFileException::badSeek);
  return (static_cast<ULONGLONG>(static_cast<DWORD>(high)) << 32) | low;
}

ULONGLONG CFile::GetPosition() const {
  ASSERT(m_hFile != hFileNull);
  LONG high = 0;
  SetLastError(0);
  DWORD low = SetFilePointer(m_hFile, 0, &high, FILE_CURRENT);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
    ThrowLastError(m_strFileName, CFileException::badSeek);
  return (static_cast<ULONGLONG>(static_cast<DWORD>(high)) << 32) | low;
}

ULONGLONG CFile::GetLength() const {
  ASSERT(m_hFile != hFileNull);
  DWORD high = 0;
  SetLastError(0);
  DWORD low = GetFileSize(m_hFile, &high);
  // As with seeking, a length whose low half equals INVALID_FILE_SIZE is told from a failure by
  // the last error alone.
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
    ThrowLastError(m_strFileName, CFileException::invalidFile);
  return (static_cast<ULONGLONG>(high) << 32) | low;
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  // SetEndOfFile cuts or extends at the current position, so the pointer must move first. It is
  // not moved back: afterwards the position is the new end.
  Seek(static_cast<LONGLONG>(dwNewLen), begin);
  SetLastError(0);
  if (!SetEndOfFile(m_hFile)) ThrowLastError(m_strFileName, CFileException::hardIO);
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  SetLastError(0);
  if (!FlushFileBuffers(m_hFile)) ThrowLastError(m_strFileName, CFileException::hardIO);
}

void CFile::Close() {
  BOOL ok = TRUE;
  if (m_hFile != hFileNull) {
    SetLastError(0);
    ok = CloseHandle(m_hFile);
  }
  // The state is reset before the error is thrown, so a failed close still leaves the object
  // closed and the destructor does not close the handle twice.
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  if (!ok) ThrowLastError(m_strFileName, CFileException::invalidFile);
}

// Gives up the handle without reporting errors, which lets the destructor use it without throwing.
void CFile::Abort() {
  if (m_hFile != hFileNull) CloseHandle(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const {
  // The later of the two separators wins. For "\Temp\a.txt" the results are 5 and -1, so Mid(6)
  // gives "a.txt"; with no separator, -1 + 1 keeps the whole name.
  int slash = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
  return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  // Only the last extension goes: "a.tar.gz" becomes "a.tar".
  return dot < 0 ? name : name.Left(dot);
}

CString CFile::GetFilePath() const { return m_strFileName; }

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  if (m_strFileName.IsEmpty()) return FALSE;
  return GetStatus(m_strFileName, rStatus);
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!lpszFileName || !GetFileAttributesExW(lpszFileName, GetFileExInfoStandard, &data)) return FALSE;
  rStatus.m_ctime = CTime(data.ftCreationTime);
  rStatus.m_atime = CTime(data.ftLastAccessTime);
  rStatus.m_mtime = CTime(data.ftLastWriteTime);
  rStatus.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  rStatus.m_attribute = static_cast<BYTE>(data.dwFileAttributes & 0x3F);
  wcsncpy(rStatus.m_szFullName, lpszFileName, MAX_PATH - 1);
  // wcsncpy writes no terminator when the name fills the given count, so longer names are cut and
  // ended here.
  rStatus.m_szFullName[MAX_PATH - 1] = 0;
  return TRUE;
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  SetLastError(0);
  if (!MoveFileW(lpszOldName, lpszNewName)) ThrowLastError(lpszOldName, CFileException::genericException);
}

void CFile::Remove(LPCTSTR lpszFileName) {
  SetLastError(0);
  if (!DeleteFileW(lpszFileName)) ThrowLastError(lpszFileName, CFileException::genericException);
}
