// Menus: the native menu kept in step with the items, the handler chains run by the menu
// messages of a scripted selection, popup execution, the menu accelerator, the mnemonic
// search and the MDI window list.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/help.h"
#include "app/helpevent.h"
#include "app/helptextwindow.h"
#include "app/keycode.h"
#include "app/menu.h"
#include "app/modalstate.h"
#include "app/systemlook.h"
#include "foundation/resourceid.h"
#include "foundation/resourcemanager.h"
#include "foundation/system.h"
#include "kutils/keyedtable.h"
#include "picturefixture.h"
#include "resourcefixture.h"
#include "windowfixture.h"

namespace {

using namespace wintest;
namespace input = win16::input;

// The native state of a menu, one line per item: "text|flags|id", the flags without the
// popup's item count and the id the native command id or 0xFFFF for a popup.
std::vector<std::string> NativeState(uint16_t hMenu) {
  std::vector<std::string> a;
  for (int16_t i = 0; i < win16::GetMenuItemCount(hMenu); ++i) {
    char aText[80] = {};
    win16::GetMenuString(hMenu, static_cast<uint16_t>(i), aText, sizeof aText,
                         win16::MF_BYPOSITION);
    uint16_t nState = static_cast<uint16_t>(
        win16::GetMenuState(hMenu, static_cast<uint16_t>(i), win16::MF_BYPOSITION));
    if (nState & win16::MF_POPUP) nState &= 0xFF;
    a.push_back(std::string(aText) + "|" + std::to_string(nState) + "|" +
                std::to_string(win16::GetMenuItemID(hMenu, i)));
  }
  return a;
}

uint16_t CommandId(const Menu& rMenu, uint16_t nId) {
  return rMenu.GetItemRecord(rMenu.GetItemPos(nId))->nCommandId;
}

// Records the handler calls of menus by name: "Kind name id" with the caller's current id.
class MenuLog {
 public:
  void Watch(Menu& rMenu, const char* pName) {
    aNames[&rMenu] = pName;
    rMenu.PushActivateHandler(Link::Create<&MenuLog::Activate>(this));
    rMenu.PushDeactivateHandler(Link::Create<&MenuLog::Deactivate>(this));
    rMenu.PushHighlightHandler(Link::Create<&MenuLog::Highlight>(this));
    rMenu.PushSelectHandler(Link::Create<&MenuLog::Select>(this));
  }
  void Name(Menu& rMenu, const char* pName) { aNames[&rMenu] = pName; }
  int32_t Activate(Menu* p) { return Log("Activate", p); }
  int32_t Deactivate(Menu* p) { return Log("Deactivate", p); }
  int32_t Highlight(Menu* p) { return Log("Highlight", p); }
  int32_t Select(Menu* p) { return Log("Select", p); }
  std::vector<std::string> a;

