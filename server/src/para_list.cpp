// Reset and copy rules of the request and reply records.
#include "server/para_list.h"

void CNameValueList::RemoveAll() {
  keylist.RemoveAll();
  valuelist.RemoveAll();
  size = 0;
}

CNameValueList& CNameValueList::Copy(const CNameValueList& other) {
  RemoveAll();
  // Taken from the source as it stands, not counted from the arrays copied below.
  size = other.size;
  for (int i = 0; i < other.keylist.GetSize(); ++i) keylist.Add(other.keylist[i]);
  for (int i = 0; i < other.valuelist.GetSize(); ++i) valuelist.Add(other.valuelist[i]);
  return *this;
}

// Name and value go in at the same index, which is what pairs them. The size is then read from the
// name array: a third pair added to two makes it 3.
void CNameValueList::Add(LPCTSTR pszName, LPCTSTR pszValue) {
  keylist.Add(CString(pszName));
  valuelist.Add(CString(pszValue));
  size = keylist.GetSize();
}

void CKeyList::RemoveAll() {
  idlist.RemoveAll();
  idlist1.RemoveAll();
  intlist1.RemoveAll();
  intlist2.RemoveAll();
  float1list.RemoveAll();
  float2list.RemoveAll();
  size = 0;
}

CKeyList& CKeyList::Copy(const CKeyList& other) {
  // Without this test a self-copy would empty the source in RemoveAll before anything was
  // appended.
  if (this == &other) return *this;
  RemoveAll();
  idlist.Append(other.idlist);
  idlist1.Append(other.idlist1);
  intlist1.Append(other.intlist1);
  intlist2.Append(other.intlist2);
  float1list.Append(other.float1list);
  float2list.Append(other.float2list);
  size = other.size;
  return *this;
}

// Looks at the six arrays themselves and not at size, so one filled array of any kind is enough.
BOOL CKeyList::HasEntries() const {
  return !idlist.IsEmpty() || !idlist1.IsEmpty() || !intlist1.IsEmpty() || !intlist2.IsEmpty() ||
         !float1list.IsEmpty() || !float2list.IsEmpty();
}

CParaList::CParaList(const CParaList& other) {
  Reset();
  CopyFrom(other);
}

CParaList& CParaList::operator=(const CParaList& other) {
  // Reset would wipe the source too if both were the same object.
  if (this != &other) {
    Reset();
    CopyFrom(other);
  }
  return *this;
}

// Clears the parameters and lists and sets the command to -1. The company name, error flags, error
// codes and status texts are left as they were; CopyFrom does overwrite them.
void CParaList::Reset() {
  command = -1;
  strPara1.Empty();
  strPara2.Empty();
  strPara3.Empty();
  intPara1 = intPara2 = intPara3 = 0;
  floatPara1 = floatPara2 = 0;
  boolPara1 = boolPara2 = boolPara3 = FALSE;
  keyPara1.RemoveAll();
  confsPara1.RemoveAll();
  confsPara1.FreeExtra();
  confPara1.RemoveAll();
}

// Expects a target that has just been Reset, as both callers above ensure, because the
// configuration lists are added and not replaced.
void CParaList::CopyFrom(const CParaList& other) {
  command = other.command;
  companyName = other.companyName;
  strPara1 = other.strPara1;
  strPara2 = other.strPara2;
  strPara3 = other.strPara3;
  intPara1 = other.intPara1;
  intPara2 = other.intPara2;
  intPara3 = other.intPara3;
  floatPara1 = other.floatPara1;
  floatPara2 = other.floatPara2;
  boolPara1 = other.boolPara1;
  boolPara2 = other.boolPara2;
  boolPara3 = other.boolPara3;
  keyPara1.Copy(other.keyPara1);
  error1 = other.error1;
  error2 = other.error2;
  error3 = other.error3;
  errorCode1 = other.errorCode1;
  errorCode2 = other.errorCode2;
  errorCode3 = other.errorCode3;
  status1 = other.status1;
  status2 = other.status2;
  status3 = other.status3;
  // Each entry is appended: a target still holding two would end with five after copying three.
  for (int i = 0; i < other.confsPara1.GetSize(); ++i) {
    CNameValueList copy;
    copy.Copy(other.confsPara1[i]);
    confsPara1.Add(copy);
  }
  confPara1.Copy(other.confPara1);
}
