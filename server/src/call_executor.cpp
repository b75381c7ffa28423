// The call executor: request record to message, the exchange, message to
// reply record, and the judgement of the outcome.
#include "server/call_executor.h"

#include "app/appdata.h"
#include "app/services.h"
#include "mfc/winapp.h"
#include "wince/codepage.h"
#include "wince/msgbox.h"

#include "soapH.h"


namespace {

// Carries one request to the desktop server and judges what came back. ExecuteCall turns the
// request record into a gSOAP message in the call's own context, runs the exchange and copies the
// reply's scalars out. HandleCallError then deals with transport faults, and CheckReplyStatus with
// errors that the server itself reports in a reply. Both write to the same CServerCall and both
// may show a message box, which silent mode suppresses. The order matters: CheckReplyStatus reads
// the copied reply, so the scalars must be taken before it runs.
const TCHAR kCableAddress[] = u"192.168.55.100";

// One pointer per thread, so a stop asked of one thread's work does not hold back calls made on
// another. Null means that nobody can stop this thread's calls.
thread_local const std::atomic<bool>* t_stop = nullptr;

// An absent element arrives as a null pointer and becomes an empty text, so readers of the reply
// cannot tell absent from empty.
CString FromSoapText(const char* text) {
  if (text == nullptr) return CString();
  return CString(wince::FromWireText(text).c_str());
}

// The texts of a request are converted into the context's memory; an empty
// text is sent as an empty element.
char** SoapTextArray(struct soap* soap, const CStringArray& texts) {
  // Null goes with a count of 0, which the callers set from the same array. The memory belongs to
  // the soap context and must not be freed here.
  if (texts.IsEmpty()) return nullptr;
  char** out = static_cast<char**>(soap_malloc(soap, sizeof(char*) * texts.GetSize()));
  for (int i = 0; i < texts.GetSize(); ++i) out[i] = SoapWireText(soap, texts[i], false);
  return out;
}

// Copies element by element, so the stored number type may differ from the message's T. An empty
// array gives null, as for the texts.
template <class T, class A>
T* SoapNumberArray(struct soap* soap, const A& numbers) {
  if (numbers.IsEmpty()) return nullptr;
  T* out = static_cast<T*>(soap_malloc(soap, sizeof(T) * numbers.GetSize()));
  for (int i = 0; i < numbers.GetSize(); ++i) out[i] = numbers[i];
  return out;
}

// The two counts are taken separately, so a key list longer than its value list travels as it is.
// The size field is the caller's own number and is not worked out from either count.
ns1__ConfigList* ToMessageList(struct soap* soap, const CNameValueList& list) {
  ns1__ConfigList* out = NewConfigList(soap, -1);
  // Defaults come first: soap_default resets the members, so calling it after the assignments
  // would wipe them.
  out->soap_default(soap);
  out->size = list.size;
  out->__sizekeylist = list.keylist.GetSize();
  out->keylist = SoapTextArray(soap, list.keylist);
  out->__sizevaluelist = list.valuelist.GetSize();
  out->valuelist = SoapTextArray(soap, list.valuelist);
  return out;
}

// Empties the target first, so that a reused list does not keep old pairs. A null entry is added
// as an empty text rather than skipped, which keeps value i beside key i.
void FromMessageList(const ns1__ConfigList& in, CNameValueList& out) {
  out.RemoveAll();
  out.size = in.size;
  for (int i = 0; i < in.__sizekeylist; ++i) out.keylist.Add(FromSoapText(in.keylist[i]));
  for (int i = 0; i < in.__sizevaluelist; ++i) out.valuelist.Add(FromSoapText(in.valuelist[i]));
}

// Builds the message in the context's memory. Members that are not set here, such as the error
// flags, the status texts and the table rows, go out with their defaults.
ns1__ParaList* ToMessage(struct soap* soap, const CParaList& request) {
  ns1__ParaList* message = NewParaList(soap, -1);
  message->soap_default(soap);
  message->boolPara1 = request.boolPara1 != FALSE;
  message->boolPara2 = request.boolPara2 != FALSE;
  message->boolPara3 = request.boolPara3 != FALSE;
  message->command = request.command;
  message->companyName = SoapWireText(soap, request.companyName, false);
  message->strPara1 = SoapWireText(soap, request.strPara1, false);
  message->strPara2 = SoapWireText(soap, request.strPara2, false);
  message->strPara3 = SoapWireText(soap, request.strPara3, false);
  message->floatPara1 = request.floatPara1;
  message->floatPara2 = request.floatPara2;
  message->intPara1 = request.intPara1;
  message->intPara2 = request.intPara2;
  message->intPara3 = request.intPara3;

  const CNameValueList& conf = request.confPara1;
  // With both lists empty the pointer stays null and the element is left out, even if the list's
  // size field is set.
  if (!conf.keylist.IsEmpty() || !conf.valuelist.IsEmpty()) message->confPara1 = ToMessageList(soap, conf);

  int lines = request.confsPara1.GetSize();
  message->__sizeconfsPara1 = lines;
  if (lines > 0) {
    message->confsPara1 = static_cast<ns1__ConfigList**>(soap_malloc(soap, sizeof(ns1__ConfigList*) * lines));
    // An empty line is still converted, so line i of the request is line i of the message.
    for (int i = 0; i < lines; ++i) message->confsPara1[i] = ToMessageList(soap, request.confsPara1[i]);
  }

  const CKeyList& keys = request.keyPara1;
  if (keys.HasEntries()) {
    ns1__KeyList* out = NewKeyList(soap, -1);
    out->soap_default(soap);
    out->size = keys.size;
    out->__sizeidlist = keys.idlist.GetSize();
    out->idlist = SoapTextArray(soap, keys.idlist);
    out->__sizeidlist1 = keys.idlist1.GetSize();
    out->idlist1 = SoapTextArray(soap, keys.idlist1);
    out->__sizeintlist1 = keys.intlist1.GetSize();
    out->intlist1 = SoapNumberArray<int>(soap, keys.intlist1);
    out->__sizeintlist2 = keys.intlist2.GetSize();
    out->intlist2 = SoapNumberArray<int>(soap, keys.intlist2);
    out->__sizefloat1list = keys.float1list.GetSize();
    out->float1list = SoapNumberArray<float>(soap, keys.float1list);
    out->__sizefloat2list = keys.float2list.GetSize();
    out->float2list = SoapNumberArray<float>(soap, keys.float2list);
    message->keyPara1 = out;
  }
  return message;
}

// Runs for any reply that was parsed, even when the call is then judged failed, so that callers
// can still read its error flags and texts. The texts are copied and do not point into the
// message.
void CopyReplyScalars(const ns1__ParaList& in, CParaList& out) {
  out.boolPara1 = in.boolPara1 ? 1 : 0;
  out.boolPara2 = in.boolPara2 ? 1 : 0;
  out.boolPara3 = in.boolPara3 ? 1 : 0;
  out.error1 = in.error1 ? 1 : 0;
  out.error2 = in.error2 ? 1 : 0;
  out.error3 = in.error3 ? 1 : 0;
  out.command = in.command;
  out.companyName = FromSoapText(in.companyName);
  out.floatPara1 = in.floatPara1;
  out.floatPara2 = in.floatPara2;
  out.intPara1 = in.intPara1;
  out.intPara2 = in.intPara2;
  out.intPara3 = in.intPara3;
  out.strPara1 = FromSoapText(in.strPara1);
  out.strPara2 = FromSoapText(in.strPara2);
  out.strPara3 = FromSoapText(in.strPara3);
  out.errorCode1 = in.errorCode1;
  out.errorCode2 = in.errorCode2;
  out.errorCode3 = in.errorCode3;
  out.status1 = FromSoapText(in.status1);
  out.status2 = FromSoapText(in.status2);
  out.status3 = FromSoapText(in.status3);
}

// The lists can be long, so they are copied only on request; a caller that skips them reads
// call.replyMessage instead. Old entries are cleared first, so a reply without a list leaves an
// empty one.
void CopyReplyLists(const ns1__ParaList& in, CParaList& out) {
  out.confPara1.RemoveAll();
  out.keyPara1.RemoveAll();
  out.confsPara1.RemoveAll();
  if (in.confPara1 != nullptr) FromMessageList(*in.confPara1, out.confPara1);
  if (in.keyPara1 != nullptr) {
    const ns1__KeyList& keys = *in.keyPara1;
    CKeyList& target = out.keyPara1;
    for (int i = 0; i < keys.__sizeidlist; ++i) target.idlist.Add(FromSoapText(keys.idlist[i]));
    for (int i = 0; i < keys.__sizeidlist1; ++i) target.idlist1.Add(FromSoapText(keys.idlist1[i]));
    for (int i = 0; i < keys.__sizeintlist1; ++i) target.intlist1.Add(keys.intlist1[i]);
    for (int i = 0; i < keys.__sizeintlist2; ++i) target.intlist2.Add(keys.intlist2[i]);
    for (int i = 0; i < keys.__sizefloat1list; ++i) target.float1list.Add(keys.float1list[i]);
    for (int i = 0; i < keys.__sizefloat2list; ++i) target.float2list.Add(keys.float2list[i]);
    target.size = keys.size;
  }
  for (int i = 0; i < in.__sizeconfsPara1; ++i) {
    CNameValueList line;
    // A null line is added as an empty list, or the lines after it would move up by one.
    if (in.confsPara1[i] != nullptr) FromMessageList(*in.confsPara1[i], line);
    out.confsPara1.Add(line);
  }
}

// Silent mode drops only the box; what the callers do to the session or the outcome flags still
// happens.
void ShowOk(CAppData& app, LPCTSTR text) {
  if (!app.m_bSilent) AfxMessageBox(text, MB_OK);
}

// A reply came but did not read as the service's answer: a body that is not
// XML (reported with its HTTP status), broken XML, or no answer in it.
BOOL IsUnreadableAnswer(int result) {
  // gSOAP hands back the HTTP status as the result here, so 200 to 299 means that the server
  // accepted the request but its body was no SOAP message. A 404 or 500 does not count as such.
  if (result >= 200 && result < 300) return TRUE;
  switch (result) {
    case SOAP_TAG_MISMATCH:
    case SOAP_TYPE:
    case SOAP_SYNTAX_ERROR:
    case SOAP_NO_TAG:
    case SOAP_NAMESPACE:
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// Only host and port vary; the path is the one in the service definition's location. Neither part
// is checked here.
CString GetServiceUrl(CAppData& app) {
  return CString(u"http://") + app.m_strServerAddress + u":" + app.m_strServerPort + u"/wsp/services/ProductDB";
}

// Applies to the calling thread only. The flag is not owned: it must outlive the calls made on
// this thread, or be taken away with null first.
void SetCallStopFlag(const std::atomic<bool>* stop) { t_stop = stop; }

// Three things are told apart afterwards: requestLeft (the server may have seen the request),
// reached (a reply was parsed) and ok (the reply carries no error). An upload needs the first two
// to know whether a lost answer may have left its document on the server.
BOOL ExecuteCall(CAppData& app, CServerCall& call, BOOL copyLists) {
  call.replyMessage = nullptr;
  call.reached = FALSE;
  call.requestLeft = FALSE;
  call.reply.Reset();
  call.ok = FALSE;
  call.status = FALSE;
  // Checked after the reset, so a stopped call shows no result of an earlier one, and before
  // sending, so a request already under way is not cut short. No message is shown.
  if (t_stop != nullptr && t_stop->load()) return FALSE;
  const int command = call.request.command;

  // Stands when there is no context to build the message in; the failure is then reported as out
  // of memory and requestLeft stays FALSE.
  int result = SOAP_EOM;
  struct soap* soap = call.proxy.soap;
  if (soap != nullptr) {
    ns1__ParaList* message = ToMessage(soap, call.request);
    result = call.proxy.ExecPara(message, &call.replyMessage);
  }
  call.reached = call.replyMessage != nullptr;
  // Only a TCP error is taken as proof that nothing was sent. A timeout while receiving, for
  // example, gives SOAP_EOF and counts as sent.
  call.requestLeft = soap != nullptr && result != SOAP_TCP_ERROR;
  if (call.replyMessage != nullptr) CopyReplyScalars(*call.replyMessage, call.reply);

  call.ok = HandleCallError(app, command, result);
  if (call.ok) {
    if (copyLists && call.replyMessage != nullptr) CopyReplyLists(*call.replyMessage, call.reply);
    CheckReplyStatus(app, call);
  }
  return call.ok;
}

// The caller gets the reply record but neither the message nor the outcome flags, so the lists are
// always copied. Without a reply the record is as Reset leaves it.
CParaList CallServer(CAppData& app, const CParaList& request) {
  CServerCall call;
  call.request = request;
  ExecuteCall(app, call, TRUE);
  return call.reply;
}

BOOL IsCableAddress(CAppData& app) { return app.m_strServerAddress.CompareNoCase(kCableAddress) == 0; }

// Returns TRUE only for SOAP_OK. The tests run from the special cases to the general one, and the
// first that fits decides what the user sees; a failed log-off is passed over without a word.
BOOL HandleCallError(CAppData& app, int command, int result) {
  if (result == SOAP_OK) return TRUE;
  if (command == CMD_LOG_OFF) return FALSE;
  // The server took the print request: the network is not at fault, and
  // the invoice may have printed.
  if (command == CMD_PRINT_INVOICE && IsUnreadableAnswer(result)) {
    CString text;
    text.Format(u"The server's answer could not be read[%d].\r\nPlease look at the printer before printing again.",
                result);
    ShowOk(app, text);
    return FALSE;
  }
  // Over the cable there is no network to configure, so the user is told to reseat the device
  // instead of being offered the automatic set-up.
  if (IsCableAddress(app)) {
    ShowOk(app, u"Connection to server is lost. Please Remove and reconnect PDA to the cradle");
    return FALSE;
  }
  if (app.m_bSilent) return FALSE;
  CString text;
  text.Format(u"Connecting to server failed[%d].\r\n Do you want to auto config Network now?\r\n\r\nError detail:%s!",
              result, static_cast<LPCTSTR>(SoapErrorText(result)));
  // Even after a successful set-up the result is FALSE: the request is not repeated here, and the
  // user has to submit it again.
  if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES && Services().autoConfigNetwork(app))
    AfxMessageBox(u"Auto config connection succeed!\r\nPlease submit last request again!", MB_OK);
  return FALSE;
}

// Sets two outcomes: ok is cleared by error1 or error2, while status can stay TRUE on a refusal.
// error2 is looked at only when error1 is clear.
BOOL CheckReplyStatus(CAppData& app, CServerCall& call) {
  call.status = call.ok;
  if (!call.ok) return FALSE;
  const CParaList& reply = call.reply;
  if (reply.error1) {
    call.ok = FALSE;
    // Codes 10 and 11 clear ok but leave status TRUE, so a caller that looks at status does not
    // see a failure. Their text is shown if there is one.
    if (reply.errorCode1 == 10 || reply.errorCode1 == 11) {
      if (!reply.status1.IsEmpty()) ShowOk(app, reply.status1);
    } else if (reply.errorCode1 == 1) {
      // The server no longer knows the session. Token and log-on mark are dropped together, in
      // silent mode too, so that the stale token is not used again.
      call.status = FALSE;
      ShowOk(app, u"clear invalid session, please resubmit last request!");
      app.m_strSession.Empty();
      app.m_bLoggedOn = FALSE;
    } else {
      call.status = FALSE;
      if (!reply.status1.IsEmpty()) ShowOk(app, reply.status1);
    }
  } else if (reply.error2) {
    if (!reply.status2.IsEmpty() || !reply.status3.IsEmpty()) ShowOk(app, reply.status2 + u":" + reply.status3);
    call.ok = FALSE;
    call.status = FALSE;
  }
  return call.ok;
}

// Texts for the detail line of the connection message. An HTTP status such as 404 has no case here
// and gets the default text; the message shows the number beside it.
CString SoapErrorText(int code) {
  switch (code) {
    case SOAP_EOF: return u"Unexpected end of file, no input, or timeout while receiving data  ";
    case SOAP_OK: return u"SOAP_OK  No error";
    case SOAP_CLI_FAULT: return u"The service returned a client fault (SOAP 1.2 Sender fault) ";
    case SOAP_SVR_FAULT: return u"The service returned a server fault (SOAP 1.2 Receiver fault) ";
    case SOAP_TAG_MISMATCH: return u"An XML element didn't correspond to anything expected  ";
    case SOAP_TYPE: return u"An XML schema type mismatch  ";
    case SOAP_SYNTAX_ERROR: return u"An XML syntax error occurred on the input  ";
    case SOAP_NO_TAG: return u"Begin of an element expected, but not found  ";
    case SOAP_IOB: return u"Array index out of bounds  ";
    case SOAP_MUSTUNDERSTAND: return u"An element needs to be ignored that need to be understood  ";
    case SOAP_NAMESPACE: return u"Namespace name mismatch (validation error)  ";
    case SOAP_FATAL_ERROR: return u"Internal error  ";
    case SOAP_FAULT: return u"An exception raised by the service  ";
    case SOAP_NO_METHOD: return u"Skeleton error: the skeleton cannot serve the method  ";
    case SOAP_GET_METHOD: return u"Unsupported HTTP GET  ";
    case SOAP_EOM: return u"Out of memory  ";
    case SOAP_LENGTH: return u"The reply exceeds the length limit  ";
    case SOAP_NULL: return u"An element was null, while it is not supposed to be null  ";
    case SOAP_DUPLICATE_ID: return u"Multiple occurrences of the same element ID on the input  ";
    case SOAP_MISSING_ID: return u"Element ID missing for an HREF on the input  ";
    case SOAP_HREF: return u"Reference to object is incompatible with the object refered to  ";
    case SOAP_TCP_ERROR: return u"A TCP connection error occured  ";
    case SOAP_HTTP_ERROR: return u"An HTTP error occured  ";
    case SOAP_SSL_ERROR: return u"An SSL error occured  ";
    case SOAP_ZLIB_ERROR: return u"A Zlib error occured  ";
    case SOAP_DIME_ERROR: return u"DIME parsing error  ";
    case SOAP_DIME_END: return u"End of DIME error  ";
    case SOAP_VERSIONMISMATCH: return u"SOAP version mismatch or no SOAP message  ";
    case SOAP_DIME_MISMATCH: return u"DIME version mismatch  ";
    case SOAP_PLUGIN_ERROR: return u"Failed to register plugin ";
    case SOAP_DATAENCODINGUNKNOWN: return u"SOAP 1.2 DataEncodingUnknown fault  ";
    default: return u"unknow error";
  }
}