 private:
  int32_t Log(const char* pKind, Menu* p) {
    a.push_back(std::string(pKind) + " " + aNames[p] + " " + std::to_string(p->GetCurItemId()));
    return 1;
  }
  std::map<Menu*, std::string> aNames;
};

class MenuTest : public WindowTest {
 protected:
  MenuTest() = default;
  explicit MenuTest(const LibraryTestTask& rTask) : WindowTest(rTask) {}
};

TEST_F(MenuTest, BuildingAndChangingAPopupKeepsTheNativeMenuInStep) {
  PopupMenu aSub;
  aSub.InsertItem(21, "Sub");
  PopupMenu aMenu;
  aMenu.InsertItem(1, "~Open");
  aMenu.InsertItem(2, "~Save");
  aMenu.InsertSeparator();
  aMenu.InsertItem(3, "E~xit");
  aMenu.InsertItem(4, "~First", 0, 0);
  aMenu.SetAccelKey(1, KeyCode((KEY_A + 14) | KEY_CTRL));
  aMenu.CheckItem(2, true);
  aMenu.EnableItem(3, false);
  aMenu.SetItemText(3, "~Quit");
  aMenu.SetPopupMenu(4, &aSub);
  const std::string aCtrlO = ToNativeMnemonics(KeyCode((KEY_A + 14) | KEY_CTRL).GetName()).GetStr();
  ASSERT_FALSE(aCtrlO.empty());
  EXPECT_EQ(NativeState(aMenu.GetHandle()),
            (std::vector<std::string>{
                "&First|16|65535", "&Open\t" + aCtrlO + "|0|" + std::to_string(CommandId(aMenu, 1)),
                "&Save|8|" + std::to_string(CommandId(aMenu, 2)), "|2048|0",
                "&Quit|3|" + std::to_string(CommandId(aMenu, 3))}));
  EXPECT_EQ(win16::GetSubMenu(aMenu.GetHandle(), 0), aSub.GetHandle());
  EXPECT_EQ(aMenu.GetItemCount(), 5);
  EXPECT_EQ(aMenu.GetItemPos(3), 4);
  EXPECT_EQ(aMenu.GetItemType(3), MENUITEM_SEPARATOR);
  EXPECT_EQ(aMenu.GetItemType(9), 0);
  EXPECT_TRUE(aMenu.IsItemChecked(2));
  EXPECT_FALSE(aMenu.IsItemEnabled(3));
  EXPECT_EQ(aMenu.GetPopupMenu(4), &aSub);

  // The sub-menu changes back to a command item; the removed popup item leaves its menu alive
  // and the marked id stays; a removed command item takes the marked id and its command.
  aMenu.SetMarkedItemId(2);
  const uint16_t nSaveCommand = CommandId(aMenu, 2);
  aMenu.SetPopupMenu(4, nullptr);
  EXPECT_EQ(NativeState(aMenu.GetHandle())[0], "&First|0|" + std::to_string(CommandId(aMenu, 4)));
  aMenu.SetPopupMenu(4, &aSub);
  aMenu.RemoveItem(0);
  EXPECT_TRUE(win16::IsMenu(aSub.GetHandle()));
  aMenu.RemoveItem(aMenu.GetItemPos(2));
  EXPECT_EQ(aMenu.GetMarkedItemId(), 0);
  EXPECT_EQ(Global().pCommandTable->Get(nSaveCommand), nullptr);
  EXPECT_EQ(NativeState(aMenu.GetHandle()).size(), 3u);

  // A menu bar shows no accelerator keys and takes no separators; unknown ids do nothing.
  MenuBar aBar;
  aBar.InsertItem(1, "~File");
  aBar.SetAccelKey(1, KeyCode((KEY_A + 5) | KEY_CTRL));
  aBar.InsertSeparator();
  aBar.SetItemText(77, "x");
  EXPECT_EQ(NativeState(aBar.GetHandle()),
            (std::vector<std::string>{"&File|0|" + std::to_string(CommandId(aBar, 1))}));
  EXPECT_EQ(aBar.GetItemText(77).Len(), 0);
  EXPECT_EQ(aBar.GetItemPos(77), MENU_ITEM_NOTFOUND);

  // A copy is deep: its own sub-menu, the same texts and states.
  aMenu.CheckItem(3, true);
  PopupMenu aCopy(aMenu);
  ASSERT_EQ(aCopy.GetItemCount(), aMenu.GetItemCount());
  EXPECT_TRUE(aCopy.IsItemChecked(3));
  EXPECT_FALSE(aCopy.IsItemEnabled(3));
  EXPECT_EQ(aCopy.GetItemText(3).GetStr(), std::string("~Quit"));
  EXPECT_EQ(aCopy.GetAccelKey(1).GetFullCode(), (KEY_A + 14) | KEY_CTRL);
  EXPECT_EQ(FindMenu(aMenu.GetHandle()), &aMenu);
}

TEST_F(MenuTest, ImageItemsAreOwnerDrawnAndMeasuredByTheirRecord) {
  PopupMenu aMenu;
  const Image aImage(picture::Make({"RGB", "RGB"}));
  aMenu.InsertItem(1, aImage);
  aMenu.InsertItem(2, "~Both", aImage);
  const uint16_t hMenu = aMenu.GetHandle();
  for (uint16_t i = 0; i < 2; ++i)
    EXPECT_TRUE(win16::GetMenuState(hMenu, i, win16::MF_BYPOSITION) & win16::MF_OWNERDRAW);
  EXPECT_EQ(aMenu.GetItemRecord(1)->aDrawText, String("&Both"));
  // The check-mark column and 8 pixels, the image and the text; the taller of image + 4 and
  // text + 2.
  const auto nCheck = static_cast<int32_t>(win16::GetMenuCheckMarkDimensions() & 0xFFFF);
  win16::MEASUREITEMSTRUCT aMeasure;
  aMeasure.CtlType = win16::ODT_MENU;
  aMeasure.itemData = reinterpret_cast<win16::LPARAM>(aMenu.GetItemRecord(0));
  MeasureMenuItemMessage(reinterpret_cast<intptr_t>(&aMeasure));
  EXPECT_EQ(aMeasure.itemWidth, static_cast<uint32_t>(nCheck + 8 + 3));
  const Size aBoth = MeasureMenuItem(*aMenu.GetItemRecord(1), nullptr);
  EXPECT_GT(aBoth.Width(), nCheck + 8 + 3);
  EXPECT_EQ(aBoth.Height(), static_cast<int32_t>(aMeasure.itemHeight));
}

TEST_F(MenuTest, ColumnsBreakEveryColumnLengthUntilTheFirstSeparator) {
  const uint16_t nColumn = static_cast<uint16_t>(
      win16::GetSystemMetrics(win16::SM_CYSCREEN) / win16::GetSystemMetrics(win16::SM_CYMENU) - 1);
  ASSERT_EQ(GetSystemLook().nMenuItemsPerColumn, nColumn);
  ASSERT_GT(nColumn, 1);
  PopupMenu aMenu;
  for (uint16_t i = 0; i <= 2 * nColumn; ++i) aMenu.InsertItem(static_cast<uint16_t>(i + 1), "x");
  aMenu.InsertSeparator();
  while (aMenu.GetItemCount() <= 3 * nColumn)
    aMenu.InsertItem(static_cast<uint16_t>(aMenu.GetItemCount() + 1), "y");
  std::vector<uint16_t> aBreaks;
  for (uint16_t i = 0; i < aMenu.GetItemCount(); ++i)
    if (win16::GetMenuState(aMenu.GetHandle(), i, win16::MF_BYPOSITION) & win16::MF_MENUBREAK)
      aBreaks.push_back(i);
  EXPECT_EQ(aBreaks, (std::vector<uint16_t>{nColumn, static_cast<uint16_t>(2 * nColumn)}));
}

TEST_F(MenuTest, CheckingARadioItemUnchecksTheOtherOfItsGroup) {
  PopupMenu aMenu;
  constexpr uint16_t kRadio = MIB_RADIOCHECK | MIB_AUTOCHECK;
  for (uint16_t n = 1; n <= 3; ++n) aMenu.InsertItem(n, "r", kRadio);
  aMenu.InsertItem(4, "plain");
  aMenu.InsertItem(5, "r", kRadio);
  aMenu.CheckItem(5, true);
  struct Case {
    uint16_t nCheck;
    std::vector<bool> aChecked;  // items 1, 2, 3, 5
  };
  for (const Case& c : {Case{1, {true, false, false, true}}, Case{3, {false, false, true, true}},
                        Case{2, {false, true, false, true}}}) {
    aMenu.CheckItem(c.nCheck, true);
    EXPECT_EQ((std::vector<bool>{aMenu.IsItemChecked(1), aMenu.IsItemChecked(2),
                                 aMenu.IsItemChecked(3), aMenu.IsItemChecked(5)}),
              c.aChecked)
        << "checking " << c.nCheck;
  }
  // Radio items have the diamond as their checked bitmap, made once.
  EXPECT_NE(Global().hCheckBitmap, 0);
}

TEST_F(MenuTest, MnemonicSearchSkipsDoubledTildesAndIgnoresCase) {
  PopupMenu aMenu;
  aMenu.InsertItem(1, "b~~a");
  aMenu.InsertItem(2, "x~~~y");
  aMenu.InsertItem(3, "~Alpha");
  EXPECT_EQ(HandleMenuChar('a', 0, aMenu.GetHandle()), (intptr_t{win16::MNC_EXECUTE} << 16) | 2);
  EXPECT_EQ(HandleMenuChar('Y', 0, aMenu.GetHandle()), (intptr_t{win16::MNC_EXECUTE} << 16) | 1);
  EXPECT_EQ(HandleMenuChar('q', 0, aMenu.GetHandle()), 0);
  EXPECT_EQ(HandleMenuChar('a', win16::MF_SYSMENU, aMenu.GetHandle()), 0);
  EXPECT_EQ(HandleMenuChar('a', 0, 0x7777), 0);
}

TEST(MenuPopupPosition, OpensAboveOrBelowWhereItFitsElseAtTheBottomRight) {
  struct Case {
    Rectangle aRect;
    int32_t nHeight;
    uint16_t nFlags;
    Point aPos;
  };
  const Case aCases[] = {
      {Rectangle(Point(10, 100), Point(50, 120)), 60, 0, Point(10, 120)},  // room below
      {Rectangle(Point(10, 400), Point(50, 460)), 60, 0, Point(10, 340)},  // near the bottom
      {Rectangle(Point(10, 200), Point(50, 280)), 60, 0, Point(10, 280)},  // equal room
      {Rectangle(Point(10, 200), Point(50, 280)), 60, 2, Point(10, 140)},  // equal room, up
      {Rectangle(Point(10, 100), Point(50, 120)), 60, 2, Point(10, 40)},   // up fits
      {Rectangle(Point(10, 60), Point(50, 420)), 60, 2, Point(10, 0)},     // just fits, up
      {Rectangle(Point(10, 30), Point(50, 50)), 60, 2, Point(10, 50)},     // up too small
      {Rectangle(Point(10, 50), Point(50, 430)), 60, 0, Point(50, 430)},   // fits nowhere
      {Rectangle(Point(10, 50), Point(RECT_EMPTY, RECT_EMPTY)), 600, 0, Point(10, 50)},
  };
  for (const Case& c : aCases)
    EXPECT_EQ(PopupPosition(c.aRect, c.nHeight, c.nFlags, 0, 480), c.aPos)
        << c.aRect.Top() << " " << c.nFlags;
}

// A main window with an application menu: "~File" (Open, Exit) and "~Edit" (Copy).
class MenuSelectTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    pBar = std::make_unique<MenuBar>();
    pFile = std::make_unique<PopupMenu>();
    pEdit = std::make_unique<PopupMenu>();
    pFile->InsertItem(101, "~Open");
    pFile->InsertItem(102, "E~xit", MIB_AUTOCHECK);
    pFile->SetHelpText(101, "Opens a file");
    pEdit->InsertItem(201, "~Copy");
    pBar->InsertItem(1, "~File");
    pBar->InsertItem(2, "~Edit");
    pBar->SetPopupMenu(1, pFile.get());
    pBar->SetPopupMenu(2, pEdit.get());
    Global().pAppMenu = pBar.get();
    pMain = std::make_unique<RecordingWindow>(
        aLog, "main", nullptr, WB_MOVEABLE | WB_SIZEABLE | WB_APP, WindowType::WorkWindow);
    pMain->SetPositionAndSize(Point(0, 0), Size(300, 200));
    pMain->Show();
    Pump();
    aMenus.Watch(*pBar, "bar");
    aMenus.Name(*pFile, "file");
    aMenus.Name(*pEdit, "edit");
  }
  void TearDown() override {
    pMain.reset();
    pBar.reset();
    pFile.reset();
    pEdit.reset();
    MenuTest::TearDown();
  }
  std::unique_ptr<MenuBar> pBar;
  std::unique_ptr<PopupMenu> pFile, pEdit;
  std::unique_ptr<RecordingWindow> pMain;
  MenuLog aMenus;
};

