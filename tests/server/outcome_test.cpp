// Judging an exchange: transport failures and the reply's error report,
// against scripted replies of a real stand-in desktop server.
#include "server_test_support.h"

#include "stdsoap2.h"

namespace {

// Shown in place of whatever text the server sends about the session.
const char16_t kInvalidSession[] = u"clear invalid session, please resubmit last request!";

class OutcomeTest : public SharedServerTest {
 protected:
  // One company-information exchange with the given reply script.
  std::unique_ptr<CServerCall> Run(const std::string& script, int command = 139) {
    // The script is keyed by command number, so it has to be set before the call and name the
    // command being run; "{}" scripts nothing for it.
    server_->Script(script);
    auto call = std::make_unique<CServerCall>();
    call->request.command = command;
    // The outcome is left in the call object: reached tells whether a reply came, ok whether it
    // was accepted, and status is a second verdict that can stay TRUE on a refusal.
    ExecuteCall(*app_, *call, TRUE);
    return call;
  }
};

struct ReplyCase {
  const char* name;
  const char* reply;  // scripted members of the reply to command 139
  BOOL ok;
  BOOL status;
  std::u16string box;  // empty: no box
};

TEST_F(OutcomeTest, ReplyErrorFlagsDecideOkStatusAndMessage) {
  // With error1 set, codes 10 and 11 clear ok but leave status TRUE, whereas code 5 clears both.
  // With error2 set both are cleared, and the box joins status2 and status3 with a colon: "A" and
  // "B" give "A:B", and a missing status2 gives ":s3". If neither has text there is no box, not a
  // lone colon. When both kinds are set only the text of the first is shown, and error3 alone
  // changes nothing.
  const ReplyCase cases[] = {
      {"clean", R"({"intPara1": 1})", TRUE, TRUE, u""},
      {"only error3", R"({"error3": true, "errorCode3": 4, "status3": "x"})", TRUE, TRUE, u""},
      {"refused, no text", R"({"error1": true, "errorCode1": 10})", FALSE, TRUE, u""},
      {"refused with text", R"({"error1": true, "errorCode1": 11, "status1": "Duplicate"})", FALSE, TRUE,
       u"Duplicate"},
      {"other code", R"({"error1": true, "errorCode1": 5, "status1": "Bad item"})", FALSE, FALSE, u"Bad item"},
      {"other code, no text", R"({"error1": true, "errorCode1": 5})", FALSE, FALSE, u""},
      {"second kind, status3 only", R"({"error2": true, "status3": "s3"})", FALSE, FALSE, u":s3"},
      {"second kind, both", R"({"error2": true, "status2": "A", "status3": "B"})", FALSE, FALSE, u"A:B"},
      {"second kind, no text", R"({"error2": true})", FALSE, FALSE, u""},
      {"both kinds", R"({"error1": true, "errorCode1": 5, "status1": "one", "error2": true, "status2": "two"})",
       FALSE, FALSE, u"one"},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the record of boxes so that each case counts only its own.
    TakeBoxes();
    std::string script = std::string("{\"139\": ") + c.reply + "}";
    auto call = Run(script);
    EXPECT_TRUE(call->reached);
    EXPECT_EQ(call->ok, c.ok);
    EXPECT_EQ(call->status, c.status);
    std::vector<std::u16string> boxes = TakeBoxes();
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], c.box);
    }
  }
}

TEST_F(OutcomeTest, ReplyScalarsAreCopiedBeforeTheReplyIsJudged) {
  // Code 5 makes the call fail, yet the values sent beside it must still be readable, so a caller
  // can look into a refused reply.
  auto call = Run(R"({"139": {"error1": true, "errorCode1": 5, "status1": "no", "intPara2": 7, "strPara3": "s"}})");
  EXPECT_FALSE(call->ok);
  EXPECT_TRUE(call->reply.error1);
  EXPECT_EQ(call->reply.errorCode1, 5);
  EXPECT_EQ(Str(call->reply.status1), u"no");
  EXPECT_EQ(call->reply.intPara2, 7);
  EXPECT_EQ(Str(call->reply.strPara3), u"s");
}

TEST_F(OutcomeTest, InvalidSessionDropsTheSessionAndShowsOnlyTheFixedText) {
  // Both values are set so that the test can see them dropped: after an invalid session the
  // application must hold no session and count as logged off.
  app_->m_strSession = u"OLD";
  app_->m_bLoggedOn = TRUE;
  // The server has never heard of this session.
  auto call = Run("{}");
  EXPECT_FALSE(call->ok);
  EXPECT_FALSE(call->status);
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{kInvalidSession});
  EXPECT_TRUE(app_->m_strSession.IsEmpty());
  EXPECT_FALSE(app_->m_bLoggedOn);

  // The first call emptied the session, so it is set again. This time the script sends error code
  // 1 with its own text, and the fixed text must replace "Session expired".
  app_->m_strSession = u"OLD";
  call = Run(R"({"139": {"error1": true, "errorCode1": 1, "status1": "Session expired"}})");
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{kInvalidSession});
}

TEST_F(OutcomeTest, SilentFlagShowsNothing) {
  // The flag has to cover each way to fail, so the test goes through a session error, an HTTP
  // error with an unreadable body and a port where no server answers. The calls still report
  // failure through ok.
  app_->m_bSilent = TRUE;
  auto call = Run(R"({"139": {"error1": true, "errorCode1": 1, "status1": "x"}})");
  EXPECT_FALSE(call->ok);
  call = Run(R"({"139": {"httpStatus": 500, "rawBody": "not xml"}})");
  EXPECT_FALSE(call->ok);
  app_->m_strServerPort = u"1";
  call = Run("{}");
  EXPECT_FALSE(call->ok);
  EXPECT_TRUE(TakeBoxes().empty());
}

