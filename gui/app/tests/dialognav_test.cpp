// The library's dialog navigation over a tree with a nested control parent: which window has
// the focus, which push button is drawn as default and what was pressed after each key.
#include <map>
#include <memory>

#include "app/dialognav.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

class DialogNavTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    pRoot = std::make_unique<RootWindow>(aLog, WB_MOVEABLE | WB_CONTROLPARENT);
    pRoot->SetPositionAndSize(Point(0, 0), Size(300, 300));
    Add("e1", pRoot.get(), WindowType::Edit, 0, "");
    Add("b1", pRoot.get(), WindowType::PushButton, WB_DEFBUTTON, "~OK");
    pInner = Add("inner", pRoot.get(), WindowType::Window, WB_CONTROLPARENT, "");
    Add("e2", pInner, WindowType::Edit, 0, "");
    Add("r1", pInner, WindowType::RadioButton, 0, "~Red");
    Add("r2", pInner, WindowType::RadioButton, 0, "~Green");
    Add("label", pRoot.get(), WindowType::FixedText, 0, "~Name");
    Add("e3", pRoot.get(), WindowType::Edit, 0, "");
    Add("b2", pRoot.get(), WindowType::PushButton, 0, "~Use");
    Add("ch1", pRoot.get(), WindowType::CheckBox, 0, "~Auto");
    Add("ch2", pRoot.get(), WindowType::CheckBox, 0, "~Always");
    Add("ch3", pRoot.get(), WindowType::CheckBox, 0, "~Toggle");
    Add("cancel", pRoot.get(), WindowType::CancelButton, 0, "Cancel");
    pRoot->Show();
    win16::SetFocus(aWindows["e1"]->GetWindowHandle());
  }
  void TearDown() override {
    aOwned.clear();
    pRoot.reset();
    WindowTest::TearDown();
  }
  Window* Add(const char* pName, Window* pParent, WindowType eType, uint16_t nStyle,
              const char* pText) {
    aOwned.push_back(std::make_unique<RecordingWindow>(aLog, pName, pParent, nStyle, eType));
    Window* p = aOwned.back().get();
    p->SetPositionAndSize(Point(0, 20 * static_cast<int32_t>(aOwned.size())), Size(60, 20));
    if (*pText) p->SetText(pText);
    p->Show();
    aWindows[pName] = p;
    return p;
  }
  std::string NameOf(uint16_t hWnd) const {
    for (const auto& [aName, p] : aWindows)
      if (p->GetWindowHandle() == hWnd) return aName;
    return hWnd ? "?" : "none";
  }
  // The push button drawn as default.
  std::string DefaultButton() const {
    std::string a;
    for (const auto& [aName, p] : aWindows)
      if (win16::SendMessage(p->GetWindowHandle(), win16::WM_GETDLGCODE, 0, 0) &
          win16::DLGC_DEFPUSHBUTTON)
        a += a.empty() ? aName : "+" + aName;
    return a.empty() ? "none" : a;
  }
  // The commands posted to the root since the last look, by the name of the button.
  std::string Pressed() {
    std::string a;
    win16::MSG aMsg;
    while (win16::PeekMessage(&aMsg, pRoot->GetWindowHandle(), win16::WM_COMMAND, win16::WM_COMMAND,
                              win16::PM_REMOVE))
      a += NameOf(static_cast<uint16_t>(aMsg.lParam & 0xFFFF));
    return a;
  }
  std::string Checked() const {
    std::string a;
    for (const char* p : {"r1", "r2", "ch1", "ch2", "ch3"})
      if (win16::SendMessage(aWindows.at(p)->GetWindowHandle(), win16::BM_GETCHECK, 0, 0))
        a += a.empty() ? std::string(p) : "+" + std::string(p);
    return a;
  }
  bool Key(uint16_t nKey, bool bShift, char cChar) {
    Window* pFocus = FindWindowObject(win16::GetFocus());
    EXPECT_NE(pFocus, nullptr);
    return pFocus && HandleDialogKey(*pRoot, *pFocus, nKey, bShift, cChar);
  }

  std::unique_ptr<RootWindow> pRoot;
  Window* pInner = nullptr;
  std::vector<std::unique_ptr<RecordingWindow>> aOwned;
  std::map<std::string, Window*> aWindows;
};