TEST_F(MenuSelectTest, KeysOpenTheMenuMoveAndSelectWithTheHandlersInOrder) {
  // The main window shows the application menu: Alt opens that bar, Right moves to Edit,
  // Down opens its popup, Enter selects Copy.
  input::Script({input::KeyDown(win16::VK_MENU), input::KeyUp(win16::VK_MENU),
                 input::KeyDown(win16::VK_RIGHT), input::KeyUp(win16::VK_RIGHT),
                 input::KeyDown(win16::VK_DOWN), input::KeyUp(win16::VK_DOWN),
                 input::KeyDown(win16::VK_RETURN), input::KeyUp(win16::VK_RETURN)});
  RunScript();
  EXPECT_EQ(aMenus.a,
            (std::vector<std::string>{"Activate bar 0", "Highlight bar 1", "Highlight bar 2",
                                      "Activate edit 0", "Highlight edit 201", "Deactivate edit 0",
                                      "Deactivate bar 0", "Select edit 201"}));
  EXPECT_EQ(Global().pPopupStack->Count(), 0u);
}

TEST_F(MenuSelectTest, MnemonicsAndEscapeAndAutomaticCheck) {
  // Alt, F opens File, X selects Exit (automatic check); then Alt and Escape leave the bar
  // with nothing selected.
  input::Script({input::KeyDown(win16::VK_MENU), input::KeyUp(win16::VK_MENU), input::Char('f'),
                 input::Char('x')});
  RunScript();
  EXPECT_EQ(aMenus.a.back(), "Select file 102");
  EXPECT_TRUE(pFile->IsItemChecked(102));
  aMenus.a.clear();
  input::Script({input::KeyDown(win16::VK_MENU), input::KeyUp(win16::VK_MENU),
                 input::KeyDown(win16::VK_ESCAPE), input::KeyUp(win16::VK_ESCAPE),
                 input::KeyDown(win16::VK_ESCAPE), input::KeyUp(win16::VK_ESCAPE)});
  RunScript();
  EXPECT_EQ(aMenus.a,
            (std::vector<std::string>{"Activate bar 0", "Highlight bar 1", "Deactivate bar 0"}));
  EXPECT_EQ(Global().pPopupStack->Count(), 0u);
}

