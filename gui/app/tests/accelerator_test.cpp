// Key codes with their standard functions and names, and accelerators: items by key and by
// function, nested key sequences through the application's list, the handler chains, copies,
// resources, and handlers that delete what they run in.
#include "app/accelerator.h"
#include "app/application.h"
#include "app/globaldata.h"
#include "foundation/resourceid.h"
#include "kutils/list.h"
#include "resourcefixture.h"

namespace {

constexpr uint16_t kCtrlC = KEY_CTRL | (KEY_A + 2);
constexpr uint16_t kCtrlInsert = KEY_CTRL | KEY_INSERT;

std::string Name(uint16_t nCode) { return KeyCode(nCode).GetName().GetStr(); }

using KeyCodeTest = LibraryTest;

TEST_F(KeyCodeTest, StandardFunctionsAndTheirKeys) {
  EXPECT_EQ(KeyCode(KeyFunc::Copy).nCode, kCtrlC);
  EXPECT_EQ(KeyCode(KeyFunc::Copy).eFunc, 9);
  EXPECT_EQ(KeyCode(KeyFunc::Quit).nCode, KEY_ALT | (KEY_F1 + 3));
  EXPECT_EQ(KeyCode(KeyFunc::Properties).nCode, KEY_ALT | KEY_RETURN);
  EXPECT_EQ(KeyCode(static_cast<KeyFunc>(4)).nCode, 0);  // a function without a key
  EXPECT_EQ(KeyCode(static_cast<KeyFunc>(40)).nCode, 0);
  struct Case {
    uint16_t nCode;
    uint16_t nFunction;
  } aCases[] = {
      {kCtrlC, 9},
      {kCtrlInsert, 9},
      {KEY_SHIFT | KEY_INSERT, 10},
      {KEY_CTRL | (KEY_A + 21), 10},
      {KEY_SHIFT | KEY_DELETE, 8},
      {KEY_SHIFT | KEY_CTRL | KEY_DELETE, 0},
      {KEY_ALT | KEY_BACKSPACE, 11},
      {KEY_DELETE, 13},
      {KEY_SHIFT | KEY_CTRL | (KEY_A + 5), 16},
      {KEY_A, 0},
      {0, 0},
  };
  for (const Case& c : aCases) EXPECT_EQ(KeyCode(c.nCode).GetFunction(), c.nFunction) << c.nCode;
  // A stored function wins over the key's own.
  KeyCode aOwn(kCtrlC);
  aOwn.eFunc = 15;
  EXPECT_EQ(aOwn.GetFunction(), 15);
}

TEST_F(KeyCodeTest, NamesFromTheKeyboardDriver) {
  EXPECT_EQ(Name(KEY_SHIFT | KEY_CTRL | KEY_F1), "Shift+Ctrl+F1");
  EXPECT_EQ(Name(KEY_CTRL | KEY_ADD), "Ctrl++");
  EXPECT_EQ(Name(KEY_ALT), "Alt");
  EXPECT_EQ(Name(KEY_CTRL | (KEY_A + 2)), "Ctrl+C");
  EXPECT_EQ(Name(KEY_F1 + 9), "F10");
  EXPECT_EQ(Name(KEY_CTRL | KEY_INSERT), "Ctrl+Insert");  // the gray key, not the keypad's
  EXPECT_EQ(Name(KEY_PAGEDOWN), "Page Down");
  EXPECT_EQ(Name(KEY_ALT | KEY_RETURN), "Alt+Enter");
  EXPECT_EQ(Name(KEY_EQUAL), "=");
  EXPECT_EQ(Name(0x0FFF), "");  // no such key: nothing
}

// What the handlers saw, in order.
struct Log {
  std::vector<std::string> calls;
  int32_t nAnswer = 0;  // what the handlers answer
  Accelerator* pDeleteOnSelect = nullptr;
  std::string Joined() const {
    std::string s;
    for (const std::string& c : calls) s += (s.empty() ? "" : " ") + c;
    return s;
  }
};

class Handler {
 public:
  Handler(Log& rNewLog, std::string aNewName) : rLog(rNewLog), aName(std::move(aNewName)) {}
  int32_t Activate(Accelerator* p) { return Note("activate", p); }
  int32_t Deactivate(Accelerator* p) { return Note(p->IsCancelled() ? "cancel" : "deactivate", p); }
  int32_t Select(Accelerator* p) {
    const int32_t n = Note("select" + std::to_string(p->GetCurId()), p);
    if (rLog.pDeleteOnSelect) {
      Accelerator* pGone = rLog.pDeleteOnSelect;
      rLog.pDeleteOnSelect = nullptr;
      delete pGone;
    }
    return n;
  }
  void Attach(Accelerator& r) {
    r.PushActivateHandler(Link::Create<&Handler::Activate>(this));
    r.PushDeactivateHandler(Link::Create<&Handler::Deactivate>(this));
    r.PushSelectHandler(Link::Create<&Handler::Select>(this));
  }

