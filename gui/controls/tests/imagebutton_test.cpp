// The library-drawn buttons in a window driven by the machine's input script: the image
// button's symbol, pressed, checked, disabled and focused pictures and its repeat on the
// virtual clock, the image radio button's check frame and group, the menu button's popup
// chosen by the script, the resource forms, and handlers that delete their button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/globaldata.h"
#include "app/menu.h"
#include "app/windowfactory.h"
#include "controls/imagebutton.h"
#include "controltest.h"
#include "foundation/winversion.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

using controltest::At;
using controltest::FaceChar;
using controltest::Feed;
using controltest::Hold;
using controltest::Picture;
using controltest::Pump;
using controltest::Root;
using controltest::SelfDeleter;

using ImageButtonTest = restest::ResourceTest;

// The rows of a picture.
std::vector<std::string> Rows(const std::string& rPicture) {
  std::vector<std::string> a;
  size_t nFrom = 0;
  for (size_t n = rPicture.find('\n'); n != std::string::npos; n = rPicture.find('\n', nFrom)) {
    a.push_back(rPicture.substr(nFrom, n - nFrom));
    nFrom = n + 1;
  }
  return a;
}

// The smallest rectangle holding every pixel in which two pictures differ; empty when none.
Rectangle Difference(const std::string& rA, const std::string& rB) {
  const auto a = Rows(rA), b = Rows(rB);
  int32_t l = 10000, t = 10000, r = -1, d = -1;
  for (size_t y = 0; y < a.size() && y < b.size(); ++y)
    for (size_t x = 0; x < a[y].size() && x < b[y].size(); ++x)
      if (a[y][x] != b[y][x]) {
        l = std::min<int32_t>(l, static_cast<int32_t>(x));
        r = std::max<int32_t>(r, static_cast<int32_t>(x));
        t = std::min<int32_t>(t, static_cast<int32_t>(y));
        d = std::max<int32_t>(d, static_cast<int32_t>(y));
      }
  if (r < 0) return Rectangle(Point(0, 0), Point(RECT_EMPTY, RECT_EMPTY));
  return Rectangle(l, t, r, d);
}

bool Contains(const std::string& rPicture, const Rectangle& rArea, char c) {
  const auto a = Rows(rPicture);
  for (int32_t y = rArea.Top(); y <= rArea.Bottom(); ++y)
    for (int32_t x = rArea.Left(); x <= rArea.Right(); ++x)
      if (a[static_cast<size_t>(y)][static_cast<size_t>(x)] == c) return true;
  return false;
}

struct ClickTimes {
  int32_t Clicked(Button*) {
    aTimes.push_back(win16::GetTickCount());
    return 0;
  }
  std::vector<uint32_t> aTimes;
};

