// DoDragDrop: the drag loop over the registered targets, driven by the input script.
#include "modulefixture.h"
#include "oleobjects.h"

namespace {

using namespace modtest;
using Call = ole2::DragStep::Call;

// A step of the log as the tests compare it: the call, its window and the effect it answered.
struct Step {
  Call call;
  HWND hwnd;
  DWORD effect;
  bool operator==(const Step&) const = default;
};

// GoogleTest uses this to print a mismatching step. The call's value is the index into the names,
// so they must stay in the order of the Call enumerators.
std::ostream& operator<<(std::ostream& out, const Step& s) {
  static const char* const kNames[] = {"QueryContinueDrag", "GiveFeedback", "DragEnter",
                                       "DragOver",          "DragLeave",    "Drop"};
  return out << kNames[static_cast<int>(s.call)] << " " << s.hwnd << " " << s.effect;
}

// The steps that matter for the tests: the target's calls with their answers, and the
// effect the source was shown; QueryContinueDrag is kept only when it ended the drag.
std::vector<Step> Steps() {
  std::vector<Step> out;
  for (const ole2::DragStep& s : ole2::DragLog()) {
    if (s.call == Call::QueryContinueDrag && s.result == S_OK) continue;
    // GiveFeedback is only shown an effect, so its value is read from effectIn, while the target's
    // calls answer through effectOut.
    DWORD effect = s.call == Call::GiveFeedback ? s.effectIn : s.effectOut;
    // The effect of the step that ended the drag is forced to 0, so the tests can expect it as
    // {QueryContinueDrag, 0, 0}.
    out.push_back(Step{s.call, s.hwnd, s.call == Call::QueryContinueDrag ? 0 : effect});
  }
  // Emptying the log makes each call return just the steps since the last one. A test that needs
  // keys or points has to read DragLog() before calling this.
  ole2::ClearDragLog();
  return out;
}

// Window a covers x 0 to 99 and takes copies, b covers x 200 to 299 and takes moves. The points in
// the tests are chosen from these rectangles.
class DragDrop : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    ASSERT_TRUE(ole.Load());
    ASSERT_EQ(ole.initialize(nullptr), S_OK);
    a = Window(0, 0, 100, 100);
    b = Window(200, 0, 100, 100);
    ASSERT_EQ(ole.registerDragDrop(a, &copyTarget), S_OK);
    ASSERT_EQ(ole.registerDragDrop(b, &moveTarget), S_OK);
  }
  // Each object starts with one reference, the test's own. Registration holds another, so the
  // targets are revoked first, and a count of 1 then shows that the drag gave back whatever it
  // took.
  void TearDown() override {
    ole.revokeDragDrop(a);
    ole.revokeDragDrop(b);
    EXPECT_EQ(copyTarget.refs, 1u);
    EXPECT_EQ(moveTarget.refs, 1u);
    EXPECT_EQ(data.refs, 1u);
    EXPECT_EQ(source.refs, 1u);
    ole.uninitialize();
  }
  // The left button goes down at the point, as the press that starts a drag.
  void PressAt(INT x, INT y) {
    // The press is pumped out of the queue before the drag begins. Without MK_LBUTTON in the key
    // state, Source would answer its first QueryContinueDrag with a drop.
    input::Script({input::Down(x, y)});
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
  HRESULT Drag(DWORD allowed, DWORD* effect) {
    ole2::ClearDragLog();
    return ole.doDragDrop(&data, &source, allowed, effect);
  }

  // Declared first, so it is destroyed after the objects below, and still before machine_ in the
  // base class, which FreeLibrary needs.
  OleLibrary ole;
  TextData data{"dragged text"};
  Source source;
  Target copyTarget{DROPEFFECT_COPY};
  Target moveTarget{DROPEFFECT_MOVE};
  HWND a = 0, b = 0;
};

