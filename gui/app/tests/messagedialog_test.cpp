// Message boxes: the native style of the message style bits, each kind answered from the
// machine's script with what it showed and the sound it made, EndDialog while a box shows,
// and boxes read from resources.
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/globaldata.h"
#include "app/messagedialog.h"
#include "app/timer.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

namespace input = win16::input;
namespace modal = win16::modal;

// Modality bit expected for each box that isn't system-modal; with WB_SYSMODAL, MB_SYSTEMMODAL
// takes its place, as the last row of the style table shows.
constexpr uint16_t kTask = win16::MB_TASKMODAL;

TEST(MessageStyleTest, TheFirstButtonBitWinsAndTheDefaultFollowsItsBits) {
  struct Case {
    uint16_t nStyle;
    uint16_t nNative;
  };
  // Conflicting bits are settled by rank, not rejected. WB_OK beats WB_YES_NO, and among the
  // default bits OK, Yes and Retry beat Cancel, Yes beats No, and No beats Cancel. So
  // YES_NO_CANCEL with DEF_NO and DEF_CANCEL gives button 2, while DEF_CANCEL alone gives button
  // 3. A default on the first button adds no native bit, and DEF_CANCEL on a plain OK box changes
  // nothing.
  const Case aCases[] = {
      {0, win16::MB_OK | kTask},
      {WB_OK | WB_DEF_CANCEL, win16::MB_OK | kTask},
      {WB_OK | WB_YES_NO, win16::MB_OK | kTask},
      {WB_OK_CANCEL, win16::MB_OKCANCEL | kTask},
      {WB_OK_CANCEL | WB_DEF_CANCEL, win16::MB_OKCANCEL | win16::MB_DEFBUTTON2 | kTask},
      {WB_OK_CANCEL | WB_DEF_CANCEL | WB_DEF_OK, win16::MB_OKCANCEL | kTask},
      {WB_YES_NO | WB_DEF_NO, win16::MB_YESNO | win16::MB_DEFBUTTON2 | kTask},
      {WB_YES_NO | WB_DEF_NO | WB_DEF_YES, win16::MB_YESNO | kTask},
      {WB_YES_NO_CANCEL | WB_DEF_YES | WB_DEF_NO, win16::MB_YESNOCANCEL | kTask},
      {WB_YES_NO_CANCEL | WB_DEF_NO | WB_DEF_CANCEL,
       win16::MB_YESNOCANCEL | win16::MB_DEFBUTTON2 | kTask},
      {WB_YES_NO_CANCEL | WB_DEF_CANCEL, win16::MB_YESNOCANCEL | win16::MB_DEFBUTTON3 | kTask},
      {WB_RETRY_CANCEL | WB_DEF_CANCEL, win16::MB_RETRYCANCEL | win16::MB_DEFBUTTON2 | kTask},
      {WB_RETRY_CANCEL | WB_DEF_CANCEL | WB_DEF_RETRY, win16::MB_RETRYCANCEL | kTask},
      {WB_OK | WB_SYSMODAL, win16::MB_OK | win16::MB_SYSTEMMODAL},
  };
  for (const Case& c : aCases) EXPECT_EQ(NativeMessageStyle(c.nStyle), c.nNative) << c.nStyle;
}

class MessageDialogTest : public restest::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    // The owner of the boxes in these tests. Its text, "Suite", is the title expected from a box
    // that was given none of its own.
    pMain = std::make_unique<WorkWindow>(nullptr, WB_APP | WB_MOVEABLE);
    pMain->SetText(String("Suite"));
    pMain->Show();
  }
  void TearDown() override {
    // The window goes before the base fixture takes down what SetUp prepared first, the reverse of
    // the order of construction.
    pMain.reset();
    ResourceTest::TearDown();
  }
  // Copies the recorded sounds into a vector so that a test can compare the whole sequence at
  // once. The record grows over a test, so a later comparison must list the earlier sounds too.
  static std::vector<unsigned> Beeps() {
    return std::vector<unsigned>(input::Beeps().begin(), input::Beeps().end());
  }
  std::unique_ptr<WorkWindow> pMain;
};