TEST_F(ImageButtonTest, TheSymbolTakesTheLargestSquareAndEachStateHasItsPicture) {
  Root aRoot;
  // The old look's content of a 30 x 30 button, (4, 4, 25, 25), narrowed by 2 on each side,
  // gives the square (7, 6, 22, 24); with the thin highlight the content (3, 3, 25, 25) is
  // narrowed by 3 to (5, 5, 23, 23), whose square is (6, 5, 22, 24).
  ImageButton aThin(&aRoot, IMAGEBUTTON_THIN);
  aThin.SetPositionAndSize(Point(40, 5), Size(30, 30));
  aThin.Show();
  Pump();
  const std::string aThinBare = Picture(aThin, FaceChar);
  aThin.SetSymbol(2);
  // The symbol is drawn about the square's centre.
  const auto Centre = [](const Rectangle& r) {
    return Point((r.Left() + r.Right()) / 2, (r.Top() + r.Bottom()) / 2);
  };
  const Rectangle aThinDrawn = Difference(aThinBare, Picture(aThin, FaceChar));
  EXPECT_EQ(Centre(aThinDrawn), Centre(Rectangle(6, 5, 22, 24)));
  EXPECT_TRUE(Rectangle(5, 4, 23, 25).IsInside(aThinDrawn));
  ImageButton aButton(&aRoot, WB_TABSTOP);
  aButton.nLookBits |= WL_3D;
  aButton.SetPositionAndSize(Point(5, 5), Size(30, 30));
  aButton.Show();
  Pump();
  const std::string aBare = Picture(aButton, FaceChar);
  aButton.SetSymbol(2);
  const std::string aIdle = Picture(aButton, FaceChar);
  const Rectangle aDrawn = Difference(aBare, aIdle);
  ASSERT_FALSE(aDrawn.IsEmpty());
  EXPECT_EQ(Centre(aDrawn), Centre(Rectangle(7, 6, 22, 24))) << aIdle;
  EXPECT_TRUE(Rectangle(6, 5, 23, 25).IsInside(aDrawn)) << aIdle;
  EXPECT_TRUE(Contains(aIdle, aDrawn, '#'));
  // Pressed while the mouse holds it, and the same as before once released.
  const win16::POINT aMiddle = At(aButton, 15, 15);
  Feed({win16::input::Down(aMiddle.x, aMiddle.y)});
  EXPECT_NE(Picture(aButton, FaceChar), aIdle);
  EXPECT_EQ(aButton.bPressed, 1);
  const std::string aPressed = Picture(aButton, FaceChar);
  Feed({win16::input::Up(aMiddle.x, aMiddle.y)});
  // A tab-stop button took the focus with the press: the dotted rectangle one pixel around
  // the symbol's square.
  ASSERT_TRUE(aButton.HasFocus());
  const std::string aFocused = Picture(aButton, FaceChar);
  const Rectangle aFocus = Difference(aIdle, aFocused);
  EXPECT_EQ(aFocus, Rectangle(6, 5, 23, 25)) << aFocused;
  aRoot.GrabFocus();
  Pump();
  EXPECT_EQ(Picture(aButton, FaceChar), aIdle);
  // Checked: lightly pressed, neither the idle nor the pressed picture.
  aButton.SetState(STATE_CHECK);
  const std::string aChecked = Picture(aButton, FaceChar);
  EXPECT_NE(aChecked, aIdle);
  EXPECT_NE(aChecked, aPressed);
  // Don't know and disabled: the symbol embossed in highlight and shadow, no black in it.
  for (const bool bDisable : {false, true}) {
    aButton.SetState(bDisable ? STATE_NOCHECK : STATE_DONTKNOW);
    aButton.Enable(!bDisable);
    const std::string aGrey = Picture(aButton, FaceChar);
    EXPECT_FALSE(Contains(aGrey, aDrawn, '#')) << bDisable << "\n" << aGrey;
    EXPECT_TRUE(Contains(aGrey, aDrawn, 's')) << bDisable;
    EXPECT_TRUE(Contains(aGrey, aDrawn, 'W')) << bDisable;
  }
}

// The new look: a 30 x 30 button's content (2, 2, 26, 26) is narrowed by 3 on each side to
// (5, 5, 23, 23), and the symbol takes (6, 5, 22, 24).
class NewLookImageButtonTest : public LibraryTest {
 protected:
  static win16::MachineConfig NewLook() {
    win16::MachineConfig aConfig;
    aConfig.winMinor = 95;
    return aConfig;
  }
  NewLookImageButtonTest() : LibraryTest(NewLook()) {}
};

TEST_F(NewLookImageButtonTest, TheSymbolSquareOfThe30PixelButton) {
  ASSERT_TRUE(IsNewLook());
  Root aRoot;
  ImageButton aButton(&aRoot, 0);
  aButton.SetPositionAndSize(Point(5, 5), Size(30, 30));
  aButton.Show();
  Pump();
  const std::string aBare = Picture(aButton, FaceChar);
  aButton.SetSymbol(2);
  const Rectangle aDrawn = Difference(aBare, Picture(aButton, FaceChar));
  EXPECT_EQ(Point((aDrawn.Left() + aDrawn.Right()) / 2, (aDrawn.Top() + aDrawn.Bottom()) / 2),
            Point(14, 14));
  EXPECT_TRUE(Rectangle(5, 4, 23, 25).IsInside(aDrawn));
  EXPECT_GE(aDrawn.GetHeight(), 17);
}

