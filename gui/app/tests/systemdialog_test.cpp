// The base of the common dialogs over a native dialog that stands for one: bound while it
// runs, centred, its commands routed, ended by EndDialog through its Cancel, and the object's
// own window, position and children back afterwards.
#include <cstring>
#include <vector>

#include "app/systemdialog.h"
#include "windowfixture.h"

namespace {

using namespace wintest;
namespace input = win16::input;

// A native dialog with a Cancel button and the help button's id, in the Win16 layout.
std::vector<uint8_t> NativeTemplate() {
  std::vector<uint8_t> a;
  auto Word = [&](uint16_t n) {
    a.push_back(static_cast<uint8_t>(n & 0xFF));
    a.push_back(static_cast<uint8_t>(n >> 8));
  };
  auto Long = [&](uint32_t n) {
    Word(static_cast<uint16_t>(n & 0xFFFF));
    Word(static_cast<uint16_t>(n >> 16));
  };
  auto Text = [&](const char* p) {
    for (; *p; ++p) a.push_back(static_cast<uint8_t>(*p));
    a.push_back(0);
  };
  Long(win16::WS_POPUP | win16::WS_CAPTION | win16::DS_MODALFRAME);
  a.push_back(2);
  Word(0), Word(0), Word(120), Word(60);
  a.push_back(0), a.push_back(0), Text("Common");
  for (uint16_t nId : {uint16_t{win16::IDCANCEL}, uint16_t{1038}}) {
    Word(nId == win16::IDCANCEL ? 10 : 60), Word(30), Word(40), Word(14), Word(nId);
    Long(win16::WS_CHILD | win16::WS_VISIBLE | win16::WS_TABSTOP);
    a.push_back(0x80);
    Text(nId == win16::IDCANCEL ? "Cancel" : "Help");
    a.push_back(0);
  }
  return a;
}

class CommonDialog : public SystemDialog {
 public:
  explicit CommonDialog(Window* pNewParent)
      : SystemDialog(WindowType::FileDialog, pNewParent, WB_3DLOOK | WB_SIZEABLE) {}
  int16_t Execute() override {
    const std::vector<uint8_t> aBytes = NativeTemplate();
    const uint16_t hTemplate =
        win16::GlobalAlloc(win16::GMEM_MOVEABLE, static_cast<win16::DWORD>(aBytes.size()));
    std::memcpy(win16::GlobalLock(hTemplate), aBytes.data(), aBytes.size());
    win16::GlobalUnlock(hTemplate);
    pRunning = this;
    SetInExecute(true);
    const win16::INT nNative =
        win16::DialogBoxIndirect(0, hTemplate, GetParent()->GetWindowHandle(), &CommonDialog::Hook);
    SetInExecute(false);
    pRunning = nullptr;
    win16::GlobalFree(hTemplate);
    return nNative == win16::IDCANCEL ? GetCommonEndCode() : -1;
  }
  void RequestHelp(const HelpEvent&) override { ++nHelps; }
  uint16_t hSeenNative = 0;
  bool bSeenAttached = false;
  int nHelps = 0;

 private:
  static win16::BOOL Hook(win16::HWND hWnd, win16::UINT nMsg, win16::WPARAM wParam,
                          win16::LPARAM lParam) {
    if (nMsg == win16::WM_INITDIALOG && pRunning) {
      AttachNativeDialog(hWnd, *pRunning);
      CenterOnParent(hWnd, *pRunning);
      pRunning->hSeenNative = hWnd;
      pRunning->bSeenAttached = pRunning->IsAttached();
    }
    // The common dialog's own part: Cancel ends it.
    if (nMsg == win16::WM_COMMAND && wParam == win16::IDCANCEL) {
      win16::EndDialog(hWnd, win16::IDCANCEL);
      return win16::TRUE;
    }
    return static_cast<win16::BOOL>(HookMessage(hWnd, nMsg, wParam, lParam));
  }
  static CommonDialog* pRunning;
};
CommonDialog* CommonDialog::pRunning = nullptr;

using Later = ActionTimer<CommonDialog>;

class SystemDialogTest : public WindowTest {};

TEST_F(SystemDialogTest, ACommonDialogIsBoundWhileItRunsAndEndsThroughItsCancel) {
  RootWindow aOwner(aLog);
  aOwner.SetPositionAndSize(Point(40, 40), Size(400, 300));
  aOwner.Show();
  CommonDialog aDialog(&aOwner);
  EXPECT_EQ(aDialog.GetStyle(), WB_3DLOOK | WB_MOVEABLE);
  EXPECT_FALSE(aDialog.IsOwnLoop());
  EXPECT_NE(aDialog.GetKindFlags() & WK_SYSTEMDIALOG, 0u);
  // A library child that the common dialog took in comes back into the object's window.
  struct Extra : Window {
    explicit Extra(Window* p) : Window(WindowType::Edit, p, 0) {}
  } aExtra(&aDialog);
  static uint16_t hExtra = 0;
  hExtra = aExtra.GetWindowHandle();
  const uint16_t hOwn = aDialog.GetOwnHandle();
  ASSERT_EQ(hOwn, aDialog.GetWindowHandle());
  Later aEnd(
      [](CommonDialog& r) {
        // The help button asks the object for help only with the help option.
        win16::SendMessage(r.GetWindowHandle(), win16::WM_COMMAND, 1038, 0);
        GetGlobalData()->bHelpFlag = 1;
        win16::SendMessage(r.GetWindowHandle(), win16::WM_COMMAND, 1038, 0);
        win16::SetParent(hExtra, r.GetWindowHandle());
        r.EndDialog(4);
      },
      aDialog);
  input::Script({input::Wait(100)});
  EXPECT_EQ(aDialog.Execute(), 4);
  EXPECT_TRUE(aDialog.bSeenAttached);
  EXPECT_EQ(aDialog.nHelps, 1);
  EXPECT_FALSE(aDialog.IsAttached());
  EXPECT_EQ(aDialog.GetWindowHandle(), hOwn);
  EXPECT_FALSE(win16::IsWindow(aDialog.hSeenNative));
  EXPECT_EQ(win16::GetParent(hExtra), hOwn);
  // The native dialog opened centred over the owner and that place is kept.
  const Point aAt = aDialog.GetPosition();
  EXPECT_EQ(aAt.X() % 8, 0);
  EXPECT_GT(aAt.X(), 40);
  EXPECT_GT(aAt.Y(), 40);
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

}  // namespace
