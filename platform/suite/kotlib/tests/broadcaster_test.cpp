// Broadcasts while listeners come, go and end, and while the broadcaster itself ends.
#include "kotlib/broadcaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kotlib/hint.h"
#include "kotlib/listener.h"

namespace {

class TextHint : public Hint {
 public:
  explicit TextHint(std::string aNewText) : aText(std::move(aNewText)) {}
  static TypeId StaticType() {
    static const char c = 0;
    return &c;
  }
  bool IsA(TypeId aType) const override { return aType == StaticType() || Hint::IsA(aType); }
  std::string aText;
};

// Records what it hears as "name:text" into a shared log, then runs its reaction.
class Recorder : public Listener {
 public:
  Recorder(std::string aNewName, std::vector<std::string>& rNewLog)
      : aName(std::move(aNewName)), rLog(rNewLog) {}
  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override {
    rLog.push_back(aName + ":" +
                   (rHint.IsA(TextHint::StaticType()) ? static_cast<const TextHint&>(rHint).aText
                                                      : std::string("?")));
    if (aReaction) aReaction(rBroadcaster);
  }
  std::string aName;
  std::vector<std::string>& rLog;
  std::function<void(Broadcaster&)> aReaction;
};

TEST(Broadcaster, ListenersHearInOrderOnceEach) {
  std::vector<std::string> aLog;
  Broadcaster aDoc;
  Recorder a("a", aLog), b("b", aLog);
  EXPECT_TRUE(a.StartListening(aDoc));
  EXPECT_TRUE(b.StartListening(aDoc));
  EXPECT_FALSE(a.StartListening(aDoc));  // once only
  aDoc.Broadcast(TextHint("1"));
  EXPECT_TRUE(b.EndListening(aDoc));
  EXPECT_FALSE(b.EndListening(aDoc));
  aDoc.Broadcast(TextHint("2"));
  aDoc.Broadcast(Hint());
  EXPECT_EQ(aLog, (std::vector<std::string>{"a:1", "b:1", "a:2", "a:?"}));
  EXPECT_EQ(aDoc.GetListenerCount(), 1);
}

TEST(Broadcaster, AListenerThatEndsAnothersListeningInNotify) {
  std::vector<std::string> aLog;
  Broadcaster aDoc;
  Recorder a("a", aLog), b("b", aLog), c("c", aLog);
  for (Recorder* p : {&a, &b, &c}) ASSERT_TRUE(p->StartListening(aDoc));
  // a makes b stop, and b start again: b is not told during this walk, nor twice after it.
  a.aReaction = [&](Broadcaster& rBroadcaster) {
    if (!b.IsListening(rBroadcaster)) return;
    EXPECT_TRUE(b.EndListening(rBroadcaster));
    EXPECT_TRUE(b.StartListening(rBroadcaster));
  };
  aDoc.Broadcast(TextHint("1"));
  EXPECT_EQ(aLog, (std::vector<std::string>{"a:1", "c:1"}));
  aLog.clear();
  a.aReaction = nullptr;
  aDoc.Broadcast(TextHint("2"));
  EXPECT_EQ(aLog, (std::vector<std::string>{"a:2", "c:2", "b:2"}));
  EXPECT_EQ(aDoc.GetListenerCount(), 3);
}

TEST(Broadcaster, AListenerDestroyedDuringTheWalkIsSkipped) {
  std::vector<std::string> aLog;
  Broadcaster aDoc;
  Recorder a("a", aLog);
  auto pView = std::make_unique<Recorder>("view", aLog);
  Recorder c("c", aLog);
  ASSERT_TRUE(a.StartListening(aDoc));
  ASSERT_TRUE(pView->StartListening(aDoc));
  ASSERT_TRUE(c.StartListening(aDoc));
  a.aReaction = [&](Broadcaster&) { pView.reset(); };  // a closes the view
  aDoc.Broadcast(TextHint("close"));
  EXPECT_EQ(aLog, (std::vector<std::string>{"a:close", "c:close"}));
  EXPECT_EQ(aDoc.GetListenerCount(), 2);
  // A listener that starts listening during a walk hears the next broadcast.
  Recorder late("late", aLog);
  a.aReaction = [&](Broadcaster& r) { late.StartListening(r); };
  aLog.clear();
  aDoc.Broadcast(TextHint("x"));
  EXPECT_EQ(aLog, (std::vector<std::string>{"a:x", "c:x"}));
}

TEST(Broadcaster, NestedBroadcastsAndTheBroadcasterEndingInItsOwnWalk) {
  std::vector<std::string> aLog;
  auto pDoc = std::make_unique<Broadcaster>();
  Recorder a("a", aLog), b("b", aLog), c("c", aLog);
  for (Recorder* p : {&a, &b, &c}) ASSERT_TRUE(p->StartListening(*pDoc));
  // b answers the first hint with a second broadcast, and ends the document on the second.
  b.aReaction = [&](Broadcaster& r) {
    if (aLog.back() == "b:1") {
      r.Broadcast(TextHint("2"));
    } else {
      pDoc.reset();
    }
  };
  pDoc->Broadcast(TextHint("1"));
  // The inner walk stops at b; so does the outer one, whose broadcaster is gone.
  EXPECT_EQ(aLog, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2"}));
  EXPECT_EQ(a.GetBroadcasterCount(), 0);
  EXPECT_EQ(c.GetBroadcasterCount(), 0);
}

TEST(Listener, EndingStopsListeningEverywhere) {
  std::vector<std::string> aLog;
  Broadcaster aFirst, aSecond;
  {
    Recorder a("a", aLog);
    ASSERT_TRUE(a.StartListening(aFirst));
    ASSERT_TRUE(a.StartListening(aSecond));
    EXPECT_EQ(a.GetBroadcasterCount(), 2);
  }
  EXPECT_FALSE(aFirst.HasListeners());
  EXPECT_FALSE(aSecond.HasListeners());
  aFirst.Broadcast(TextHint("nobody"));
  EXPECT_TRUE(aLog.empty());
  Recorder b("b", aLog);
  ASSERT_TRUE(b.StartListening(aFirst));
  ASSERT_TRUE(b.StartListening(aSecond));
  b.EndListeningAll();
  EXPECT_FALSE(b.IsListening(aFirst));
  EXPECT_FALSE(aSecond.HasListeners());
}

}  // namespace
