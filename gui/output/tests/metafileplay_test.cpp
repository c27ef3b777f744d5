// Playing a recorded metafile makes the same GDI calls and the same pixels as drawing
// directly; a device that only records draws nothing; nested metafiles play in place.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawfixture.h"
#include "foundation/nativeobjects.h"
#include "output/gdimetafile.h"
#include "output/metadrawactions.h"
#include "output/metametafileaction.h"

namespace {

using drawtest::WhiteDevice;

class PlayTest : public outtest::MachineTest {};

// Every GDI call of the action, without its DC. An object made during the action has a new
// handle each time: selecting it right after it was made reads "SelectObject new".
// Every GDI call of the action, without its DC. An object made during the action has a new
// handle each time: selecting it right after it was made reads "SelectObject new".
std::vector<std::string> AllCalls(const std::function<void()>& rAction) {
  std::vector<std::string> aResult;
  for (const std::string& rLine : drawtest::LoggedCalls(rAction)) {
    std::string aCall = drawtest::WithoutDC(rLine);
    if (aCall.rfind("SelectObject ", 0) == 0 && !aResult.empty() &&
        aResult.back().rfind("Create", 0) == 0)
      aCall = "SelectObject new";
    aResult.push_back(aCall);
  }
  return aResult;
}

std::vector<win16::COLORREF> Pixels(VirtualDevice& rDev) {
  std::vector<win16::COLORREF> aPixels;
  EXPECT_TRUE(rDev.AcquireDC());
  const Size aSize = rDev.GetOutputSizePixel();
  for (int32_t y = 0; y < aSize.Height(); ++y)
    for (int32_t x = 0; x < aSize.Width(); ++x)
      aPixels.push_back(
          win16::GetPixel(rDev.GetDC(), static_cast<win16::INT>(x), static_cast<win16::INT>(y)));
  return aPixels;
}

// The attributes both devices draw with, so that pen and fill show.
std::unique_ptr<VirtualDevice> Prepared() {
  auto pDev = WhiteDevice(24, 24);
  pDev->SetPen(Pen(Color(COL_RED)));
  pDev->SetFillBrush(Brush(Color(COL_BLUE), BRUSH_SOLID));
  EXPECT_TRUE(pDev->AcquireDC());
  return pDev;
}

Polygon Triangle(int32_t nAt) {
  const Point aPts[] = {Point(nAt, nAt), Point(nAt + 9, nAt), Point(nAt + 4, nAt + 8)};
  return Polygon(3, aPts);
}

struct PlayCase {
  const char* pName;
  std::function<void(OutputDevice&)> aDraw;
};

TEST_F(PlayTest, PlayingGivesTheCallsAndPixelsOfDrawingDirectly) {
  Bitmap aBitmap;
  {
    auto pSource = WhiteDevice(4, 4);
    ASSERT_TRUE(pSource->AcquireDC());
    win16::PatBlt(pSource->GetDC(), 0, 0, 2, 4, win16::BLACKNESS);
    aBitmap = pSource->SaveToBitmap(Point(), Size(4, 4));
  }
  ASSERT_FALSE(aBitmap.IsEmpty());
  const int32_t aPos[] = {7, 15};
  PolyPolygon aPolyPoly(Triangle(1));
  aPolyPoly.Insert(Triangle(12));
  const PlayCase aCases[] = {
      {"pixel", [](OutputDevice& r) { r.DrawPixel(Point(3, 4), Color(COL_GREEN)); }},
      {"point", [](OutputDevice& r) { r.DrawPoint(Point(5, 6)); }},
      {"line", [](OutputDevice& r) { r.DrawLine(Point(1, 2), Point(20, 9)); }},
      {"rectangle", [](OutputDevice& r) { r.DrawRect(Rectangle(2, 3, 15, 12)); }},
      {"rounded rectangle", [](OutputDevice& r) { r.DrawRect(Rectangle(2, 3, 20, 18), 6, 4); }},
      {"ellipse", [](OutputDevice& r) { r.DrawEllipse(Rectangle(2, 2, 19, 13)); }},
      {"arc",
       [](OutputDevice& r) { r.DrawArc(Rectangle(1, 1, 20, 20), Point(20, 1), Point(1, 20)); }},
      {"pie",
       [](OutputDevice& r) { r.DrawPie(Rectangle(1, 1, 20, 20), Point(20, 1), Point(1, 20)); }},
      {"invert", [](OutputDevice& r) { r.InvertRect(Rectangle(3, 3, 10, 8)); }},
      {"highlight", [](OutputDevice& r) { r.HighlightRect(Rectangle(3, 3, 10, 8)); }},
      {"polyline", [](OutputDevice& r) { r.DrawPolyLine(Triangle(2)); }},
      {"polygon", [](OutputDevice& r) { r.DrawPolygon(Triangle(2)); }},
      {"poly-polygon", [&](OutputDevice& r) { r.DrawPolyPolygon(aPolyPoly); }},
      {"text part", [](OutputDevice& r) { r.DrawText(Point(1, 1), String("xAbc"), 1, 2); }},
      {"text array", [&](OutputDevice& r) { r.DrawTextArray(Point(1, 1), String("abc"), aPos); }},
      {"stretched text",
       [](OutputDevice& r) { r.DrawStretchText(Point(1, 1), String("abc"), 20); }},
      {"icon", [](OutputDevice& r) { r.DrawIcon(Point(0, 0), Icon(3)); }},
      {"bitmap", [&](OutputDevice& r) { r.DrawBitmap(Point(3, 5), aBitmap); }},
      {"scaled bitmap",
       [&](OutputDevice& r) { r.DrawBitmapScaled(Point(2, 2), Size(12, 8), aBitmap); }},
      {"bitmap part",
       [&](OutputDevice& r) {
         r.DrawBitmapPart(Point(2, 2), Size(8, 8), Point(1, 0), Size(2, 4), aBitmap);
       }},
      {"linear gradient",
       [](OutputDevice& r) {
         r.DrawGradient(Rectangle(0, 0, 23, 23),
                        Gradient(GRADIENT_LINEAR, Color(COL_BLACK), Color(COL_WHITE)));
       }},
      {"radial gradient",
       [](OutputDevice& r) { r.DrawGradient(Rectangle(2, 2, 21, 21), Gradient(GRADIENT_RADIAL)); }},
  };
  for (const PlayCase& c : aCases) {
    SCOPED_TRACE(c.pName);
    // A first drawing fills the library's caches, so that both logged runs start alike.
    c.aDraw(*Prepared());
    auto pDirect = Prepared();
    const std::vector<std::string> aDirectCalls = AllCalls([&] { c.aDraw(*pDirect); });

    auto pRecorder = Prepared();
    const std::vector<win16::COLORREF> aBlank = Pixels(*pRecorder);
    GDIMetaFile aMtf;
    aMtf.Record(*pRecorder);
    pRecorder->EnableOutput(false);
    EXPECT_TRUE(AllCalls([&] { c.aDraw(*pRecorder); }).empty()) << "a recording-only device drew";
    aMtf.Stop();
    EXPECT_EQ(Pixels(*pRecorder), aBlank);
    ASSERT_EQ(aMtf.GetActionCount(), 1u);

    auto pPlayed = Prepared();
    const std::vector<std::string> aPlayedCalls = AllCalls([&] { aMtf.Play(*pPlayed); });
    EXPECT_EQ(aPlayedCalls, aDirectCalls);
    EXPECT_EQ(Pixels(*pPlayed), Pixels(*pDirect));
    EXPECT_NE(Pixels(*pPlayed), aBlank) << "nothing drawn";
  }
}

TEST_F(PlayTest, PlayingOntoARecordedDeviceRecordsTheActionsAgain) {
  auto pDev = Prepared();
  GDIMetaFile aMtf;
  aMtf.Record(*pDev);
  pDev->EnableOutput(false);
  pDev->DrawLine(Point(1, 1), Point(9, 9));
  pDev->DrawText(Point(1, 1), String("ab"));
  aMtf.Stop();
  ASSERT_EQ(aMtf.GetActionCount(), 2u);

  auto pTarget = Prepared();
  GDIMetaFile aCopy;
  aCopy.Record(*pTarget);
  aMtf.Play(*pTarget);
  aCopy.Stop();
  ASSERT_EQ(aCopy.GetActionCount(), 2u);
  EXPECT_EQ(aCopy.GetAction(0)->GetType(), META_LINE_ACTION);
  EXPECT_EQ(aCopy.GetAction(1)->GetType(), META_TEXT_ACTION);
}

TEST_F(PlayTest, NestedMetafilesPlayAsRecordedOrScaledIntoTheirRectangle) {
  GDIMetaFile aInner;
  {
    auto pDev = Prepared();
    aInner.Record(*pDev);
    pDev->EnableOutput(false);
    pDev->DrawRect(Rectangle(0, 0, 4, 4));
    pDev->DrawLine(Point(0, 9), Point(9, 9));
    aInner.Stop();
  }
  aInner.SetPrefSize(Size(10, 10));
  ASSERT_EQ(aInner.GetActionCount(), 2u);

  // The inner picture drawn directly at nAt, nFactor times its size, against the play.
  const auto ExpectPlayedAt = [](GDIMetaFile& rMtf, int32_t nAt, int32_t nFactor) {
    auto pDirect = Prepared();
    pDirect->DrawRect(Rectangle(nAt, nAt, nAt + 4 * nFactor, nAt + 4 * nFactor));
    pDirect->DrawLine(Point(nAt, nAt + 9 * nFactor), Point(nAt + 9 * nFactor, nAt + 9 * nFactor));
    auto pPlayed = Prepared();
    rMtf.Play(*pPlayed);
    EXPECT_EQ(Pixels(*pPlayed), Pixels(*pDirect));
  };
  // Unscaled: a size without height plays the actions where they were recorded.
  GDIMetaFile aOuter;
  aOuter.AddAction(new MetaMetaFileAction(aInner, Point(7, 7), Size(20, 0)));
  ExpectPlayedAt(aOuter, 0, 1);
  // Scaled: twice the size at (4, 4).
  GDIMetaFile aScaled;
  aScaled.AddAction(new MetaMetaFileAction(aInner, Point(4, 4), Size(20, 20)));
  ExpectPlayedAt(aScaled, 4, 2);
  // A nested metafile inside a nested one plays too.
  GDIMetaFile aTwice;
  aTwice.AddAction(new MetaMetaFileAction(aOuter));
  ExpectPlayedAt(aTwice, 0, 1);

  // A scaled play recorded into another metafile keeps its step: that recording played at
  // twice its size draws the inner picture at four times its size at (4, 4).
  GDIMetaFile aRecording;
  {
    auto pDev = Prepared();
    aRecording.Record(*pDev);
    pDev->EnableOutput(false);
    aInner.Play(*pDev, Point(2, 2), Size(20, 20));
    aRecording.Stop();
  }
  aRecording.SetPrefSize(Size(30, 30));
  auto pDirect = WhiteDevice(60, 60);
  auto pPlayed = WhiteDevice(60, 60);
  for (VirtualDevice* p : {pDirect.get(), pPlayed.get()}) {
    p->SetPen(Pen(Color(COL_RED)));
    p->SetFillBrush(Brush(Color(COL_BLUE), BRUSH_SOLID));
  }
  pDirect->DrawRect(Rectangle(4, 4, 20, 20));
  pDirect->DrawLine(Point(4, 40), Point(40, 40));
  aRecording.Play(*pPlayed, Point(0, 0), Size(60, 60));
  EXPECT_EQ(Pixels(*pPlayed), Pixels(*pDirect));
}

TEST_F(PlayTest, AScaledPlayKeepsToTheClipOfAPixelDevice) {
  // A picture of 75 x 75 points, filled blue all over: 100 x 100 pixels at 96 per inch.
  GDIMetaFile aMtf;
  {
    auto pDev = Prepared();
    pDev->SetMapMode(MapMode(MAP_POINT));
    aMtf.Record(*pDev);
    pDev->EnableOutput(false);
    pDev->SetPen(Pen(PEN_NULL));
    pDev->DrawRect(Rectangle(0, 0, 75, 75));
    aMtf.Stop();
  }
  aMtf.SetPrefMapMode(MapMode(MAP_POINT));
  aMtf.SetPrefSize(Size(75, 75));
  auto pDev = WhiteDevice(100, 100);
  pDev->SetFillBrush(Brush(Color(COL_BLUE), BRUSH_SOLID));
  pDev->SetClipRegion(Region(Rectangle(0, 0, 49, 49)));
  aMtf.Play(*pDev, Point(0, 0), Size(100, 100));
  pDev->ResetClipRegion();
  ASSERT_TRUE(pDev->AcquireDC());
  const win16::HDC hDC = pDev->GetDC();
  const win16::COLORREF nBlue = ColorToColorRef(Color(COL_BLUE));
  EXPECT_EQ(win16::GetPixel(hDC, 40, 40), nBlue);
  EXPECT_EQ(win16::GetPixel(hDC, 49, 10), nBlue);
  // Past the clip nothing was painted.
  EXPECT_EQ(win16::GetPixel(hDC, 50, 10), win16::RGB(255, 255, 255));
  EXPECT_EQ(win16::GetPixel(hDC, 60, 60), win16::RGB(255, 255, 255));
}

}  // namespace
