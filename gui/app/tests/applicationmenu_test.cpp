// The application object from its resource, the application menu on the main window and the
// MDI frame with the accelerator built from it, and the registry of the menus.
#include <memory>

#include "app/application.h"
#include "app/globaldata.h"
#include "app/menu.h"
#include "app/systemwindow.h"
#include "foundation/font.h"
#include "foundation/resourcemanager.h"
#include "kutils/international.h"
#include "kutils/keyedtable.h"
#include "resourcefixture.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

constexpr uint16_t kMainStyle = WB_APP | WB_MOVEABLE | WB_SIZEABLE | WB_CLOSEABLE;

using ApplicationResourceTest = restest::ResourceTest;

TEST_F(ApplicationResourceTest, TheResourceGivesFontMenuInternationalAndThe3DOption) {
  // Application 1 embeds a font, a menu and international settings and ends with the word for the
  // 3D option. Application 3 has that word alone, as 0. Font 2 repeats the values of the embedded
  // font, so that the test can load it by itself and compare.
  SetProgramResources(R"(
resource Font 2 { word 0  5 6 1 2 1 1 2  12 7  0 0  4 }
resource Application 1 {
  word 0x001E
  embed Font 0 { word 0  5 6 1 2 1 1 2  12 7  0 0  4 }
  embed Menu 0 { word 1 word 1 embed MenuItem 0 { word 0x008A 10 string "~Open"
    embed KeyCode 0 { long 0x220E0000 word 0 } } }
  embed International 0 { word 0x0001 word 0x0407 word 0x0000 }
  word 1
}
resource Application 3 { word 0x0010 word 0 }
)");
  GlobalData& r = *GetGlobalData();
  // Constructing the object reads the resource. What it finds goes into the library's global data,
  // which is why the static getters can be asked afterwards.
  Application aApp{ResourceId(1)};
  ASSERT_NE(Application::GetAppFont(), nullptr);
  EXPECT_EQ(*Application::GetAppFont(), Font(ResourceId(2)));
  ASSERT_NE(r.pResourceMenu, nullptr);
  EXPECT_EQ(Application::GetAppMenu(), r.pResourceMenu.get());
  EXPECT_EQ(r.pResourceMenu->GetItemText(10), String("~Open"));
  // The menu accelerator is on from the start: the item's key works at once.
  ASSERT_NE(r.pMenuAccel, nullptr);
  // The menu has a single item with a key, so the table built from it has one entry.
  EXPECT_EQ(r.pMenuAccel->aEntries.Count(), 1u);
  ASSERT_NE(Application::GetInternational(), nullptr);
  EXPECT_EQ(Application::GetInternational()->GetLanguage(), static_cast<LanguageType>(0x0407));
  // The resource only asks for the 3D look; it is granted when the system colours allow it, so the
  // result is compared with b3DColors and not with true.
  EXPECT_EQ(Application::Are3DControlsEnabled(), r.aFoundation.b3DColors != 0);
  Application aOff{ResourceId(3)};
  EXPECT_FALSE(Application::Are3DControlsEnabled());
  // A missing resource changes nothing and ends nothing.
  Application aMissing{ResourceId(99)};
  // Neither the resource without a menu nor the missing one replaces the menu that Application 1
  // brought.
  EXPECT_EQ(Application::GetAppMenu(), r.pResourceMenu.get());
  EXPECT_TRUE(Exceptions().empty());
  // Each resource opened must be closed again, also on the path where it was not found.
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}

class AppMenuTest : public WindowTest {
 protected:
  AppMenuTest() = default;
  explicit AppMenuTest(const LibraryTestTask& rTask) : WindowTest(rTask) {}
  std::unique_ptr<WorkWindow> MakeMain() {
    auto p = std::make_unique<WorkWindow>(nullptr, kMainStyle);
    p->SetPositionAndSize(Point(0, 0), Size(400, 300));
    p->Show();
    Pump();
    return p;
  }
  // A bar with one item whose key is Ctrl+O.
  static std::unique_ptr<MenuBar> MakeBar() {
    auto p = std::make_unique<MenuBar>();
    p->InsertItem(10, String("~Open"));
    // The key is set by item id, so the item has to be inserted first. KEY_A + 14 is the fifteenth
    // letter, O.
    p->SetAccelKey(10, KeyCode(KEY_CTRL | (KEY_A + 14)));
    return p;
  }
};

