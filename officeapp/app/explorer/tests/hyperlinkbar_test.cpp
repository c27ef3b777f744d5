// The hyperlink bar on the framework: its layout and resizing, the buttons and the state of
// slot 10362, applying (at once and by the long press), the history, the search menu and the
// lookups, drops, and the child-window registration.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dragserver.h"
#include "app/explorer/hyperlinkbar.h"
#include "app/explorer/hyperlinkbarchildwindow.h"
#include "app/explorer/hyperlinklookup.h"
#include "app/explorer/stringtripleitem.h"
#include "app/iniconfig.h"
#include "app/keyevent.h"
#include "app/systemwindow.h"
#include "foundation/resourcemanager.h"
#include "frameworkfixture.h"
#include "jomode.h"
#include "jostorage.h"
#include "kotlib/boolitem.h"
#include "kotlib/inetbookmark.h"
#include "kotlib/itemstate.h"
#include "kotlib/stringitem.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "tavfrm/childwindowregistration.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/documentinfo.h"
#include "tavfrm/frameworkregistry.h"
#include "tavfrm/request.h"
#include "tavfrm/slotinterceptor.h"
#include "win16.h"
#include "win16/machine.h"

namespace {

namespace input = win16::input;

// What a command printed, and how it ended.
struct CommandRun {
  int nStatus = -1;
  std::string aOut;
};

CommandRun RunCommand(const std::string& rCommand) {
  CommandRun aRun;
  FILE* p = ::popen((rCommand + " 2>&1").c_str(), "r");
  if (p == nullptr) return aRun;
  char aBuffer[512];
  size_t n;
  while ((n = std::fread(aBuffer, 1, sizeof aBuffer, p)) > 0) aRun.aOut.append(aBuffer, n);
  aRun.nStatus = ::pclose(p);
  return aRun;
}

// What the bar dispatched, and the state of slot 10362 it is told.
class SlotRecorder final : public SlotInterceptor {
 public:
  bool Execute(uint16_t nSlot, Request& rRequest) override {
    if (nSlot == SID_INSERT_HYPERLINK) {
      const auto* p = rRequest.GetArgOf<StringTripleItem>(SID_INSERT_HYPERLINK);
      aApplied.push_back(p ? *p : StringTripleItem(0, "?", "?", "?", -9));
      return true;
    }
    if (nSlot == SID_OPENURL) {
      const auto* p = rRequest.GetArgOf<StringItem>(SID_OPENURL_FILENAME);
      const bool bFlags = rRequest.GetArgOf<BoolItem>(SID_OPENURL_FLAG_1) &&
                          rRequest.GetArgOf<BoolItem>(SID_OPENURL_FLAG_2) &&
                          rRequest.GetArgOf<BoolItem>(SID_OPENURL_FLAG_3);
      aOpened.push_back(p && bFlags ? p->GetValue().GetStr() : "?");
      return true;
    }
    if (nSlot == SID_HYPERLINK_HANDON) {
      const auto* pName = rRequest.GetArgOf<StringItem>(SID_HYPERLINK_HANDON_NAME);
      const auto* pUrl = rRequest.GetArgOf<StringItem>(SID_HYPERLINK_HANDON_URL);
      aHandedOn.push_back(pName && pUrl ? std::string(pName->GetValue().GetStr()) + "|" +
                                              pUrl->GetValue().GetStr()
                                        : "?");
      return true;
    }
    return false;
  }
  uint16_t GetState(uint16_t nSlot, std::unique_ptr<PoolItem>& rpState) override {
    if (nSlot != SID_INSERT_HYPERLINK) return 0;
    if (pState) rpState = pState->Clone();
    return nState;
  }

