// The 3D look of native controls: what it installs on the old and the new look, the native
// dialogs it subclasses, the pixels of a dialog's buttons, check boxes and group boxes, the
// check-mark images by state and the disabled text's grey.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "app/globaldata.h"
#include "app/look3d.h"
#include "app/windowdispatch.h"
#include "foundation/dccache.h"
#include "foundation/winversion.h"
#include "libraryfixture.h"
#include "win16.h"

namespace {

win16::MachineConfig Version(win16::BYTE nMinor) {
  win16::MachineConfig aConfig;
  aConfig.winMinor = nMinor;
  return aConfig;
}

void Put16(std::vector<uint8_t>& r, uint32_t n) {
  r.push_back(static_cast<uint8_t>(n));
  r.push_back(static_cast<uint8_t>(n >> 8));
}
void Put32(std::vector<uint8_t>& r, uint32_t n) {
  Put16(r, n & 0xFFFF);
  Put16(r, n >> 16);
}
void PutText(std::vector<uint8_t>& r, const char* p) {
  for (; *p; ++p) r.push_back(static_cast<uint8_t>(*p));
  r.push_back(0);
}

struct Item {
  uint16_t nX, nY, nW, nH, nId;
  uint32_t nStyle;
  uint8_t nClass;  // 0x80 button, 0x82 static
  const char* pText;
};

constexpr uint16_t kPush = 1, kCheck = 2, kGroup = 3, kDisabledCheck = 4, kRadio = 5, kEdit = 6;

// A visible modal-frame dialog with a push button, a check box, a group box, a disabled check
// box, a radio button and an edit.
std::vector<uint8_t> DialogTemplate() {
  using namespace win16;
  const DWORD nChild = WS_CHILD | WS_VISIBLE;
  const Item aItems[] = {
      {4, 4, 40, 14, kPush, nChild | BS_PUSHBUTTON, 0x80, "OK"},
      {4, 22, 60, 12, kCheck, nChild | BS_CHECKBOX, 0x80, "Check"},
      {4, 40, 80, 30, kGroup, nChild | BS_GROUPBOX, 0x80, "Group"},
      {4, 74, 60, 12, kDisabledCheck, nChild | WS_DISABLED | BS_CHECKBOX, 0x80, "Off"},
      {70, 4, 60, 12, kRadio, nChild | BS_RADIOBUTTON, 0x80, "Radio"},
      {70, 22, 50, 12, kEdit, nChild | WS_BORDER, 0x81, ""}};
  std::vector<uint8_t> a;
  Put32(a, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME);
  a.push_back(static_cast<uint8_t>(std::size(aItems)));
  for (const uint16_t n : {uint16_t{10}, uint16_t{10}, uint16_t{140}, uint16_t{100}}) Put16(a, n);
  a.push_back(0);  // no menu
  a.push_back(0);  // the dialog class
  PutText(a, "Look");
  for (const Item& r : aItems) {
    for (const uint16_t n : {r.nX, r.nY, r.nW, r.nH, r.nId}) Put16(a, n);
    Put32(a, r.nStyle);
    a.push_back(r.nClass);
    PutText(a, r.pText);
    a.push_back(0);
  }
  return a;
}

// It sets no focus: given the default focus, the first control (the push button) would become
// the default button and take its look.
win16::BOOL PlainDialogProc(uint16_t, uint16_t, uint16_t, intptr_t) { return win16::FALSE; }

win16::WNDPROC ClassProc(const char* pClass) {
  win16::WNDCLASS aClass;
  return win16::GetClassInfo(0, pClass, &aClass) ? aClass.lpfnWndProc : nullptr;
}

win16::WNDPROC ProcOf(uint16_t hWnd) {
  return reinterpret_cast<win16::WNDPROC>(win16::GetWindowLong(hWnd, win16::GWL_WNDPROC));
}

// The pixels of a window's client area, row by row.
std::vector<std::vector<win16::COLORREF>> Pixels(uint16_t hWnd, int nX, int nY, int nW, int nH) {
  std::vector<std::vector<win16::COLORREF>> a;
  const uint16_t hDC = win16::GetDC(hWnd);
  for (int y = nY; y < nY + nH; ++y) {
    a.emplace_back();
    for (int x = nX; x < nX + nW; ++x)
      a.back().push_back(
          win16::GetPixel(hDC, static_cast<win16::INT>(x), static_cast<win16::INT>(y)));
  }
  win16::ReleaseDC(hWnd, hDC);
  return a;
}

// One image of the check-mark bitmap.
std::vector<std::vector<win16::COLORREF>> CheckImage(int nX, int nY) {
  GlobalData* pGlobal = GetGlobalData();
  DCCache* pCache = pGlobal->aFoundation.pDCCache.get();
  std::vector<std::vector<win16::COLORREF>> a;
  const uint16_t hDC = pCache->SelectBitmap(pGlobal->hCheckBitmap3D, 0);
  for (int y = nY; y < nY + CHECK3D_HEIGHT; ++y) {
    a.emplace_back();
    for (int x = nX; x < nX + CHECK3D_WIDTH; ++x)
      a.back().push_back(
          win16::GetPixel(hDC, static_cast<win16::INT>(x), static_cast<win16::INT>(y)));
  }
  pCache->DeselectBitmap(pGlobal->hCheckBitmap3D, 0);
  return a;
}

void Paint(uint16_t hDialog) {
  win16::UpdateWindow(hDialog);
  for (uint16_t h = win16::GetWindow(hDialog, win16::GW_CHILD); h;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT))
    win16::UpdateWindow(h);
}