TEST_F(MessageDialogTest, EachKindShowsItsIconAndTitleAndAnswersFromTheScript) {
  // Bit 0x0001 of the options turns on the extra warning sound that is counted below.
  GetGlobalData()->nOptions |= 0x0001;
  InfoMessageDialog aInfo(pMain.get(), String("Saved."));
  QueryMessageDialog aQuery(pMain.get(), WB_YES_NO | WB_DEF_NO, String("Save?"));
  WarningMessageDialog aWarning(pMain.get(), WB_OK_CANCEL, String("Careful."));
  ErrorMessageDialog aError(pMain.get(), WB_RETRY_CANCEL, String("Failed."));
  MessageDialog aPlain(pMain.get(), WB_YES_NO_CANCEL, String("Own"), String("Plain."));
  struct Case {
    MessageDialog* pBox;
    win16::WORD nAnswer;
    int16_t nResult;
    const char* pTitle;
    const char* pText;
    uint32_t nFlags;
  };
  const Case aCases[] = {
      {&aInfo, win16::IDOK, RET_OK, "Suite", "Saved.",
       win16::MB_OK | win16::MB_ICONASTERISK | kTask},
      {&aQuery, win16::IDNO, RET_NO, "Suite", "Save?",
       win16::MB_YESNO | win16::MB_DEFBUTTON2 | win16::MB_ICONQUESTION | kTask},
      {&aQuery, win16::IDYES, RET_YES, "Suite", "Save?",
       win16::MB_YESNO | win16::MB_DEFBUTTON2 | win16::MB_ICONQUESTION | kTask},
      {&aWarning, win16::IDCANCEL, RET_CANCEL, "Suite", "Careful.",
       win16::MB_OKCANCEL | win16::MB_ICONEXCLAMATION | kTask},
      {&aError, win16::IDRETRY, RET_RETRY, "Suite", "Failed.",
       win16::MB_RETRYCANCEL | win16::MB_ICONHAND | kTask},
      {&aPlain, win16::IDCANCEL, RET_CANCEL, "Own", "Plain.", win16::MB_YESNOCANCEL | kTask},
  };
  for (const Case& c : aCases) {
    // The answer has to be queued before Execute, which returns only once the box is answered. The
    // query box runs twice, so this also shows that one object can be executed again with a
    // different answer.
    modal::Reply(c.nAnswer);
    EXPECT_EQ(c.pBox->Execute(), c.nResult) << c.pText;
    EXPECT_FALSE(c.pBox->IsInExecute());
    const modal::Question& rAsked = modal::Asked().back();
    EXPECT_EQ(rAsked.title, c.pTitle);
    EXPECT_EQ(rAsked.text, c.pText);
    EXPECT_EQ(rAsked.flags, c.nFlags) << c.pText;
    EXPECT_TRUE(rAsked.answered);
  }
  // Each box with an icon sounds it as it opens; before that query, warning and error make
  // their own warning sound, info none.
  constexpr unsigned kQ = win16::MB_ICONQUESTION, kW = win16::MB_ICONEXCLAMATION,
                     kE = win16::MB_ICONHAND, kI = win16::MB_ICONASTERISK;
  // In case order: info sounds once, the query twice in each of its two runs, warning and error
  // twice each, and the plain box, having no icon, not at all. That makes 1 + 4 + 2 + 2 = 9
  // entries.
  EXPECT_EQ(Beeps(), (std::vector<unsigned>{kI, kQ, kQ, kQ, kQ, kW, kW, kE, kE}));
  // Each queued answer was used up by exactly one box.
  EXPECT_EQ(modal::Pending(), 0u);
  // The title is the text operations' own.
  aPlain.SetText(String("Changed"));
  EXPECT_STREQ(aPlain.GetText().GetStr(), "Changed");
  // The box has no window handle of its own here, so the changed title is kept by the object.
  EXPECT_EQ(aPlain.GetWindowHandle(), 0);
}

TEST_F(MessageDialogTest, WithoutTheSoundOptionNoBoxBeeps) {
  // Clears only the sound bit. The complement is computed as an int, and the cast brings it back
  // to the 16-bit mask 0xFFFE.
  GetGlobalData()->nOptions &= static_cast<uint16_t>(~0x0001);
  WarningMessageDialog aWarning(pMain.get(), WB_OK, String("Careful."));
  ErrorMessageDialog aError(pMain.get(), WB_OK, String("Failed."));
  // Two answers are queued ahead, one for each Execute below.
  modal::Reply(win16::IDOK);
  modal::Reply(win16::IDOK);
  EXPECT_EQ(aWarning.Execute(), RET_OK);
  EXPECT_EQ(aError.Execute(), RET_OK);
  // Only the boxes' own sounds.
  EXPECT_EQ(Beeps(), (std::vector<unsigned>{win16::MB_ICONEXCLAMATION, win16::MB_ICONHAND}));
  // Nor does a system-modal box, which must not wait for the sound.
  GetGlobalData()->nOptions |= 0x0001;
  // The option is on again here, so the system-modal bit alone must hold back the extra sound: the
  // record gains one MB_ICONHAND, not two.
  ErrorMessageDialog aSystem(pMain.get(), WB_OK | WB_SYSMODAL, String("Stop."));
  modal::Reply(win16::IDOK);
  EXPECT_EQ(aSystem.Execute(), RET_OK);
  EXPECT_EQ(Beeps(), (std::vector<unsigned>{win16::MB_ICONEXCLAMATION, win16::MB_ICONHAND,
                                            win16::MB_ICONHAND}));
}

