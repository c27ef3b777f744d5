// MessageBox: answered from the machine's scripted modal answers, recording what it asked;
// failing the run with a clear message when no fitting answer is queued; answered by keys
// and clicks; its buttons, its look and its modality.
#include "ctltest.h"

namespace {

using namespace ctl;
using seq::Screen;

struct Unanswered {
  int count = 0;
  std::string message;
} unanswered;

class MessageBoxTest : public CtlTest {
 protected:
  void SetUp() override {
    CtlTest::SetUp();
    unanswered = Unanswered{};
    modal::SetUnansweredHandler([](const modal::Question&, const char* message) {
      ++unanswered.count;
      unanswered.message = message;
    });
  }
};

TEST_F(MessageBoxTest, AnswersFromTheScriptAndRecordsTheQuestion) {
  modal::Reply(IDNO);
  size_t beeps = input::Beeps().size();
  EXPECT_EQ(MessageBox(parent_, "Save the changes?", "Editor", MB_YESNO | MB_ICONQUESTION), IDNO);
  ASSERT_EQ(modal::Asked().size(), 1u);
  const modal::Question& q = modal::Asked()[0];
  EXPECT_EQ(q.kind, "MessageBox");
  EXPECT_EQ(q.title, "Editor");
  EXPECT_EQ(q.text, "Save the changes?");
  EXPECT_EQ(q.flags, static_cast<DWORD>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_TRUE(q.answered);
  EXPECT_EQ(q.result, IDNO);
  EXPECT_EQ(modal::Pending(), 0u);
  EXPECT_EQ(unanswered.count, 0);
  // The box sounds its icon, has gone, and the owner is back.
  ASSERT_EQ(input::Beeps().size(), beeps + 1);
  EXPECT_EQ(input::Beeps().back(), MB_ICONQUESTION);
  EXPECT_TRUE(IsWindowEnabled(parent_));
  EXPECT_EQ(GetActiveWindow(), parent_);
  // A box without an icon makes no sound; a null title is "Error".
  modal::Reply(IDOK);
  EXPECT_EQ(MessageBox(0, "Done", nullptr, MB_OK), IDOK);
  EXPECT_EQ(input::Beeps().size(), beeps + 1);
  EXPECT_EQ(modal::Asked()[1].title, "Error");
}

TEST_F(MessageBoxTest, WithoutAnAnswerTheRunFailsWithAClearMessage) {
  EXPECT_EQ(MessageBox(parent_, "Delete the file?", "Files", MB_OKCANCEL), 0);
  EXPECT_EQ(unanswered.count, 1);
  EXPECT_NE(unanswered.message.find("\"Files\""), std::string::npos);
  EXPECT_NE(unanswered.message.find("Delete the file?"), std::string::npos);
  EXPECT_NE(unanswered.message.find("no scripted answer"), std::string::npos);
  ASSERT_EQ(modal::Asked().size(), 1u);
  EXPECT_FALSE(modal::Asked()[0].answered);
  // Without a handler of its own the machine's fatal exit is told.
  static std::string fatal;
  fatal.clear();
  modal::SetUnansweredHandler(nullptr);
  machine_.SetFatalExitHandler([](const char* message) { fatal = message; });
  EXPECT_EQ(MessageBox(parent_, "Quit?", "App", MB_YESNO), 0);
  EXPECT_NE(fatal.find("\"App\""), std::string::npos);
  machine_.SetFatalExitHandler(nullptr);
}

TEST_F(MessageBoxTest, AnAnswerThatDoesNotFitIsRefused) {
  modal::Reply(IDCANCEL);  // a Yes/No box has no Cancel
  EXPECT_EQ(MessageBox(parent_, "Go on?", "App", MB_YESNO), 0);
  EXPECT_EQ(unanswered.count, 1);
  EXPECT_NE(unanswered.message.find("not a button"), std::string::npos);
  // An answer for another kind of box stays for that box.
  modal::Reply(1, "GetOpenFileName");
  EXPECT_EQ(MessageBox(parent_, "Go on?", "App", MB_OK), 0);
  EXPECT_NE(unanswered.message.find("GetOpenFileName"), std::string::npos);
  EXPECT_EQ(modal::Pending(), 1u);
}

TEST_F(MessageBoxTest, KeysAnswerABoxThatTakesItsAnswerFromTheInput) {
  struct Case {
    UINT style;
    std::vector<input::Step> keys;
    INT result;
  } cases[] = {
      {MB_YESNO | MB_DEFBUTTON2, {input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN)}, IDNO},
      {MB_OK, {input::KeyDown(VK_ESCAPE), input::KeyUp(VK_ESCAPE)}, IDOK},
      {MB_OKCANCEL, {input::KeyDown(VK_ESCAPE), input::KeyUp(VK_ESCAPE)}, IDCANCEL},
      // Escape does nothing without Cancel; then the mnemonic of Yes.
      {MB_YESNO, {input::KeyDown(VK_ESCAPE), input::KeyUp(VK_ESCAPE), input::Char('y')}, IDYES},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3,
       {input::KeyDown(VK_TAB), input::KeyUp(VK_TAB), input::KeyDown(VK_RETURN),
        input::KeyUp(VK_RETURN)},
       IDABORT},
  };
  for (const Case& c : cases) {
    modal::ReplyByInput();
    for (const input::Step& k : c.keys) input::Script({k});
    EXPECT_EQ(MessageBox(parent_, "Text", "Title", c.style), c.result) << c.style;
    EXPECT_EQ(modal::Asked().back().result, c.result);
    seq::Pump();  // the key going up after the box has gone
  }
  EXPECT_EQ(unanswered.count, 0);
}