  uint16_t nState = ITEM_STATE_DISABLED;
  std::unique_ptr<StringTripleItem> pState;
  std::vector<StringTripleItem> aApplied;
  std::vector<std::string> aOpened;
  std::vector<std::string> aHandedOn;
};

class FakeLookup final : public HyperlinkLookup {
 public:
  String LookupAddress(const String& rName, uint16_t nField) override {
    aAsked.push_back(std::string(rName.GetStr()) + "/" + std::to_string(nField));
    return aAddress;
  }
  void StartExplorerLookup(const String& rName,
                           std::function<void(const String&)> aFound) override {
    aAsked.push_back(std::string("explorer:") + rName.GetStr());
    aLater = std::move(aFound);
  }
  String aAddress;
  std::vector<std::string> aAsked;
  std::function<void(const String&)> aLater;
};

class HyperlinkBarTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    pResources.reset(FrameworkApplication::CreateResourceManager("tlv"));
    ASSERT_NE(pResources, nullptr);
    HyperlinkBar::SetResourceManager(pResources.get());
    pMain = std::make_unique<WorkWindow>(nullptr, WB_APP | WB_MOVEABLE | WB_SIZEABLE);
    pMain->SetPositionAndSize(Point(0, 0), Size(800, 300));
    pMain->Show();
    App().GetDispatcher().RegisterInterceptor(aSlots);
    pChild.reset(HyperlinkBarChildWindow::Create(pMain.get(), CHILDWINDOW_HYPERLINKBAR,
                                                 &App().GetBindings(), nullptr));
    ASSERT_NE(pChild, nullptr);
    pBar = static_cast<HyperlinkBarChildWindow&>(*pChild).GetBar();
    pBar->SetPosition(Point(0, 0));
    pBar->Show();
    Pump();
  }
  void TearDown() override {
    HyperlinkBar::SetLookup(nullptr);
    pChild.reset();
    App().GetDispatcher().UnregisterInterceptor(aSlots);
    pMain.reset();
    HyperlinkBar::SetResourceManager(nullptr);
    pResources.reset();
    FrameworkTest::TearDown();
  }

  HyperlinkBar& Bar() { return *pBar; }
  bool Enabled(uint16_t nItem) { return Bar().GetToolBox().IsItemEnabled(nItem); }
  // Slot 10362 reports a state (and an item), as the document's shell does.
  void State(uint16_t nState, std::unique_ptr<StringTripleItem> pItem = nullptr) {
    aSlots.nState = nState;
    aSlots.pState = std::move(pItem);
    App().GetBindings().Invalidate(SID_INSERT_HYPERLINK);
    App().GetBindings().Update();
    Pump();
  }
  void Type(HyperlinkBarField& rField, const char* pText) {
    rField.SetText(pText);
    rField.Modify();
  }
  void Press(HyperlinkBarField& rField, uint16_t nCode) {
    KeyEvent aKey;
    aKey.aKeyCode = KeyCode(nCode);
    rField.KeyInput(aKey);
    Pump();
  }
  // Presses a tool box item with the mouse, holds it, runs the steps while it is held and
  // lets go; every message of the run is handled.
  void PressItem(uint16_t nItem, win16::DWORD nHoldMs,
                 std::initializer_list<input::Step> aWhile = {}) {
    const Rectangle aRect = Bar().GetToolBox().GetItemRect(nItem);
    const Point aAt = Bar().GetToolBox().OutputToScreen(
        Point((aRect.Left() + aRect.Right()) / 2, (aRect.Top() + aRect.Bottom()) / 2));
    const auto x = static_cast<win16::INT>(aAt.X());
    const auto y = static_cast<win16::INT>(aAt.Y());
    // Long after any click before, so that the press is no double click.
    input::Script({input::Wait(1000), input::MouseMove(x, y), input::Down(x, y)});
    // The clock runs in steps of 10 ms while the button is held, as the user's hand lets it.
    for (win16::DWORD n = 0; n < nHoldMs; n += 10) input::Script({input::Wait(10)});
    input::Script(aWhile);
    input::Script({input::Up(x, y), input::Wait(20)});
    Drain();
    while (input::FeedNext()) Drain();
    Pump();
  }
  // Every message waiting, timers' among them.
  static void Drain() {
    win16::MSG aMsg;
    while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) {
      win16::TranslateMessage(&aMsg);
      win16::DispatchMessage(&aMsg);
    }
  }
  std::vector<std::string> Entries(HyperlinkBarField& rField) {
    std::vector<std::string> a;
    for (uint16_t n = 0; n < rField.GetEntryCount(); ++n) a.push_back(rField.GetEntry(n).GetStr());
    return a;
  }

  std::unique_ptr<ResourceManager> pResources;
  std::unique_ptr<WorkWindow> pMain;
  SlotRecorder aSlots;
  std::unique_ptr<ChildWindow> pChild;
  HyperlinkBar* pBar = nullptr;
};

