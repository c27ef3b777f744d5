// Every drawing operation records one action of its kind first; with output disabled that is
// all it does. Empty parts record nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drawfixture.h"
#include "output/gdimetafile.h"
#include "output/metatextactions.h"

namespace {

using drawtest::Calls;
using drawtest::WhiteDevice;

class RecordTest : public outtest::MachineTest {};

// One row of the table. The test runs aDraw twice, each time on a new device: once with output
// enabled, once with it disabled.
struct RecordCase {
  const char* pName;
  std::function<void(OutputDevice&)> aDraw;
  MetaActionType eType;  // META_UNUSED_ACTION: nothing recorded
  // Read only when output is enabled and an action is expected. The one-point polyline and the
  // default icon set it to false: they are recorded but must make no GDI call.
  bool bDraws = true;    // with GDI calls of the log's kinds
};

Polygon Triangle() {
  const Point aPts[] = {Point(1, 1), Point(6, 1), Point(3, 5)};
  return Polygon(3, aPts);
}

// Each row is checked from two sides: the metafile shows what was recorded, the GDI call log what
// was drawn. The expected action is the same in both passes; only the log has to differ.
TEST_F(RecordTest, EachOperationRecordsItsActionAndOnlyRecordsWhileOutputIsDisabled) {
  Bitmap aBitmap;
  {
    // The source device ends with this block, so the bitmap rows draw from aBitmap alone.
    auto pSource = WhiteDevice(4, 4);
    aBitmap = pSource->SaveToBitmap(Point(), Size(4, 4));
  }
  ASSERT_FALSE(aBitmap.IsEmpty());
  // The lambdas hold aPos and aBitmap by reference, so both must outlive aCases.
  const int32_t aPos[] = {5, 9};
  const RecordCase aCases[] = {
      {"pixel", [](OutputDevice& r) { r.DrawPixel(Point(1, 1), Color(COL_RED)); },
       META_PIXEL_ACTION},
      {"point", [](OutputDevice& r) { r.DrawPoint(Point(1, 1)); }, META_POINT_ACTION},
      {"line", [](OutputDevice& r) { r.DrawLine(Point(1, 1), Point(5, 5)); }, META_LINE_ACTION},
      {"rectangle", [](OutputDevice& r) { r.DrawRect(Rectangle(1, 1, 5, 5)); }, META_RECT_ACTION},
      {"empty rectangle", [](OutputDevice& r) { r.DrawRect(Rectangle(1, 1, RECT_EMPTY, 5)); },
       META_UNUSED_ACTION},
      {"invert", [](OutputDevice& r) { r.InvertRect(Rectangle(1, 1, 5, 5)); },
       META_INVERTRECT_ACTION},
      {"highlight", [](OutputDevice& r) { r.HighlightRect(Rectangle(1, 1, 5, 5)); },
       META_HIGHLIGHTRECT_ACTION},
      {"ellipse", [](OutputDevice& r) { r.DrawEllipse(Rectangle(1, 1, 5, 5)); },
       META_ELLIPSE_ACTION},
      {"arc", [](OutputDevice& r) { r.DrawArc(Rectangle(1, 1, 5, 5), Point(5, 1), Point(1, 5)); },
       META_ARC_ACTION},
      {"pie", [](OutputDevice& r) { r.DrawPie(Rectangle(1, 1, 5, 5), Point(5, 1), Point(1, 5)); },
       META_PIE_ACTION},
      {"polyline of one point, recorded all the same",
       [](OutputDevice& r) { r.DrawPolyLine(Polygon(1)); }, META_POLYLINE_ACTION, false},
      {"polygon", [](OutputDevice& r) { r.DrawPolygon(Triangle()); }, META_POLYGON_ACTION},
      {"poly-polygon", [](OutputDevice& r) { r.DrawPolyPolygon(PolyPolygon(Triangle())); },
       META_POLYPOLYGON_ACTION},
      {"bitmap", [&](OutputDevice& r) { r.DrawBitmap(Point(1, 1), aBitmap); }, META_BMP_ACTION},
      {"scaled bitmap",
       [&](OutputDevice& r) { r.DrawBitmapScaled(Point(1, 1), Size(8, 8), aBitmap); },
       META_BMPSCALE_ACTION},
      {"bitmap part",
       [&](OutputDevice& r) {
         // The 2 x 2 part at (1, 1) ends at pixel 2, inside the 4 x 4 bitmap. Stretched to 8 x 8
         // at (1, 1) it ends at pixel 8, inside the 20 x 20 device.
         r.DrawBitmapPart(Point(1, 1), Size(8, 8), Point(1, 1), Size(2, 2), aBitmap);
       },
       META_BMPSCALEPART_ACTION},
      {"icon", [](OutputDevice& r) { r.DrawIcon(Point(1, 1), Icon()); }, META_ICON_ACTION, false},
      {"text", [](OutputDevice& r) { r.DrawText(Point(1, 1), String("abc")); }, META_TEXT_ACTION},
      {"empty text", [](OutputDevice& r) { r.DrawText(Point(1, 1), String("abc"), 3, 2); },
       META_UNUSED_ACTION},
      {"text array", [&](OutputDevice& r) { r.DrawTextArray(Point(1, 1), String("abc"), aPos); },
       META_TEXTARRAY_ACTION},
      {"text array of one character is text",
       [&](OutputDevice& r) { r.DrawTextArray(Point(1, 1), String("abc"), aPos, 2, 1); },
       META_TEXT_ACTION},
      {"stretched text", [](OutputDevice& r) { r.DrawStretchText(Point(1, 1), String("abc"), 30); },
       META_STRETCHTEXT_ACTION},
      {"gradient: one action, not its polygons",
       [](OutputDevice& r) { r.DrawGradient(Rectangle(0, 0, 9, 9), Gradient(GRADIENT_RADIAL)); },
       META_GRADIENT_ACTION},
  };
  for (const RecordCase& c : aCases) {
    SCOPED_TRACE(c.pName);
    for (bool bEnabled : {true, false}) {
      SCOPED_TRACE(bEnabled ? "output enabled" : "output disabled");
      // A new device and metafile for each pass keep the action count and the device state free of
      // earlier rows.
      auto pDev = WhiteDevice(20, 20);
      GDIMetaFile aMtf;
      aMtf.Record(*pDev);
      pDev->EnableOutput(bEnabled);
      // The DC is taken before the logged call, so that setting it up is not part of what the
      // operation is measured by.
      ASSERT_TRUE(pDev->AcquireDC());
      const std::vector<std::string> aLog = Calls(
          [&] { c.aDraw(*pDev); }, {"SetPixel", "LineTo", "Polyline", "Polygon", "PolyPolygon",
                                    "Rectangle", "Ellipse", "Arc", "Pie", "PatBlt", "InvertRect",
                                    "ExtTextOut", "StretchBlt", "BitBlt", "StretchDIBits"});
      aMtf.Stop();
      // Nothing recorded must also mean nothing drawn, even with output enabled. There is no
      // action 0 to look at, hence the continue.
      if (c.eType == META_UNUSED_ACTION) {
        EXPECT_EQ(aMtf.GetActionCount(), 0u);
        EXPECT_TRUE(aLog.empty());
        continue;
      }
      // Exactly one: an operation built from others, such as the gradient, must not add their
      // actions to its own. It also guards GetAction(0).
      ASSERT_EQ(aMtf.GetActionCount(), 1u);
      EXPECT_EQ(aMtf.GetAction(0)->GetType(), c.eType);
      if (!bEnabled) {
        // The message is only built when the check fails, and then aLog has a first entry.
        EXPECT_TRUE(aLog.empty()) << aLog[0];
      } else {
        EXPECT_EQ(!aLog.empty(), c.bDraws) << "drawn as well";
      }
    }
  }
}

// The length is cut to what follows the index: 5 characters from index 3 leave 2, not 0xFFFF.
TEST_F(RecordTest, TextRecordsTheCutPart) {
  auto pDev = WhiteDevice(20, 20);
  GDIMetaFile aMtf;
  aMtf.Record(*pDev);
  pDev->DrawText(Point(1, 1), String("ABCDE"), 3, 0xFFFF);
  aMtf.Stop();
  ASSERT_EQ(aMtf.GetActionCount(), 1u);
  // The cast relies on DrawText recording a MetaTextAction; the "text" row of the table checks
  // that type.
  const auto* pText = static_cast<const MetaTextAction*>(aMtf.GetAction(0));
  EXPECT_EQ(pText->nIndex, 3);
  EXPECT_EQ(pText->nLen, 2);
}

// The source is another device, so the action has to carry its picture as a bitmap. The 3 x 2
// source area fills 4 x 4, which makes it a scaled one. This must work with output disabled too.
TEST_F(RecordTest, CopyAreaRecordsTheSourcePicture) {
  auto pSource = WhiteDevice(6, 6);
  auto pDev = WhiteDevice(6, 6);
  GDIMetaFile aMtf;
  aMtf.Record(*pDev);
  pDev->EnableOutput(false);
  pDev->CopyArea(Point(0, 0), Size(4, 4), Point(1, 1), Size(3, 2), *pSource);
  aMtf.Stop();
  ASSERT_EQ(aMtf.GetActionCount(), 1u);
  ASSERT_EQ(aMtf.GetAction(0)->GetType(), META_BMPSCALE_ACTION);
}

}  // namespace
