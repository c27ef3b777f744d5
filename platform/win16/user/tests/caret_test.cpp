// The caret: one per system, hidden until shown as often as it was hidden, gone with its
// window or the next CreateCaret.
#include "msgseq.h"

namespace {

using namespace seq;

class CaretTest : public SeqTest {
 protected:
  void SetUp() override {
    SeqTest::SetUp();
    hwnd_ =
        CreateWindow("SeqWindow", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  }
  HWND hwnd_ = 0;
};

TEST_F(CaretTest, ShownOnlyWhenTheHideCountReachesZero) {
  CreateCaret(hwnd_, 0, 2, 12);
  CaretView v = GetCaretView();
  EXPECT_EQ(v.hwnd, hwnd_);
  EXPECT_EQ(v.width, 2);
  EXPECT_EQ(v.height, 12);
  EXPECT_FALSE(v.shown);  // a new caret is hidden
  SetCaretPos(5, 7);
  ShowCaret(hwnd_);
  EXPECT_TRUE(GetCaretView().shown);
  HideCaret(hwnd_);
  HideCaret(hwnd_);
  ShowCaret(hwnd_);
  EXPECT_FALSE(GetCaretView().shown);
  ShowCaret(0);  // 0 stands for the caret's own window
  EXPECT_TRUE(GetCaretView().shown);
  EXPECT_EQ(GetCaretView().pos.x, 5);
  EXPECT_EQ(GetCaretView().pos.y, 7);
  DestroyCaret();
  EXPECT_EQ(GetCaretView().hwnd, 0);
}

TEST_F(CaretTest, ZeroSizeIsTheBorderSizeAndTheWindowTakesItsCaretAlong) {
  CreateCaret(hwnd_, 0, 0, 0);
  EXPECT_EQ(GetCaretView().width, GetSystemMetrics(SM_CXBORDER));
  EXPECT_EQ(GetCaretView().height, GetSystemMetrics(SM_CYBORDER));
  DestroyWindow(hwnd_);
  EXPECT_EQ(GetCaretView().hwnd, 0);
}

}  // namespace
