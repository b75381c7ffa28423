// Where the handheld finds its server: a discovery answered by replies that
// name none. The user is told, and the stored server stays as it was.
#include "sync_test_fixture.h"

#include "discovery_answers.h"

#include "server/discovery.h"
#include "server/netconfig.h"
#include "resources/resource.h"



namespace {

class RoadsSessionsNetworkTest : public DiscoveryTest {
 protected:
  RoadsSessionsNetworkTest() : DiscoveryTest(40000) {}
  void ExpectStoredServerKept() {
    EXPECT_EQ(Str(app_->m_strServerAddress), u"127.0.0.7");
    EXPECT_EQ(Str(app_->m_strServerPort), u"3005");
  }
};

// Replies that name no server to reach are left out: alone they are no
// server found; beside a good one, the good one is taken without a list.
TEST_F(RoadsSessionsNetworkTest, ADiscoveryReplyThatNamesNoServerIsLeftOut) {
  const std::vector<std::string> malformed = {"hello", "[:3001][Desk][false]", "[127.0.0.9:][Desk][false]",
                                              "[127.0.0.9:port][Desk][false]", "[127.0.0.9:99999][Desk]"};
  {
    DiscoveryAnswers answers(DetectPort(), malformed);
    ASSERT_TRUE(answers.bound());
    wince::ScriptMessageBoxAnswer(IDNO);  // wireless network
    EXPECT_EQ(AutoConfigNetwork(*app_), 0);
    const std::vector<std::u16string> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], u"cannot detect any wireless server!");
    ExpectStoredServerKept();
  }
  std::vector<std::string> mixed = malformed;
  mixed.insert(mixed.begin() + 2, "[127.0.0.9:3011][Desk][false]");
  DiscoveryAnswers answers(DetectPort(), mixed);
  ASSERT_TRUE(answers.bound());
  EXPECT_TRUE(DiscoverServers(*app_));
  EXPECT_EQ(Str(app_->m_strServerAddress), u"127.0.0.9");
  EXPECT_EQ(Str(app_->m_strServerPort), u"3011");
}

}  // namespace