TEST_F(MenuSelectTest, AClickOnTheBarAndOneOnAnItemSelectIt) {
  // The bar lies at y 23..41 under the caption and frame, "&File" at x 4..50; the popup's
  // items are 18 high from y 42.
  input::Script({input::Down(20, 30), input::Up(20, 30), input::Down(20, 51), input::Up(20, 51)});
  RunScript();
  ASSERT_FALSE(aMenus.a.empty());
  EXPECT_EQ(aMenus.a.front(), "Activate bar 0");
  EXPECT_EQ(aMenus.a.back(), "Select file 101");
}

// Shows the menu help texts the way a status bar would.
class HelpStatusApplication : public Application {
 public:
  void ShowHelpStatus(const String& rText) override {
    a.push_back(std::string("show ") + rText.GetStr());
  }
  void HideHelpStatus() override { a.push_back("hide"); }
  std::vector<std::string> a;
};

TEST_F(MenuSelectTest, HighlightingShowsTheHelpTextUntilTheMenuCloses) {
  HelpStatusApplication aApp;
  Application* pOld = Global().pApplication;
  Global().pApplication = &aApp;
  input::Script({input::KeyDown(win16::VK_MENU), input::KeyUp(win16::VK_MENU),
                 input::KeyDown(win16::VK_DOWN), input::KeyUp(win16::VK_DOWN),
                 input::KeyDown(win16::VK_DOWN), input::KeyUp(win16::VK_DOWN),
                 input::KeyDown(win16::VK_ESCAPE), input::KeyUp(win16::VK_ESCAPE),
                 input::KeyDown(win16::VK_ESCAPE), input::KeyUp(win16::VK_ESCAPE)});
  RunScript();
  Global().pApplication = pOld;
  // Open has a help text, Exit none (it clears the shown one); the close hides it.
  EXPECT_EQ(aApp.a, (std::vector<std::string>{"show Opens a file", "show ", "hide"}));
  EXPECT_EQ(Global().bStatusHelp, 0);
}

