// Library metafiles through Windows metafiles and back: a second export and import gives the
// same actions, the imported picture equals the original pixel for pixel, a native metafile
// plays into its rectangle, an outside reader (libwmf) reads the exports and shows what the
// library shows, and hostile metafiles are imported without harm.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "allocationsweep.h"
#include "drawfixture.h"
#include "foundation/system.h"
#include "kutils/memorystream.h"
#include "output/gdimetafile.h"
#include "output/metametafileaction.h"
#include "output/windowsmetafile.h"
#include "standincensus.h"
#include "wmffixture.h"

namespace {

using namespace wmftest;

// The round-trip pictures are stored row by row, so pixel (x, y) is entry y * kWidth + x: (40, 10)
// is entry 840. Played, ReadPng and the probes share this layout.
constexpr int32_t kWidth = 80;
constexpr int32_t kHeight = 60;

// The name ends the test's name and begins the names of the files written for the outside reader,
// so it must be unique and made of letters and digits. The reader test also picks its special
// treatment by the names Bitmaps, Clipping and Text.
struct Scene {
  const char* pName;
  std::function<void(OutputDevice&)> aDraw;
  // Points of the picture that an outside reader shows in the library's colours.
  std::vector<Point> aProbes;
};

Bitmap Quadrants() {
  // A DIB of four one-coloured quadrants, so that smoothing keeps their middles.
  auto pDev = drawtest::WhiteDevice(8, 8);
  const Color aColors[4] = {Color(COL_LIGHTRED), Color(COL_LIGHTGREEN), Color(COL_LIGHTBLUE),
                            Color(COL_BLACK)};
  // The corners are inclusive: i = 3 gives (4, 4) to (7, 7).
  for (int32_t i = 0; i < 4; ++i) {
    pDev->SetPen(Pen(aColors[i], 0, PEN_NULL));
    pDev->SetFillBrush(Brush(aColors[i], BRUSH_SOLID));
    pDev->DrawRect(Rectangle(4 * (i % 2), 4 * (i / 2), 4 * (i % 2) + 3, 4 * (i / 2) + 3));
  }
  const Bitmap aDdb = pDev->SaveToBitmap(Point(), Size(8, 8));
  Bitmap aDib;
  const uint16_t hDib = System::GetBitmapHandleCopy(aDdb, true);
  EXPECT_TRUE(System::SetBitmapHandle(aDib, hDib, true, false));
  return aDib;
}

// The functions are only stored here and first draw in Recorded, when a test runs.
// HostileImportTest walks the same list, so a scene added here also goes through the sweep of
// allocation failures.
const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> aScenes = {
      {"Lines",
       [](OutputDevice& r) {
         // At 5 pixels thick the line surrounds its probes at y 10, which keeps them off smoothed
         // edges. The dashed line has no probe.
         r.SetPen(Pen(Color(COL_LIGHTRED), 5));
         r.DrawLine(Point(5, 10), Point(75, 10));
         r.SetPen(Pen(Color(COL_LIGHTBLUE), 0, PEN_DASH));
         const Point aPts[] = {Point(10, 55), Point(40, 25), Point(70, 55)};
         r.DrawPolyLine(Polygon(3, aPts));
         // The reader fills arcs with the brush: there is none.
         r.SetFillBrush(Brush(Color(COL_BLACK), BRUSH_NULL));
         r.SetPen(Pen(Color(COL_GREEN), 3));
         r.DrawArc(Rectangle(2, 2, 77, 57), Point(0, 30), Point(80, 30));
       },
       // The reader's arcs turn the other way round (its own fault): no probe on the arc.
       {Point(40, 10), Point(20, 10), Point(40, 20), Point(5, 40)}},
      {"Shapes",
       [](OutputDevice& r) {
         // The first three shapes are probed in their middles, and (40, 30) lies in the white gap
         // between x 35 and 44.
         r.SetFillBrush(Brush(Color(COL_GREEN), BRUSH_SOLID));
         r.DrawRect(Rectangle(4, 4, 35, 27));
         r.SetFillBrush(Brush(Color(COL_LIGHTBLUE), BRUSH_SOLID));
         r.DrawEllipse(Rectangle(44, 4, 75, 27));
         r.SetFillBrush(Brush(Color(COL_YELLOW), BRUSH_SOLID));
         r.DrawRect(Rectangle(4, 32, 35, 55), 10, 10);
         r.DrawPie(Rectangle(44, 32, 75, 55), Point(76, 44), Point(60, 32));
       },
       {Point(20, 16), Point(60, 16), Point(20, 44), Point(40, 30)}},
      {"Polygons",
       [](OutputDevice& r) {
         r.SetFillBrush(Brush(Color(COL_LIGHTMAGENTA), BRUSH_SOLID));
         // At y 40 the triangle runs from x 14 to 56, so the probe (35, 40) is well inside it.
         const Point aTri[] = {Point(5, 55), Point(35, 5), Point(65, 55)};
         r.DrawPolygon(Polygon(3, aTri));
         const Point aOne[] = {Point(60, 5), Point(76, 5), Point(76, 20), Point(60, 20)};
         const Point aTwo[] = {Point(62, 30), Point(76, 30), Point(76, 45), Point(62, 45)};
         PolyPolygon aPolyPoly(Polygon(4, aOne));
         aPolyPoly.Insert(Polygon(4, aTwo));
         r.SetFillBrush(Brush(Color(COL_CYAN), BRUSH_CROSSHATCH));
         r.DrawPolyPolygon(aPolyPoly);
       },
       {Point(35, 40), Point(10, 10)}},
      {"Text",
       [](OutputDevice& r) {
         Font aFont(String("Arial"), Size(0, 16));
         aFont.SetColor(Color(COL_BLUE));
         aFont.SetTransparent(true);
         r.SetFont(aFont);
         r.DrawText(Point(4, 4), String("Hi"));
         const int32_t aPos[] = {12, 24};
         r.DrawTextArray(Point(4, 30), String("abc"), aPos);
       },
       {Point(70, 20)}},
      {"Bitmaps",
       [](OutputDevice& r) {
         const Bitmap aBitmap = Quadrants();
         // The 8 x 8 bitmap grows to 40 x 30, so each quadrant covers 20 x 15 pixels and the first
         // four probes hit the middles. The fifth lies outside both bitmaps.
         r.DrawBitmapScaled(Point(0, 0), Size(40, 30), aBitmap);
         r.DrawBitmapScaled(Point(44, 34), Size(32, 22), aBitmap);
       },
       {Point(10, 7), Point(30, 7), Point(10, 22), Point(30, 22), Point(60, 15)}},
      {"Clipping",
       [](OutputDevice& r) {
         r.Push();
         // The red rectangle covers the whole picture, but only x and y from 10 to 39 may show it:
         // (25, 25) is red, (5, 30) and (45, 30) stay white.
         r.IntersectClipRect(Rectangle(10, 10, 39, 39));
         r.SetFillBrush(Brush(Color(COL_LIGHTRED), BRUSH_SOLID));
         r.DrawRect(Rectangle(0, 0, 79, 59));
         // Pop takes the clip away; under it the blue rectangle, which begins at x 50, would not
         // show.
         r.Pop();
         r.SetFillBrush(Brush(Color(COL_LIGHTBLUE), BRUSH_SOLID));
         r.DrawRect(Rectangle(50, 10, 69, 49));
       },
       {Point(25, 25), Point(60, 30), Point(45, 30), Point(5, 30)}},
      {"MapModes",
       [](OutputDevice& r) {
         // Half a pixel to the unit, the origin moved.
         MapMode aMap(MAP_PIXEL);
         aMap.SetOrigin(Point(10, 10));
         // At half scale the rectangle's 60 x 40 units come out as 30 x 20 pixels, and the
         // ellipse's 50 x 50 as 25 x 25.
         aMap.SetScaleX(Fraction(1, 2));
         aMap.SetScaleY(Fraction(1, 2));
         r.SetMapMode(aMap);
         r.SetFillBrush(Brush(Color(COL_CYAN), BRUSH_SOLID));
         r.DrawRect(Rectangle(0, 0, 59, 39));
         r.SetFillBrush(Brush(Color(COL_RED), BRUSH_SOLID));
         r.DrawEllipse(Rectangle(70, 40, 119, 89));
       },
       {Point(20, 15), Point(42, 37), Point(70, 5)}},
  };
  return aScenes;
}