struct TransportCase {
  const char* name;
  const char* reply;
  // The number expected in the message: a gSOAP error code or, for HTTP problems, the HTTP status.
  int code;
};

TEST_F(OutcomeTest, TransportFailuresOfferTheNetworkConfiguration) {
  ServerTimeouts quick = GetServerTimeouts();
  // The slow case delays its reply by 2500 ms, which outlasts this limit, and so ends with the
  // same code as a dropped connection.
  quick.receive = 1;
  SetServerTimeouts(quick);
  const TransportCase cases[] = {
      {"server fault", R"({"fault": "server", "faultstring": "secret detail"})", SOAP_SVR_FAULT},
      {"client fault", R"({"fault": "client", "faultstring": "secret detail"})", SOAP_CLI_FAULT},
      {"HTTP 404", R"({"httpStatus": 404})", 404},
      // A body that is not XML at all is reported with its HTTP status.
      {"malformed XML", R"({"rawBody": "<?xml version=\"1.0\"?><<<>>>"})", 200},
      {"no reply in the Body",
       R"({"rawBody": "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><a/></e:Body></e:Envelope>"})",
       SOAP_TAG_MISMATCH},
      {"dropped connection", R"({"drop": true})", SOAP_EOF},
      {"too slow", R"({"delayMs": 2500})", SOAP_EOF},
  };
  for (const TransportCase& c : cases) {
    SCOPED_TRACE(c.name);
    TakeBoxes();
    // Yes is the default answer and would start the network configuration, so every case answers
    // No in advance; that also keeps it to one box.
    wince::ScriptMessageBoxAnswer(IDNO);
    auto call = Run(std::string("{\"139\": ") + c.reply + "}");
    EXPECT_FALSE(call->ok);
    EXPECT_FALSE(call->status);
    std::vector<std::u16string> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    CString expected;
    // The detail text is looked up from the code alone. The fault cases send a text containing
    // "secret" to prove that the server's own wording never reaches the screen.
    expected.Format(u"Connecting to server failed[%d].\r\n Do you want to auto config Network now?\r\n\r\n"
                    u"Error detail:%s!",
                    c.code, static_cast<LPCTSTR>(SoapErrorText(c.code)));
    EXPECT_EQ(boxes[0], Str(expected));
    EXPECT_EQ(boxes[0].find(u"secret"), std::u16string::npos);
  }
}

TEST_F(OutcomeTest, UnreachableServerLeavesTheReplyResetAndYesConfiguresTheNetwork) {
  // Static because the handler below captures nothing and can only reach a variable that needs no
  // capture. It is set to 0 separately because a static is initialised only once, even if the test
  // is repeated in one process.
  static int configured;
  configured = 0;
  Services().autoConfigNetwork.Wire([](CAppData&) -> BOOL {
    ++configured;
    return TRUE;
  });
  app_->m_strServerPort = u"1";
  auto call = Run("{}");
  EXPECT_FALSE(call->ok);
  EXPECT_FALSE(call->reached);
  // No reply arrived, so the reply keeps its reset state, in which command is -1.
  EXPECT_EQ(call->reply.command, -1);
  EXPECT_EQ(configured, 1);  // the default answer of the question is Yes
  std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  // Searching backwards from position 0 matches only at the start, so this checks the beginning of
  // the text and leaves the error code open.
  EXPECT_EQ(boxes[0].rfind(u"Connecting to server failed[", 0), 0u);
  EXPECT_EQ(boxes[1], u"Auto config connection succeed!\r\nPlease submit last request again!");

  CParaList request;
  request.command = 25;
  // CallServer hands back only the reply, so a caller recognises the failure by boolPara1 being
  // false and command being -1.
  CParaList reply = CallServer(*app_, request);
  EXPECT_FALSE(reply.boolPara1);
  EXPECT_EQ(reply.command, -1);
}

TEST_F(OutcomeTest, LogOffFailuresAreNeverReportedAndTheCradleHasItsOwnMessage) {
  app_->m_strServerPort = u"1";
  // The same unreachable port brings up a question for command 139, but a failed log-off shows
  // nothing.
  auto call = Run("{}", CMD_LOG_OFF);
  EXPECT_FALSE(call->ok);
  EXPECT_TRUE(TakeBoxes().empty());

  // The cradle address, in any case; the socket layer refuses it in tests,
  // so nothing leaves the host.
  app_->m_strServerAddress = u"192.168.55.100";
  call = Run("{}");
  EXPECT_FALSE(call->ok);
  // Set again so that the check below does not depend on what the failed call left in the address.
  app_->m_strServerAddress = u"192.168.55.100";
  EXPECT_TRUE(IsCableAddress(*app_));
  // For the cradle address this one message takes the place of the question about configuring the
  // network.
  EXPECT_EQ(TakeBoxes(),
            std::vector<std::u16string>{u"Connection to server is lost. Please Remove and reconnect PDA to the cradle"});
  // Log-off stays silent over the cradle too, so the command is what decides and not the kind of
  // connection.
  call = Run("{}", CMD_LOG_OFF);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
