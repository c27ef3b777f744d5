// A native window taking another's place: its text (short or past the shared buffer), its
// rectangle and its children without owner in their order.
#include <string>
#include <vector>

#include "app/systemlook.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

// The helpers make bare native windows, so the tests work with handles and native calls alone and
// nothing of the library owns the windows. Each test has to destroy what it creates.
class AdoptWindowTest : public WindowTest {
 protected:
  static uint16_t Popup(const char* pText, int x, int y, int w, int h) {
    return win16::CreateWindowEx(0, "KNWORK", pText, win16::WS_POPUP | win16::WS_VISIBLE,
                                 static_cast<win16::INT>(x), static_cast<win16::INT>(y),
                                 static_cast<win16::INT>(w), static_cast<win16::INT>(h), 0, 0,
                                 GetGlobalData()->aFoundation.hInstance, nullptr);
  }
  static uint16_t Child(uint16_t hParent, uint16_t nId) {
    return win16::CreateWindowEx(0, "KNWORK", "", win16::WS_CHILD | win16::WS_VISIBLE, 0, 0, 10, 10,
                                 hParent, nId, GetGlobalData()->aFoundation.hInstance, nullptr);
  }
  // Follows the sibling chain from the first child, so the vector holds the children in their
  // stacking order. Comparing two such vectors checks the order as well as the members.
  static std::vector<uint16_t> Children(uint16_t hParent) {
    std::vector<uint16_t> a;
    for (uint16_t h = win16::GetWindow(hParent, win16::GW_CHILD); h;
         h = win16::GetWindow(h, win16::GW_HWNDNEXT))
      a.push_back(h);
    return a;
  }
};

TEST_F(AdoptWindowTest, TheNewWindowTakesTextRectangleAndChildrenInOrder) {
  const uint16_t hOld = Popup("Old title", 30, 40, 200, 120);
  const uint16_t hNew = Popup("", 0, 0, 50, 50);
  const uint16_t hA = Child(hOld, 1), hB = Child(hOld, 2), hC = Child(hOld, 3);
  // The order is taken before the adoption, because afterwards hOld has no children left to list.
  // It is compared as found and not assumed to be the order of creation.
  const std::vector<uint16_t> aOrder = Children(hOld);
  ASSERT_EQ(aOrder.size(), 3u);
  AdoptWindow(hNew, hOld);
  char aText[64] = {};
  win16::GetWindowText(hNew, aText, sizeof aText);
  EXPECT_EQ(std::string(aText), "Old title");
  win16::RECT a;
  win16::GetWindowRect(hNew, &a);
  EXPECT_EQ(a.left, 30);
  EXPECT_EQ(a.top, 40);
  // GetWindowRect gives edges and not sizes: 30 + 200 is 230, and 40 + 120 is 160 for the bottom.
  EXPECT_EQ(a.right, 230);
  EXPECT_EQ(a.bottom, 160);
  EXPECT_EQ(Children(hNew), aOrder);
  EXPECT_TRUE(Children(hOld).empty());
  for (uint16_t h : {hA, hB, hC}) EXPECT_EQ(win16::GetParent(h), hNew);
  // A text longer than the shared buffer goes whole through a block of its own.
  const std::string aLong(5000, 'x');
  win16::SetWindowText(hOld, aLong.c_str());
  AdoptWindow(hNew, hOld);
  EXPECT_EQ(win16::GetWindowTextLength(hNew), 5000);
  // The three children now belong to hNew and are destroyed along with it, so only the two popups
  // need a call.
  win16::DestroyWindow(hNew);
  win16::DestroyWindow(hOld);
}

}  // namespace