// gtest finds this overload by the argument's type and puts the scene's name in its messages
// instead of the struct's bytes.
void PrintTo(const Scene& s, std::ostream* os) { *os << s.pName; }

// Recorded makes a metafile of actions, Converted sends it through the native form, and Played
// turns either into pixels to compare. The helpers are static, so HostileImportTest can call
// Recorded without an object of this fixture.
class RoundTripTest : public outtest::MachineTest, public ::testing::WithParamInterface<Scene> {
 public:
  // The scene recorded in pixels, its preferred size kWidth x kHeight pixels given in
  // 1/100 mm (the recording starts with its device's state, pixel map mode among it).
  static GDIMetaFile Recorded(const Scene& s) {
    auto pDev = drawtest::WhiteDevice(kWidth, kHeight);
    GDIMetaFile aMtf;
    aMtf.Record(*pDev);
    EXPECT_TRUE(aMtf.RecordDeviceState());
    pDev->EnableOutput(false);
    // The whole picture first: the outside reader takes its size from what is drawn.
    pDev->SetPen(Pen(Color(COL_WHITE), 0, PEN_NULL));
    pDev->SetFillBrush(Brush(Color(COL_WHITE), BRUSH_SOLID));
    pDev->DrawRect(Rectangle(0, 0, kWidth - 1, kHeight - 1));
    // The background was drawn without a pen. Shapes, for one, sets only brushes and relies on
    // this pen for its outlines.
    pDev->SetPen(Pen(Color(COL_BLACK)));
    s.aDraw(*pDev);
    aMtf.Stop();
    const MapMode aHundredth(MAP_100TH_MM);
    const MapMode aPixel(MAP_PIXEL);
    // The device's resolution decides the result: at 96 pixels to the inch, 80 pixels are about
    // 2117 hundredths of a millimetre.
    aMtf.SetPrefSize(pDev->LogicToLogic(Size(kWidth, kHeight), &aPixel, &aHundredth));
    aMtf.SetPrefMapMode(aHundredth);
    return aMtf;
  }
  // Through a Windows metafile and back.
  static GDIMetaFile Converted(const GDIMetaFile& rMtf) {
    // The conversion works on a copy, so that the caller can still play rMtf as the picture to
    // compare with.
    GDIMetaFile aMtf(rMtf);
    aMtf.EnsureNativeMetaFile();
    // Without a handle the import would do nothing, and the untouched actions would pass every
    // comparison as if they had made the round trip.
    EXPECT_TRUE(HasMetaFileHandle(aMtf));
    ImportMetaFileHandle(aMtf);
    return aMtf;
  }
  static std::vector<win16::COLORREF> Played(GDIMetaFile& rMtf) {
    auto pDev = drawtest::WhiteDevice(kWidth, kHeight);
    // The picture is scaled to 80 x 60 pixels whatever its preferred size, so a wrong size does
    // not show here and is checked apart.
    rMtf.Play(*pDev, Point(0, 0), Size(kWidth, kHeight));
    std::vector<win16::COLORREF> a;
    EXPECT_TRUE(pDev->AcquireDC());
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        a.push_back(
            win16::GetPixel(pDev->GetDC(), static_cast<win16::INT>(x), static_cast<win16::INT>(y)));
    return a;
  }
};