TEST_F(HyperlinkBarTest, LayoutSharesAndResizing) {
  HyperlinkBarField& rName = Bar().GetNameField();
  HyperlinkBarField& rUrl = Bar().GetUrlField();
  ASSERT_EQ(rName.GetResourceWidth(), 200);
  ASSERT_EQ(rUrl.GetResourceWidth(), 260);
  ASSERT_LT(rName.GetMinWidth(), 200);
  ASSERT_LT(rUrl.GetMinWidth(), 260);
  const int32_t nNameShrink = 200 - rName.GetMinWidth();
  const int32_t nUrlShrink = 260 - rUrl.GetMinWidth();
  EXPECT_EQ(rName.GetShare(), nNameShrink * 100 / (nNameShrink + nUrlShrink));
  EXPECT_EQ(rUrl.GetShare(), nUrlShrink * 100 / (nNameShrink + nUrlShrink));
  EXPECT_EQ(Bar().GetInitWidth(), 640);
  EXPECT_EQ(Bar().GetMinWidth(), 640 - nNameShrink - nUrlShrink);
  EXPECT_EQ(Bar().GetMinOutputSizePixel(), Size(Bar().GetMinWidth(), 28));
  // The tool box follows the URL field at a gap of 6.
  EXPECT_EQ(Bar().GetToolBox().GetPosition().X(), 238 + 260 + 6);

  // Narrower: each field gives its share of the missing width; the controls follow.
  Bar().SetOutputSize(Size(640 - 40, 28));
  Pump();
  EXPECT_EQ(rName.GetSize().Width(), 200 - 40 * rName.GetShare() / 100);
  EXPECT_EQ(rUrl.GetSize().Width(), 260 - 40 * rUrl.GetShare() / 100);
  EXPECT_EQ(rUrl.GetPosition().X(), 4 + rName.GetSize().Width() + 3 + 28 + 3);
  EXPECT_EQ(Bar().GetToolBox().GetPosition().X(),
            rUrl.GetPosition().X() + rUrl.GetSize().Width() + 6);
  // Far narrower: never below the least widths; wider: never above the resource widths.
  Bar().SetOutputSize(Size(100, 28));
  Pump();
  EXPECT_EQ(rName.GetSize().Width(), rName.GetMinWidth());
  EXPECT_EQ(rUrl.GetSize().Width(), rUrl.GetMinWidth());
  Bar().SetOutputSize(Size(900, 28));
  Pump();
  EXPECT_EQ(rName.GetSize().Width(), 200);
  EXPECT_EQ(rUrl.GetSize().Width(), 260);

  // The user's resizing is held to the first size.
  Size aAsked(1000, 90);
  Bar().Resizing(aAsked);
  EXPECT_EQ(aAsked, Size(640, 28));
}

// Where the drop-down arrows of the fields are drawn on the screen row through the fields: the
// starts of the runs of exactly five black pixels left of the tool box, in bar coordinates.
std::vector<int32_t> ArrowStarts(HyperlinkBar& rBar) {
  const Point aOrigin = rBar.OutputToScreen(Point(0, 0));
  const int32_t nEnd = rBar.GetToolBox().GetPosition().X();
  const win16::HDC hScreen = win16::GetDC(0);
  std::string aRow;
  for (int32_t x = 0; x < nEnd; ++x)
    aRow += win16::GetPixel(hScreen, static_cast<win16::INT>(aOrigin.X() + x),
                            static_cast<win16::INT>(aOrigin.Y() + 14)) == 0
                ? '#'
                : '.';
  win16::ReleaseDC(0, hScreen);
  std::vector<int32_t> aStarts;
  for (size_t n = aRow.find(".#####."); n != std::string::npos; n = aRow.find(".#####.", n + 1))
    aStarts.push_back(static_cast<int32_t>(n + 1));
  return aStarts;
}

TEST_F(HyperlinkBarTest, TheDockedBarDrawsItsFieldsWhereTheLayoutPutsThem) {
  HyperlinkBarField& rName = Bar().GetNameField();
  HyperlinkBarField& rUrl = Bar().GetUrlField();
  const auto Right = [](const Window& r) { return r.GetPosition().X() + r.GetSize().Width(); };
  const std::vector<int32_t> aWide = ArrowStarts(Bar());
  ASSERT_EQ(aWide.size(), 2u);
  // Each arrow lies at the same place inside its field's button.
  const int32_t nInset = Right(rName) - aWide[0];
  EXPECT_GT(nInset, 0);
  EXPECT_LT(nInset, 24);
  EXPECT_EQ(Right(rUrl) - aWide[1], nInset);

  Bar().SetOutputSize(Size(560, 28));
  Pump();
  const std::vector<int32_t> aNarrow = ArrowStarts(Bar());
  ASSERT_EQ(aNarrow.size(), 2u);
  EXPECT_LT(Right(rName), 204);
  EXPECT_EQ(aNarrow[0], Right(rName) - nInset);
  EXPECT_EQ(aNarrow[1], Right(rUrl) - nInset);
  // Both fields gave width: the arrows moved left by what each field and those before it lost.
  EXPECT_EQ(aWide[0] - aNarrow[0], 200 - rName.GetSize().Width());
  EXPECT_EQ(aWide[1] - aNarrow[1], 200 - rName.GetSize().Width() + 260 - rUrl.GetSize().Width());
}