 private:
  int32_t Note(const std::string& what, Accelerator* p) {
    rLog.calls.push_back(aName + ":" + what + (p->GetText().Len() ? "@" : "") +
                         p->GetText().GetStr());
    return rLog.nAnswer;
  }
  Log& rLog;
  std::string aName;
};

class AcceleratorTest : public LibraryTest {
 protected:
  bool Key(uint16_t nCode, uint16_t nMode = ACCEL_MODE_LOOP) {
    return DispatchAcceleratorKey(GetGlobalData()->pAccelList.get(), 0, KeyCode(nCode), nMode);
  }
  Log aLog;
};

TEST_F(AcceleratorTest, ItemsByKeyAndByStandardFunction) {
  Accelerator a;
  a.InsertItem(1, KeyCode(KeyFunc::Copy));
  EXPECT_EQ(a.GetItemId(KeyCode(kCtrlC)), 1);
  EXPECT_EQ(a.GetItemId(KeyCode(kCtrlInsert)), 1);
  // An item for the exact key wins for that key.
  a.InsertItem(2, KeyCode(kCtrlInsert));
  EXPECT_EQ(a.GetItemId(KeyCode(kCtrlInsert)), 2);
  EXPECT_EQ(a.GetItemId(KeyCode(kCtrlC)), 1);
  // A function asked for finds the item of its key as well.
  Accelerator b;
  b.InsertItem(3, KeyCode(KEY_SHIFT | KEY_DELETE));
  EXPECT_EQ(b.GetItemId(KeyCode(KeyFunc::Cut)), 3);
  // Taken ids and keys insert nothing.
  a.InsertItem(1, KeyCode(KEY_F1));
  a.InsertItem(9, KeyCode(kCtrlInsert));
  EXPECT_EQ(a.GetItemCount(), 2);
  EXPECT_FALSE(a.HasItem(9));
  EXPECT_EQ(a.GetItemId(uint16_t{0}), 1);
  EXPECT_EQ(a.GetItemId(uint16_t{1}), 2);
  EXPECT_EQ(a.GetItemId(uint16_t{2}), 0);
  // A new key that another item has keeps the old one.
  a.ChangeKeyCode(2, KeyCode(KeyFunc::Copy));
  EXPECT_EQ(a.GetKeyCode(2).nCode, kCtrlInsert);
  a.ChangeKeyCode(2, KeyCode(KEY_F1));
  EXPECT_EQ(a.GetItemId(KeyCode(KEY_F1)), 2);
  EXPECT_EQ(a.GetItemId(KeyCode(kCtrlInsert)), 1);  // by its function again
  a.RemoveItem(1);
  EXPECT_EQ(a.GetItemId(KeyCode(kCtrlC)), 0);
  EXPECT_EQ(a.GetItemCount(), 1);
}

TEST_F(AcceleratorTest, CallAndTheChainNewestFirst) {
  Accelerator a;
  a.InsertItem(5, KeyCode(KEY_F1 + 4));
  Handler h1(aLog, "L1"), h2(aLog, "L2");
  a.PushSelectHandler(Link::Create<&Handler::Select>(&h1));
  a.PushSelectHandler(Link::Create<&Handler::Select>(&h2));
  EXPECT_TRUE(a.Call(KeyCode(KEY_F1 + 4)));
  EXPECT_EQ(aLog.Joined(), "L2:select5 L1:select5");
  aLog.calls.clear();
  aLog.nAnswer = 1;  // L2 answers: L1 is not asked
  EXPECT_TRUE(a.Call(KeyCode(KEY_F1 + 4)));
  EXPECT_EQ(aLog.Joined(), "L2:select5");
  EXPECT_EQ(a.GetCurId(), 0);  // cleared after the call
  a.EnableItem(5, false);
  EXPECT_FALSE(a.Call(KeyCode(KEY_F1 + 4)));
  EXPECT_FALSE(a.Call(KeyCode(KEY_F1)));
  EXPECT_EQ(a.PopSelectHandler(), Link::Create<&Handler::Select>(&h2));
  EXPECT_EQ(a.PopSelectHandler(), Link::Create<&Handler::Select>(&h1));
  EXPECT_FALSE(a.PopSelectHandler().IsSet());
}

TEST_F(AcceleratorTest, AKeySequenceThroughANestedAccelerator) {
  Accelerator a, b;
  a.InsertItem(1, KeyCode(KEY_CTRL | (KEY_A + 10)));  // Ctrl+K
  a.SetAccel(1, &b);
  b.InsertItem(5, KeyCode(KEY_A + 1));  // then B
  Handler ha(aLog, "A"), hb(aLog, "B");
  ha.Attach(a);
  hb.Attach(b);
  aLog.nAnswer = 1;  // each handler answers: the outer one hears only its own events
  ASSERT_TRUE(Application::AddAccelerator(&a, ACCEL_MODE_LOOP));
  EXPECT_FALSE(Application::AddAccelerator(&a, ACCEL_MODE_LOOP));
  EXPECT_FALSE(Application::AddAccelerator(nullptr, ACCEL_MODE_LOOP));
  EXPECT_TRUE(Key(KEY_CTRL | (KEY_A + 10)));
  EXPECT_EQ(aLog.Joined(), "B:activate");
  aLog.calls.clear();
  EXPECT_TRUE(Key(KEY_A + 1));
  // Both end, innermost first, then the nested one selects.
  EXPECT_EQ(aLog.Joined(), "B:deactivate A:deactivate B:select5");
  EXPECT_FALSE(GetGlobalData()->pAccelList->pActivateStack);
  // A key that matches nothing breaks the sequence off and is not taken.
  aLog.calls.clear();
  EXPECT_TRUE(Key(KEY_CTRL | (KEY_A + 10)));
  EXPECT_FALSE(Key(KEY_A + 2));
  EXPECT_EQ(aLog.Joined(), "B:activate B:cancel A:cancel");
  // So does the application's cancel.
  aLog.calls.clear();
  EXPECT_TRUE(Key(KEY_CTRL | (KEY_A + 10)));
  Application::CancelAcceleratorSequence();
  EXPECT_EQ(aLog.Joined(), "B:activate B:cancel A:cancel");
  Application::RemoveAccelerator(&a);
  EXPECT_FALSE(Key(KEY_CTRL | (KEY_A + 10)));
}

TEST_F(AcceleratorTest, TheOuterAcceleratorHearsItsNestedOnes) {
  Accelerator a, b;
  a.InsertItem(1, KeyCode(KEY_F1));
  a.SetAccel(1, &b);
  b.InsertItem(7, KeyCode(KEY_F1 + 1));
  Handler ha(aLog, "A");
  ha.Attach(a);  // b has no handlers of its own
  ASSERT_TRUE(Application::AddAccelerator(&a, ACCEL_MODE_LOOP));
  EXPECT_TRUE(Key(KEY_F1));
  EXPECT_TRUE(Key(KEY_F1 + 1));
  EXPECT_EQ(aLog.Joined(), "A:activate A:deactivate A:deactivate A:select7");
}

TEST_F(AcceleratorTest, ModesDisabledItemsAndIdZero) {
  Accelerator loop, always;
  loop.InsertItem(1, KeyCode(KEY_F1));
  always.InsertItem(2, KeyCode(KEY_F1 + 1));
  always.InsertItem(0, KeyCode(KEY_F1 + 2));  // id 0: never fires
  Handler h(aLog, "H");
  h.Attach(loop);
  h.Attach(always);
  ASSERT_TRUE(Application::AddAccelerator(&loop, ACCEL_MODE_LOOP));
  ASSERT_TRUE(Application::AddAccelerator(&always, ACCEL_MODE_ALWAYS));
  EXPECT_FALSE(Key(KEY_F1, ACCEL_MODE_ALWAYS));  // in a dialog: the loop's accelerator is out
  EXPECT_TRUE(Key(KEY_F1 + 1, ACCEL_MODE_ALWAYS));
  EXPECT_TRUE(Key(KEY_F1, ACCEL_MODE_LOOP));
  EXPECT_FALSE(Key(KEY_F1 + 2));
  EXPECT_EQ(aLog.Joined(), "H:activate H:deactivate H:select2 H:activate H:deactivate H:select1");
  // A disabled item stops the search: an older accelerator with the key is not asked.
  loop.InsertItem(3, KeyCode(KEY_F1 + 1));
  always.EnableItem(2, false);
  EXPECT_FALSE(Key(KEY_F1 + 1));
}

TEST_F(AcceleratorTest, ASelectHandlerMayDeleteItsOwnAccelerator) {
  auto* pAccel = new Accelerator;
  pAccel->InsertItem(4, KeyCode(KEY_F1));
  Handler h(aLog, "H");
  h.Attach(*pAccel);
  ASSERT_TRUE(Application::AddAccelerator(pAccel, ACCEL_MODE_LOOP));
  aLog.pDeleteOnSelect = pAccel;
  EXPECT_TRUE(Key(KEY_F1));
  EXPECT_EQ(aLog.Joined(), "H:activate H:deactivate H:select4");
  // It left the application's list as it went.
  EXPECT_EQ(GetGlobalData()->pAccelList->pList->Count(), 0u);
  EXPECT_FALSE(Key(KEY_F1));
  // Also at the end of a sequence, with the nested one deleted by the select.
  Accelerator outer;
  auto* pNested = new Accelerator;
  outer.InsertItem(1, KeyCode(KEY_F1));
  outer.SetAccel(1, pNested);
  pNested->InsertItem(2, KeyCode(KEY_F1 + 1));
  h.Attach(*pNested);
  ASSERT_TRUE(Application::AddAccelerator(&outer, ACCEL_MODE_LOOP));
  aLog.calls.clear();
  aLog.pDeleteOnSelect = pNested;
  EXPECT_TRUE(Key(KEY_F1));
  EXPECT_TRUE(Key(KEY_F1 + 1));
  EXPECT_EQ(aLog.Joined(), "H:activate H:deactivate H:select2");
  outer.SetAccel(1, nullptr);
}

TEST_F(AcceleratorTest, CopiesAreDeep) {
  Accelerator a, nested;
  a.InsertItem(1, KeyCode(KEY_F1));
  a.SetAccel(1, &nested);
  nested.InsertItem(2, KeyCode(KEY_F1 + 1));
  Accelerator copy(a);
  ASSERT_NE(copy.GetAccel(1), nullptr);
  EXPECT_NE(copy.GetAccel(1), &nested);
  nested.RemoveItem(2);
  EXPECT_TRUE(copy.GetAccel(1)->HasItem(2));
  Accelerator assigned;
  assigned.InsertItem(9, KeyCode(KEY_F1 + 8));
  assigned = copy;
  EXPECT_FALSE(assigned.HasItem(9));
  EXPECT_TRUE(assigned.GetAccel(1)->HasItem(2));
  EXPECT_NE(assigned.GetAccel(1), copy.GetAccel(1));
}

using AcceleratorResourceTest = restest::ResourceTest;

TEST_F(AcceleratorResourceTest, ItemsKeysAndNestedAcceleratorsFromTheResource) {
  // Item flags: 0x0002 a key code follows, 0x0001 a nested accelerator. The key code holds its
  // key in either half of its 32 bits; a function names its default key.
  SetProgramResources(R"(
resource Accelerator 1 {
  string "main"
  word 3
  embed AcceleratorItem 0 { word 2 10 0  embed KeyCode 0 { long 0x22020000 word 0 } }
  embed AcceleratorItem 0 { word 2 11 1  embed KeyCode 0 { long 0 word 10 } }
  embed AcceleratorItem 0 { word 3 12 0  embed KeyCode 0 { long 0x0300 word 0 }
    embed Accelerator 0 { string "inner" word 1
      embed AcceleratorItem 0 { word 2 13 0  embed KeyCode 0 { long 0x0301 word 0 } } } }
}
resource KeyCode 2 { long 0 word 9 }
)");
  Accelerator a{ResourceId(1)};
  EXPECT_EQ(a.GetText(), String("main"));
  EXPECT_EQ(a.GetItemCount(), 3);
  EXPECT_EQ(a.GetItemId(KeyCode(kCtrlC)), 10);
  EXPECT_TRUE(a.IsItemEnabled(10));
  EXPECT_EQ(a.GetItemId(KeyCode(KEY_SHIFT | KEY_INSERT)), 11);  // paste, by its function
  EXPECT_FALSE(a.IsItemEnabled(11));
  ASSERT_NE(a.GetAccel(12), nullptr);
  EXPECT_EQ(a.GetAccel(12)->GetText(), String("inner"));
  EXPECT_EQ(a.GetAccel(12)->GetItemId(KeyCode(KEY_F1 + 1)), 13);
  const KeyCode aKey{ResourceId(2)};
  EXPECT_EQ(aKey.nCode, kCtrlC);
  EXPECT_EQ(aKey.eFunc, 9);
  EXPECT_TRUE(Exceptions().empty());
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}

}  // namespace