// Every pixel of the two pictures; the first few that differ are reported.
void ExpectSamePixels(const std::vector<win16::COLORREF>& rExpected,
                      const std::vector<win16::COLORREF>& rGot) {
  // nDiffer counts each difference, while the test on its old value lets only the first five
  // through as messages. An index turns back into a place by kWidth: 845 is pixel (45, 10). rGot
  // must be as long as rExpected, as two results of Played are.
  size_t nDiffer = 0;
  for (size_t i = 0; i < rExpected.size(); ++i) {
    if (rExpected[i] != rGot[i] && nDiffer++ < 5)
      ADD_FAILURE() << "pixel (" << i % kWidth << ", " << i / kWidth << ") is " << std::hex
                    << rGot[i] << ", not " << rExpected[i];
  }
  EXPECT_EQ(nDiffer, 0u);
}

TEST_P(RoundTripTest, ImportedPictureEqualsTheOriginalAndAgainAfterASecondConversion) {
  GDIMetaFile aOriginal = Recorded(GetParam());
  GDIMetaFile aOnce = Converted(aOriginal);
  // The import gives its size in 1/100 mm; the two can be compared directly because Recorded uses
  // that unit too.
  EXPECT_EQ(aOnce.GetPrefSize(), aOriginal.GetPrefSize());
  const std::vector<win16::COLORREF> aExpected = Played(aOriginal);
  {
    SCOPED_TRACE("imported");
    ExpectSamePixels(aExpected, Played(aOnce));
  }
  // A second conversion keeps the picture: the records the first one wrote read back as
  // they were meant.
  GDIMetaFile aTwice = Converted(aOnce);
  SCOPED_TRACE("imported twice");
  ExpectSamePixels(aExpected, Played(aTwice));
}