TEST_F(HyperlinkBarTest, FieldsWithNothingToGiveShareEqually) {
  std::unique_ptr<ResourceManager> pNarrow(FrameworkApplication::CreateResourceManager("hlbn"));
  ASSERT_NE(pNarrow, nullptr);
  HyperlinkBar::SetResourceManager(pNarrow.get());
  std::unique_ptr<ChildWindow> pMade(HyperlinkBarChildWindow::Create(
      pMain.get(), CHILDWINDOW_HYPERLINKBAR, &App().GetBindings(), nullptr));
  HyperlinkBar::SetResourceManager(pResources.get());
  ASSERT_NE(pMade, nullptr);
  Pump();
  HyperlinkBar& rBar = *static_cast<HyperlinkBarChildWindow&>(*pMade).GetBar();
  // The sample texts are wider than the fields: no field shrinks, each has half the share.
  ASSERT_GT(rBar.GetNameField().GetMinWidth(), 40);
  EXPECT_EQ(rBar.GetNameField().GetShrinkableWidth(), 0);
  EXPECT_EQ(rBar.GetNameField().GetShare(), 50);
  EXPECT_EQ(rBar.GetUrlField().GetShare(), 50);
  EXPECT_EQ(rBar.GetMinWidth(), rBar.GetInitWidth());
  // Narrower, the fields keep their resource widths.
  rBar.SetOutputSize(Size(200, 28));
  Pump();
  EXPECT_EQ(rBar.GetNameField().GetSize().Width(), 40);
  EXPECT_EQ(rBar.GetUrlField().GetSize().Width(), 40);
}

TEST_F(HyperlinkBarTest, OnlyTopBottomAndFloatingAreAccepted) {
  struct Case {
    uint16_t nAsked, nTaken;
  } const aCases[] = {{CHILDWINDOW_ALIGN_TOP, CHILDWINDOW_ALIGN_TOP},
                      {CHILDWINDOW_ALIGN_BOTTOM, CHILDWINDOW_ALIGN_BOTTOM},
                      {CHILDWINDOW_ALIGN_FLOATING, CHILDWINDOW_ALIGN_FLOATING},
                      {CHILDWINDOW_ALIGN_LEFT, CHILDWINDOW_ALIGN_BOTTOM},
                      {CHILDWINDOW_ALIGN_RIGHT, CHILDWINDOW_ALIGN_BOTTOM},
                      {7, CHILDWINDOW_ALIGN_BOTTOM}};
  for (const Case& c : aCases)
    EXPECT_EQ(Bar().CheckAlignment(CHILDWINDOW_ALIGN_BOTTOM, c.nAsked), c.nTaken) << c.nAsked;
  EXPECT_EQ(Bar().CalcDockingSize(CHILDWINDOW_ALIGN_LEFT), Size());
  EXPECT_EQ(Bar().CalcDockingSize(CHILDWINDOW_ALIGN_RIGHT), Size());
  EXPECT_NE(Bar().CalcDockingSize(CHILDWINDOW_ALIGN_TOP), Size());
}

