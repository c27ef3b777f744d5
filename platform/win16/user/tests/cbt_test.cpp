// The CBT hook's HCBT_CREATEWND: what a hook sees of a window being made, subclassing it
// before its first message, and refusing it.
#include <string>

#include "msgseq.h"

namespace {

using namespace seq;

HHOOK cbt = 0;
WNDPROC classProc = nullptr;
std::string createdClass;
HWND createdParent = 0;
bool refuse = false;

// Logs what reaches the window through the subclass, then hands it on.
LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Record(hwnd, message, sent | parent, wParam, lParam);
  return CallWindowProc(classProc, hwnd, message, wParam, lParam);
}

LRESULT CbtProc(INT code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const auto* create = reinterpret_cast<const CBT_CREATEWND*>(lParam);
    createdClass = create->lpcs->lpszClass;
    createdParent = create->lpcs->hwndParent;
    if (refuse) return TRUE;
    auto hwnd = static_cast<HWND>(wParam);
    classProc = reinterpret_cast<WNDPROC>(
        SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(&SubclassProc)));
  }
  return CallNextHookEx(cbt, code, wParam, lParam);
}

class CbtCreate : public SeqTest {
 protected:
  void SetUp() override {
    SeqTest::SetUp();
    cbt = SetWindowsHookEx(WH_CBT, CbtProc, 0, machine_.CurrentTask());
    refuse = false;
  }
  void TearDown() override {
    UnhookWindowsHookEx(cbt);
    SeqTest::TearDown();
  }
};

TEST_F(CbtCreate, AWindowSubclassedByTheHookGetsEveryMessageThroughTheSubclass) {
  HWND main = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 50, 50, 0, 0, 0, nullptr);
  Clear();
  HWND child = CreateWindow("SeqChild", nullptr, WS_CHILD, 1, 1, 10, 10, main,
                            static_cast<HMENU>(3), 0, nullptr);
  ASSERT_NE(child, 0);
  EXPECT_EQ(createdClass, "SeqChild");
  EXPECT_EQ(createdParent, main);
  // Each message twice: through the subclass (marked parent here), then the class procedure.
  EXPECT_TRUE(Check({
      {WM_NCCREATE, sent | parent},
      {WM_NCCREATE, sent},
      {WM_NCCALCSIZE, sent | parent},
      {WM_NCCALCSIZE, sent},
      {WM_CREATE, sent | parent},
      {WM_CREATE, sent},
      {WM_SIZE, sent | parent},
      {WM_SIZE, sent},
      {WM_MOVE, sent | parent},
      {WM_MOVE, sent},
      {WM_PARENTNOTIFY, sent | parent},  // the parent was subclassed too
      {WM_PARENTNOTIFY, sent},
  }));
  EXPECT_EQ(GetWindowLong(child, GWL_WNDPROC), reinterpret_cast<intptr_t>(&SubclassProc));
}

TEST_F(CbtCreate, AHookThatRefusesTheWindowEndsTheCreation) {
  refuse = true;
  EXPECT_EQ(CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 50, 50, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(createdClass, "SeqWindow");
  EXPECT_TRUE(Check({})) << "the window never got a message";
}

}  // namespace