TEST_F(MenuSelectTest, AMenuAcceleratorSelectsAnEnabledItem) {
  pFile->SetAccelKey(101, KeyCode((KEY_A + 14) | KEY_CTRL));
  pEdit->SetAccelKey(201, KeyCode(KeyFunc::Copy));
  BuildMenuAccelerator(pBar.get());
  ASSERT_TRUE(Global().pMenuAccel);
  EXPECT_EQ(Global().pMenuAccel->aEntries.Count(), 2u);
  EXPECT_TRUE(DispatchMenuAccelerator(KeyCode((KEY_A + 14) | KEY_CTRL)));
  EXPECT_FALSE(DispatchMenuAccelerator(KeyCode((KEY_A + 14))));
  // Ctrl+Insert stands for copying as Ctrl+C does.
  EXPECT_TRUE(DispatchMenuAccelerator(KeyCode(KEY_INSERT | KEY_CTRL)));
  pFile->EnableItem(101, false);
  EXPECT_FALSE(DispatchMenuAccelerator(KeyCode((KEY_A + 14) | KEY_CTRL)));
  EXPECT_EQ(aMenus.a, (std::vector<std::string>{"Select file 101", "Select edit 201"}));
  // A changed key rebuilds the list; a removed item leaves it.
  pFile->SetAccelKey(102, KeyCode((KEY_A + 16) | KEY_CTRL));
  EXPECT_EQ(Global().pMenuAccel->aEntries.Count(), 3u);
  pEdit->RemoveItem(0);
  EXPECT_EQ(Global().pMenuAccel->aEntries.Count(), 2u);
  FreeMenuAccelerator();
  EXPECT_FALSE(DispatchMenuAccelerator(KeyCode((KEY_A + 16) | KEY_CTRL)));
}

TEST_F(MenuSelectTest, APopupExecutesAtAPointAndAnswersTheChosenId) {
  PopupMenu aContext;
  aContext.InsertItem(301, "~Cut");
  aContext.InsertItem(302, "C~opy");
  aMenus.Watch(aContext, "context");
  // Down highlights the first item and then the second, Enter chooses it: its selection
  // runs before Execute returns.
  input::Script({input::KeyDown(win16::VK_DOWN), input::KeyUp(win16::VK_DOWN),
                 input::KeyDown(win16::VK_DOWN), input::KeyUp(win16::VK_DOWN),
                 input::KeyDown(win16::VK_RETURN), input::KeyUp(win16::VK_RETURN)});
  EXPECT_EQ(aContext.Execute(Point(100, 100)), 302);
  EXPECT_FALSE(PopupMenu::IsInExecute());
  ASSERT_FALSE(aMenus.a.empty());
  EXPECT_EQ(aMenus.a.back(), "Select context 302");
  EXPECT_EQ(aMenus.a.front(), "Activate context 0");
  // Escape chooses nothing; an empty popup does not run.
  input::Script({input::KeyDown(win16::VK_ESCAPE), input::KeyUp(win16::VK_ESCAPE)});
  EXPECT_EQ(aContext.Execute(Point(100, 100)), 0);
  PopupMenu aEmpty;
  EXPECT_EQ(aEmpty.Execute(Point(100, 100)), 0);
}

// A help object that records what it is asked.
class RecordingHelp : public Help {
 public:
  bool Start(uint32_t nHelpId) override {
    aStarted.push_back(nHelpId);
    return true;
  }
  String GetHelpText(uint32_t nHelpId) override {
    ++nTextAsks;
    String aText("Text ");
    aText += String(static_cast<int32_t>(nHelpId));
    return aText;
  }
  std::vector<uint32_t> aStarted;
  int nTextAsks = 0;
};