class Look3DTest : public LibraryTest {
 protected:
  Look3DTest() : LibraryTest(Version(10)) {}
  void TearDown() override {
    for (const uint16_t h : aDialogs)
      if (win16::IsWindow(h)) win16::DestroyWindow(h);
    Disable3DLook();
    LibraryTest::TearDown();
  }
  uint16_t MakeDialog() {
    const uint16_t h = win16::CreateDialogIndirect(0, aTemplate.data(), 0, &PlainDialogProc);
    aDialogs.push_back(h);
    return h;
  }
  const FoundationData& Colours() const { return GetGlobalData()->aFoundation; }
  std::vector<uint8_t> aTemplate = DialogTemplate();
  std::vector<uint16_t> aDialogs;
};

class Look3DNewLookTest : public LibraryTest {
 protected:
  Look3DNewLookTest() : LibraryTest(Version(95)) {}
};

TEST_F(Look3DNewLookTest, InstallsNeitherHookNorBitmap) {
  ASSERT_TRUE(IsNewLook());
  Enable3DLook(false);
  const GlobalData* pGlobal = GetGlobalData();
  EXPECT_EQ(pGlobal->hCbtHook3D, 0u);
  EXPECT_EQ(pGlobal->hCheckBitmap3D, 0);
  EXPECT_TRUE(Is3DLookInstalled());
  Disable3DLook();
}

TEST_F(Look3DTest, InstallsHookAndBitmapAndRemovesThem) {
  Enable3DLook(false);
  GlobalData* pGlobal = GetGlobalData();
  EXPECT_NE(pGlobal->hCbtHook3D, 0u);
  ASSERT_NE(pGlobal->hCheckBitmap3D, 0);
  win16::BITMAP aInfo;
  ASSERT_EQ(win16::GetObject(pGlobal->hCheckBitmap3D, sizeof aInfo, &aInfo),
            static_cast<win16::INT>(sizeof aInfo));
  EXPECT_EQ(aInfo.bmWidth, 5 * CHECK3D_WIDTH);
  EXPECT_EQ(aInfo.bmHeight, 3 * CHECK3D_HEIGHT);
  // A colour change rebuilds the images in the same bitmap, in the new colours.
  const uint16_t hBitmap = pGlobal->hCheckBitmap3D;
  const win16::INT nIndex = win16::COLOR_BTNHIGHLIGHT;
  const win16::COLORREF nYellow = win16::RGB(255, 255, 0);
  win16::SetSysColors(1, &nIndex, &nYellow);
  // The library's windows hear of the change.
  HandleSystemChange(win16::WM_SYSCOLORCHANGE, 0);
  EXPECT_EQ(pGlobal->hCheckBitmap3D, hBitmap);
  EXPECT_EQ(CheckImage(0, 0)[5][5], nYellow);  // the unchecked box's inside
  Disable3DLook();
  EXPECT_EQ(pGlobal->hCbtHook3D, 0u);
  EXPECT_EQ(pGlobal->hCheckBitmap3D, 0);
  EXPECT_FALSE(Is3DLookInstalled());
}