TEST_F(HyperlinkBarTest, ButtonsFollowTheFieldsAndTheSlotState) {
  HyperlinkBarField& rName = Bar().GetNameField();
  HyperlinkBarField& rUrl = Bar().GetUrlField();
  // Disabled at first: a URL enables hand-on (5) but not apply (4).
  EXPECT_TRUE(Bar().IsSlotDisabled());
  Type(rName, "Example");
  EXPECT_TRUE(Enabled(HYPERLINKBAR_SEARCH));
  EXPECT_FALSE(Enabled(HYPERLINKBAR_HANDON));
  Type(rUrl, "http://www.example.com/");
  EXPECT_FALSE(Enabled(HYPERLINKBAR_APPLY));
  EXPECT_TRUE(Enabled(HYPERLINKBAR_HANDON));
  EXPECT_FALSE(Enabled(HYPERLINKBAR_TARGET));

  // Available without an item: apply and the target button follow; the first time the typed
  // name is kept aside.
  State(ITEM_STATE_DEFAULT);
  EXPECT_FALSE(Bar().IsSlotDisabled());
  EXPECT_TRUE(Enabled(HYPERLINKBAR_APPLY));
  EXPECT_TRUE(Enabled(HYPERLINKBAR_TARGET));
  EXPECT_EQ(Bar().GetTypedName(), String("Example"));
  EXPECT_EQ(rName.GetText(), String("Example"));

  // A hyperlink of the document shows in the fields.
  State(ITEM_STATE_SET, std::make_unique<StringTripleItem>(SID_INSERT_HYPERLINK, "Doc link",
                                                           "http://doc.example/", "", 0));
  EXPECT_EQ(rName.GetText(), String("Doc link"));
  EXPECT_EQ(rUrl.GetText(), String("http://doc.example/"));
  // The typed name was saved once only.
  EXPECT_EQ(Bar().GetTypedName(), String("Example"));
  // An item with a name and no URL empties the URL field: nothing to apply.
  State(ITEM_STATE_SET,
        std::make_unique<StringTripleItem>(SID_INSERT_HYPERLINK, "Only a name", "", "", 0));
  EXPECT_EQ(rUrl.GetText(), String());
  EXPECT_FALSE(Enabled(HYPERLINKBAR_APPLY));
  EXPECT_FALSE(Enabled(HYPERLINKBAR_HANDON));

  // Disabled again: apply and target go off though a URL is there.
  Type(rUrl, "http://x.example/");
  State(ITEM_STATE_DISABLED);
  EXPECT_FALSE(Enabled(HYPERLINKBAR_APPLY));
  EXPECT_FALSE(Enabled(HYPERLINKBAR_TARGET));
  EXPECT_TRUE(Enabled(HYPERLINKBAR_HANDON));
  // No current frame: no target menu, no target.
  EXPECT_EQ(Bar().GetTargetMenu(), nullptr);
  EXPECT_EQ(Bar().GetTarget(), String());
}

TEST_F(HyperlinkBarTest, ReturnAppliesAndTheHistoryKeepsPairs) {
  HyperlinkBarField& rName = Bar().GetNameField();
  HyperlinkBarField& rUrl = Bar().GetUrlField();
  State(ITEM_STATE_DEFAULT);
  // An empty URL applies nothing.
  Press(rUrl, KEY_RETURN);
  EXPECT_TRUE(aSlots.aApplied.empty());

  Type(rName, "Example");
  Type(rUrl, "www.example.com");
  Press(rUrl, KEY_RETURN);
  ASSERT_EQ(aSlots.aApplied.size(), 1u);
  EXPECT_EQ(aSlots.aApplied[0],
            StringTripleItem(SID_INSERT_HYPERLINK, "Example", "http://www.example.com", "", 0));
  // The field shows the absolute URL; the pair heads the history.
  EXPECT_EQ(rUrl.GetText(), String("http://www.example.com"));
  EXPECT_EQ(Entries(rName), (std::vector<std::string>{"Example"}));
  EXPECT_EQ(Entries(rUrl), (std::vector<std::string>{"http://www.example.com"}));

  // Typed into the field's edit: the characters land there, Return applies.
  rUrl.GrabFocus();
  rUrl.SetText("");
  Pump();
  input::Script(
      {input::Char('x'), input::KeyDown(win16::VK_RETURN), input::KeyUp(win16::VK_RETURN)});
  while (input::FeedNext()) Drain();
  Pump();
  ASSERT_EQ(aSlots.aApplied.size(), 2u);
  EXPECT_EQ(aSlots.aApplied.back().GetUrl(), String("x"));
  aSlots.aApplied.pop_back();

  // Without a name the URL names the link.
  Type(rName, "");
  Type(rUrl, "http://b.example/");
  Press(rName, KEY_RETURN);
  ASSERT_EQ(aSlots.aApplied.size(), 2u);
  EXPECT_EQ(aSlots.aApplied[1].GetName(), String("http://b.example/"));
  EXPECT_EQ(Entries(rName), (std::vector<std::string>{"http://b.example/", "Example"}));

  // A pair applied again moves to the top, not in twice.
  Type(rName, "Example");
  Type(rUrl, "http://www.example.com");
  Bar().AddToHistory(rName.GetText(), rUrl.GetText());
  EXPECT_EQ(Entries(rName), (std::vector<std::string>{"Example", "http://b.example/"}));
  EXPECT_EQ(Entries(rUrl),
            (std::vector<std::string>{"http://www.example.com", "http://b.example/"}));

  // Choosing an entry of one list sets its partner in the other field.
  rUrl.SetText("http://b.example/");
  rUrl.Select();
  EXPECT_EQ(rName.GetText(), String("http://b.example/"));
  rName.SetText("Example");
  rName.Select();
  EXPECT_EQ(rUrl.GetText(), String("http://www.example.com"));
  EXPECT_TRUE(Enabled(HYPERLINKBAR_APPLY) && Enabled(HYPERLINKBAR_HANDON) &&
              Enabled(HYPERLINKBAR_SEARCH));

  // At most 20 pairs: the oldest go.
  for (int n = 0; n < 25; ++n) {
    const std::string aNum = std::to_string(n);
    Bar().AddToHistory(("N" + aNum).c_str(), ("http://" + aNum + ".example/").c_str());
  }
  EXPECT_EQ(rName.GetEntryCount(), HYPERLINKBAR_HISTORY);
  EXPECT_EQ(rUrl.GetEntryCount(), HYPERLINKBAR_HISTORY);
  EXPECT_EQ(rName.GetEntry(0), String("N24"));
  EXPECT_EQ(rUrl.GetEntry(19), String("http://5.example/"));
  EXPECT_EQ(rName.GetEntry(19), String("N5"));
}