// The target's answer is the allowed effects masked with its own: copy|move (3) & copy (1) gives 1
// over a, and 3 & move (2) gives 2 over b. The move to (60, 60) stays in a and gives DragOver; the
// one to (250, 50) gives DragLeave and DragEnter. Releasing there makes Source answer
// DRAGDROP_S_DROP, and Drop follows without another DragOver.
TEST_F(DragDrop, EntersMovesOverLeavesAndDropsWhereTheButtonComesUp) {
  PressAt(50, 50);
  input::Script({input::MouseMove(60, 60), input::MouseMove(250, 50), input::Up(250, 50)});
  DWORD effect = 0;
  EXPECT_EQ(Drag(DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect), DRAGDROP_S_DROP);
  EXPECT_EQ(effect, DROPEFFECT_MOVE);
  EXPECT_EQ(Steps(), (std::vector<Step>{
                         {Call::DragEnter, a, DROPEFFECT_COPY},  // at once, where the drag starts
                         {Call::GiveFeedback, a, DROPEFFECT_COPY},
                         {Call::DragOver, a, DROPEFFECT_COPY},
                         {Call::GiveFeedback, a, DROPEFFECT_COPY},
                         {Call::DragLeave, a, 0},
                         {Call::DragEnter, b, DROPEFFECT_MOVE},
                         {Call::GiveFeedback, b, DROPEFFECT_MOVE},
                         {Call::QueryContinueDrag, 0, 0},
                         {Call::Drop, b, DROPEFFECT_MOVE},
                     }));
  EXPECT_EQ(moveTarget.dropped, "dragged text");
  EXPECT_EQ(moveTarget.seen.back(), &data) << "a target of the same task gets the object itself";
  EXPECT_EQ(ole2::LastDefaultCursor(), ole2::DragCursor::Move);
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(DragDrop, KeysAndButtonsReachTheSourceAndTheTarget) {
  PressAt(50, 50);
  input::Script({input::KeyDown(VK_CONTROL), input::Up(50, 50)});
  DWORD effect = 0;
  EXPECT_EQ(Drag(DROPEFFECT_COPY, &effect), DRAGDROP_S_DROP);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  std::vector<DWORD> keys;
  // The raw log is read here because Steps() discards the QueryContinueDrag calls that answered
  // S_OK and does not carry the keys.
  for (const ole2::DragStep& s : ole2::DragLog())
    if (s.call == Call::QueryContinueDrag) keys.push_back(s.keys);
  // The source is asked once before any input, once after Ctrl goes down and once after the button
  // comes up. The last state lacks MK_LBUTTON, which ends the drag.
  EXPECT_EQ(keys, (std::vector<DWORD>{MK_LBUTTON, MK_LBUTTON | MK_CONTROL, MK_CONTROL}));
  EXPECT_EQ(ole2::DragLog().back().pt.x, 50);
}

TEST_F(DragDrop, EscapeCancelsAndLeavesTheTarget) {
  PressAt(50, 50);
  SetFocus(a);
  input::Script({input::KeyDown(VK_ESCAPE)});
  // Starts at a value the drag would not give, so the check for DROPEFFECT_NONE proves that a
  // cancelled drag writes the result.
  DWORD effect = 7;
  EXPECT_EQ(Drag(DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  EXPECT_EQ(Steps(), (std::vector<Step>{
                         {Call::DragEnter, a, DROPEFFECT_COPY},
                         {Call::GiveFeedback, a, DROPEFFECT_COPY},
                         {Call::QueryContinueDrag, 0, 0},
                         {Call::DragLeave, a, 0},
                     }));
}

// Copy (1) & move (2) is 0, so b answers DROPEFFECT_NONE. Releasing the button still returns
// DRAGDROP_S_DROP, but the target gets DragLeave instead of Drop; a caller has to look at the
// effect to know whether data was taken.
TEST_F(DragDrop, ATargetThatTakesNothingIsLeftAtTheDrop) {
  PressAt(250, 50);
  input::Script({input::Up(250, 50)});
  DWORD effect = 0;
  // b only moves; only copying is allowed.
  EXPECT_EQ(Drag(DROPEFFECT_COPY, &effect), DRAGDROP_S_DROP);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  EXPECT_EQ(Steps(), (std::vector<Step>{
                         {Call::DragEnter, b, DROPEFFECT_NONE},
                         {Call::GiveFeedback, b, DROPEFFECT_NONE},
                         {Call::QueryContinueDrag, 0, 0},
                         {Call::DragLeave, b, 0},
                     }));
  EXPECT_EQ(ole2::LastDefaultCursor(), ole2::DragCursor::NoDrop);
  EXPECT_TRUE(moveTarget.dropped.empty());
}

// The point (15, 15) lies in the child, which has no target of its own, so the search goes up to a
// and the log names a. The allowed copy|link (5) & copy (1) gives 1. Over the plain window no
// target is called, yet the source is still shown DROPEFFECT_NONE with window 0.
TEST_F(DragDrop, AChildDropsOnItsParentsTargetAndOtherWindowsOnNone) {
  HWND child = Window(10, 10, 20, 20, a);
  HWND plain = Window(400, 0, 50, 50);
  source.feedback = S_OK;  // the source sets its own pointer
  PressAt(15, 15);
  input::Script({input::MouseMove(420, 20), input::MouseMove(15, 15), input::Up(15, 15)});
  DWORD effect = 0;
  EXPECT_EQ(Drag(DROPEFFECT_COPY | DROPEFFECT_LINK, &effect), DRAGDROP_S_DROP);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  EXPECT_EQ(Steps(), (std::vector<Step>{
                         {Call::DragEnter, a, DROPEFFECT_COPY},
                         {Call::GiveFeedback, a, DROPEFFECT_COPY},
                         {Call::DragLeave, a, 0},
                         {Call::GiveFeedback, 0, DROPEFFECT_NONE},  // over the plain window
                         {Call::DragEnter, a, DROPEFFECT_COPY},
                         {Call::GiveFeedback, a, DROPEFFECT_COPY},
                         {Call::QueryContinueDrag, 0, 0},
                         {Call::Drop, a, DROPEFFECT_COPY},
                     }));
  EXPECT_EQ(ole2::LastDefaultCursor(), ole2::DragCursor::None) << "the source set its own";
  DestroyWindow(child);
  DestroyWindow(plain);
}

// The seven entries expected in data.tasks are three for each DragEnter (EnumFormatEtc, a Next
// that yields the text format, a Next that ends the list) and one GetData in the other target's
// Drop. The enumerator notes its calls in the same vector as the data object.
TEST_F(DragDrop, ATargetOfAnotherTaskIsCalledThereAndReadsTheDataInTheSourcesTask) {
  HTASK first = machine_.CurrentTask();
  HTASK second = machine_.StartTask("SECOND");
  machine_.SwitchTask(second);
  // OLE is initialised per task, so the second task needs its own call before it can register a
  // target.
  ASSERT_EQ(ole.initialize(nullptr), S_OK);
  Target other(DROPEFFECT_COPY);
  HWND w = Window(0, 200, 100, 100);
  ASSERT_EQ(ole.registerDragDrop(w, &other), S_OK);
  machine_.SwitchTask(first);

  PressAt(50, 50);
  // The window w spans y 200 to 299, so (50, 250) is outside a. The button comes up where the
  // pointer entered, hence no DragOver in the other target's list.
  input::Script({input::MouseMove(50, 250), input::Up(50, 250)});
  DWORD effect = 0;
  EXPECT_EQ(Drag(DROPEFFECT_COPY, &effect), DRAGDROP_S_DROP);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  EXPECT_EQ(machine_.CurrentTask(), first);
  EXPECT_EQ(other.tasks, (std::vector<HTASK>{second, second}));  // DragEnter, Drop
  EXPECT_EQ(other.dropped, "dragged text");
  ASSERT_FALSE(other.seen.empty());
  EXPECT_NE(other.seen.front(), &data) << "another task sees a stand-in of the object";
  EXPECT_EQ(other.formats, (std::vector<CLIPFORMAT>{kText}));
  // a's target and then the other task's read the formats (EnumFormatEtc, Next until it ends),
  // the other one read the text: all in the source's task.
  EXPECT_EQ(data.tasks, std::vector<HTASK>(7, first));

  // The initialise count belongs to the task, so this cleanup runs while the second task is
  // current. The task is ended after switching back to the first.
  machine_.SwitchTask(second);
  EXPECT_EQ(ole.revokeDragDrop(w), S_OK);
  EXPECT_EQ(other.refs, 1u);
  ole.uninitialize();
  machine_.SwitchTask(first);
  machine_.EndTask(second);
}

TEST_F(DragDrop, EndsWhenTheScriptRunsOutAndRefusesWhatItCannotDo) {
  // The handler is a plain function pointer, so its lambda cannot capture; a static can be used
  // without capturing. It is reset below for repeated runs in one process.
  static int ranOut = 0;
  ranOut = 0;
  // Replaces the fixture's handler, which would report the exhausted script as a failure. Here
  // running out is the expected way to end the drag.
  input::SetExhaustedHandler([](const char*) { ++ranOut; });
  PressAt(50, 50);
  DWORD effect = 0;
  EXPECT_EQ(Drag(DROPEFFECT_COPY, &effect), E_UNEXPECTED);
  EXPECT_EQ(ranOut, 1);
  // A drag that breaks off still leaves the target it had entered, so no target is left waiting.
  EXPECT_EQ(Steps().back(), (Step{Call::DragLeave, a, 0}));
  EXPECT_EQ(GetCapture(), 0);

  EXPECT_EQ(ole.doDragDrop(nullptr, &source, DROPEFFECT_COPY, &effect), E_INVALIDARG);
  EXPECT_EQ(ole.doDragDrop(&data, &source, DROPEFFECT_COPY, nullptr), E_INVALIDARG);
  ole.uninitialize();
  EXPECT_EQ(ole.doDragDrop(&data, &source, DROPEFFECT_COPY, &effect), E_UNEXPECTED)
      << "OLE is not initialised in this task";
  // Restores the initialised state that SetUp made, so that TearDown's revocations and its
  // uninitialize find it again.
  ASSERT_EQ(ole.initialize(nullptr), S_OK);
}

}  // namespace
