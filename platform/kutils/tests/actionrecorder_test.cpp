#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kutils/actionrecorder.h"

// The GUI library's device, as far as these tests need one: it logs what is done to it.
class OutputDevice {
 public:
  std::vector<int> aLog;
};

namespace {

int gLive = 0;

class TestAction : public MetaAction {
 public:
  explicit TestAction(MetaActionType nActionType) : MetaAction(nActionType) { ++gLive; }
  ~TestAction() override { --gLive; }
  void Execute(OutputDevice& rDevice) override { rDevice.aLog.push_back(GetType()); }
};

// Clears the recorder it plays from, as a nested play that re-records would.
class ClearingAction : public MetaAction {
 public:
  explicit ClearingAction(ActionRecorder& rPlayer) : MetaAction(99), rRecorder(rPlayer) { ++gLive; }
  ~ClearingAction() override { --gLive; }
  void Execute(OutputDevice& rDevice) override {
    rRecorder.Clear();
    rDevice.aLog.push_back(GetType());
  }
  ActionRecorder& rRecorder;
};

// Logs the hook calls of the recording state.
class LoggingRecorder : public ActionRecorder {
 public:
  void Link(bool bLink, OutputDevice& rDevice) override {
    aLinks.push_back(std::string(bLink ? "link " : "unlink ") +
                     (&rDevice == pExpected ? "ok" : "?"));
  }
  ~LoggingRecorder() override { Stop(); }
  std::vector<std::string> aLinks;
  OutputDevice* pExpected = nullptr;
};

class Recorder : public ::testing::Test {
 protected:
  void SetUp() override { gLive = 0; }
  void TearDown() override { EXPECT_EQ(gLive, 0) << "actions leaked or freed twice"; }

  static void Fill(ActionRecorder& r, int n) {
    for (int i = 1; i <= n; ++i) r.AddAction(new TestAction(static_cast<MetaActionType>(i)));
  }
};

TEST_F(Recorder, RecordingStateCallsTheLinkHook) {
  OutputDevice aDevice;
  {
    LoggingRecorder r;
    r.pExpected = &aDevice;
    r.Record(aDevice);
    EXPECT_TRUE(r.IsRecording());
    EXPECT_EQ(r.GetTarget(), &aDevice);
    r.Pause();
    r.Pause();  // no second unlink
    EXPECT_TRUE(r.IsPaused());
    r.Continue();
    r.Stop();
    EXPECT_FALSE(r.IsRecording());
    EXPECT_EQ(r.GetTarget(), nullptr);
    r.Stop();  // nothing to stop
    // Stopping a paused recording does not unlink twice.
    r.Record(aDevice);
    r.Pause();
    r.Stop();
    // The destructor of the derived recorder stops a running recording.
    r.Record(aDevice);
    EXPECT_EQ(r.aLinks, (std::vector<std::string>{"link ok", "unlink ok", "link ok", "unlink ok",
                                                  "link ok", "unlink ok", "link ok"}));
  }
}

TEST_F(Recorder, ActionsAreSharedAndCounted) {
  ActionRecorder a;
  Fill(a, 3);
  EXPECT_EQ(a.GetActionCount(), 3u);
  EXPECT_EQ(a.GetAction(3), nullptr);
  {
    ActionRecorder b(a);
    EXPECT_EQ(b.GetAction(1), a.GetAction(1));
    EXPECT_EQ(a.GetAction(1)->GetRefCount(), 2u);
    ActionRecorder c;
    Fill(c, 2);
    c = b;  // c's own two go, a's three are shared three ways
    EXPECT_EQ(gLive, 3);
    EXPECT_EQ(a.GetAction(0)->GetRefCount(), 3u);
    c = c;
    EXPECT_EQ(a.GetAction(0)->GetRefCount(), 3u);
  }
  EXPECT_EQ(a.GetAction(2)->GetRefCount(), 1u);
  a.AddAction(nullptr);
  EXPECT_EQ(a.GetActionCount(), 3u);

  // Replacing releases the old action.
  auto* pNew = new TestAction(42);
  EXPECT_TRUE(a.ReplaceAction(pNew, 1));
  EXPECT_EQ(gLive, 3);
  EXPECT_EQ(a.GetAction(1), pNew);
  auto* pOut = new TestAction(43);
  EXPECT_FALSE(a.ReplaceAction(pOut, 3));
  pOut->Release();  // not taken: still the caller's
  a.Clear();
  EXPECT_EQ(a.GetActionCount(), 0u);
  EXPECT_EQ(gLive, 0);
}

TEST_F(Recorder, PlayRewindAndPlayNext) {
  OutputDevice aDevice;
  ActionRecorder r;
  Fill(r, 5);
  r.Play(aDevice, 2);
  EXPECT_EQ(aDevice.aLog, (std::vector<int>{1, 2}));
  EXPECT_EQ(r.GetPlayPos(), 2u);
  r.PlayNext(aDevice, 2);
  r.PlayNext(aDevice);
  r.PlayNext(aDevice);  // at the end: nothing
  EXPECT_EQ(aDevice.aLog, (std::vector<int>{1, 2, 3, 4, 5}));
  // Play starts from the first action again, whatever was played before.
  aDevice.aLog.clear();
  r.Play(aDevice, ACTION_ALL);
  r.Play(aDevice, 1);
  EXPECT_EQ(aDevice.aLog, (std::vector<int>{1, 2, 3, 4, 5, 1}));
  r.Rewind();
  EXPECT_EQ(r.GetPlayPos(), 0u);
  aDevice.aLog.clear();
  r.Play(aDevice, 0);
  EXPECT_TRUE(aDevice.aLog.empty());
}

class Stopper {
 public:
  int32_t OnAction(MetaAction* p) {
    aSeen.push_back(p->GetType());
    return p->GetType() == nStopAt ? 1 : 0;
  }
  std::vector<int> aSeen;
  MetaActionType nStopAt = 0;
};

TEST_F(Recorder, ActionHookSeesEachActionAndCanStop) {
  OutputDevice aDevice;
  ActionRecorder r;
  Fill(r, 4);
  Stopper aStopper;
  aStopper.nStopAt = 3;
  r.SetActionHook(Link::Create<&Stopper::OnAction>(&aStopper));
  r.Play(aDevice);
  EXPECT_EQ(aDevice.aLog, (std::vector<int>{1, 2}));
  EXPECT_EQ(aStopper.aSeen, (std::vector<int>{1, 2, 3}));
  // The stopped action was not played: going on starts with it.
  EXPECT_EQ(r.GetPlayPos(), 2u);
  r.SetActionHook(Link());
  r.PlayNext(aDevice);
  EXPECT_EQ(aDevice.aLog, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Recorder, ActionThatEmptiesTheListDuringPlay) {
  OutputDevice aDevice;
  ActionRecorder r;
  Fill(r, 1);
  r.AddAction(new ClearingAction(r));
  Fill(r, 2);
  r.Play(aDevice);
  // The running action outlived its removal; nothing after it was played.
  EXPECT_EQ(aDevice.aLog, (std::vector<int>{1, 99}));
  EXPECT_EQ(r.GetActionCount(), 0u);
}

}  // namespace