// ---- The outside reader -------------------------------------------------------------------

bool Have(const char* pTool) {
  return std::system((std::string("command -v ") + pTool + " >/dev/null 2>&1").c_str()) == 0;
}

// Single quotes keep the shell from splitting a path at spaces or expanding it. The path itself
// may not contain one.
std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Returns 0 only when the command succeeded. Each call starts rErr afresh, so its text has to be
// read before the next command.
int Shell(const std::string& rCommand, const std::filesystem::path& rErr) {
  return std::system((rCommand + " >/dev/null 2>" + Quoted(rErr)).c_str());
}

// A missing file and an empty one both give an empty string.
std::string Text(const std::filesystem::path& rFile) {
  std::stringstream s;
  s << std::ifstream(rFile).rdbuf();
  return s.str();
}

// Gives 80 * 60 * 3 = 14400 bytes, or none when the file cannot be read or has another size, so
// the caller tests for empty before it indexes.
std::vector<uint8_t> ReadPng(const std::filesystem::path& rFile) {
  png_image aImage{};
  aImage.version = PNG_IMAGE_VERSION;
  std::vector<uint8_t> aRgb;
  if (!png_image_begin_read_from_file(&aImage, rFile.c_str())) return aRgb;
  aImage.format = PNG_FORMAT_RGB;
  if (aImage.width == kWidth && aImage.height == kHeight) {
    aRgb.resize(PNG_IMAGE_SIZE(aImage));
    if (!png_image_finish_read(&aImage, nullptr, aRgb.data(), 0, nullptr)) aRgb.clear();
  } else {
    // png_image_finish_read releases libpng's state itself; it is not called on this path, so the
    // state is freed here.
    png_image_free(&aImage);
  }
  return aRgb;
}