TEST_F(MenuTest, HelpTextsComeFromTheHelpByIdAndHelpRequestsAskForTheItem) {
  RecordingHelp aHelp;
  Application::SetHelp(&aHelp);
  PopupMenu aMenu;
  aMenu.InsertItem(1, "A");
  aMenu.SetHelpId(1, 7);
  aMenu.InsertItem(2, "B");
  aMenu.InsertItem(3, "C");
  aMenu.SetHelpId(3, 9);
  aMenu.SetHelpText(3, "Own");
  EXPECT_EQ(aMenu.GetHelpText(1), String("Text 7"));
  EXPECT_EQ(aMenu.GetHelpText(1), String("Text 7"));
  EXPECT_EQ(aMenu.GetHelpText(2), String());
  EXPECT_EQ(aMenu.GetHelpText(3), String("Own"));
  EXPECT_EQ(aHelp.nTextAsks, 1) << "asked once, and only for an item with an id and no text";
  // Help by the item's help id, the index for an item without one.
  RequestMenuHelp(aMenu, 1, Point(5, 5), HELPMODE_EXTENDED);
  RequestMenuHelp(aMenu, 2, Point(5, 5), HELPMODE_CONTEXT);
  EXPECT_EQ(aHelp.aStarted, (std::vector<uint32_t>{7, HELP_ID_INDEX}));
  EXPECT_EQ(aMenu.GetCurItemId(), 0) << "the current item only while the request runs";
  // The text as quick help at the point.
  RequestMenuHelp(aMenu, 3, Point(50, 60), HELPMODE_BALLOON);
  ASSERT_NE(Global().pHelpWindow, nullptr);
  EXPECT_EQ(static_cast<HelpTextWindow*>(Global().pHelpWindow)->GetText(), String("Own"));
  EXPECT_EQ(aHelp.aStarted.size(), 2u);
  Application::SetHelp(nullptr);
}

TEST_F(MenuSelectTest, F1InAnOpenMenuAsksForTheHighlightedItemsHelpAndClosesTheMenu) {
  RecordingHelp aHelp;
  Application::SetHelp(&aHelp);
  Help::EnableHelpRequests();
  pFile->SetHelpId(101, 4711);
  // Alt, F opens File with Open highlighted; F1 asks for its help and the menu closes.
  input::Script({input::KeyDown(win16::VK_MENU), input::KeyUp(win16::VK_MENU), input::Char('f'),
                 input::KeyDown(win16::VK_F1), input::KeyUp(win16::VK_F1)});
  RunScript();
  EXPECT_EQ(aHelp.aStarted, (std::vector<uint32_t>{4711}));
  EXPECT_EQ(Global().pPopupStack->Count(), 0u);
  for (const std::string& r : aMenus.a) EXPECT_EQ(r.find("Select"), std::string::npos) << r;
  // With help requests off F1 does nothing in the menu.
  Help::DisableHelpRequests();
  input::Script({input::KeyDown(win16::VK_MENU), input::KeyUp(win16::VK_MENU), input::Char('f'),
                 input::KeyDown(win16::VK_F1), input::KeyUp(win16::VK_F1),
                 input::KeyDown(win16::VK_ESCAPE), input::KeyUp(win16::VK_ESCAPE),
                 input::KeyDown(win16::VK_ESCAPE), input::KeyUp(win16::VK_ESCAPE)});
  RunScript();
  EXPECT_EQ(aHelp.aStarted.size(), 1u);
  Application::SetHelp(nullptr);
}

TEST_F(MenuSelectTest, AMenuCommandInContextHelpModeAsksForItsItemsHelp) {
  RecordingHelp aHelp;
  Application::SetHelp(&aHelp);
  Help::EnableContextHelp();
  pFile->SetHelpId(101, 4711);
  ASSERT_TRUE(Help::StartContextHelp());
  win16::SendMessage(pMain->GetWindowHandle(), win16::WM_COMMAND,
                     pFile->GetItemRecord(0)->nCommandId, 0);
  EXPECT_EQ(aHelp.aStarted, (std::vector<uint32_t>{4711}));
  EXPECT_FALSE(Help::IsContextHelpMode());
  for (const std::string& r : aMenus.a) EXPECT_EQ(r.find("Select"), std::string::npos) << r;
  Application::SetHelp(nullptr);
}