TEST_F(AppMenuTest, TheMenuIsTheMainWindowsBarAndItsKeysFollowTheSwitch) {
  auto pMain = MakeMain();
  const uint16_t hMain = pMain->GetWindowHandle();
  auto pBar = MakeBar();
  Application::SetAppMenu(pBar.get());
  EXPECT_EQ(Application::GetAppMenu(), pBar.get());
  EXPECT_EQ(win16::GetMenu(hMain), pBar->GetHandle());
  ASSERT_NE(Global().pMenuAccel, nullptr);
  // The same menu again keeps the accelerator it has.
  MenuAccelerator* pAccel = Global().pMenuAccel.get();
  Application::SetAppMenu(pBar.get());
  EXPECT_EQ(Global().pMenuAccel.get(), pAccel);

  // Switching the accelerator off drops its table but leaves the menu in place. Switching it on
  // builds a new table from the menu that is current by then, here pOther.
  Application::DisableMenuAccel();
  EXPECT_FALSE(Application::IsMenuAccelEnabled());
  EXPECT_EQ(Global().pMenuAccel, nullptr);
  // A new menu while the accelerator is off gets none.
  auto pOther = MakeBar();
  Application::SetAppMenu(pOther.get());
  EXPECT_EQ(Global().pMenuAccel, nullptr);
  Application::EnableMenuAccel();
  EXPECT_TRUE(Application::IsMenuAccelEnabled());
  ASSERT_NE(Global().pMenuAccel, nullptr);
  EXPECT_EQ(Global().pMenuAccel->aEntries.Count(), 1u);

  Application::SetAppMenu(nullptr);
  EXPECT_EQ(win16::GetMenu(hMain), 0);
  // The switch is still on here, but without a menu there is nothing to build a table from.
  EXPECT_EQ(Global().pMenuAccel, nullptr);
  // A destroyed menu is no application menu any more.
  Application::SetAppMenu(pOther.get());
  // The menu has to withdraw itself as it is destroyed; otherwise the application would keep a
  // pointer to a deleted object and the window a menu that is gone.
  pOther.reset();
  EXPECT_EQ(Application::GetAppMenu(), nullptr);
  EXPECT_EQ(win16::GetMenu(hMain), 0);
}

TEST_F(AppMenuTest, TheRegistryGivesEachEntryAnIdOfItsOwn) {
  int a = 0, b = 0;
  const uint16_t nA = Application::InsertRegistryEntry(&a);
  const uint16_t nB = Application::InsertRegistryEntry(&b);
  EXPECT_NE(nA, 0);
  EXPECT_NE(nB, 0);
  EXPECT_NE(nA, nB);
  ASSERT_NE(Global().pRegistry, nullptr);
  EXPECT_EQ(Global().pRegistry->Get(nB), &b);
  // 0 is the answer for an entry that was not taken, so a valid id is never 0.
  EXPECT_EQ(Application::InsertRegistryEntry(nullptr), 0);
}

// A main window that may refuse to close.
class RefusingMain : public WorkWindow {
 public:
  RefusingMain() : WorkWindow(nullptr, kMainStyle) {}
  // While bAgree is false the base method is not called at all, so the window stays as it is.
  bool OnClose() override { return bAgree && WorkWindow::OnClose(); }
  bool bAgree = false;
};

TEST_F(AppMenuTest, TheEndOfTheSessionAsksTheMainWindow) {
  Application aApp;
  EXPECT_TRUE(aApp.QueryExit()) << "no main window: nothing to ask";
  RefusingMain aMain;
  aMain.Show();
  EXPECT_FALSE(aApp.QueryExit());
  EXPECT_TRUE(aMain.IsVisible());
  // With consent the base OnClose runs and hides the window, which is how the test tells the two
  // cases apart.
  aMain.bAgree = true;
  EXPECT_TRUE(aApp.QueryExit());
  EXPECT_FALSE(aMain.IsVisible());
}

class MdiAppMenuTest : public AppMenuTest {
 protected:
  // Only the task settings differ from those of the base fixture, so MakeMain and MakeBar serve
  // the MDI frame unchanged.
  MdiAppMenuTest() : AppMenuTest(LibraryTestTask{0, true, true}) {}
};

TEST_F(MdiAppMenuTest, TheFrameShowsTheMenuThroughItsClientAndItsEmptyMenuWithout) {
  auto pMain = MakeMain();
  const uint16_t hMain = pMain->GetWindowHandle();
  EXPECT_EQ(win16::GetMenu(hMain), Global().hFrameMenu) << "the empty menu until there is one";
  PopupMenu aWindows;
  Application::SetWindowMenu(&aWindows);
  EXPECT_EQ(Application::GetWindowMenu(), &aWindows);
  auto pBar = MakeBar();
  Application::SetAppMenu(pBar.get());
  EXPECT_EQ(win16::GetMenu(hMain), pBar->GetHandle());
  Application::SetAppMenu(nullptr);
  // Where a plain main window is left with no menu at all, the frame goes back to hFrameMenu.
  EXPECT_EQ(win16::GetMenu(hMain), Global().hFrameMenu);
  // A destroyed application menu gives the frame its empty menu back.
  Application::SetAppMenu(pBar.get());
  pBar.reset();
  EXPECT_EQ(Application::GetAppMenu(), nullptr);
  EXPECT_EQ(win16::GetMenu(hMain), Global().hFrameMenu);
  // The empty menu was swapped out twice and must still exist as a native menu, since the frame
  // needs it again each time.
  EXPECT_TRUE(win16::IsMenu(Global().hFrameMenu));
  // aWindows lives on the stack, so the application has to let go of it before the test ends.
  Application::SetWindowMenu(nullptr);
}

}  // namespace