// The library plays the scene, the tools turn its export into a PNG of the same size, and the two
// are compared at the probes alone, since two renderers need not agree on edges.
TEST_P(RoundTripTest, OutsideReaderReadsTheExportAndShowsTheSamePicture) {
  if (!Have("wmf2svg") || !Have("wmf2gd"))
    GTEST_SKIP() << "wmf2svg and wmf2gd (libwmf-bin) are not "
                    "installed";
  const Scene& s = GetParam();
  GDIMetaFile aOriginal = Recorded(s);
  const std::vector<win16::COLORREF> aOurs = Played(aOriginal);
  GDIMetaFile aNative(aOriginal);
  aNative.EnsureNativeMetaFile();
  MemoryStream aStream;
  WriteMetaFile(aStream, aNative);
  ASSERT_FALSE(aStream.HasError());

  const std::filesystem::path aBase = Machine().Root() / s.pName;
  const std::filesystem::path aErr = Machine().Root() / "err.txt";
  // The ending is appended as it stands: for Bitmaps, "72.wmf" gives Bitmaps72.wmf, which leaves
  // Bitmaps.wmf alone.
  auto File = [&](const char* pExt) { return std::filesystem::path(aBase.string() + pExt); };
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the tool opens it.
  std::ofstream(File(".wmf"), std::ios::binary)
      .write(reinterpret_cast<const char*>(aStream.GetBuffer()), aStream.GetEnd());
  EXPECT_EQ(Shell("wmf2svg --inline -o " + Quoted(File(".svg")) + " " + Quoted(File(".wmf")), aErr),
            0);
  EXPECT_EQ(Text(aErr), "") << "wmf2svg complained";
  // Its SVG writer places pictures wrongly and does not clip: those are compared in the
  // picture of its raster writer, which works at 72 pixels to the inch.
  const std::string aName(s.pName);
  if (aName == "Bitmaps" || aName == "Clipping") {
    GDIMetaFile aAt72(aNative);
    // 80 x 60 points at 72 pixels to the inch are 80 x 60 pixels, the size that ReadPng insists
    // on.
    aAt72.SetPrefMapMode(MapMode(MAP_POINT));
    aAt72.SetPrefSize(Size(kWidth, kHeight));
    MemoryStream aStream72;
    WriteMetaFile(aStream72, aAt72);
    std::ofstream(File("72.wmf"), std::ios::binary)
        .write(reinterpret_cast<const char*>(aStream72.GetBuffer()), aStream72.GetEnd());
    ASSERT_EQ(
        Shell("wmf2gd -t png -o " + Quoted(File(".png")) + " " + Quoted(File("72.wmf")), aErr), 0);
  } else {
    // Undrawn places of an SVG are transparent, hence the white background. The fixed width and
    // height make its pixels fall where ours do.
    ASSERT_EQ(Shell("rsvg-convert -b white -w " + std::to_string(kWidth) + " -h " +
                        std::to_string(kHeight) + " -o " + Quoted(File(".png")) + " " +
                        Quoted(File(".svg")),
                    aErr),
              0)
        << Text(aErr);
  }
  const std::vector<uint8_t> aTheirs = ReadPng(File(".png"));
  ASSERT_FALSE(aTheirs.empty()) << "no picture of " << kWidth << " x " << kHeight;
  for (const Point& p : s.aProbes) {
    // For the probe (40, 10) nAt is 840, and its red, green and blue are bytes 2520 to 2522 of
    // aTheirs.
    const size_t nAt = static_cast<size_t>(p.Y() * kWidth + p.X());
    const win16::COLORREF c = aOurs[nAt];
    const int aMine[3] = {win16::GetRValue(c), win16::GetGValue(c), win16::GetBValue(c)};
    // The channel that differs most decides: 255 against 210 is 45 and passes, 255 against 200 is
    // 55 and fails.
    int nWorst = 0;
    for (size_t k = 0; k < 3; ++k)
      nWorst = std::max(nWorst, std::abs(aTheirs[nAt * 3 + k] - aMine[k]));
    EXPECT_LE(nWorst, 48) << "at (" << p.X() << ", " << p.Y() << ") ours " << aMine[0] << " "
                          << aMine[1] << " " << aMine[2] << ", theirs " << int(aTheirs[nAt * 3])
                          << " " << int(aTheirs[nAt * 3 + 1]) << " " << int(aTheirs[nAt * 3 + 2]);
  }
  if (std::string(s.pName) == "Text") {
    // Their fonts are not ours: ink where the words are is what is compared.
    size_t nInk = 0;
    for (int32_t y = 4; y < 20; ++y)
      for (int32_t x = 4; x < 30; ++x) {
        const size_t nAt = static_cast<size_t>(y * kWidth + x) * 3;
        // Counts blue ink only: (0, 0, 128) passes, white fails with 510 in red and green, and
        // black fails for want of blue.
        if (aTheirs[nAt] + aTheirs[nAt + 1] < 200 && aTheirs[nAt + 2] > 100) ++nInk;
      }
    EXPECT_GE(nInk, 10u) << "blue text where ours is";
  }
}

// The last argument replaces gtest's running numbers with the scene names, so that a filter ending
// in /Lines picks one scene.
INSTANTIATE_TEST_SUITE_P(Scenes, RoundTripTest, ::testing::ValuesIn(Scenes()),
                         [](const auto& p) { return std::string(p.param.pName); });

// ---- Native playback ------------------------------------------------------------------------

class NativePlayTest : public outtest::MachineTest {};

TEST_F(NativePlayTest, PlaysIntoTheRectangleMirroredByANegativeWidth) {
  GDIMetaFile aMtf;
  SetMetaFileHandle(aMtf, Recorded([](win16::HDC h) {
                      // In a window of 100 x 100 the rectangle's 50 units become 10 of the 20
                      // pixels that the metafile is played into.
                      win16::SetWindowExtEx(h, 100, 100, nullptr);
                      win16::SelectObject(h, win16::GetStockObject(win16::BLACK_BRUSH));
                      win16::Rectangle(h, 0, 0, 50, 100);  // the left half
                    }));
  aMtf.SetPrefSize(Size(100, 100));
  aMtf.SetPrefMapMode(MapMode(MAP_PIXEL));
  for (const bool bMirrored : {false, true}) {
    auto pDev = drawtest::WhiteDevice(20, 10);
    // The width runs back from the position: -20 from x 20 covers the same 20 columns, with the
    // black half now on the right.
    if (bMirrored)
      aMtf.Play(*pDev, Point(20, 0), Size(-20, 10));
    else
      aMtf.Play(*pDev, Point(0, 0), Size(20, 10));
    const std::vector<std::string> aMask = outtest::Mask(*pDev);
    const std::string aRow = bMirrored ? "..........##########" : "##########..........";
    for (const std::string& rRow : aMask) EXPECT_EQ(rRow, aRow) << bMirrored;
  }
}