TEST_F(MenuTest, ANativeMenuAdoptedKeepsItsMenusAndGivesItsPopupsRegistryIds) {
  const uint16_t hBar = win16::CreateMenu();
  const uint16_t hFile = win16::CreatePopupMenu();
  const uint16_t hEdit = win16::CreatePopupMenu();
  win16::AppendMenu(hFile, win16::MF_STRING, 100, "&Open");
  win16::AppendMenu(hBar, win16::MF_POPUP, hFile, "&File");
  win16::AppendMenu(hBar, win16::MF_STRING, 7, "&Now");
  win16::AppendMenu(hBar, win16::MF_POPUP, hEdit, "E&dit && more");
  std::unique_ptr<MenuBar> pBar(System::CreateMenuOnHandle(hBar));
  ASSERT_NE(pBar, nullptr);
  EXPECT_EQ(pBar->GetHandle(), hBar);
  EXPECT_EQ(FindMenu(hBar), pBar.get());
  // The popups are the items; a command item of the program's is not.
  ASSERT_EQ(pBar->GetItemCount(), 2);
  const uint16_t nFile = pBar->GetItemId(0), nEdit = pBar->GetItemId(1);
  EXPECT_NE(nFile, nEdit);
  EXPECT_EQ(Global().pRegistry->Count(), 2u);
  EXPECT_EQ(pBar->GetItemText(nFile), String("~File"));
  EXPECT_EQ(pBar->GetItemText(nEdit), String("E~dit & more"));
  ASSERT_NE(pBar->GetPopupMenu(nFile), nullptr);
  EXPECT_EQ(pBar->GetPopupMenu(nFile)->GetHandle(), hFile);
  EXPECT_EQ(pBar->GetPopupMenu(nFile)->GetItemCount(), 0);
  // A library popup put into the adopted bar is the library's again at the end.
  PopupMenu aOwn;
  aOwn.InsertItem(1, "Own");
  pBar->InsertItem(5, "~Own");
  pBar->SetPopupMenu(5, &aOwn);
  pBar.reset();
  EXPECT_EQ(FindMenu(hBar), nullptr);
  EXPECT_EQ(Global().pRegistry->Count(), 0u) << "the ids go with the items";
  EXPECT_EQ(win16::GetMenuItemCount(hBar), 3) << "the program's menu as it made it";
  EXPECT_EQ(win16::GetSubMenu(hBar, 0), hFile);
  win16::DestroyMenu(hBar);
  EXPECT_EQ(win16::GetMenuItemCount(aOwn.GetHandle()), 1);
}

class MdiMenuTest : public MenuTest {
 protected:
  MdiMenuTest() : MenuTest(LibraryTestTask{0, true, true}) {}
};

TEST_F(MdiMenuTest, TheWindowMenuListsTheShownChildrenWhileItIsOpen) {
  MenuBar aBar;
  PopupMenu aWindowMenu;
  aWindowMenu.InsertItem(1, "~Tile");
  aBar.InsertItem(1, "~Window");
  aBar.SetPopupMenu(1, &aWindowMenu);
  Global().pAppMenu = &aBar;
  Global().pWindowMenu = &aWindowMenu;
  auto pMain = std::make_unique<RecordingWindow>(
      aLog, "main", nullptr, WB_MOVEABLE | WB_SIZEABLE | WB_APP, WindowType::WorkWindow);
  pMain->SetPositionAndSize(Point(0, 0), Size(600, 400));
  pMain->Show();
  std::vector<std::unique_ptr<RecordingWindow>> aChildren;
  for (const char* pName : {"A", "B", "C", "D"}) {
    aChildren.push_back(std::make_unique<RecordingWindow>(
        aLog, pName, pMain.get(), WB_MOVEABLE | WB_SIZEABLE, WindowType::MdiWorkWindow));
    aChildren.back()->SetText(pName);
    aChildren.back()->Show();
    AddSystemWindow(aChildren.back().get());
  }
  Pump();
  // The system-window list is newest first: D, C, B, A; B is the active child.
  win16::SendMessage(Global().hMDIClient, win16::WM_MDIACTIVATE, aChildren[1]->GetWindowHandle(),
                     0);
  HandleMenuMessage(pMain->GetWindowHandle(), win16::WM_INITMENU, aBar.GetHandle(), 0);
  HandleMenuMessage(pMain->GetWindowHandle(), win16::WM_INITMENUPOPUP, aWindowMenu.GetHandle(), 0);
  ASSERT_EQ(aWindowMenu.GetItemCount(), 6);
  std::vector<std::string> aTexts;
  std::vector<uint16_t> aIds;
  for (uint16_t i = 2; i < 6; ++i) {
    aTexts.push_back(aWindowMenu.GetItemText(aWindowMenu.GetItemId(i)).GetStr());
    aIds.push_back(aWindowMenu.GetItemId(i));
  }
  EXPECT_EQ(aWindowMenu.GetItemType(1), MENUITEM_SEPARATOR);
  EXPECT_EQ(aTexts, (std::vector<std::string>{"~1 A", "~2 B", "~3 C", "~4 D"}));
  EXPECT_EQ(aIds, (std::vector<uint16_t>{0xFFF9, 0xFFF8, 0xFFF7, 0xFFF6}));
  // The active child's entry is checked.
  const uint16_t hActive = static_cast<uint16_t>(
      win16::SendMessage(Global().hMDIClient, win16::WM_MDIGETACTIVE, 0, 0) & 0xFFFF);
  ASSERT_EQ(hActive, aChildren[1]->GetWindowHandle());
  for (uint16_t i = 2; i < 6; ++i)
    EXPECT_EQ(aWindowMenu.IsItemChecked(aIds[i - 2]),
              aChildren[static_cast<size_t>(i - 2)]->GetWindowHandle() == hActive);

  // Choosing "~3 C" brings C to the top and removes the list.
  HandleMenuMessage(pMain->GetWindowHandle(), win16::WM_COMMAND, CommandId(aWindowMenu, 0xFFF7), 0);
  EXPECT_EQ(aWindowMenu.GetItemCount(), 1);
  EXPECT_EQ(static_cast<uint16_t>(
                win16::SendMessage(Global().hMDIClient, win16::WM_MDIGETACTIVE, 0, 0) & 0xFFFF),
            aChildren[2]->GetWindowHandle());
  EXPECT_EQ(Global().pPopupStack->Count(), 0u);

  // Opened and closed again, the list goes 30 ms after the close.
  HandleMenuMessage(pMain->GetWindowHandle(), win16::WM_INITMENU, aBar.GetHandle(), 0);
  HandleMenuMessage(pMain->GetWindowHandle(), win16::WM_INITMENUPOPUP, aWindowMenu.GetHandle(), 0);
  EXPECT_EQ(aWindowMenu.GetItemCount(), 6);
  HandleMenuMessage(pMain->GetWindowHandle(), win16::WM_MENUSELECT, 0, 0xFFFF);
  EXPECT_EQ(aWindowMenu.GetItemCount(), 6);
  for (int i = 0; i < 40; ++i) {
    Machine().Advance(1);
    Pump();
  }
  EXPECT_EQ(aWindowMenu.GetItemCount(), 1);
  for (auto& p : aChildren) RemoveSystemWindow(p.get());
  aChildren.clear();
  pMain.reset();
}

}  // namespace

