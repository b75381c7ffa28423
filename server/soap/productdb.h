// Service definition of the desktop server's one operation, execPara, for
// the stub compiler. The handheld's client call and the stand-in desktop
// server's dispatcher are both generated from this file at build time.
//
// Texts and records marked 0 may be absent and are then left out.
//gsoap ns1 service name: ProductDB
//gsoap ns1 service style: rpc
//gsoap ns1 service encoding: encoded
//gsoap ns1 service namespace: http://wsp.brookmere.example/ProductDB
//gsoap ns1 service location: http://localhost:4001/wsp/services/ProductDB
//gsoap ns1 schema namespace: http://wsp.brookmere.example/ProductDB
//gsoap ns1 schema elementForm: unqualified
//gsoap ns1 schema attributeForm: unqualified

// Parallel key lists.
class ns1__KeyList {
 public:
  int __sizeidlist;
  char **idlist;
  int __sizeidlist1;
  char **idlist1;
  int __sizeintlist1;
  int *intlist1;
  int __sizeintlist2;
  int *intlist2;
  int __sizefloat1list;
  float *float1list;
  int __sizefloat2list;
  float *float2list;
  int size;
  struct soap *soap;
};

// A list of name/value pairs.
class ns1__ConfigList {
 public:
  int __sizekeylist;
  char **keylist;
  int __sizevaluelist;
  char **valuelist;
  int size;
  struct soap *soap;
};

// A table row.
class ns1__BrookmereTable {
 public:
  char *EX_USCOREListID 0;
  char *EX_USCOREFullName 0;
  struct soap *soap;
};

// An outlet registry entry.
class ns1__CorvaneRegistry : public ns1__BrookmereTable {
 public:
  int registryID;
  char *CompanyID 0;
  char *OutletID 0;
  char *OutletName 0;
  char *Address 0;
  char *Port 0;
  char *updatedatetime 0;
  bool warehouse;
  bool updateAll;
};

// The request and reply record.
class ns1__ParaList {
 public:
  int command;
  char *companyName 0;
  char *strPara1 0;
  char *strPara2 0;
  char *strPara3 0;
  int intPara1;
  int intPara2;
  int intPara3;
  float floatPara1;
  float floatPara2;
  bool boolPara1;
  bool boolPara2;
  bool boolPara3;
  ns1__KeyList *keyPara1 0;
  ns1__ConfigList *confPara1 0;
  int __sizeconfsPara1;
  ns1__ConfigList **confsPara1;
  ns1__BrookmereTable *tablePara1 0;
  int __sizetablesPara1;
  ns1__BrookmereTable **tablesPara1;
  int __sizeparalists1;
  ns1__ParaList **paralists1;
  bool error1;
  bool error2;
  bool error3;
  int errorCode1;
  int errorCode2;
  int errorCode3;
  char *status1 0;
  char *status2 0;
  char *status3 0;
  struct soap *soap;
};

// The session token and the staff id travel in the SOAP header.
struct SOAP_ENV__Header {
  char *ns1__Token 0;
  char *ns1__ID 0;
};

// The leading underscore makes the reply's one part anonymous: its first
// child is taken whatever the server names it.
struct ns1__execParaResponse {
  ns1__ParaList *_execParaReturn;
};

int ns1__execPara(ns1__ParaList *in0, struct ns1__execParaResponse &result);