TEST_F(NativePlayTest, RecordedDeviceGetsTheNativeMetaFileAsANestedAction) {
  GDIMetaFile aNative;
  SetMetaFileHandle(aNative, Recorded([](win16::HDC h) { win16::Rectangle(h, 0, 0, 4, 4); }));
  auto pDev = drawtest::WhiteDevice(10, 10);
  GDIMetaFile aRecording;
  aRecording.Record(*pDev);
  pDev->EnableOutput(false);
  aNative.Play(*pDev, Point(1, 2), Size(3, 4));
  aRecording.Stop();
  ASSERT_EQ(aRecording.GetActionCount(), 1u);
  const auto& rNested = static_cast<const MetaMetaFileAction&>(*aRecording.GetAction(0));
  EXPECT_EQ(rNested.GetType(), META_METAFILE_ACTION);
  EXPECT_EQ(rNested.aPoint, Point(1, 2));
  EXPECT_EQ(rNested.aSize, Size(3, 4));
  // Equal handles show that the nested metafile shares the native one and was not given a copy.
  EXPECT_EQ(GetMetaFileHandle(*rNested.pMtf), GetMetaFileHandle(aNative));
  for (const std::string& rRow : outtest::Mask(*pDev)) EXPECT_EQ(rRow, "..........");

  // The stream writes the nested native metafile as the actions it converts to.
  GDIMetaFile aBack;
  MemoryStream aStream;
  WriteMetaFile(aStream, aRecording);
  aStream.Seek(0);
  ReadMetaFile(aStream, aBack);
  ASSERT_FALSE(aStream.HasError());
  // The conversion may put other actions around the drawing, so one rectangle among them is
  // enough.
  bool bRect = false;
  for (uint32_t i = 0; i < aBack.GetActionCount(); ++i)
    bRect = bRect || aBack.GetAction(i)->GetType() == META_RECT_ACTION;
  EXPECT_TRUE(bRect);
}

// ---- Hostile metafiles ------------------------------------------------------------------------

class HostileImportTest : public outtest::MachineTest {};

