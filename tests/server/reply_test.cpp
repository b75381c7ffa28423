// Reading replies: whatever the prefixes, any element order, references,
// nil entries and elements the client does not know.
#include "server_test_support.h"

#include "server/name_value_mapping.h"
#include "soapH.h"

namespace {

// Each test passes the XML of a SOAP body to Run, which sends one real call to a local server, and
// then inspects the call it gets back. The call is returned by pointer and outlives the capture
// server, which ends with Run, so reply and replyMessage can still be read.
class ReplyTest : public ServerLinkTest {
 protected:
  // Runs one call against a capture server answering with the body content.
  // The call object is built once the port is known: its endpoint is fixed
  // at construction.
  std::unique_ptr<CServerCall> Run(const std::string& bodyContent, BOOL copyLists = TRUE) {
    CaptureServer capture(ReplyEnvelope(bodyContent));
    // The port must be set before the call object is made; a call built earlier would keep the old
    // endpoint.
    UsePort(capture.port());
    auto call = std::make_unique<CServerCall>();
    call->request.command = 139;
    ok_ = ExecuteCall(*app_, *call, copyLists);
    capture.Request();
    return call;
  }
  // Holds the result of the latest Run. Tests assert it first, since the reply's fields tell
  // nothing about parsing if the call failed.
  BOOL ok_ = FALSE;
};

// Wraps the elements as the single child of the response element. Bodies that need siblings beside
// that element, such as multiRef, are written out in full instead.
std::string Response(const std::string& inner, const char* name = "execParaReturn") {
  return std::string("<p:execParaResponse><") + name + ">" + inner + "</" + name + "></p:execParaResponse>";
}

TEST_F(ReplyTest, FirstChildIsTheReplyWhateverItsNameAndElementsComeInAnyOrder) {
  auto call = Run(Response("<errorCode3>7</errorCode3><strPara2>two</strPara2><command>5</command>"
                                 "<boolPara1>1</boolPara1><intPara2>-4</intPara2>",
                                 "someOtherName"));
  ASSERT_TRUE(ok_);
  EXPECT_TRUE(call->reached);
  EXPECT_EQ(call->reply.command, 5);
  EXPECT_EQ(call->reply.errorCode3, 7);
  EXPECT_EQ(Str(call->reply.strPara2), u"two");
  EXPECT_EQ(call->reply.boolPara1, 1);
  EXPECT_EQ(call->reply.intPara2, -4);
  EXPECT_TRUE(call->reply.strPara1.IsEmpty());  // absent text: empty
}

TEST_F(ReplyTest, NilEntriesKeepTheListsParallel) {
  // The nil value must still take a place. Key b is at index 1 and so is its value 2; were the nil
  // entry skipped, 2 would move to index 0 and pair with a.
  auto call = Run(Response("<confPara1><keylist>a</keylist><keylist>b</keylist>"
                                 "<valuelist xsi:nil=\"true\"/><valuelist>2</valuelist><size>2</size></confPara1>"));
  ASSERT_TRUE(ok_);
  ASSERT_EQ(call->reply.confPara1.valuelist.GetSize(), 2);
  EXPECT_TRUE(call->reply.confPara1.valuelist[0].IsEmpty());
  EXPECT_EQ(Str(call->reply.confPara1.valuelist[1]), u"2");
  EXPECT_EQ(call->reply.confPara1.size, 2);
}

TEST_F(ReplyTest, LineListsAfterALaterElementAreStillRead) {
  // The installed runtime takes repeated entries wherever they stand.
  auto call = Run(Response("<error1>false</error1><confsPara1><keylist>a</keylist><size>1</size></confsPara1>"));
  ASSERT_TRUE(ok_);
  EXPECT_EQ(call->reply.confsPara1.GetSize(), 1);
}

TEST_F(ReplyTest, MultiReferenceReplyIsReadLikeAnInlineOne) {
  // Two references are followed in turn: the return element leads to r1, whose confPara1 leads to
  // r2, where key k has value v.
  auto call = Run("<p:execParaResponse><execParaReturn href=\"#r1\"/></p:execParaResponse>"
                  "<multiRef id=\"r1\" xsi:type=\"p:ParaList\"><command>9</command><confPara1 href=\"#r2\"/>"
                  "</multiRef><multiRef id=\"r2\" xsi:type=\"p:ConfigList\"><keylist>k</keylist>"
                  "<valuelist>v</valuelist><size>1</size></multiRef>");
  ASSERT_TRUE(ok_);
  EXPECT_EQ(call->reply.command, 9);
  EXPECT_EQ(Str(LookupReplyValue(call->reply.confPara1, u"k")), u"v");
}

TEST_F(ReplyTest, RegistryRowsAndUnknownElementsAreParsedAndDropped) {
  // The unknown element and the registry row stand before strPara1, so reading "after" proves the
  // parser got past both and kept its place.
  auto call = Run(Response("<command>3</command><mystery><deep>1</deep></mystery>"
                                 "<tablePara1 xsi:type=\"p:CorvaneRegistry\"><EX_ListID>L</EX_ListID>"
                                 "<registryID>4</registryID><warehouse>true</warehouse></tablePara1>"
                                 "<strPara1>after</strPara1>"));
  ASSERT_TRUE(ok_);
  EXPECT_EQ(call->reply.command, 3);
  EXPECT_EQ(Str(call->reply.strPara1), u"after");
  ASSERT_NE(call->replyMessage, nullptr);
  ASSERT_NE(call->replyMessage->tablePara1, nullptr);
  // The cast succeeds only if xsi:type made the parser build the derived row type. The row is
  // reached through replyMessage, not through reply.
  EXPECT_NE(dynamic_cast<ns1__CorvaneRegistry*>(call->replyMessage->tablePara1), nullptr);
}

TEST_F(ReplyTest, TextsComeBackThroughTheDeviceCodePage) {
  // Character 128 is a control code in Unicode but the euro sign in Windows code page 1252, hence
  // the expected U+20AC. The é comes once as a numeric reference and once as UTF-8 bytes, and both
  // must give U+00E9.
  auto call = Run(Response("<status1>caf&#233; &#128;5 \xC3\xA9</status1>"));
  ASSERT_TRUE(ok_);
  EXPECT_EQ(Str(call->reply.status1), u"caf\u00e9 \u20ac5 \u00e9");
}

TEST_F(ReplyTest, WithoutCopyingTheListsStayInTheReceivedMessage) {
  auto call = Run(Response("<keyPara1><idlist>A</idlist><idlist>B</idlist><size>2</size></keyPara1>"
                           "<confPara1><keylist>k</keylist><valuelist>v</valuelist><size>1</size></confPara1>"),
                  FALSE);
  ASSERT_TRUE(ok_);
  EXPECT_TRUE(call->reply.keyPara1.idlist.IsEmpty());
  EXPECT_TRUE(call->reply.confPara1.keylist.IsEmpty());
  ASSERT_NE(call->replyMessage, nullptr);
  ASSERT_NE(call->replyMessage->keyPara1, nullptr);
  EXPECT_EQ(call->replyMessage->keyPara1->__sizeidlist, 2);
  // The key was sent as a lower-case k and is looked up as K, so this lookup in the received
  // message ignores case.
  EXPECT_EQ(Str(LookupNameValue(call->replyMessage->confPara1, u"K")), u"v");
}

TEST_F(ReplyTest, CopiedListsKeepOrderAndSizes) {
  auto call = Run(Response("<keyPara1><idlist>A</idlist><idlist>B</idlist><intlist2>4</intlist2>"
                                 "<float1list>0.5</float1list><size>9</size></keyPara1>"
                                 "<confsPara1><keylist>x</keylist><size>1</size></confsPara1>"
                                 "<confsPara1><keylist>y</keylist><valuelist>1</valuelist><size>1</size></confsPara1>"));
  ASSERT_TRUE(ok_);
  const CKeyList& keys = call->reply.keyPara1;
  ASSERT_EQ(keys.idlist.GetSize(), 2);
  EXPECT_EQ(Str(keys.idlist[1]), u"B");
  ASSERT_EQ(keys.intlist2.GetSize(), 1);
  EXPECT_EQ(keys.intlist2[0], 4);
  ASSERT_EQ(keys.float1list.GetSize(), 1);
  EXPECT_FLOAT_EQ(keys.float1list[0], 0.5f);
  // The size is the number the server sent, not a count: idlist has two entries here. Loops over a
  // list should go by the array's own length.
  EXPECT_EQ(keys.size, 9);
  ASSERT_EQ(call->reply.confsPara1.GetSize(), 2);
  EXPECT_EQ(Str(call->reply.confsPara1[1].keylist[0]), u"y");
  // A key sent without a value leaves valuelist shorter than keylist, so an index valid for one
  // need not be valid for the other.
  EXPECT_TRUE(call->reply.confsPara1[0].valuelist.IsEmpty());
}

}  // namespace