TEST_F(HyperlinkBarTest, AFileThatCannotBeOpenedAsksFirst) {
  State(ITEM_STATE_DEFAULT);
  Type(Bar().GetNameField(), "Missing");
  Type(Bar().GetUrlField(), "C:\\NOSUCH\\FILE.DOC");
  win16::modal::Reply(win16::IDNO);
  Bar().Apply(0);
  Pump();
  ASSERT_FALSE(win16::modal::Asked().empty());
  EXPECT_NE(win16::modal::Asked().back().text.find("cannot be opened"), std::string::npos);
  EXPECT_TRUE(aSlots.aApplied.empty());
  win16::modal::Reply(win16::IDYES);
  Bar().Apply(0);
  Pump();
  ASSERT_EQ(aSlots.aApplied.size(), 1u);
  EXPECT_EQ(aSlots.aApplied[0].GetUrl(), String("file:///C:/NOSUCH/FILE.DOC"));

  // A file that opens asks nothing.
  ASSERT_TRUE(MakeDirectory("C:\\LINKS") || FileExists("C:\\LINKS"));
  {
    FileStream aFile("C:\\LINKS\\THERE.TXT", STREAM_WRITE | STREAM_TRUNC);
    aFile.Write("x", 1);
  }
  const size_t nAsked = win16::modal::Asked().size();
  Type(Bar().GetUrlField(), "C:\\LINKS\\THERE.TXT");
  Bar().Apply(0);
  Pump();
  EXPECT_EQ(win16::modal::Asked().size(), nAsked);
  ASSERT_EQ(aSlots.aApplied.size(), 2u);
}

TEST_F(HyperlinkBarTest, ALongPressOpensTheModeMenu) {
  State(ITEM_STATE_DEFAULT);
  Type(Bar().GetNameField(), "Example");
  Type(Bar().GetUrlField(), "http://www.example.com/");
  ASSERT_TRUE(Enabled(HYPERLINKBAR_APPLY));
  // Released before 250 ms: mode 0.
  PressItem(HYPERLINKBAR_APPLY, 100);
  ASSERT_EQ(aSlots.aApplied.size(), 1u);
  EXPECT_EQ(aSlots.aApplied[0].GetMode(), 0);

  // Held: the menu opens, its second entry applies mode 2, the release applies nothing.
  PressItem(HYPERLINKBAR_APPLY, 300,
            {input::KeyDown(win16::VK_DOWN), input::KeyUp(win16::VK_DOWN),
             input::KeyDown(win16::VK_DOWN), input::KeyUp(win16::VK_DOWN),
             input::KeyDown(win16::VK_RETURN), input::KeyUp(win16::VK_RETURN)});
  ASSERT_EQ(aSlots.aApplied.size(), 2u);
  EXPECT_EQ(aSlots.aApplied[1].GetMode(), 2);
  // The first entry: mode 1; Escape closes the menu and nothing is applied.
  PressItem(HYPERLINKBAR_APPLY, 300,
            {input::KeyDown(win16::VK_DOWN), input::KeyUp(win16::VK_DOWN),
             input::KeyDown(win16::VK_RETURN), input::KeyUp(win16::VK_RETURN)});
  ASSERT_EQ(aSlots.aApplied.size(), 3u);
  EXPECT_EQ(aSlots.aApplied[2].GetMode(), 1);
  PressItem(HYPERLINKBAR_APPLY, 300,
            {input::KeyDown(win16::VK_ESCAPE), input::KeyUp(win16::VK_ESCAPE)});
  EXPECT_EQ(aSlots.aApplied.size(), 3u);
}