TEST_F(ImageButtonTest, ATextSitsBelowTheSymbolAndTheImageInTheMiddle) {
  Root aRoot;
  ImageButton aButton(&aRoot, 0);
  aButton.SetPositionAndSize(Point(5, 5), Size(60, 40));
  aButton.Show();
  Pump();
  const std::string aBare = Picture(aButton, FaceChar);
  aButton.SetText("OK");
  const std::string aText = Picture(aButton, FaceChar);
  const Rectangle aCentred = Difference(aBare, aText);
  ASSERT_FALSE(aCentred.IsEmpty());
  // Alone the text is centred both ways; with a symbol it moves to the content's bottom.
  EXPECT_LE(std::abs((aCentred.Top() + aCentred.Bottom()) - 39), 3) << aText;
  EXPECT_LE(std::abs((aCentred.Left() + aCentred.Right()) - 59), 3) << aText;
  aButton.SetSymbol(6);
  const std::string aBoth = Picture(aButton, FaceChar);
  aButton.SetText("");
  const std::string aSymbol = Picture(aButton, FaceChar);
  aButton.SetSymbol(IMAGEBUTTON_NOTHING);
  const Rectangle aLowered = Difference(aSymbol, aBoth);
  EXPECT_GT(aLowered.Bottom(), aCentred.Bottom());
  // An image: a 4 x 4 black bitmap from the resource, centred in the content.
  SetProgramResources(R"(
bitmap 5 { colors 0x000000 rows "0000" "0000" "0000" "0000" }
resource ImageButton 1 { word 0 word 0 0 0x8000 long 0 word 1
  embed Image 0 { word 1 embed Bitmap 0 { word 0 word 5 string "" } } }
)");
  ImageButton aFromResource(&aRoot, ResourceId(1));
  EXPECT_EQ(aFromResource.GetSymbol(), IMAGEBUTTON_IMAGE);
  ASSERT_EQ(aFromResource.GetImage().GetSizePixel(), Size(4, 4));
  aButton.SetImage(aFromResource.GetImage());
  EXPECT_EQ(aButton.GetSymbol(), IMAGEBUTTON_IMAGE);
  const Rectangle aImage = Difference(aBare, Picture(aButton, FaceChar));
  EXPECT_EQ(aImage.GetSize(), Size(4, 4));
  EXPECT_LE(std::abs((aImage.Left() + aImage.Right()) - 59), 1);
  EXPECT_LE(std::abs((aImage.Top() + aImage.Bottom()) - 39), 1);
}

TEST_F(ImageButtonTest, ARepeatButtonClicksAtThePressAfter280MsAndThenEvery60) {
  Root aRoot;
  ImageButton aButton(&aRoot, IMAGEBUTTON_REPEAT);
  aButton.SetPositionAndSize(Point(5, 5), Size(30, 30));
  aButton.Show();
  ClickTimes aClicks;
  aButton.SetClickHdl(Link::Create<&ClickTimes::Clicked>(&aClicks));
  Pump();
  using namespace win16::input;
  const win16::POINT aIn = At(aButton, 15, 15), aOut = At(aButton, 60, 15);
  const uint32_t nStart = win16::GetTickCount();
  Feed({Down(aIn.x, aIn.y)});
  Hold(1000);
  std::vector<uint32_t> aExpected{0};
  for (uint32_t n = 280; n <= 1000; n += 60) aExpected.push_back(n);
  std::vector<uint32_t> aOffsets;
  for (uint32_t n : aClicks.aTimes) aOffsets.push_back(n - nStart);
  EXPECT_EQ(aOffsets, aExpected);
  // Out of the button it stops; back in it goes on at the fast rate.
  Feed({MouseMove(aOut.x, aOut.y)});
  const size_t nHad = aClicks.aTimes.size();
  Hold(300);
  EXPECT_EQ(aClicks.aTimes.size(), nHad);
  Feed({MouseMove(aIn.x, aIn.y)});
  Hold(120);
  EXPECT_EQ(aClicks.aTimes.size(), nHad + 2);
  // The release clicks no more.
  Feed({Up(aIn.x, aIn.y)});
  Hold(200);
  EXPECT_EQ(aClicks.aTimes.size(), nHad + 2);
  // A plain image button clicks on release only, over the button only.
  ImageButton aPlain(&aRoot, 0);
  aPlain.SetPositionAndSize(Point(60, 5), Size(30, 30));
  aPlain.Show();
  aPlain.SetClickHdl(Link::Create<&ClickTimes::Clicked>(&aClicks));
  Pump();
  aClicks.aTimes.clear();
  const win16::POINT aPlainIn = At(aPlain, 15, 15), aPlainOut = At(aPlain, 15, 60);
  Feed({Down(aPlainIn.x, aPlainIn.y)});
  EXPECT_TRUE(aClicks.aTimes.empty());
  Feed({Up(aPlainIn.x, aPlainIn.y), Down(aPlainIn.x, aPlainIn.y),
        MouseMove(aPlainOut.x, aPlainOut.y), Up(aPlainOut.x, aPlainOut.y)});
  EXPECT_EQ(aClicks.aTimes.size(), 1u);
}

