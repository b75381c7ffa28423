// The records in which the program builds a request to the desktop server
// and receives its reply: a list of name/value pairs, parallel key lists and
// the whole parameter list. They mirror the service's message types member
// for member, with UTF-16 texts and growable arrays.
#pragma once

#include "app/server_commands.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

typedef CArray<float, float> CFloatArray;
typedef CArray<int, int> CIntArray;

class CNameValueList {
 public:
  CNameValueList() = default;

  void RemoveAll();
  // Empties this list first, so copying a list onto itself leaves it empty.
  CNameValueList& Copy(const CNameValueList& other);
  // Appends one pair and counts it in size.
  void Add(LPCTSTR pszName, LPCTSTR pszValue);

  CStringArray keylist;
  CStringArray valuelist;
  int size = 0;
};

class CKeyList {
 public:
  CKeyList() = default;

  void RemoveAll();
  CKeyList& Copy(const CKeyList& other);
  BOOL HasEntries() const;

  CStringArray idlist;
  CStringArray idlist1;
  CIntArray intlist1;
  CIntArray intlist2;
  CFloatArray float1list;
  CFloatArray float2list;
  int size = 0;
};

typedef CArray<CNameValueList, const CNameValueList&> CNameValueListArray;

class CParaList {
 public:
  CParaList() = default;
  CParaList(const CParaList& other);
  CParaList& operator=(const CParaList& other);

  // Ready for the next request; the company and the reply's error report
  // are kept.
  void Reset();

  int command = -1;
  CString companyName;
  CString strPara1;
  CString strPara2;
  CString strPara3;
  int intPara1 = 0;
  int intPara2 = 0;
  int intPara3 = 0;
  float floatPara1 = 0;
  float floatPara2 = 0;
  BOOL boolPara1 = FALSE;
  BOOL boolPara2 = FALSE;
  BOOL boolPara3 = FALSE;
  CKeyList keyPara1;
  CNameValueListArray confsPara1;
  CNameValueList confPara1;
  BOOL error1 = FALSE;
  BOOL error2 = FALSE;
  BOOL error3 = FALSE;
  int errorCode1 = 0;
  int errorCode2 = 0;
  int errorCode3 = 0;
  CString status1;
  CString status2;
  CString status3;

 private:
  void CopyFrom(const CParaList& other);
};