TEST_F(Look3DTest, SkipsTheDialogMadeWhileTheSkipFlagIsSetAndSubclassesTheNext) {
  Enable3DLook(false);
  GlobalData* pGlobal = GetGlobalData();
  pGlobal->bSkipNextDialog = 1;
  const uint16_t hSkipped = MakeDialog();
  ASSERT_NE(hSkipped, 0);
  EXPECT_EQ(pGlobal->bSkipNextDialog, 0);
  EXPECT_EQ(ProcOf(hSkipped), ClassProc("#32770"));
  EXPECT_EQ(ProcOf(win16::GetDlgItem(hSkipped, kCheck)), ClassProc("BUTTON"));

  const uint16_t hNext = MakeDialog();
  ASSERT_NE(hNext, 0);
  EXPECT_NE(ProcOf(hNext), ClassProc("#32770"));
  // WM_INITDIALOG subclassed the buttons of the dialog.
  for (const uint16_t nId : {kPush, kCheck, kGroup, kDisabledCheck, kRadio})
    EXPECT_NE(ProcOf(win16::GetDlgItem(hNext, nId)), ClassProc("BUTTON")) << nId;
  // Removed, the look subclasses no further dialog; the one made keeps its procedure.
  Disable3DLook();
  const uint16_t hAfter = MakeDialog();
  EXPECT_EQ(ProcOf(hAfter), ClassProc("#32770"));
  EXPECT_NE(ProcOf(hNext), ClassProc("#32770"));
}

TEST_F(Look3DTest, PaintsButtonsCheckBoxesAndGroupBoxesOfADialogIn3D) {
  Enable3DLook(false);
  const uint16_t hDialog = MakeDialog();
  ASSERT_NE(hDialog, 0);
  win16::CheckDlgButton(hDialog, kDisabledCheck, 1);
  win16::CheckDlgButton(hDialog, kRadio, 1);
  Paint(hDialog);
  const FoundationData& r = Colours();

  // The check box: the unchecked image at the left, vertically centred.
  const uint16_t hCheck = win16::GetDlgItem(hDialog, kCheck);
  win16::RECT aClient;
  win16::GetClientRect(hCheck, &aClient);
  const int nTop = aClient.bottom / 2 - 7;
  EXPECT_EQ(Pixels(hCheck, 0, nTop, CHECK3D_WIDTH, CHECK3D_HEIGHT), CheckImage(0, 0));
  // Checked, it shows the checked image.
  win16::SendMessage(hCheck, win16::BM_SETCHECK, 1, 0);
  EXPECT_EQ(Pixels(hCheck, 0, nTop, CHECK3D_WIDTH, CHECK3D_HEIGHT), CheckImage(14, 0));
  // Pressed, the pressed checked image.
  win16::SendMessage(hCheck, win16::BM_SETSTATE, 1, 0);
  EXPECT_EQ(Pixels(hCheck, 0, nTop, CHECK3D_WIDTH, CHECK3D_HEIGHT), CheckImage(42, 0));
  win16::SendMessage(hCheck, win16::BM_SETSTATE, 0, 0);
  // A checked radio button: row 13.
  const uint16_t hRadio = win16::GetDlgItem(hDialog, kRadio);
  EXPECT_EQ(Pixels(hRadio, 0, nTop, CHECK3D_WIDTH, CHECK3D_HEIGHT), CheckImage(14, 13));

  // The disabled checked check box: column 56, row 0.
  const uint16_t hOff = win16::GetDlgItem(hDialog, kDisabledCheck);
  const auto aDisabled = Pixels(hOff, 0, nTop, CHECK3D_WIDTH, CHECK3D_HEIGHT);
  EXPECT_EQ(aDisabled, CheckImage(56, 0));
  EXPECT_NE(aDisabled, CheckImage(14, 0));

  // The group box: an etched frame, shadow over highlight, on the face colour.
  const uint16_t hGroup = win16::GetDlgItem(hDialog, kGroup);
  win16::GetClientRect(hGroup, &aClient);
  const auto aLeft = Pixels(hGroup, 0, aClient.bottom / 2, 3, 1)[0];
  EXPECT_EQ(aLeft[0], r.nShadowColor);
  EXPECT_EQ(aLeft[1], r.nHighlightColor);
  EXPECT_EQ(aLeft[2], r.nFaceColor);
  const auto aBottom = Pixels(hGroup, aClient.right / 2, aClient.bottom - 2, 1, 2);
  EXPECT_EQ(aBottom[0][0], r.nShadowColor);
  EXPECT_EQ(aBottom[1][0], r.nHighlightColor);

  // The push button: the frame of the native look around a face-coloured inside.
  const uint16_t hPush = win16::GetDlgItem(hDialog, kPush);
  win16::GetClientRect(hPush, &aClient);
  std::set<win16::COLORREF> aColours;
  for (const auto& rRow : Pixels(hPush, 0, 0, aClient.right, aClient.bottom))
    aColours.insert(rRow.begin(), rRow.end());
  EXPECT_TRUE(aColours.count(r.nShadowColor));
  EXPECT_TRUE(aColours.count(r.nHighlightColor));
  EXPECT_TRUE(aColours.count(r.nFaceColor));
  EXPECT_EQ(Pixels(hPush, aClient.right / 2, aClient.bottom - 2, 1, 1)[0][0], r.nShadowColor);

  // The edit's sunken frame one pixel outside it, in the dialog.
  const win16::RECT aEdit = [&] {
    win16::RECT a;
    win16::GetWindowRect(win16::GetDlgItem(hDialog, kEdit), &a);
    win16::POINT aTopLeft{a.left, a.top}, aBottomRight{a.right, a.bottom};
    win16::ScreenToClient(hDialog, &aTopLeft);
    win16::ScreenToClient(hDialog, &aBottomRight);
    return win16::RECT{aTopLeft.x, aTopLeft.y, aBottomRight.x, aBottomRight.y};
  }();
  const auto aFrame = Pixels(hDialog, aEdit.left - 1, aEdit.top - 1, 1, 1)[0];
  EXPECT_EQ(aFrame[0], r.nShadowColor);
  EXPECT_EQ(Pixels(hDialog, aEdit.left - 1, aEdit.bottom - 1, 1, 1)[0][0], r.nShadowColor);
  EXPECT_EQ(Pixels(hDialog, aEdit.right, aEdit.bottom, 1, 1)[0][0], r.nHighlightColor);
  EXPECT_EQ(Pixels(hDialog, aEdit.left + 3, aEdit.bottom, 1, 1)[0][0], r.nHighlightColor);

  // The dialog answers its controls' colours with the face.
  const uint16_t hDC = win16::GetDC(hCheck);
  const auto hBrush = static_cast<uint16_t>(win16::SendMessage(
      hDialog, win16::WM_CTLCOLOR, hDC,
      static_cast<intptr_t>(hCheck | (static_cast<uint32_t>(win16::CTLCOLOR_BTN) << 16))));
  EXPECT_EQ(hBrush, r.hFaceBrush);
  EXPECT_EQ(win16::GetBkColor(hDC), r.nFaceColor);
  win16::ReleaseDC(hCheck, hDC);
}