TEST_F(ImageButtonTest, AnImageRadioButtonChecksOnReleaseAndFramesTheCheck) {
  Root aRoot;
  ImageRadioButton aFirst(&aRoot, 0);
  ImageRadioButton aSecond(&aRoot, 0);
  aFirst.SetPositionAndSize(Point(5, 5), Size(30, 30));
  aSecond.SetPositionAndSize(Point(40, 5), Size(30, 30));
  aFirst.Show();
  aSecond.Show();
  ClickTimes aClicks;
  aFirst.SetClickHdl(Link::Create<&ClickTimes::Clicked>(&aClicks));
  Pump();
  const auto Highlighted = [](const std::string& r) { return std::count(r.begin(), r.end(), '?'); };
  const std::string aOff = Picture(aFirst, FaceChar);
  const win16::POINT aIn = At(aFirst, 15, 15), aOut = At(aFirst, 60, 60);
  // Pressed and dragged out: nothing checked.
  Feed({win16::input::Down(aIn.x, aIn.y), win16::input::MouseMove(aOut.x, aOut.y),
        win16::input::Up(aOut.x, aOut.y)});
  EXPECT_FALSE(aFirst.IsChecked());
  EXPECT_TRUE(aClicks.aTimes.empty());
  Feed({win16::input::Down(aIn.x, aIn.y)});
  EXPECT_EQ(aFirst.bPressed, 1);
  Feed({win16::input::Up(aIn.x, aIn.y)});
  EXPECT_TRUE(aFirst.IsChecked());
  EXPECT_EQ(aClicks.aTimes.size(), 1u);
  // Checked: a two-pixel frame in the highlight colour inside the sunken frame's inner
  // rectangle (1, 1, 28, 28), shrunk by one.
  aRoot.GrabFocus();
  Pump();
  const std::string aOn = Picture(aFirst, FaceChar);
  const Rectangle aFrame = Difference(aOff, aOn);
  EXPECT_EQ(aFrame, Rectangle(2, 2, 27, 27)) << aOn;
  EXPECT_EQ(Highlighted(aOn) - Highlighted(aOff), (4 * 26 - 4) + (4 * 24 - 4));
  // The group: checking the second unchecks the first.
  aSecond.Check(true);
  EXPECT_FALSE(aFirst.IsChecked());
  EXPECT_EQ(Picture(aFirst, FaceChar), aOff);
  // The same check again answers the state and repaints nothing.
  EXPECT_EQ(win16::SendMessage(aSecond.GetWindowHandle(), win16::BM_SETCHECK, 1, 0), 1);
}

