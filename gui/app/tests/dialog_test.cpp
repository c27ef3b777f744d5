// Dialogs without the controls layer: where a dialog opens, the tab stops of its radio groups,
// the modal run in the own loop over an MDI child and as a native dialog, ended by EndDialog,
// by closing and by WM_QUIT.
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/dialog.h"
#include "app/systemwindow.h"
#include "foundation/system.h"
#include "windowfixture.h"

namespace {

using namespace wintest;
namespace input = win16::input;

// A native control of a type without its class here.
struct Child : Window {
  Child(Window* pNewParent, WindowType eNewType) : Window(eNewType, pNewParent, 0) {}
};

// A modal dialog of another dialog type (a system dialog's).
struct ModalDialogOf : ModalDialog {
  explicit ModalDialogOf(WindowType eNewType) : ModalDialog(eNewType, nullptr, WB_MOVEABLE) {}
};

// Runs an action on the dialog once the clock has passed its timeout.
using DialogTimer = ActionTimer<ModalDialog>;

uint32_t NativeStyle(const Window& r) {
  return static_cast<uint32_t>(win16::GetWindowLong(r.GetWindowHandle(), win16::GWL_STYLE));
}

class DialogTest : public WindowTest {};

TEST_F(DialogTest, ADialogOpensCentredOverItsOwnerInsideTheWorkArea) {
  const Rectangle aArea = System::GetDesktopArea();
  struct Case {
    Point aOwnerPos;
    Size aOwnerSize;
  };
  const Case aCases[] = {
      {Point(100, 100), Size(300, 200)},                                  // inside
      {Point(aArea.Right() - 100, aArea.Bottom() - 50), Size(300, 200)},  // past the corner
      {Point(-200, -100), Size(250, 150)},                                // before the start
  };
  const Size aSize(120, 80);
  for (const Case& c : aCases) {
    RootWindow aOwner(aLog);
    aOwner.SetPositionAndSize(c.aOwnerPos, c.aOwnerSize);
    aOwner.Show();
    ModelessDialog aDialog(&aOwner, WB_MOVEABLE);
    aDialog.SetSize(aSize);
    int32_t nX = c.aOwnerPos.X() + (c.aOwnerSize.Width() - aSize.Width()) / 2;
    int32_t nY = c.aOwnerPos.Y() + (c.aOwnerSize.Height() - aSize.Height()) / 2;
    nX = std::max(aArea.Left(), std::min(nX, aArea.Right() - aSize.Width()));
    nY = std::max(aArea.Top(), std::min(nY, aArea.Bottom() - aSize.Height()));
    aDialog.Show();
    const Point aAt = aDialog.GetPosition();
    EXPECT_EQ(aAt, Point(nX & ~7, nY)) << c.aOwnerPos.X();
    EXPECT_EQ(aAt.X() % 8, 0);
    EXPECT_GE(aAt.X(), aArea.Left());
    EXPECT_LE(aAt.X() + aSize.Width(), aArea.Right());
    EXPECT_LE(aAt.Y() + aSize.Height(), aArea.Bottom());
    // A dialog placed by the program stays where it was put.
    aDialog.Hide();
    aDialog.SetPosition(Point(13, 17));
    aDialog.Show();
    EXPECT_EQ(aDialog.GetPosition(), Point(13, 17));
  }
}

TEST_F(DialogTest, ADialogWithoutParentIsAChildOfTheDefaultDialogParent) {
  // Modal and system dialogs take the default dialog parent; a parent that goes first leaves
  // them without one, not with a dangling one.
  for (const WindowType eType : {WindowType::ModalDialog, WindowType::FileDialog}) {
    auto pParent = std::make_unique<RootWindow>(aLog);
    Global().pDefDialogParent = pParent.get();
    ModalDialogOf aDialog(eType);
    EXPECT_EQ(aDialog.GetParent(), pParent.get()) << static_cast<int>(eType);
    ASSERT_EQ(pParent->GetChildCount(), 1) << static_cast<int>(eType);
    EXPECT_EQ(pParent->GetChild(0), &aDialog);
    pParent.reset();
    EXPECT_EQ(aDialog.GetParent(), nullptr);
  }
  // A modeless dialog keeps to the parent it was given.
  RootWindow aDefault(aLog);
  Global().pDefDialogParent = &aDefault;
  ModelessDialog aModeless(nullptr, WB_MOVEABLE);
  EXPECT_EQ(aModeless.GetParent(), nullptr);
  EXPECT_EQ(aDefault.GetChildCount(), 0);
  Global().pDefDialogParent = nullptr;
}

TEST_F(DialogTest, TabLandsOnTheCheckedButtonOfARadioGroup) {
  RootWindow aOwner(aLog);
  aOwner.Show();
  ModelessDialog aDialog(&aOwner, WB_MOVEABLE);
  aDialog.SetSize(Size(200, 150));
  Child aEdit(&aDialog, WindowType::Edit);
  Child aFirst(&aDialog, WindowType::RadioButton);
  Child aSecond(&aDialog, WindowType::RadioButton);
  Child aThird(&aDialog, WindowType::RadioButton);
  Child aBox(&aDialog, WindowType::CheckBox);
  int32_t nY = 0;
  for (Window* p :
       {static_cast<Window*>(&aEdit), static_cast<Window*>(&aFirst), static_cast<Window*>(&aSecond),
        static_cast<Window*>(&aThird), static_cast<Window*>(&aBox)}) {
    p->SetPositionAndSize(Point(5, nY += 20), Size(80, 16));
    p->Show();
  }
  win16::SendMessage(aSecond.GetWindowHandle(), win16::BM_SETCHECK, 1, 0);
  // Until the dialog is shown the first of the group is its tab stop.
  EXPECT_NE(NativeStyle(aFirst) & win16::WS_TABSTOP, 0u);
  win16::SetFocus(aOwner.GetWindowHandle());
  aDialog.Show();
  EXPECT_EQ(NativeStyle(aFirst) & win16::WS_TABSTOP, 0u);
  EXPECT_NE(NativeStyle(aSecond) & win16::WS_TABSTOP, 0u);
  EXPECT_EQ(NativeStyle(aThird) & win16::WS_TABSTOP, 0u);
  // The focus came to the first tab stop, the edit; Tab goes to the checked button.
  RunScriptDispatched();
  EXPECT_EQ(win16::GetFocus(), aEdit.GetWindowHandle());
  input::Script({input::KeyDown(win16::VK_TAB), input::KeyUp(win16::VK_TAB)});
  RunScriptDispatched();
  EXPECT_EQ(win16::GetFocus(), aSecond.GetWindowHandle());
  input::Script({input::KeyDown(win16::VK_TAB), input::KeyUp(win16::VK_TAB)});
  RunScriptDispatched();
  EXPECT_EQ(win16::GetFocus(), aBox.GetWindowHandle());
}

TEST_F(DialogTest, ANativeModalDialogEndsWithItsCodeOrByClosing) {
  RootWindow aOwner(aLog);
  aOwner.Show();
  ModalDialog aDialog(&aOwner, WB_MOVEABLE | WB_CLOSEABLE);
  aDialog.SetSize(Size(150, 100));
  const uint16_t hConstructed = aDialog.GetWindowHandle();
  // Without a control of its own it gets the hidden placeholder.
  EXPECT_EQ(win16::GetWindow(hConstructed, win16::GW_CHILD), 0);
  struct Seen {
    bool bInExecute = false;
    bool bVisible = false;
    bool bOwnerEnabled = true;
    uint16_t hShown = 0;
  };
  static Seen aSeen;
  DialogTimer aEnd(
      [](ModalDialog& r) {
        aSeen.bInExecute = r.IsInExecute();
        aSeen.bVisible = win16::IsWindowVisible(r.GetWindowHandle()) != 0;
        aSeen.hShown = r.GetWindowHandle();
        aSeen.bOwnerEnabled = r.GetParent()->IsEnabled();
        r.EndDialog(5);
      },
      aDialog);
  input::Script({input::Wait(100)});
  EXPECT_EQ(aDialog.Execute(), 5);
  EXPECT_TRUE(aSeen.bInExecute);
  EXPECT_TRUE(aSeen.bVisible);
  EXPECT_FALSE(aSeen.bOwnerEnabled);
  EXPECT_NE(aSeen.hShown, hConstructed);  // a native dialog of its own ran
  EXPECT_FALSE(win16::IsWindow(aSeen.hShown));
  EXPECT_EQ(aDialog.GetWindowHandle(), hConstructed);
  EXPECT_NE(win16::GetWindow(hConstructed, win16::GW_CHILD), 0);
  EXPECT_FALSE(aDialog.IsInExecute());
  EXPECT_TRUE(aOwner.IsEnabled());
  // Escape without a Cancel button closes the dialog, which ends it with 0. The key goes to
  // the control with the focus, as a dialog without any takes keys as system keys.
  Child aEdit(&aDialog, WindowType::Edit);
  aEdit.Show();
  input::Script({input::KeyDown(win16::VK_ESCAPE), input::KeyUp(win16::VK_ESCAPE)});
  EXPECT_EQ(aDialog.Execute(), 0);
  EXPECT_EQ(input::ExhaustedCount(), 0);
  EXPECT_TRUE(Exceptions().empty());
}

class OwnLoopTest : public WindowTest {
 protected:
  OwnLoopTest() : WindowTest(LibraryTestTask{0, true, true}) {}
  void SetUp() override {
    WindowTest::SetUp();
    pMain = std::make_unique<WorkWindow>(nullptr, WB_APP | WB_MOVEABLE | WB_SIZEABLE);
    pMain->SetPositionAndSize(Point(0, 0), Size(600, 400));
    pMain->Show();
    pChild = std::make_unique<MdiWindow>(pMain.get(), WB_MOVEABLE);
    pChild->Show();
    Pump();
    Application::SetOwnModalLoop(true);
  }
  void TearDown() override {
    pChild.reset();
    pMain.reset();
    Global().bQuit = 0;
    WindowTest::TearDown();
  }
  std::unique_ptr<WorkWindow> pMain;
  std::unique_ptr<MdiWindow> pChild;
};

TEST_F(OwnLoopTest, AModalDialogOverAnMdiChildRunsInTheOwnLoop) {
  ModalDialog aDialog(pChild.get(), WB_MOVEABLE);
  aDialog.SetSize(Size(150, 100));
  Child aEdit(&aDialog, WindowType::Edit);
  aEdit.SetPositionAndSize(Point(5, 5), Size(100, 16));
  aEdit.Show();
  struct Seen {
    Window* pModal = nullptr;
    Window* pDialogWindow = nullptr;
    bool bVisible = false;
    uint16_t hShown = 0;
    int nModalCalls = 0;
    int32_t Modal(Window*) { return ++nModalCalls; }
  };
  static Seen aSeen;
  aSeen = Seen();
  pChild->SetModalHdl(Link::Create<&Seen::Modal>(&aSeen));
  DialogTimer aEnd(
      [](ModalDialog& r) {
        aSeen.pModal = static_cast<SystemWindow*>(r.GetParent())->GetModalDialog();
        aSeen.pDialogWindow = GetGlobalData()->pDialogWindow;
        aSeen.bVisible = r.IsVisible();
        aSeen.hShown = r.GetWindowHandle();
        r.EndDialog(7);
      },
      aDialog);
  const uint16_t hConstructed = aDialog.GetWindowHandle();
  input::Script({input::Char('q'), input::Wait(100)});
  EXPECT_EQ(aDialog.Execute(), 7);
  EXPECT_EQ(aSeen.pModal, &aDialog);
  EXPECT_EQ(aSeen.pDialogWindow, &aDialog);
  EXPECT_TRUE(aSeen.bVisible);
  EXPECT_EQ(aSeen.hShown, hConstructed);  // the dialog's own window, no native modal one
  EXPECT_EQ(aSeen.nModalCalls, 2);
  EXPECT_EQ(pChild->GetModalDialog(), nullptr);
  EXPECT_FALSE(aDialog.IsVisible());
  EXPECT_FALSE(aDialog.IsInExecute());
  EXPECT_STREQ(aEdit.GetText().GetStr(), "q");  // typed through the one dispatch
  EXPECT_EQ(Global().bQuit, 0);
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

TEST_F(OwnLoopTest, QuitEndsTheOwnLoopAndStaysForTheOuterLoop) {
  ModalDialog aDialog(pChild.get(), WB_MOVEABLE);
  DialogTimer aPost([](ModalDialog&) { win16::PostQuitMessage(0); }, aDialog);
  input::Script({input::Wait(100)});
  EXPECT_EQ(aDialog.Execute(), 0);
  EXPECT_EQ(Global().bQuit, 1);
  EXPECT_FALSE(aDialog.IsInExecute());
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

TEST_F(OwnLoopTest, OnlyOneMdiChildRunsAnOwnLoopAtATime) {
  MdiWindow aOther(pMain.get(), WB_MOVEABLE);
  aOther.Show();
  ModalDialog aFirst(pChild.get(), WB_MOVEABLE);
  static ModalDialog* pSecond = nullptr;
  ModalDialog aSecond(&aOther, WB_MOVEABLE | WB_CLOSEABLE);
  Child aEdit(&aSecond, WindowType::Edit);
  aEdit.Show();
  pSecond = &aSecond;
  static bool bSecondOwn = true;
  static int16_t nSecond = -2;
  // While the first runs its own loop, the second (over another MDI child) runs natively; it
  // ends by Escape.
  DialogTimer aRunSecond(
      [](ModalDialog& r) {
        input::Script({input::KeyDown(win16::VK_ESCAPE), input::KeyUp(win16::VK_ESCAPE)});
        nSecond = pSecond->Execute();
        bSecondOwn = pSecond->IsOwnLoop();
        r.EndDialog(1);
      },
      aFirst);
  input::Script({input::Wait(100)});
  EXPECT_EQ(aFirst.Execute(), 1);
  EXPECT_TRUE(aFirst.IsOwnLoop());
  EXPECT_EQ(nSecond, 0);
  EXPECT_FALSE(bSecondOwn);
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

}  // namespace