TEST_F(HyperlinkBarTest, SearchEnginesAndLookups) {
  {
    IniConfig aProfile;
    aProfile.DeleteGroup("SearchEngines");
    aProfile.SetGroup("SearchEngines");
    aProfile.WriteKey("Alpha",
                      "http://a.example/?q=\"+\"\"\"http://a.example/?q=\"+\"\"\""
                      "http://a.example/?q=\"\"\"Lower");
    aProfile.WriteKey("Beta",
                      "http://b.example/s/\"-\"/\"\"http://b.example/s/\"-\"/\"\""
                      "http://b.example/s/\"\"/\"Upper");
  }
  Bar().Search(0, "Red Shoes");
  Bar().Search(1, "AT&T");
  // Beyond the engines or without a text: nothing.
  Bar().Search(2, "x");
  Bar().Search(0, "");
  Pump();
  EXPECT_EQ(aSlots.aOpened, (std::vector<std::string>{"http://a.example/?q=Red+Shoes",
                                                      "http://b.example/s/AT%26T/"}));

  // The menu: the engines' names, then the two lookups; choosing one runs it.
  Type(Bar().GetNameField(), "Vendor");
  Bar().SearchMenuSelected(2);
  Pump();
  EXPECT_EQ(aSlots.aOpened.back(), "http://b.example/s/VENDOR/");
  // Without a lookup the address book and the explorer do nothing.
  Bar().SearchMenuSelected(HYPERLINKBAR_ADDRESS);
  Bar().SearchMenuSelected(HYPERLINKBAR_EXPLORER);
  EXPECT_EQ(Bar().GetUrlField().GetText(), String());
  FakeLookup aLookup;
  HyperlinkBar::SetLookup(&aLookup);
  Bar().SearchMenuSelected(HYPERLINKBAR_ADDRESS);
  EXPECT_EQ(Bar().GetUrlField().GetText(), String()) << "no entry: nothing changes";
  aLookup.aAddress = "mailto:vendor@example.com";
  Bar().SearchMenuSelected(HYPERLINKBAR_ADDRESS);
  EXPECT_EQ(Bar().GetUrlField().GetText(), String("mailto:vendor@example.com"));
  EXPECT_TRUE(Enabled(HYPERLINKBAR_HANDON));
  Bar().SearchMenuSelected(HYPERLINKBAR_EXPLORER);
  ASSERT_TRUE(aLookup.aLater);
  aLookup.aLater("");
  EXPECT_EQ(Bar().GetUrlField().GetText(), String("mailto:vendor@example.com"));
  aLookup.aLater("private:explorer/database/C:/SHOP/SHOP.PMB");
  EXPECT_EQ(Bar().GetUrlField().GetText(), String("private:explorer/database/C:/SHOP/SHOP.PMB"));
  EXPECT_EQ(aLookup.aAsked, (std::vector<std::string>{"Vendor/2", "Vendor/2", "explorer:Vendor"}));

  // Hand-on: the name, or the URL without one.
  Type(Bar().GetUrlField(), "http://c.example/");
  Type(Bar().GetNameField(), "");
  PressItem(HYPERLINKBAR_HANDON, 10);
  EXPECT_EQ(aSlots.aHandedOn, (std::vector<std::string>{"http://c.example/|http://c.example/"}));
}