// Disabled text on a memory bitmap: the grey of the system, or the other grey where that
// equals the background.
TEST_F(Look3DTest, DisabledTextTakesTheOtherGreyOnAGreyBackground) {
  struct Case {
    win16::COLORREF nGray, nBack, nExpected;
  };
  for (const Case& c : {Case{0x808080, 0x808080, 0xC0C0C0}, Case{0xC0C0C0, 0xC0C0C0, 0x808080},
                        Case{0x808080, 0xFFFFFF, 0x808080}}) {
    const win16::INT nIndex = win16::COLOR_GRAYTEXT;
    win16::SetSysColors(1, &nIndex, &c.nGray);
    const uint16_t hScreen = win16::GetDC(0);
    const uint16_t hDC = win16::CreateCompatibleDC(hScreen);
    const uint16_t hBitmap = win16::CreateCompatibleBitmap(hScreen, 60, 20);
    win16::ReleaseDC(0, hScreen);
    const uint16_t hOld = win16::SelectObject(hDC, hBitmap);
    const win16::RECT aAll{0, 0, 60, 20};
    win16::SetBkColor(hDC, c.nBack);
    win16::ExtTextOut(hDC, 0, 0, win16::ETO_OPAQUE, &aAll, "", 0, nullptr);
    win16::SetBkMode(hDC, win16::TRANSPARENT);
    win16::SetTextColor(hDC, 0);
    Draw3DText(hDC, c.nBack, "HHH", -1, Rectangle(2, 2, 58, 18), win16::DT_SINGLELINE, false);
    std::set<win16::COLORREF> aColours;
    for (win16::INT y = 0; y < 20; ++y)
      for (win16::INT x = 0; x < 60; ++x) aColours.insert(win16::GetPixel(hDC, x, y));
    EXPECT_EQ(aColours, (std::set<win16::COLORREF>{c.nBack, c.nExpected}))
        << std::hex << c.nGray << " on " << c.nBack;
    win16::SelectObject(hDC, hOld);
    win16::DeleteObject(hBitmap);
    win16::DeleteDC(hDC);
  }
}

}  // namespace