namespace {

using MenuResourceTest = restest::ResourceTest;

TEST_F(MenuResourceTest, ItemsStatesSubMenusTitleAndMarkedIdFromTheResource) {
  // Item flags: 0x0001 separator, 0x0002 id, 0x0004 bits, 0x0008 text, 0x0020 help text,
  // 0x0040 help id, 0x0080 key code, 0x0200 checked, 0x0400 disabled, 0x0100 sub-menu.
  SetProgramResources(R"(
resource Menu 1 {
  word 7  word 3
  embed MenuItem 0 { word 0x02EA 10 string "~Open" string "Opens" long 0x00010002
    embed KeyCode 0 { long 0x220E0000 word 0 }  word 1 }
  embed MenuItem 0 { word 0x0003 1 99 }
  embed MenuItem 0 { word 0x050E 11 4 string "~More" word 1
    embed Menu 0 { word 3 word 1 embed MenuItem 0 { word 0x000A 12 string "Inner" } string "Sub" } }
  string "Files"
  word 11
}
)");
  PopupMenu aMenu{ResourceId(1)};
  ASSERT_EQ(aMenu.GetItemCount(), 3);
  EXPECT_EQ(aMenu.GetText(), String("Files"));
  EXPECT_EQ(aMenu.GetMarkedItemId(), 11);
  EXPECT_EQ(aMenu.GetItemText(10), String("~Open"));
  EXPECT_EQ(aMenu.GetHelpText(10), String("Opens"));
  EXPECT_EQ(aMenu.GetHelpId(10), 0x00010002u);
  EXPECT_EQ(aMenu.GetAccelKey(10).GetFullCode(), KEY_CTRL | (KEY_A + 14));
  EXPECT_TRUE(aMenu.IsItemChecked(10));
  EXPECT_EQ(aMenu.GetItemType(1), MENUITEM_SEPARATOR);
  EXPECT_FALSE(aMenu.IsItemEnabled(11));
  EXPECT_EQ(aMenu.GetItemRecord(2)->nBits, MIB_AUTOCHECK);
  PopupMenu* pSub = aMenu.GetPopupMenu(11);
  ASSERT_NE(pSub, nullptr);
  EXPECT_EQ(pSub->GetText(), String("Sub"));
  EXPECT_EQ(pSub->GetItemText(12), String("Inner"));
  EXPECT_EQ(win16::GetSubMenu(aMenu.GetHandle(), 2), pSub->GetHandle());
  // A menu bar skips the title.
  MenuBar aBar{ResourceId(1)};
  EXPECT_EQ(aBar.GetItemCount(), 2);
  EXPECT_TRUE(Exceptions().empty());
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}

}  // namespace