TEST_F(HyperlinkBarTest, DropsFillTheFields) {
  HyperlinkBarField& rName = Bar().GetNameField();
  HyperlinkBarField& rUrl = Bar().GetUrlField();
  DropEvent aEvent;
  aEvent.nAction = DROP_COPY;
  // A bookmark.
  DragServer::Clear();
  DragServer::NewItem();
  ASSERT_TRUE(InetBookmark("http://mark.example/", "A Mark").CopyDragServer());
  EXPECT_TRUE(DeliverDropEvent(rName, aEvent, false));
  EXPECT_EQ(aEvent.nAction, DROP_LINK);
  EXPECT_TRUE(DeliverDropEvent(rName, aEvent, true));
  EXPECT_EQ(rName.GetText(), String("A Mark"));
  EXPECT_EQ(rUrl.GetText(), String("http://mark.example/"));
  EXPECT_TRUE(Enabled(HYPERLINKBAR_HANDON));

  // A compound document with a title, and a file without one.
  ASSERT_TRUE(MakeDirectory("C:\\DROPS") || FileExists("C:\\DROPS"));
  {
    CountedRef<JoStorage> pStorage(new JoStorage("C:\\DROPS\\LETTER.DOC", JO_MODE_WRITING));
    DocumentInfo aInfo;
    aInfo.SetTitle("Letter to the Bank  ");
    ASSERT_TRUE(aInfo.Save(*pStorage));
    ASSERT_TRUE(pStorage->Commit());
  }
  // An outside reader finds the title where the drop reads it from.
  if (RunCommand("/usr/bin/python3 -c 'import olefile'").nStatus == 0) {
    const std::filesystem::path aHost =
        win16::Machine::Current()->Root() / "c" / "DROPS" / "LETTER.DOC";
    const CommandRun aRun = RunCommand(
        "/usr/bin/python3 -c 'import sys, olefile; print(olefile.OleFileIO(sys.argv[1])"
        ".get_metadata().title)' '" +
        aHost.string() + "'");
    EXPECT_EQ(aRun.aOut, "b'Letter to the Bank  '\n");
  } else {
    ADD_FAILURE() << "python3-olefile is not installed (scripts/deps.sh installs it)";
  }
  {
    FileStream aFile("C:\\DROPS\\PLAIN.TXT", STREAM_WRITE | STREAM_TRUNC);
    aFile.Write("x", 1);
  }
  DragServer::Clear();
  DragServer::NewItem();
  ASSERT_TRUE(DragServer::AddFileName("C:\\DROPS\\LETTER.DOC"));
  EXPECT_TRUE(DeliverDropEvent(Bar().GetToolBox(), aEvent, false));
  EXPECT_TRUE(DeliverDropEvent(Bar().GetToolBox(), aEvent, true));
  EXPECT_EQ(rName.GetText(), String("Letter to the Bank"));
  EXPECT_EQ(rUrl.GetText(), String("file:///C:/DROPS/LETTER.DOC"));
  DragServer::Clear();
  DragServer::NewItem();
  ASSERT_TRUE(DragServer::AddFileName("C:\\DROPS\\PLAIN.TXT"));
  EXPECT_TRUE(Bar().ExecuteDrop(&aEvent));
  EXPECT_EQ(rName.GetText(), String("PLAIN.TXT"));
  EXPECT_EQ(rUrl.GetText(), String("file:///C:/DROPS/PLAIN.TXT"));
  // What the fields held before each drop went into the history.
  EXPECT_EQ(Entries(rName),
            (std::vector<std::string>{"PLAIN.TXT", "Letter to the Bank", "A Mark"}));

  // Files dragged from the file manager onto the bar's label.
  const Point aOnLabel = Bar().OutputToScreen(Point(210, 10));
  const auto x = static_cast<win16::INT>(aOnLabel.X());
  const auto y = static_cast<win16::INT>(aOnLabel.Y());
  win16::SetCursorPos(600, 200);
  input::Script({input::MouseMove(x, y), input::MouseMove(static_cast<win16::INT>(x + 2), y),
                 input::Up(static_cast<win16::INT>(x + 2), y)});
  EXPECT_NE(win16::shell::FileManagerDrag({"C:\\DROPS\\LETTER.DOC"}), 0);
  Pump();
  EXPECT_EQ(rName.GetText(), String("Letter to the Bank"));
  EXPECT_EQ(Entries(rName).front(), "Letter to the Bank");

  // A plain text is no drop for the bar.
  DragServer::Clear();
  DragServer::NewItem();
  ASSERT_TRUE(DragServer::AddString("just text"));
  EXPECT_FALSE(DeliverDropEvent(rName, aEvent, false));
  DragServer::Clear();
}

TEST_F(HyperlinkBarTest, TheRegistrationMakesTheBar) {
  HyperlinkBarChildWindow::Register(0, nullptr);
  const ChildWindowRegistration* pReg = App().GetRegistry().FindChildWindow(10360);
  ASSERT_NE(pReg, nullptr);
  EXPECT_EQ(pReg->nFlags, 0);
  EXPECT_EQ(pReg->nReservedPos, -1);
  EXPECT_EQ(HyperlinkBarChildWindow::GetChildWindowId(), 10360);
  std::unique_ptr<ChildWindow> pMade(
      pReg->pCreate(pMain.get(), 10360, &App().GetBindings(), nullptr));
  ASSERT_NE(pMade, nullptr);
  Pump();
  EXPECT_EQ(pMade->GetId(), 10360);
  EXPECT_EQ(pMade->GetAlignment(), CHILDWINDOW_ALIGN_TOP);
  EXPECT_NE(dynamic_cast<HyperlinkBar*>(pMade->GetWindow()), nullptr);
}

}  // namespace