// Ends a box with a code once the clock has passed the timeout.
struct EndTimer : Timer {
  // The timer is armed on construction, so it must be created just before the box is executed. Its
  // timeout of 50 lies inside the scripted wait of 100.
  EndTimer(MessageDialog& rNewBox, int16_t nNewCode) : rBox(rNewBox), nCode(nNewCode) {
    SetTimeout(50);
    Start();
  }
  int32_t OnTimeout() override {
    rBox.EndDialog(nCode);
    return 0;
  }
  // Not owned. The box must outlive the timer, which holds in the test because the timer is
  // declared after the box and so is destroyed first.
  MessageDialog& rBox;
  int16_t nCode;
};

TEST_F(MessageDialogTest, EndDialogWhileABoxShowsEndsItWithTheCodeOrItsNo) {
  struct Case {
    uint16_t nStyle;
    int16_t nCode;
    int16_t nResult;
  };
  // A code other than 0 wins; 0 answers what the box's cancel (No for Yes/No) gives.
  const Case aCases[] = {{WB_YES_NO_CANCEL, 5, 5},
                         {WB_YES_NO, 0, RET_NO},
                         {WB_OK_CANCEL, 0, RET_CANCEL},
                         {WB_OK, 0, RET_OK}};
  for (const Case& c : aCases) {
    QueryMessageDialog aBox(pMain.get(), c.nStyle, String("Go on?"));
    EndTimer aEnd(aBox, c.nCode);
    // The box is left to scripted input instead of a queued answer, so it stays up until something
    // ends it.
    modal::ReplyByInput();
    // The script presses no key and only moves time on past the timer's 50, so the result can come
    // only from EndDialog.
    input::Script({input::Wait(100)});
    EXPECT_EQ(aBox.Execute(), c.nResult) << c.nStyle;
    EXPECT_EQ(input::Pending(), 0u);
  }
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

TEST_F(MessageDialogTest, FOneWhileABoxShowsAsksTheBoxForHelp) {
  struct HelpedBox : QueryMessageDialog {
    explicit HelpedBox(Window* p) : QueryMessageDialog(p, WB_OK, String("Help?")) {}
    // Records the mode and ends the box with 9. Execute returning 9 therefore proves that the help
    // request reached this override.
    void RequestHelp(const HelpEvent& r) override {
      nMode = r.nMode;
      EndDialog(9);
    }
    uint16_t nMode = 0;
  } aBox(pMain.get());
  struct F1Timer : Timer {
    explicit F1Timer(uint16_t hNewWnd) : hWnd(hNewWnd) {
      SetTimeout(50);
      Start();
    }
    int32_t OnTimeout() override {
      // The key is sent to the owner's window, not to the box, and still has to arrive as a help
      // request at the box being shown.
      win16::SendMessage(hWnd, win16::WM_KEYDOWN, win16::VK_F1, 0);
      return 0;
    }
    uint16_t hWnd;
  } aF1(pMain->GetWindowHandle());
  modal::ReplyByInput();
  input::Script({input::Wait(100)});
  EXPECT_EQ(aBox.Execute(), 9);
  EXPECT_EQ(aBox.nMode, HELPMODE_CONTEXT);
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

// The box under a box shown over it is ended, not the one in front: both have the same owner
// and title; a Cancel sent to the inner one would end it before its Enter.
struct Nested {
  MessageDialog* pOuter = nullptr;
  // Starts at a value that differs from the expected result, so an inner box that never ran can't
  // pass for one answered with OK.
  int16_t nInner = -2;
  // Runs as a posted event while the outer box shows. It stays inside the inner Execute until the
  // inner box closes, so the two boxes are truly nested.
  static int32_t OpenInner(void* pData, void*) {
    auto* p = static_cast<Nested*>(pData);
    QueryMessageDialog aInner(p->pOuter->GetParent(), WB_OK_CANCEL, String("Inner?"));
    // Must be posted before the inner Execute, which blocks; the event is then handled while the
    // inner box is in front.
    Application::PostUserEventLink(Link(p, &Nested::EndOuter), 0);
    modal::ReplyByInput();
    // Enter presses the default button, OK, so the inner box must give RET_OK even though the
    // outer one has been told to end.
    input::Script({input::KeyDown(win16::VK_RETURN), input::KeyUp(win16::VK_RETURN)});
    p->nInner = aInner.Execute();
    return 0;
  }
  static int32_t EndOuter(void* pData, void*) {
    static_cast<Nested*>(pData)->pOuter->EndDialog(6);
    return 0;
  }
};

TEST_F(MessageDialogTest, EndDialogEndsItsOwnBoxNotTheActiveOne) {
  QueryMessageDialog aOuter(pMain.get(), WB_OK_CANCEL, String("Outer?"));
  Nested aNested;
  aNested.pOuter = &aOuter;
  // Posted before Execute, so that it is handled once the outer box is waiting. No key is scripted
  // for the outer box; EndDialog with 6 is what ends it.
  Application::PostUserEventLink(Link(&aNested, &Nested::OpenInner), 0);
  modal::ReplyByInput();
  EXPECT_EQ(aOuter.Execute(), 6);
  EXPECT_EQ(aNested.nInner, RET_OK);
  // Once both nested boxes have closed, no box may be left registered as the current one.
  EXPECT_EQ(GetGlobalData()->pMessageBox, nullptr);
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

TEST_F(MessageDialogTest, BoxesReadTheirStyleTextsAndHelpIdFromResources) {
  // Style (high word first), help id, system-modal flag, title, text, help text, one more.
  SetProgramResources(
      "resource QueryMessageDialog 1 { long 0x20000040 long 77 word 0\n"
      "  string \"Question\" string \"Delete it?\" string \"Help on it\" string \"\" }\n"
      "resource ErrorMessageDialog 2 { long 0x00000010 long 0 word 1\n"
      "  string \"\" string \"Broken.\" string \"\" string \"\" }\n"
      "resource MessageDialog 3 { long 0x0000 }\n");
  QueryMessageDialog aQuery(pMain.get(), ResourceId(1));
  EXPECT_EQ(aQuery.GetNativeStyle(),
            win16::MB_YESNO | win16::MB_DEFBUTTON2 | win16::MB_ICONQUESTION | kTask);
  EXPECT_STREQ(aQuery.GetText().GetStr(), "Question");
  EXPECT_STREQ(aQuery.GetMessageText().GetStr(), "Delete it?");
  EXPECT_EQ(aQuery.GetHelpId(), 77u);
  EXPECT_EQ(aQuery.GetType(), WindowType::QueryMessageDialog);
  ErrorMessageDialog aError(pMain.get(), ResourceId(2));
  EXPECT_EQ(aError.GetNativeStyle(), win16::MB_OK | win16::MB_ICONHAND | win16::MB_SYSTEMMODAL);
  EXPECT_STREQ(aError.GetText().GetStr(), "Suite");  // the default title stays
  EXPECT_STREQ(aError.GetMessageText().GetStr(), "Broken.");
  // A resource cut short leaves the rest as it was.
  MessageDialog aShort(pMain.get(), ResourceId(3));
  // Resource 3 holds only the style, so the message text stays empty and the box is a plain OK
  // box.
  EXPECT_EQ(aShort.GetNativeStyle(), win16::MB_OK | kTask);
  EXPECT_EQ(aShort.GetMessageText().Len(), 0);
  // Each constructor must have released the resource it opened, including the one that was cut
  // short.
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  modal::Reply(win16::IDYES);
  EXPECT_EQ(aQuery.Execute(), RET_YES);
  EXPECT_EQ(modal::Asked().back().title, "Question");
}

TEST_F(MessageDialogTest, StripAmpersandsKeepsTheWholeTitle) {
  std::string aLong = "&File ";
  // Twelve times 9 characters, plus "&File " and "&End", makes 118; without the two ampersands 116
  // remain.
  for (int n = 0; n < 12; ++n) aLong += "and more ";
  aLong += "&End";
  win16::SetWindowText(pMain->GetWindowHandle(), aLong.c_str());
  StripAmpersands(pMain->GetWindowHandle());
  std::string aExpected;
  for (char c : aLong)
    if (c != '&') aExpected += c;
  // Has room for the 116 characters and the terminator, so a shortened title can't be blamed on
  // this buffer.
  char aText[256] = {};
  win16::GetWindowText(pMain->GetWindowHandle(), aText, sizeof aText);
  EXPECT_EQ(std::string(aText), aExpected);
  // Guards the test itself: the title has to stay long for the comparison above to show that
  // nothing is cut off.
  EXPECT_GT(aExpected.size(), 60u);
}

}  // namespace