TEST_F(ImageButtonTest, TheMenuButtonsPopupIsChosenByTheScript) {
  Root aRoot;
  // The popup reports its choice to the main window.
  GetGlobalData()->pAppWindow = &aRoot;
  MenuButton aButton(&aRoot, 0);
  aButton.SetPositionAndSize(Point(5, 5), Size(60, 22));
  aButton.SetText("Menu");
  aButton.Show();
  Pump();
  struct Chosen {
    int32_t Selected(MenuButton* p) {
      aIds.push_back(p->GetCurItemId());
      return 0;
    }
    std::vector<uint16_t> aIds;
  } aChosen;
  aButton.SetSelectHdl(Link::Create<&Chosen::Selected>(&aChosen));
  using namespace win16::input;
  const win16::POINT aIn = At(aButton, 30, 11);
  // Without a menu a click runs nothing.
  Feed({Down(aIn.x, aIn.y), Up(aIn.x, aIn.y)});
  EXPECT_TRUE(aChosen.aIds.empty());
  PopupMenu aMenu;
  aMenu.InsertItem(11, "One");
  aMenu.InsertItem(12, "Two");
  aButton.SetPopupMenu(&aMenu);
  Feed({Down(aIn.x, aIn.y), Up(aIn.x, aIn.y), KeyDown(win16::VK_DOWN), KeyUp(win16::VK_DOWN),
        KeyDown(win16::VK_DOWN), KeyUp(win16::VK_DOWN), KeyDown(win16::VK_RETURN),
        KeyUp(win16::VK_RETURN)});
  EXPECT_EQ(aChosen.aIds, std::vector<uint16_t>{12});
  EXPECT_EQ(aButton.GetCurItemId(), 0);
  // A cancelled choice calls nothing; the keyboard opens the menu too.
  Feed({Down(aIn.x, aIn.y), Up(aIn.x, aIn.y), KeyDown(win16::VK_ESCAPE), KeyUp(win16::VK_ESCAPE)});
  EXPECT_EQ(aChosen.aIds.size(), 1u);
  ASSERT_TRUE(aButton.HasFocus());
  Feed({KeyDown(win16::VK_SPACE), KeyDown(win16::VK_DOWN), KeyUp(win16::VK_DOWN),
        KeyDown(win16::VK_RETURN), KeyUp(win16::VK_RETURN), KeyUp(win16::VK_SPACE)});
  EXPECT_EQ(aChosen.aIds, (std::vector<uint16_t>{12, 11}));
  // The picture: the down triangle right of the text, the focus around the text.
  const std::string aFocused = Picture(aButton, FaceChar);
  aRoot.GrabFocus();
  Pump();
  const std::string aIdle = Picture(aButton, FaceChar);
  const Rectangle aFocus = Difference(aIdle, aFocused);
  EXPECT_EQ(aFocus.Left(), 4);
  aButton.SetText("");
  const Rectangle aText = Difference(Picture(aButton, FaceChar), aIdle);
  EXPECT_TRUE(aFocus.IsInside(aText.TopLeft())) << aFocused;
  // In the 3D look the triangle is black, disabled it is embossed without black.
  aButton.nLookBits |= WL_3D;
  const Rectangle aContent(4, 4, 55, 17);
  EXPECT_TRUE(Contains(Picture(aButton, FaceChar), aContent, '#'));
  aButton.Enable(false);
  const std::string aGrey = Picture(aButton, FaceChar);
  EXPECT_FALSE(Contains(aGrey, aContent, '#')) << aGrey;
  EXPECT_TRUE(Contains(aGrey, aContent, 's')) << aGrey;
}

