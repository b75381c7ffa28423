// Message boxes: the scripted responder, default buttons, the presenter and
// the transcript.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "wince/msgbox.h"

namespace {

TEST(MessageBoxes, DefaultButtonOfEveryBoxType) {
  // The box type selects the row of buttons and the MB_DEFBUTTON flag a position in it, the first
  // when no flag is given. Yes, No, Cancel with MB_DEFBUTTON3 therefore answers IDCANCEL.
  const struct {
    UINT type;
    int answer;
  } cases[] = {{MB_OK, IDOK},
               {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
               {MB_YESNO | MB_ICONQUESTION, IDYES},
               {MB_YESNO | MB_DEFBUTTON2, IDNO},
               {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
               {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
               {MB_RETRYCANCEL, IDRETRY},
               {MB_OK | MB_DEFBUTTON3, IDOK}};  // a default the box lacks: its first button
  for (const auto& c : cases) EXPECT_EQ(wince::DefaultMessageBoxAnswer(c.type), c.answer) << c.type;
}

TEST(MessageBoxes, ScriptThenDefaultAndEveryBoxRecorded) {
  // The transcript outlives a single test, so it is emptied before entries are counted.
  wince::ClearMessageBoxTranscript();
  // One scripted answer serves one box: the first call below takes IDNO, and the second falls back
  // to its default, IDOK.
  wince::ScriptMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"\r\n upgrade ppc client now?", nullptr, MB_YESNO | MB_ICONEXCLAMATION), IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"Printing succeed", u"HP Print", MB_OK | MB_ICONINFORMATION), IDOK);
  auto transcript = wince::MessageBoxTranscript();
  ASSERT_EQ(transcript.size(), 2u);
  EXPECT_EQ(transcript[0].text, u"\r\n upgrade ppc client now?");
  EXPECT_EQ(transcript[0].caption, u"Error");  // the system's caption for a box without one
  EXPECT_EQ(transcript[0].type, UINT(MB_YESNO | MB_ICONEXCLAMATION));
  EXPECT_EQ(transcript[0].answer, IDNO);
  EXPECT_EQ(transcript[1].caption, u"HP Print");
  EXPECT_EQ(transcript[1].answer, IDOK);
  wince::ClearMessageBoxTranscript();
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
}

TEST(MessageBoxes, PresenterAnswersAndBoxesFromThreadsAreAllKept) {
  wince::ClearMessageBoxTranscript();
  wince::SetMessageBoxPresenter([](HWND, const std::u16string& text, const std::u16string&, UINT) {
    return text == u"cancel me" ? IDCANCEL : IDOK;
  });
  EXPECT_EQ(MessageBoxW(nullptr, u"cancel me", u"c", MB_OKCANCEL), IDCANCEL);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back([] { MessageBoxW(nullptr, u"from a worker", u"w", MB_OK); });
  // Joining before the presenter is changed ensures that every worker's box has been answered and
  // that the transcript is complete when read: one box from this thread plus eight make nine.
  for (auto& t : threads) t.join();
  wince::SetMessageBoxPresenter(nullptr);
  auto transcript = wince::MessageBoxTranscript();
  ASSERT_EQ(transcript.size(), 9u);
  // Only the first entry has a known place, since its box was answered before the threads started.
  // The workers' order is left to the scheduler.
  EXPECT_EQ(transcript[0].answer, IDCANCEL);
  wince::ClearMessageBoxTranscript();
}

}  // namespace