// The owner sees the box while it waits for input: its picture, and where to click.
struct Seen {
  bool ownerEnabled = true;
  std::vector<std::string> icon;
  std::vector<std::string> ok;
  std::string title;
  HWND box = 0;
} seen;

LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ENTERIDLE && wParam == MSGF_MESSAGEBOX && seen.box == 0) {
    HWND box = static_cast<HWND>(lParam);
    seen.box = box;
    seen.ownerEnabled = IsWindowEnabled(hwnd) != FALSE;
    seen.title = WindowTextOf(box);
    POINT o{0, 0};
    ClientToScreen(box, &o);
    // The middle row of the icon, which sits eight dialog units (16 pixels) in from the top
    // and the left of the white face.
    std::map<COLORREF, char> legend{{RGB(255, 255, 255), 'W'}, {RGB(0, 0, 0), 'K'}};
    seen.icon = Screen(o.x, static_cast<INT>(o.y + 32), 60, 1, legend);
    RECT r;
    HWND ok = GetDlgItem(box, IDOK);
    GetWindowRect(ok, &r);
    seen.ok = Screen(r.left, static_cast<INT>(r.top + 3), 3, 1, legend);
    input::Script({input::Down(static_cast<INT>(r.left + 5), static_cast<INT>(r.top + 5)),
                   input::Up(static_cast<INT>(r.left + 5), static_cast<INT>(r.top + 5))});
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(MessageBoxTest, AClickAnswersTheBoxShownOverItsDisabledOwner) {
  seen = Seen{};
  HWND owner = MakeOwner("BoxOwner", OwnerProc);
  modal::ReplyByInput();
  EXPECT_EQ(MessageBox(owner, "Disk full", "Save", MB_OKCANCEL | MB_ICONHAND), IDOK);
  ASSERT_NE(seen.box, 0);
  EXPECT_FALSE(IsWindow(seen.box));
  EXPECT_FALSE(seen.ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(seen.title, "Save");
  // The face is white, with the icon beginning 16 pixels in (eight dialog units).
  EXPECT_EQ(seen.icon[0].substr(0, 16), std::string(16, 'W'));
  EXPECT_NE(seen.icon[0].substr(16, 32), std::string(32, 'W'));
  EXPECT_EQ(seen.ok[0], "KKW");  // OK is the default button: a double frame
}

TEST_F(MessageBoxTest, TaskModalBoxesDisableTheTasksWindows) {
  HWND other =
      CreateWindow("SeqWindow", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, 0, 0, 0, nullptr);
  static bool disabled = false;
  disabled = false;
  static HHOOK hook = 0;
  static HWND watched = 0;
  watched = other;
  hook = SetWindowsHookEx(
      WH_MSGFILTER,
      [](INT code, WPARAM w, LPARAM l) {
        if (code == MSGF_MESSAGEBOX && !IsWindowEnabled(watched)) disabled = true;
        return CallNextHookEx(hook, code, w, l);
      },
      0, machine_.CurrentTask());
  modal::Reply(IDOK);
  EXPECT_EQ(MessageBox(0, "Stop", "Task", MB_OK | MB_TASKMODAL), IDOK);
  UnhookWindowsHookEx(hook);
  EXPECT_TRUE(disabled);  // the hook saw the box's loop while the window was disabled
  EXPECT_TRUE(IsWindowEnabled(other));
  EXPECT_TRUE(IsWindowEnabled(parent_));
}

}  // namespace
