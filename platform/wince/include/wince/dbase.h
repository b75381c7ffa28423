// Property databases of the object store (create, open sorted, seek, read, write, delete).
//
// A database is a named set of rows; a row is a bag of typed properties, each
// named by a CEPROPID that carries its id in the high word and its value kind
// in the low word. A database keeps up to four sort orders; an open handle
// walks the rows in one of them and has a current row.
#pragma once

#include "wince/types.h"
#include "wince/handle.h"  // CloseHandle closes database and find handles
#include "wince/memory.h"

typedef DWORD CEOID;
typedef CEOID* PCEOID;
typedef DWORD CEPROPID;
typedef CEPROPID* PCEPROPID;

// Value kinds.
#define CEVT_I2 2
#define CEVT_I4 3
#define CEVT_R8 5
#define CEVT_BOOL 11
#define CEVT_UI2 18
#define CEVT_UI4 19
#define CEVT_LPWSTR 31
#define CEVT_FILETIME 64
#define CEVT_BLOB 65

#define TypeFromPropID(propid) LOWORD(propid)
#define PROPID_FROM(id, kind) ((CEPROPID)MAKELONG((kind), (id)))

struct CEBLOB {
  DWORD dwCount;
  LPBYTE lpb;
};

union CEVALUNION {
  SHORT iVal;
  USHORT uiVal;
  LONG lVal;
  ULONG ulVal;
  FILETIME filetime;
  LPWSTR lpwstr;
  CEBLOB blob;
  BOOL boolVal;
  double dblVal;
};

// wFlags of a property value.
#define CEDB_PROPNOTFOUND 0x0100  // set on read: the row has no such property
#define CEDB_PROPDELETE 0x0200    // set on write: remove the property from the row

struct CEPROPVAL {
  CEPROPID propid;
  WORD wLenData;
  WORD wFlags;
  CEVALUNION val;
};
typedef CEPROPVAL* PCEPROPVAL;

// Sort order flags.
#define CEDB_SORT_DESCENDING 0x00000001
#define CEDB_SORT_CASEINSENSITIVE 0x00000002
#define CEDB_SORT_UNKNOWNFIRST 0x00000004
#define CEDB_SORT_GENERICORDER 0x00000008

struct SORTORDERSPEC {
  CEPROPID propid;
  DWORD dwFlags;
};

#define CEDB_MAXSORTORDER 4
#define CEDB_MAXDBASENAMELEN 32
#define CEDB_MAXPROPDATASIZE 65471

// dwFlags of CEDBASEINFO: which members are valid (create and set).
#define CEDB_VALIDNAME 0x0001
#define CEDB_VALIDTYPE 0x0002
#define CEDB_VALIDSORTSPEC 0x0004
#define CEDB_VALIDMODTIME 0x0008
#define CEDB_VALIDDBFLAGS 0x0010
#define CEDB_VALIDCREATE (CEDB_VALIDNAME | CEDB_VALIDTYPE | CEDB_VALIDSORTSPEC | CEDB_VALIDDBFLAGS)
#define CEDB_NOCOMPRESS 0x00010000
#define CEDB_SYSTEMDB 0x00000002

struct CEDBASEINFO {
  DWORD dwFlags;
  WCHAR szDbaseName[CEDB_MAXDBASENAMELEN];
  DWORD dwDbaseType;
  WORD wNumRecords;  // saturates at 0xFFFF
  WORD wNumSortOrder;
  DWORD dwSize;
  FILETIME ftLastModified;
  SORTORDERSPEC rgSortSpecs[CEDB_MAXSORTORDER];
};
typedef CEDBASEINFO* PCEDBASEINFO;

struct CERECORDINFO {
  CEOID oidParent;
};

#define OBJTYPE_INVALID 0
#define OBJTYPE_FILE 1
#define OBJTYPE_DIRECTORY 2
#define OBJTYPE_DATABASE 3
#define OBJTYPE_RECORD 4

struct CEOIDINFO {
  WORD wObjType;
  WORD wPad;
  union {
    CEDBASEINFO infDatabase;
    CERECORDINFO infRecord;
  };
};
typedef CEOIDINFO* PCEOIDINFO;

// Volume id. The object store is the only volume: the system GUID (all bits
// set) or a null pointer names it.
struct CEGUID {
  DWORD Data1;
  DWORD Data2;
  DWORD Data3;
  DWORD Data4;
};
typedef CEGUID* PCEGUID;
#define CREATE_SYSTEMGUID(pguid) \
  ((pguid)->Data1 = (pguid)->Data2 = (pguid)->Data3 = (pguid)->Data4 = 0xFFFFFFFF)
#define CREATE_INVALIDGUID(pguid) \
  ((pguid)->Data1 = (pguid)->Data2 = (pguid)->Data3 = (pguid)->Data4 = 0)
#define CHECK_SYSTEMGUID(pguid) \
  ((pguid)->Data1 == 0xFFFFFFFF && (pguid)->Data2 == 0xFFFFFFFF && \
   (pguid)->Data3 == 0xFFFFFFFF && (pguid)->Data4 == 0xFFFFFFFF)
#define CHECK_INVALIDGUID(pguid) \
  ((pguid)->Data1 == 0 && (pguid)->Data2 == 0 && (pguid)->Data3 == 0 && (pguid)->Data4 == 0)

// Open flags.
#define CEDB_AUTOINCREMENT 0x00000001  // each read moves on to the next row

