// The request as it goes onto the wire: HTTP framing, header, element order,
// which optional parts appear, and the value forms.
#include "server_test_support.h"

namespace {

class WireTest : public ServerLinkTest {
 protected:
  void SetUp() override {
    ServerLinkTest::SetUp();
    capture_ = std::make_unique<CaptureServer>(ReplyEnvelope(
        "<p:execParaResponse><execParaReturn><command>1</command></execParaReturn></p:execParaResponse>"));
    UsePort(capture_->port());
    app_->m_strStaffId = u"1001";
    app_->m_strSession = u"S3SS10N";
  }

  // Runs a call built by fill against the capture server.
  template <class Fill>
  std::string Send(Fill fill) {
    CServerCall call;
    fill(call);
    EXPECT_TRUE(ExecuteCall(*app_, call, TRUE));
    return capture_->Request();
  }

  std::unique_ptr<CaptureServer> capture_;
};

// The texts appear in this order.
::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    size_t found = text.find(part, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "\"" << part << "\" missing after offset " << at << " in\n" << text;
    at = found + part.size();
  }
  return ::testing::AssertionSuccess();
}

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
  EXPECT_TRUE(InOrder(request, {"<SOAP-ENV:Header><ns1:Token>S3SS10N</ns1:Token><ns1:ID>1001</ns1:ID></SOAP-ENV:Header>",
                                "<ns1:execPara><in0>", "<command>139</command>", "<companyName/>", "<strPara1/>",
                                "<strPara2/>", "<strPara3/>", "<intPara1>0</intPara1>", "<intPara3>0</intPara3>",
                                "<floatPara1>0.000000</floatPara1>", "<floatPara2>0.000000</floatPara2>",
                                "<boolPara1>false</boolPara1>", "<boolPara3>false</boolPara3>",
                                "<error1>false</error1>", "<error2>false</error2>", "<error3>false</error3>",
                                "<errorCode1>0</errorCode1>", "<errorCode2>0</errorCode2>",
                                "<errorCode3>0</errorCode3></in0></ns1:execPara>"}));
  for (const char* absent : {"status1", "status2", "status3", "keyPara1", "confPara1", "confsPara1", "tablePara1",
                             "tablesPara1", "paralists1", "href=", " id=", "xsi:nil"})
    EXPECT_EQ(request.find(absent), std::string::npos) << absent;
}

TEST_F(WireTest, ListsAreWrittenOnlyWhenFilledWithoutArrayWrappers) {
  std::string request = Send([](CServerCall& call) {
    call.request.command = 160;
    for (const char16_t* name : {u"a", u"b", u"c"}) call.request.confPara1.Add(name, u"v");
    call.request.confsPara1.Add(CNameValueList());
    call.request.confsPara1.Add(CNameValueList());
    call.request.keyPara1.float2list.Add(1.5f);
    call.request.keyPara1.size = 7;
  });
  EXPECT_TRUE(InOrder(request, {"<keyPara1", "<float2list>1.500000</float2list><size>7</size></keyPara1>",
                                "<confPara1", "<keylist>a</keylist><keylist>b</keylist><keylist>c</keylist>",
                                "<valuelist>v</valuelist><valuelist>v</valuelist><valuelist>v</valuelist>",
                                "<size>3</size></confPara1>", "<confsPara1", "<size>0</size></confsPara1>",
                                "<confsPara1", "<size>0</size></confsPara1>", "<error1>"}));
  EXPECT_EQ(Count(request, "<confsPara1"), 2);
  for (const char* absent : {"<idlist", "<intlist1", "<float1list", "SOAP-ENC:arrayType"})
    EXPECT_EQ(request.find(absent), std::string::npos) << absent;
}

TEST_F(WireTest, NamesWithoutValuesStillSendTheList) {
  std::string request = Send([](CServerCall& call) {
    call.request.command = 160;
    call.request.confPara1.keylist.Add(CString(u"only"));
    call.request.confPara1.size = 1;
  });
  EXPECT_TRUE(InOrder(request, {"<confPara1", "<keylist>only</keylist><size>1</size></confPara1>"}));
  EXPECT_EQ(request.find("<valuelist"), std::string::npos);
}

TEST_F(WireTest, ValueFormsAndTextEscapesInTheDeviceCodePage) {
  std::string request = Send([](CServerCall& call) {
    call.request.command = 21;
    call.request.floatPara1 = 2.5f;
    call.request.boolPara2 = 5;  // any nonzero flag is true
    call.request.strPara1 = u"A&B<C>D\r\nE\tF\u00e9\u20ac";
  });
  EXPECT_NE(request.find("<floatPara1>2.500000</floatPara1>"), std::string::npos);
  EXPECT_NE(request.find("<boolPara2>true</boolPara2>"), std::string::npos);
  // é is byte 233 and € byte 128 in the device code page; each goes out as
  // the character of that code (the runtime writes 233 in UTF-8 and 128 as
  // a reference), and a line feed in element content as it is.
  EXPECT_NE(request.find("<strPara1>A&amp;B&lt;C&gt;D&#xD;\nE\tF\xC3\xA9&#x80;</strPara1>"), std::string::npos)
      << request;
}

TEST_F(WireTest, HeaderLeavesOutEmptyTexts) {
  app_->m_strSession.Empty();
  std::string request = Send([](CServerCall& call) { call.request.command = 139; });
  EXPECT_NE(request.find("<SOAP-ENV:Header><ns1:ID>1001</ns1:ID></SOAP-ENV:Header>"), std::string::npos) << request;
  EXPECT_EQ(request.find("Token"), std::string::npos);
}

TEST_F(WireTest, HeaderWithBothTextsEmptyIsAnEmptyElement) {
  app_->m_strSession.Empty();
  app_->m_strStaffId.Empty();
  std::string request = Send([](CServerCall& call) { call.request.command = 139; });
  EXPECT_TRUE(request.find("<SOAP-ENV:Header></SOAP-ENV:Header>") != std::string::npos ||
              request.find("<SOAP-ENV:Header/>") != std::string::npos)
      << request;
}

}  // namespace
