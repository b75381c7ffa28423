// The request as it goes onto the wire: HTTP framing, header, element order,
// which optional parts appear, the types it names and the value forms.
#include "server_test_support.h"

namespace {

// Sends calls to a local server that records the raw request, and compares that text with elements
// built here. SetUp starts a fresh server for each test and points the app at it; Send lets the
// test fill a call, runs it and returns what was captured. Typed and its short forms spell the
// expected elements, InOrder checks their sequence, and direct searches prove that something is
// absent. A test that changes the staff id or session must do so before Send, as the header is
// taken from them.
class WireTest : public ServerLinkTest {
 protected:
  void SetUp() override {
    ServerLinkTest::SetUp();
    // One canned reply serves all the tests, whichever command they send; without a well-formed
    // answer the call would not succeed and Send would report a failure.
    capture_ = std::make_unique<CaptureServer>(ReplyEnvelope(
        "<p:execParaResponse><execParaReturn><command>1</command></execParaReturn></p:execParaResponse>"));
    // The port is known only once the capture server exists, so this comes after its creation.
    UsePort(capture_->port());
    // These two texts come back in the header, the staff id as ns1:ID and the session as
    // ns1:Token.
    app_->m_strStaffId = u"1001";
    app_->m_strSession = u"S3SS10N";
  }

  // Runs a call built by fill against the capture server.
  template <class Fill>
  std::string Send(Fill fill) {
    CServerCall call;
    fill(call);
    // An EXPECT, since ASSERT cannot be used in a function that returns a value; after a failed
    // call the captured text is still returned.
    EXPECT_TRUE(ExecuteCall(*app_, call, TRUE));
    return capture_->Request();
  }

  std::unique_ptr<CaptureServer> capture_;
};

// The texts appear in this order.
::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    // Other text may stand between two parts. Where elements must touch, the caller joins them
    // into one part with +.
    size_t found = text.find(part, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "\"" << part << "\" missing after offset " << at << " in\n" << text;
    // The search goes on behind the match, so a part listed twice must occur twice in the text.
    at = found + part.size();
  }
  return ::testing::AssertionSuccess();
}

// An element as the typed client writes it: every element with its
// xsi:type, an empty text as an empty element.
std::string Typed(const std::string& name, const std::string& type, const std::string& value) {
  // For example, size with value 3 gives <size xsi:type="xsd:int">3</size>, and strPara1 with no
  // value gives <strPara1 xsi:type="xsd:string"/>.
  const std::string start = "<" + name + " xsi:type=\"" + type + "\"";
  return value.empty() ? start + "/>" : start + ">" + value + "</" + name + ">";
}
// Values are passed as text, so a test fixes the exact digits, such as 0.000000 for a float.
std::string Int(const std::string& name, const std::string& value) { return Typed(name, "xsd:int", value); }
std::string Text(const std::string& name, const std::string& value) { return Typed(name, "xsd:string", value); }
std::string Flag(const std::string& name, const std::string& value) { return Typed(name, "xsd:boolean", value); }
std::string Float(const std::string& name, const std::string& value) { return Typed(name, "xsd:float", value); }

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(WireTest, EmptyRequestCarriesTheFixedElementsInDeclaredOrderAndNothingOptional) {
  std::string request = Send([](CServerCall& call) { call.request.command = 139; });
  EXPECT_TRUE(InOrder(request, {"POST /wsp/services/ProductDB HTTP/1.1\r\n",
                                "Host: 127.0.0.1:" + std::to_string(capture_->port()) + "\r\n",
                                "User-Agent: gSOAP/2.6\r\n", "Content-Type: text/xml; charset=utf-8",
                                "Connection: keep-alive", "SOAPAction: \"\"\r\n"}));
  // The last error code is joined to the closing tags, so nothing may follow it inside in0.
  EXPECT_TRUE(InOrder(request, {"<SOAP-ENV:Header>" + Text("ns1:Token", "S3SS10N") + Text("ns1:ID", "1001") +
                                    "</SOAP-ENV:Header>",
                                "<ns1:execPara><in0 xsi:type=\"ns1:ParaList\">", Int("command", "139"),
                                Text("companyName", ""), Text("strPara1", ""), Text("strPara2", ""),
                                Text("strPara3", ""), Int("intPara1", "0"), Int("intPara3", "0"),
                                Float("floatPara1", "0.000000"), Float("floatPara2", "0.000000"),
                                Flag("boolPara1", "false"), Flag("boolPara3", "false"), Flag("error1", "false"),
                                Flag("error2", "false"), Flag("error3", "false"), Int("errorCode1", "0"),
                                Int("errorCode2", "0"), Int("errorCode3", "0") + "</in0></ns1:execPara>"}));
  // The leading space in " id=" keeps it to an attribute of that name. With href it would mark
  // SOAP's multi-reference form, which must not appear.
  for (const char* absent : {"status1", "status2", "status3", "keyPara1", "confPara1", "confsPara1", "tablePara1",
                             "tablesPara1", "paralists1", "href=", " id=", "xsi:nil"})
    EXPECT_EQ(request.find(absent), std::string::npos) << absent;
}