// Seek kinds.
#define CEDB_SEEK_CEOID 0x00000001             // dwValue: the row's object id
#define CEDB_SEEK_BEGINNING 0x00000002         // dwValue: position from the first row
#define CEDB_SEEK_END 0x00000004               // dwValue: position back from the last row
#define CEDB_SEEK_CURRENT 0x00000008           // dwValue: signed offset from the current row
#define CEDB_SEEK_VALUESMALLER 0x00000010      // last row whose value is below *(CEPROPVAL*)dwValue
#define CEDB_SEEK_VALUEFIRSTEQUAL 0x00000020   // first row equal to the value
#define CEDB_SEEK_VALUEGREATER 0x00000040      // first row at or after the value
#define CEDB_SEEK_VALUENEXTEQUAL 0x00000080    // the next row, when it equals the value

// Read flags.
#define CEDB_ALLOWREALLOC 0x00000001  // the buffer may be grown with LocalReAlloc

// Notification request of the extended open; accepted and ignored (nothing
// here posts database notifications).
struct CENOTIFYREQUEST {
  DWORD dwSize;
  HWND hwnd;
  DWORD dwFlags;
  HANDLE hHeap;
  DWORD dwParam;
};
typedef CENOTIFYREQUEST* PCENOTIFYREQUEST;

// Every call sets the last-error code when it fails: ERROR_INVALID_PARAMETER
// (bad argument, unknown object id, sort order the database lacks),
// ERROR_FILE_NOT_FOUND (no database of that name), ERROR_DUP_NAME (a database
// of that name exists), ERROR_INVALID_HANDLE, ERROR_NO_MORE_ITEMS (no current
// row, end of an enumeration), ERROR_NOT_FOUND (a seek found no row),
// ERROR_INSUFFICIENT_BUFFER, ERROR_DISK_FULL, ERROR_WRITE_FAULT, ERROR_READ_FAULT.

CEOID CeCreateDatabase(LPWSTR lpszName, DWORD dwDbaseType, WORD wNumSortOrder, SORTORDERSPEC* rgSortSpecs);
CEOID CeCreateDatabaseEx(PCEGUID pceguid, CEDBASEINFO* lpCEDBInfo);

// Opens by object id (*poid nonzero) or by name (*poid zero or poid null; the
// found id is stored back). propid 0 opens without sort order. The current
// row is the first row.
HANDLE CeOpenDatabase(PCEOID poid, LPWSTR lpszName, CEPROPID propid, DWORD dwFlags, HWND hwndNotify);
HANDLE CeOpenDatabaseEx(PCEGUID pguid, PCEOID poid, LPWSTR lpszName, CEPROPID propid, DWORD dwFlags,
                        CENOTIFYREQUEST* pRequest);

// dwValue carries a number or, for the value seeks, a CEPROPVAL pointer; it is
// pointer-sized on this host. Returns the object id of the row found (0 when
// none, the current row then unchanged) and, when lpdwIndex is given, its
// position in the sort order (counting the rows before it costs time).
CEOID CeSeekDatabase(HANDLE hDatabase, DWORD dwSeekType, DWORD_PTR dwValue, LPDWORD lpdwIndex);

// Reads the current row. rgPropID null reads every property, in the order
// stored; otherwise the listed ones, each missing one with CEDB_PROPNOTFOUND.
// *lplpBuffer null: a buffer is allocated with LocalAlloc (free it with
// LocalFree). Strings and blobs point into the same buffer.
CEOID CeReadRecordProps(HANDLE hDbase, DWORD dwFlags, LPWORD lpcPropID, CEPROPID* rgPropID,
                        LPBYTE* lplpBuffer, LPDWORD lpcbBuffer);
CEOID CeReadRecordPropsEx(HANDLE hDbase, DWORD dwFlags, LPWORD lpcPropID, CEPROPID* rgPropID,
                          LPBYTE* lplpBuffer, LPDWORD lpcbBuffer, HANDLE hHeap);

// oidRecord 0 adds a row; otherwise the listed properties of that row are
// replaced or added (CEDB_PROPDELETE removes one) and the others kept. The
// write is durable when the call returns.
CEOID CeWriteRecordProps(HANDLE hDbase, CEOID oidRecord, WORD cPropID, CEPROPVAL* rgPropVal);
BOOL CeDeleteRecord(HANDLE hDatabase, CEOID oidRecord);

BOOL CeDeleteDatabase(CEOID oid);
BOOL CeDeleteDatabaseEx(PCEGUID pguid, CEOID oid);

BOOL CeOidGetInfo(CEOID oid, CEOIDINFO* poidInfo);
BOOL CeOidGetInfoEx(PCEGUID pguid, CEOID oid, CEOIDINFO* poidInfo);

// Enumerates the databases of a type (0: all); close the handle with CloseHandle.
HANDLE CeFindFirstDatabase(DWORD dwDbaseType);
CEOID CeFindNextDatabase(HANDLE hEnum);
HANDLE CeFindFirstDatabaseEx(PCEGUID pguid, DWORD dwDbaseType);
CEOID CeFindNextDatabaseEx(HANDLE hEnum, PCEGUID pguid);

// Changes the name, type or sort orders named by pNewInfo->dwFlags.
BOOL CeSetDatabaseInfo(CEOID oidDbase, CEDBASEINFO* pNewInfo);
BOOL CeSetDatabaseInfoEx(PCEGUID pguid, CEOID oidDbase, CEDBASEINFO* pNewInfo);