TEST_F(DialogNavTest, ScriptedKeys) {
  struct Step {
    uint16_t nKey;
    bool bShift;
    char cChar;
    const char* pFocus;
    const char* pDefault;
    const char* pPressed;
    const char* pChecked;
  };
  using win16::VK_DOWN, win16::VK_ESCAPE, win16::VK_RETURN, win16::VK_RIGHT, win16::VK_TAB,
      win16::VK_UP;
  const Step aSteps[] = {
      {VK_TAB, false, 0, "b1", "b1", "", ""},
      {VK_TAB, false, 0, "e2", "b1", "", ""},    // into the nested control parent
      {VK_TAB, false, 0, "r1", "b1", "", "r1"},  // a radio button is clicked as it is reached
      {VK_RIGHT, false, 0, "r2", "b1", "", "r2"},
      {VK_DOWN, false, 0, "r1", "b1", "", "r1"},  // the group wraps
      {VK_UP, false, 0, "r2", "b1", "", "r2"},
      {VK_TAB, false, 0, "e3", "b1", "", "r2"},  // the label is no tab stop
      {VK_TAB, false, 0, "b2", "b2", "", "r2"},  // the focused push button is the default
      {VK_TAB, false, 0, "ch1", "b1", "", "r2"},
      {VK_TAB, false, 0, "ch2", "b1", "", "r2"},
      {VK_TAB, false, 0, "ch3", "b1", "", "r2"},
      {VK_TAB, false, 0, "cancel", "cancel", "", "r2"},
      {VK_TAB, false, 0, "e1", "b1", "", "r2"},         // the last tab stop goes to the first
      {VK_TAB, true, 0, "cancel", "cancel", "", "r2"},  // and back
      {0, false, 'n', "e3", "b1", "", "r2"},            // a label hands its mnemonic on
      {0, false, 'a', "ch1", "b1", "", "r2"},           // shared: only the focus moves
      {0, false, 'A', "ch2", "b1", "", "r2"},
      {0, false, 't', "ch3", "b1", "", "r2+ch3"},  // unique on a check box: toggled
      {0, false, 'r', "r1", "b1", "", "r1+ch3"},
      {0, false, 'u', "r1", "b1", "b2", "r1+ch3"},  // a push button is pressed in place
      {VK_RETURN, false, 0, "r1", "b1", "b1", "r1+ch3"},
      {VK_ESCAPE, false, 0, "r1", "b1", "cancel", "r1+ch3"},
  };
  for (const Step& s : aSteps) {
    const std::string aWhat = s.cChar ? std::string(1, s.cChar) : std::to_string(s.nKey);
    EXPECT_TRUE(Key(s.nKey, s.bShift, s.cChar)) << aWhat;
    EXPECT_EQ(NameOf(win16::GetFocus()), s.pFocus) << aWhat;
    EXPECT_EQ(DefaultButton(), s.pDefault) << aWhat;
    EXPECT_EQ(Pressed(), s.pPressed) << aWhat;
    EXPECT_EQ(Checked(), s.pChecked) << aWhat;
  }
}

TEST_F(DialogNavTest, KeysWithoutTargetAreNotUsed) {
  aWindows["cancel"]->Hide();
  aWindows["b1"]->nLookBits &= static_cast<uint8_t>(~WL_DEFBUTTON);
  EXPECT_FALSE(Key(win16::VK_RETURN, false, 0));
  EXPECT_FALSE(Key(win16::VK_ESCAPE, false, 0));
  EXPECT_FALSE(Key(0, false, 'q'));
  // An edit is in no group of buttons.
  EXPECT_FALSE(Key(win16::VK_LEFT, false, 0));
  EXPECT_EQ(NameOf(win16::GetFocus()), "e1");
  // A window outside the control parent's order is not navigated.
  RootWindow aOther(aLog);
  EXPECT_FALSE(HandleDialogKey(*pRoot, aOther, win16::VK_TAB, false, 0));
}

TEST_F(DialogNavTest, NavigationOrderSkipsHiddenAndDisabledWindows) {
  aWindows["e2"]->Enable(false);
  aWindows["r2"]->Hide();
  std::string aOrder;
  for (Window* p : GetNavigationOrder(*pRoot)) aOrder += NameOf(p->GetWindowHandle()) + " ";
  EXPECT_EQ(aOrder, "e1 b1 r1 label e3 b2 ch1 ch2 ch3 cancel ");
  uint32_t nReached = 0;
  EXPECT_EQ(GetNavigationWindowAt(*pRoot, 99, &nReached), aWindows["cancel"]);
  EXPECT_EQ(nReached, 9u);
  EXPECT_EQ(GetNextNavigationWindow(*pRoot, 9), aWindows["e1"]);
  EXPECT_EQ(FindTabStop(*pRoot, 2, NAV_FORWARD), 4u);
  EXPECT_EQ(FindTabStop(*pRoot, 4, NAV_FORWARD_INCLUDING), 4u);
  EXPECT_EQ(FindTabStop(*pRoot, 4, NAV_BACKWARD), 2u);
}

}  // namespace