// No picture is expected: a case passes when native play, import and play of the imported actions
// all come to an end and the import leaves a few actions.
TEST_F(HostileImportTest, EndsCleanlyAndDrawsWhatItCan) {
  // The header's fields are given as low and high words: 32767 x 32767 pixels of 32 bits need
  // 4294705156 bytes, and the record holds none of them.
  const Words aDibHead = {40, 0, 0x7FFF, 0, 0x7FFF, 0, 1, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  struct Case {
    const char* pName;
    Words aWords;
  };
  // As a count, 0xFFFF is 65535 or, read as a signed word, -1; the record has only these four
  // parameters.
  const Words aHuge = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  auto WithStretchDib = [&](const Words& rDib) {
    // A metafile record holds the call's parameters in reverse: the raster operation SRCCOPY comes
    // first, its low word leading, the destination's x comes last, and the DIB follows.
    Words w = {0x0020, 0x00CC, 0, 1, 1, 0, 0, 9, 9, 0, 0};
    w.insert(w.end(), rDib.begin(), rDib.end());
    return Rec(win16::META_STRETCHDIB, w);
  };
  const Case aCases[] = {
      {"zero extents", MetaFileWords({Rec(win16::META_SETWINDOWEXT, {0, 0}),
                                      Rec(win16::META_RECTANGLE, {5, 5, 0, 0}),
                                      Rec(win16::META_SETWINDOWEXT, {0x8000, 0x8000}),
                                      Rec(win16::META_LINETO, {0x7FFF, 0x8000})})},
      {"huge counts", MetaFileWords({Rec(win16::META_POLYGON, aHuge),
                                     Rec(win16::META_POLYPOLYGON, aHuge),
                                     Rec(win16::META_TEXTOUT, aHuge),
                                     Rec(win16::META_EXTTEXTOUT, aHuge),
                                     Rec(win16::META_EXTTEXTOUT, {0, 0, 0xFFFF, 4, 0, 0})})},
      {"indexes past the table",
       MetaFileWords({Rec(win16::META_SELECTOBJECT, {0xFFFF}), Rec(win16::META_DELETEOBJECT, {7}),
                      Rec(win16::META_SELECTOBJECT, {0})},
                     1)},
      {"records without their parameters",
       MetaFileWords({Rec(win16::META_CREATEFONTINDIRECT, {1}),
                      Rec(win16::META_CREATEPENINDIRECT, {}), Rec(win16::META_ARC, {1, 2}),
                      Rec(win16::META_STRETCHBLT, {1, 2, 3}), Rec(win16::META_SETTEXTALIGN, {})})},
      {"pictures larger than their records",
       MetaFileWords({WithStretchDib(aDibHead),
                      Rec(win16::META_STRETCHBLT,
                          {0x0020, 0x00CC, 1, 1, 0, 0, 9, 9, 0, 0, 0, 0x7FFF, 0x7FFF, 0, 0x1801}),
                      Rec(win16::META_DIBSTRETCHBLT,
                          {0x0020, 0x00CC, 1, 1, 0, 0, 9, 9, 0, 0, 40, 0})})},
      {"records longer than the file", [] {
         Words w = MetaFileWords({Rec(win16::META_LINETO, {1, 1})});
         // The header takes nine words, so this is the low word of the size: 16384 words are
         // claimed where the record has five.
         w[9] = 0x4000;  // the first record's size
         return w;
       }()},
      {"a record of no size", [] {
         Words w = MetaFileWords({Rec(win16::META_LINETO, {1, 1})});
         // A reader that steps on by the size would stay at this record for good if it took 0 as
         // it stands.
         w[9] = 0;
         return w;
       }()},
      {"many objects", [] {
         // Each create record takes the lowest free index of the object table. None is deleted, so
         // the pens fill 0 to 2999 and the last record selects the last pen.
         std::vector<Words> a(3000, Rec(win16::META_CREATEPENINDIRECT, {0, 1, 0, 0, 0}));
         a.push_back(Rec(win16::META_SELECTOBJECT, {2999}));
         return MetaFileWords(a, 0);
       }()},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    const uint16_t hMetaFile = HandleOf(c.aWords);
    ASSERT_NE(hMetaFile, 0);
    GDIMetaFile aMtf;
    SetMetaFileHandle(aMtf, hMetaFile);
    aMtf.SetPrefSize(Size(10, 10));
    auto pDev = drawtest::WhiteDevice(10, 10);
    aMtf.Play(*pDev, Point(0, 0), Size(10, 10));
    // The play before this ran the native records. The import gives the handle up, so the play
    // after it runs the actions.
    ImportMetaFileHandle(aMtf);
    EXPECT_GE(aMtf.GetActionCount(), 3u);
    aMtf.Play(*pDev, Point(0, 0), Size(10, 10));
  }
}

// Import and export of a picture of every kind of record under the allocation-failure sweep:
// what is left out is left out cleanly, and nothing leaks.
TEST_F(HostileImportTest, EveryAllocationThatFailsLeavesOutCleanly) {
  for (const Scene& rScene : Scenes()) {
    SCOPED_TRACE(rScene.pName);
    GDIMetaFile aNative(RoundTripTest::Recorded(rScene));
    aNative.EnsureNativeMetaFile();
    ASSERT_TRUE(HasMetaFileHandle(aNative));
    // Each run starts from a copy, because the import gives up the native metafile it converts and
    // aNative must stay whole for the next run.
    auto Convert = [&aNative] {
      GDIMetaFile aMtf(aNative);
      ImportMetaFileHandle(aMtf);
      aMtf.EnsureNativeMetaFile();
    };
    // Once as it goes, so that the caches of pens, brushes and fonts hold what it needs.
    Convert();
    // Pens, brushes and fonts live in the caches, which keep and drop them by their own
    // rules: the census looks at everything else.
    auto Census = [] {
      std::vector<int64_t> a = StandInCensus();
      // Drops the first three counts, those of pens, brushes and fonts, and so depends on the
      // order in which StandInCensus reports.
      a.erase(a.begin(), a.begin() + 3);
      return a;
    };
    EXPECT_GT(SweepAllocationFailures(Convert, nullptr, Census), 0u);
  }
}

}  // namespace