TEST_F(WireTest, ListsAreWrittenOnlyWhenFilledWithoutArrayWrappers) {
  std::string request = Send([](CServerCall& call) {
    call.request.command = 160;
    for (const char16_t* name : {u"a", u"b", u"c"}) call.request.confPara1.Add(name, u"v");
    // Two empty lists still make the outer list a filled one, so each is written, holding nothing
    // but its size of 0.
    call.request.confsPara1.Add(CNameValueList());
    call.request.confsPara1.Add(CNameValueList());
    call.request.keyPara1.float2list.Add(1.5f);
    // Set by hand and unlike the single entry in the list, to show that the size goes out as it
    // was set and is not counted anew.
    call.request.keyPara1.size = 7;
  });
  // All names come first and then all values; the pairs are not interleaved.
  const std::string keys = Text("keylist", "a") + Text("keylist", "b") + Text("keylist", "c");
  const std::string values = Text("valuelist", "v") + Text("valuelist", "v") + Text("valuelist", "v");
  EXPECT_TRUE(InOrder(request, {"<keyPara1 xsi:type=\"ns1:KeyList\">" + Float("float2list", "1.500000") +
                                    Int("size", "7") + "</keyPara1>",
                                "<confPara1 xsi:type=\"ns1:ConfigList\">" + keys + values + Int("size", "3") +
                                    "</confPara1>",
                                "<confsPara1 xsi:type=\"ns1:ConfigList\">" + Int("size", "0") + "</confsPara1>",
                                "<confsPara1 xsi:type=\"ns1:ConfigList\">" + Int("size", "0") + "</confsPara1>",
                                "<error1"}));
  // InOrder would also pass with a third element, so the number is checked apart. The opening
  // bracket keeps closing tags out of the count.
  EXPECT_EQ(Count(request, "<confsPara1"), 2);
  for (const char* absent : {"<idlist", "<intlist1", "<float1list", "SOAP-ENC:arrayType"})
    EXPECT_EQ(request.find(absent), std::string::npos) << absent;
}

TEST_F(WireTest, NamesWithoutValuesStillSendTheList) {
  std::string request = Send([](CServerCall& call) {
    call.request.command = 160;
    // Filled directly instead of through Add with a name and a value, so the value list stays
    // empty and the size has to be set here.
    call.request.confPara1.keylist.Add(CString(u"only"));
    call.request.confPara1.size = 1;
  });
  EXPECT_TRUE(InOrder(request, {"<confPara1", Text("keylist", "only") + Int("size", "1") + "</confPara1>"}));
  EXPECT_EQ(request.find("<valuelist"), std::string::npos);
}

TEST_F(WireTest, ValueFormsAndTextEscapesInTheDeviceCodePage) {
  std::string request = Send([](CServerCall& call) {
    call.request.command = 21;
    call.request.floatPara1 = 2.5f;
    call.request.boolPara2 = 5;  // any nonzero flag is true
    // Covers the markup characters, a carriage return, a line feed and a tab, letters inside and
    // outside the code page, and a character that takes two UTF-16 units but must go out as one
    // four-byte UTF-8 sequence. The carriage return needs its &#xD; form because an XML parser
    // would otherwise turn it into a line feed.
    call.request.strPara1 = u"A&B<C>D\r\nE\tF\u00e9\u20ac \u0416\u03a9\u4e2d\U0001F600";
  });
  EXPECT_NE(request.find(Float("floatPara1", "2.500000")), std::string::npos);
  EXPECT_NE(request.find(Flag("boolPara2", "true")), std::string::npos);
  // é is byte 233 and € byte 128 in the device code page; each goes out as
  // the character of that code, as it always has (U+00E9, U+0080), and a
  // line feed in element content as it is. Letters the code page lacks
  // (Cyrillic, Greek, Chinese, beyond the 16-bit plane) go out as
  // themselves.
  EXPECT_NE(request.find(Text("strPara1", "A&amp;B&lt;C&gt;D&#xD;\nE\tF\xC3\xA9\xC2\x80 "
                                          "\xD0\x96\xCE\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80")),
            std::string::npos)
      << request;
}

TEST_F(WireTest, HeaderLeavesOutEmptyTexts) {
  app_->m_strSession.Empty();
  std::string request = Send([](CServerCall& call) { call.request.command = 139; });
  EXPECT_NE(request.find("<SOAP-ENV:Header>" + Text("ns1:ID", "1001") + "</SOAP-ENV:Header>"), std::string::npos)
      << request;
  // Searches the whole request, so neither an empty Token element nor one in another place would
  // pass.
  EXPECT_EQ(request.find("Token"), std::string::npos);
}

TEST_F(WireTest, HeaderWithBothTextsEmptyIsAnEmptyElement) {
  app_->m_strSession.Empty();
  app_->m_strStaffId.Empty();
  std::string request = Send([](CServerCall& call) { call.request.command = 139; });
  // Both spellings mean the same empty element in XML, so either is accepted.
  EXPECT_TRUE(request.find("<SOAP-ENV:Header></SOAP-ENV:Header>") != std::string::npos ||
              request.find("<SOAP-ENV:Header/>") != std::string::npos)
      << request;
}

}  // namespace