TEST_F(ImageButtonTest, AHandlerMayDeleteItsButton) {
  Root aRoot;
  GetGlobalData()->pAppWindow = &aRoot;
  using namespace win16::input;
  struct Case {
    const char* pName;
    uint32_t nHold;
    int nDeleteAt;
  };
  // The repeat button deletes itself with the click of its press, or with the timer's.
  for (const Case c : {Case{"image", 0, 1}, Case{"repeat", 0, 1}, Case{"repeat", 300, 2},
                       Case{"radio", 0, 1}, Case{"menu", 0, 1}}) {
    const std::string aName = c.pName;
    SelfDeleter aDeleter;
    aDeleter.nDeleteAt = c.nDeleteAt;
    PopupMenu aMenu;
    aMenu.InsertItem(21, "Only");
    Window* p = nullptr;
    if (aName == "image" || aName == "repeat") {
      auto* pImage = new ImageButton(&aRoot, aName == "repeat" ? IMAGEBUTTON_REPEAT : 0);
      pImage->SetClickHdl(Link::Create<&SelfDeleter::Call<::Button>>(&aDeleter));
      p = pImage;
    } else if (aName == "radio") {
      auto* pRadio = new ImageRadioButton(&aRoot, 0);
      pRadio->SetClickHdl(Link::Create<&SelfDeleter::Call<::Button>>(&aDeleter));
      p = pRadio;
    } else {
      auto* pMenuButton = new MenuButton(&aRoot, 0);
      pMenuButton->SetPopupMenu(&aMenu);
      pMenuButton->SetSelectHdl(Link::Create<&SelfDeleter::Call<MenuButton>>(&aDeleter));
      p = pMenuButton;
    }
    aDeleter.pWindow = p;
    p->SetPositionAndSize(Point(5, 5), Size(30, 30));
    p->Show();
    Pump();
    const win16::POINT aIn = At(*p, 15, 15);
    if (aName == "menu")
      Feed({Down(aIn.x, aIn.y), KeyDown(win16::VK_DOWN), KeyUp(win16::VK_DOWN),
            KeyDown(win16::VK_RETURN), KeyUp(win16::VK_RETURN), Up(aIn.x, aIn.y)});
    else
      Feed({Down(aIn.x, aIn.y)});
    Hold(c.nHold);
    Feed({Up(aIn.x, aIn.y)});
    Hold(100);
    EXPECT_EQ(aDeleter.pWindow, nullptr) << aName << " " << c.nHold;
    EXPECT_EQ(aDeleter.nCalls, c.nDeleteAt) << aName << " " << c.nHold;
    delete aDeleter.pWindow;
  }
}

TEST_F(ImageButtonTest, TheResourceFormsReadTheirFieldsAndShowThemselves) {
  SetProgramResources(R"(
resource ImageButton 1 { word 0 word 0 0 0 long 0 word 0x0006 word 9 word 1 }
resource ImageButton 2 { word 0 word 0 0 0x8000 long 0 word 0 }
resource ImageRadioButton 3 { word 0 word 0 0 0 long 0 word 1 word 0 }
resource MenuButton 4 { word 0 word 0 0 0 long 0 word 1
  embed Menu 0 { word 3 word 1 embed MenuItem 0 { word 0x000A 31 string "Only" } string "" } }
resource MenuButton 5 { word 0 word 0 0 0 long 0 word 0 }
)");
  Root aRoot;
  ImageButton aShown(&aRoot, ResourceId(1));
  EXPECT_EQ(aShown.GetSymbol(), 9);
  EXPECT_EQ(aShown.GetState(), STATE_CHECK);
  EXPECT_TRUE(aShown.IsVisible());
  ImageButton aHidden(&aRoot, ResourceId(2));
  EXPECT_FALSE(aHidden.IsVisible());
  EXPECT_EQ(aHidden.GetSymbol(), IMAGEBUTTON_NOTHING);
  ImageRadioButton aRadio(&aRoot, ResourceId(3));
  EXPECT_TRUE(aRadio.IsChecked());
  EXPECT_TRUE(aRadio.IsVisible());
  std::unique_ptr<Window> p(CreateChildFromResource(&aRoot, WindowType::MenuButton, ResourceId(4)));
  auto* pMenu = dynamic_cast<MenuButton*>(p.get());
  ASSERT_NE(pMenu, nullptr);
  ASSERT_NE(pMenu->GetPopupMenu(), nullptr);
  EXPECT_EQ(pMenu->GetPopupMenu()->GetItemCount(), 1);
  MenuButton aBare(&aRoot, ResourceId(5));
  EXPECT_EQ(aBare.GetPopupMenu(), nullptr);
  for (const WindowType e : {WindowType::ImageButton, WindowType::ImageRadioButton}) {
    std::unique_ptr<Window> q(
        CreateChildFromResource(&aRoot, e, ResourceId(e == WindowType::ImageButton ? 1 : 3)));
    EXPECT_EQ(q ? q->GetType() : WindowType::Default, e);
  }
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
