/*
 * Pins down how a colour behaves as a value, in a stream, as a system setting and in a resource.
 * The value and stream cases run without a fixture. The stream cases go through Written and
 * ReadBack, so the same bytes are checked in both directions. The system colour cases set the
 * desktop colours, refresh the shared table and then compare the pens and brushes held in the
 * foundation data. They count GDI objects before and after, so objects made by a refresh have to
 * be deleted before the final count.
 */
#include "foundation/color.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/dccache.h"
#include "foundation/resourcemanager.h"
#include "kutils/memorystream.h"
#include "nativefixture.h"
#include "resourcefixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Color, FixedEntriesAndTheirPackedReferences) {
  struct Case {
    ColorName eName;
    uint16_t r, g, b;
    // Packed as blue, green, red from the high byte of each component. Blue 0x8000 gives 0x80 in
    // the third byte, hence 0x800000, while full red gives 0x0000FF.
    uint32_t nRef;
  };
  const Case aCases[] = {
      {COL_BLACK, 0, 0, 0, 0x000000},           {COL_BLUE, 0, 0, 0x8000, 0x800000},
      {COL_BROWN, 0x8000, 0x8000, 0, 0x008080}, {COL_LIGHTGRAY, 0xC000, 0xC000, 0xC000, 0xC0C0C0},
      {COL_LIGHTRED, 0xFFFF, 0, 0, 0x0000FF},   {COL_WHITE, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFFFF},
  };
  for (const Case& c : aCases) {
    const Color aColor(c.eName);
    EXPECT_EQ(aColor.GetColorName(), c.eName);
    EXPECT_EQ(aColor.GetRed(), c.r);
    EXPECT_EQ(aColor.GetGreen(), c.g);
    EXPECT_EQ(aColor.GetBlue(), c.b);
    EXPECT_EQ(GetColorTableEntry(c.eName).nColorRef, c.nRef) << c.eName;
  }
}

TEST(Color, NamesAndComponents) {
  Color aWhite(COL_WHITE);
  // Setting one component makes the colour a user colour, but the other two must first be taken
  // over from the table entry. White therefore keeps 0xFFFF in green and blue.
  aWhite.SetRed(0x1234);
  EXPECT_TRUE(aWhite.IsUserColor());
  EXPECT_EQ(aWhite.GetRed(), 0x1234);
  EXPECT_EQ(aWhite.GetGreen(), 0xFFFF);
  EXPECT_EQ(aWhite.GetBlue(), 0xFFFF);

  // 255 turns a predefined colour into black and leaves a user colour alone.
  Color aRed(COL_RED);
  aRed.SetColorName(COL_NAME_USER);
  EXPECT_EQ(aRed, User(0, 0, 0));
  Color aUser = User(1, 2, 3);
  aUser.SetColorName(COL_NAME_USER);
  EXPECT_EQ(aUser, User(1, 2, 3));
  // Naming a table entry drops the user components 1, 2, 3 altogether, so the result equals a
  // colour built from the name.
  aUser.SetColorName(COL_GREEN);
  EXPECT_EQ(aUser, Color(COL_GREEN));

  // A name beyond the table never selects anything outside it.
  EXPECT_TRUE(Color(static_cast<ColorName>(40)).IsUserColor());
  EXPECT_EQ(Color(static_cast<ColorName>(40)), User(0, 0, 0));
}

TEST(Color, EqualityAgainstRgbEquality) {
  // Equality compares the form as well as the components, so a table colour differs from a user
  // colour with identical values. IsRGBEqual looks at the components alone.
  EXPECT_NE(Color(COL_LIGHTGRAY), User(0xC000, 0xC000, 0xC000));
  EXPECT_TRUE(Color(COL_LIGHTGRAY).IsRGBEqual(User(0xC000, 0xC000, 0xC000)));
  // Black is all zero whether it comes from the table or not, yet the forms differ.
  EXPECT_NE(Color(COL_BLACK), Color());
  EXPECT_EQ(Color(COL_BLUE), Color(COL_BLUE));
  EXPECT_NE(Color(COL_BLUE), Color(COL_LIGHTBLUE));
  EXPECT_NE(User(1, 2, 3), User(1, 2, 4));
}

// The compress mode and number format have to be set before the write, because they select the
// form. The bytes up to the end of the stream are returned, so a surplus byte fails the comparison
// too.
Bytes Written(const Color& c, uint16_t nCompress,
              uint16_t nFormat = NUMBERFORMAT_INT_LITTLEENDIAN) {
  MemoryStream aStream;
  aStream.SetCompressMode(nCompress);
  aStream.SetNumberFormat(nFormat);
  Color::Write(aStream, c);
  return Bytes(aStream.GetBuffer(), aStream.GetBuffer() + aStream.GetEnd());
}

Color ReadBack(const Bytes& a, uint16_t nCompress,
               uint16_t nFormat = NUMBERFORMAT_INT_LITTLEENDIAN) {
  MemoryStream aStream(a.data(), static_cast<uint32_t>(a.size()));
  aStream.SetCompressMode(nCompress);
  aStream.SetNumberFormat(nFormat);
  // Starts from a colour that no case expects, so a read that leaves its target untouched is
  // noticed.
  Color c(COL_YELLOW);
  Color::Read(aStream, c);
  EXPECT_EQ(aStream.Tell(), a.size()) << "every byte of the form is read";
  return c;
}

TEST(Color, StreamGoldenForms) {
  struct Case {
    const char* pName;
    Color aColor;
    uint16_t nCompress;
    Bytes aBytes;
  };
  // The leading word holds the name, or has bit 15 set for a user colour. In the compact form bits
  // 0-1, 4-5 and 8-9 describe red, green and blue: 0 means zero and no bytes, 1 the high byte
  // alone, 2 both bytes, low first. The last case has the word 0x8221: red is the byte 12, green
  // is 34 00 and blue is FF FF.
  const Case aCases[] = {
      {"predefined", Color(COL_HIGHLIGHT), COMPRESSMODE_NONE, {0x16, 0x00}},
      {"predefined compact", Color(COL_WHITE), COMPRESSMODE_FULL, {0x0F, 0x00}},
      {"user plain",
       User(0x1234, 0x0080, 0xFFFF),
       COMPRESSMODE_NONE,
       {0x00, 0x80, 0x34, 0x12, 0x80, 0x00, 0xFF, 0xFF}},
      {"compact two bytes for red",
       User(0x8080, 0, 0),
       COMPRESSMODE_FULL,
       {0x02, 0x80, 0x80, 0x80}},
      {"compact high byte only", User(0x8000, 0, 0), COMPRESSMODE_FULL, {0x01, 0x80, 0x80}},
      {"compact low byte set", User(0x0080, 0, 0), COMPRESSMODE_FULL, {0x02, 0x80, 0x80, 0x00}},
      {"compact all zero", User(0, 0, 0), COMPRESSMODE_FULL, {0x00, 0x80}},
      {"compact all three",
       User(0x1200, 0x0034, 0xFFFF),
       COMPRESSMODE_FULL,
       {0x21, 0x82, 0x12, 0x34, 0x00, 0xFF, 0xFF}},
  };
  for (const Case& c : aCases) {
    EXPECT_EQ(Written(c.aColor, c.nCompress), c.aBytes) << c.pName;
    EXPECT_EQ(ReadBack(c.aBytes, c.nCompress), c.aColor) << c.pName;
  }
}

TEST(Color, StreamFollowsTheNumberFormatOutsideTheCompactForm) {
  // The leading word is swapped along with the components: 0x8000 becomes 80 00 and 0x1234 becomes
  // 12 34.
  const Bytes aBig{0x80, 0x00, 0x12, 0x34, 0x00, 0x80, 0xFF, 0xFF};
  EXPECT_EQ(Written(User(0x1234, 0x0080, 0xFFFF), COMPRESSMODE_NONE, NUMBERFORMAT_INT_BIGENDIAN),
            aBig);
  EXPECT_EQ(ReadBack(aBig, COMPRESSMODE_NONE, NUMBERFORMAT_INT_BIGENDIAN),
            User(0x1234, 0x0080, 0xFFFF));
}

TEST(Color, StreamOddInputs) {
  // A name beyond the table, and 255, read as black user colours.
  EXPECT_EQ(ReadBack({0x1F, 0x00}, COMPRESSMODE_NONE), User(0, 0, 0));
  EXPECT_EQ(ReadBack({0xFF, 0x00}, COMPRESSMODE_NONE), User(0, 0, 0));
  // Both bits of a component code set: two bytes, low first.
  EXPECT_EQ(ReadBack({0x03, 0x81, 0x34, 0x12, 0x56}, COMPRESSMODE_FULL), User(0x1234, 0, 0x5600));
}

class SystemColorTest : public NativeTest {};

TEST_F(SystemColorTest, EntriesAreBlackUntilTheFirstRefresh) {
  // Covers the system part of the table up to its end. No refresh is made here, so both the
  // components and the packed reference must still be zero.
  for (uint16_t n = COLOR_FIRST_SYSTEM; n < COLOR_TABLE_COUNT; ++n) {
    const Color c(static_cast<ColorName>(n));
    EXPECT_TRUE(c.IsRGBEqual(Color()));
    EXPECT_EQ(GetColorTableEntry(c.GetColorName()).nColorRef, 0u);
  }
}

TEST_F(SystemColorTest, RefreshWidensComponentsAndFollowsTheSettings) {
  using namespace win16;
  const INT aElements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_MENU};
  const COLORREF aValues[] = {RGB(0xFF, 0x80, 0xC0), RGB(0x01, 0x00, 0xFE), RGB(192, 192, 192),
                              RGB(0x10, 0x20, 0x30)};
  // The count must match both arrays, which pair up by index.
  SetSysColors(4, aElements, aValues);
  UpdateSystemColors(true);

  // A byte moves to the high half of its component with zero below it, so 0x80 becomes 0x8000 and
  // 0xFE becomes 0xFE00. Only 0xFF is widened to 0xFFFF, which keeps full intensity equal to that
  // of the fixed colours.
  const Color aWindow(COL_WINDOW);
  EXPECT_EQ(aWindow.GetRed(), 0xFFFF);
  EXPECT_EQ(aWindow.GetGreen(), 0x8000);
  EXPECT_EQ(aWindow.GetBlue(), 0xC000);
  EXPECT_EQ(GetColorTableEntry(COL_WINDOW).nColorRef, RGB(0xFF, 0x80, 0xC0));
  // Several entries share one setting: the field colour follows the window colour, and the popup
  // menu and the menu bar both follow the menu colour.
  EXPECT_TRUE(Color(COL_FIELD).IsRGBEqual(aWindow));
  const Color aText(COL_FIELDTEXT);
  EXPECT_EQ(aText.GetRed(), 0x0100);
  EXPECT_EQ(aText.GetBlue(), 0xFE00);
  EXPECT_EQ(Color(COL_POPUPMENU).GetGreen(), 0x2000);
  EXPECT_EQ(Color(COL_MENUBAR).GetBlue(), 0x3000);
  EXPECT_EQ(Data().nFaceColor, RGB(192, 192, 192));
  EXPECT_EQ(Data().nFaceColor2, RGB(192, 192, 192));
  DeleteSystemColorObjects();
}

TEST_F(SystemColorTest, StandardColoursGiveStockObjects) {
  using namespace win16;
  // Windows 3.1's standard scheme: white highlight, gray shadow, black frame, light gray face.
  const INT aElements[] = {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_WINDOWFRAME, COLOR_BTNFACE};
  const COLORREF aValues[] = {RGB(255, 255, 255), RGB(128, 128, 128), RGB(0, 0, 0),
                              RGB(192, 192, 192)};
  SetSysColors(4, aElements, aValues);
  // Counted before the refresh, so the difference afterwards is exactly what the refresh made.
  const GdiCensus aBefore = GetGdiCensus();
  UpdateSystemColors(true);

  FoundationData& r = Data();
  EXPECT_EQ(r.hHighlightPen, GetStockObject(WHITE_PEN));
  EXPECT_EQ(r.hHighlightBrush, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(r.hShadowBrush, GetStockObject(GRAY_BRUSH));
  EXPECT_EQ(r.hFrameBrush, GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(r.hFaceBrush, GetStockObject(LTGRAY_BRUSH));
  EXPECT_TRUE(r.bStockHighlightPen && r.bStockHighlightBrush && r.bStockShadowBrush &&
              r.bStockFrameBrush && r.bStockFaceBrush);
  // The face gray of 192 differs from the shadow gray of 128, which leaves room for a 3D look.
  EXPECT_TRUE(r.b3DColors);
  // Only the shadow pen is made new.
  GdiCensus aAfter = aBefore;
  // GDI has a stock brush for this gray, but its visible stock pens are only black and white.
  aAfter.pens += 1;
  EXPECT_EQ(GetGdiCensus(), aAfter);

  // A refresh never deletes a stock object: they still work afterwards.
  UpdateSystemColors(false);
  EXPECT_EQ(GetGdiCensus(), aAfter);
  LOGBRUSH aBrush;
  // GetObject returns the number of bytes it stored, so a full-sized result shows that the handle
  // is still valid.
  EXPECT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof aBrush, &aBrush),
            static_cast<INT>(sizeof aBrush));
  EXPECT_EQ(aBrush.lbColor, RGB(192, 192, 192));
  DeleteSystemColorObjects();
  EXPECT_EQ(GetGdiCensus(), aBefore);
}

TEST_F(SystemColorTest, OtherColoursGiveOwnObjectsThatARefreshReplaces) {
  using namespace win16;
  const INT aElements[] = {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_WINDOWFRAME, COLOR_BTNFACE};
  const COLORREF aValues[] = {RGB(250, 250, 250), RGB(100, 100, 100), RGB(1, 1, 1),
                              RGB(100, 100, 100)};
  SetSysColors(4, aElements, aValues);
  const GdiCensus aBefore = GetGdiCensus();
  // The cases here pass true while no objects have been made yet, and false once there are some to
  // replace.
  UpdateSystemColors(true);
  GdiCensus aMade = aBefore;
  // None of these colours matches a stock object, so highlight and shadow each need a pen, and
  // highlight, shadow, frame and face each need a brush.
  aMade.pens += 2;
  aMade.brushes += 4;
  EXPECT_EQ(GetGdiCensus(), aMade);
  EXPECT_FALSE(Data().b3DColors);  // face equals shadow
  LOGPEN aPen;
  ASSERT_EQ(GetObject(Data().hHighlightPen, sizeof aPen, &aPen), static_cast<INT>(sizeof aPen));
  EXPECT_EQ(aPen.lopnColor, RGB(250, 250, 250));
  // Width 0 is GDI's one-pixel pen, whatever the mapping mode scales.
  EXPECT_EQ(aPen.lopnWidth.x, 0);

  // The refresh deletes the old objects before it makes new ones: the count stays.
  const COLORREF aNewValues[] = {RGB(250, 250, 250), RGB(100, 100, 100), RGB(1, 1, 1),
                                 RGB(200, 190, 180)};
  // Only the face changes, from the shadow's (100, 100, 100) to (200, 190, 180), so the 3D flag
  // has to turn true as well.
  SetSysColors(4, aElements, aNewValues);
  UpdateSystemColors(false);
  EXPECT_EQ(GetGdiCensus(), aMade);
  LOGBRUSH aBrush;
  ASSERT_EQ(GetObject(Data().hFaceBrush, sizeof aBrush, &aBrush), static_cast<INT>(sizeof aBrush));
  EXPECT_EQ(aBrush.lbColor, RGB(200, 190, 180));
  EXPECT_TRUE(Data().b3DColors);
  DeleteSystemColorObjects();
  EXPECT_EQ(GetGdiCensus(), aBefore);
}

}  // namespace

namespace {

class ColorResourceTest : public restest::ResourceTest {
 protected:
  ColorResourceTest() {
    // Each resource holds red, green and blue words and then a name: 255 for a user colour, 8 for
    // light gray, 31 for a name outside the table. The fourth has one more word, which a colour
    // must leave unread.
    SetProgramResources(R"(
resource Color 1 { word 0x1234 word 0x5678 word 0x9ABC word 255 }
resource Color 2 { word 0x1234 word 0x5678 word 0x9ABC word 8 }
resource Color 3 { word 0x1234 word 0x5678 word 0x9ABC word 31 }
resource Color 4 { word 0x1234 word 0x5678 word 0x9ABC word 8 word 0x7777 }
)");
  }
};

TEST_F(ColorResourceTest, UserAndPredefinedColours) {
  Color aUser((ResourceId(1)));
  EXPECT_EQ(aUser, User(0x1234, 0x5678, 0x9ABC));
  // A valid name wins over the components stored before it.
  EXPECT_EQ(Color(ResourceId(2)), Color(COL_LIGHTGRAY));
  // A name beyond the table keeps the resource's components.
  EXPECT_EQ(Color(ResourceId(3)), User(0x1234, 0x5678, 0x9ABC));
  // Depth 0 shows that every constructor closed the resource it opened.
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(ColorResourceTest, ReadingStepsOverHeaderAndDataOnly) {
  ResourceManager* pManager = ResourceManager::GetResourceManager();
  // The flag keeps the resource open after the constructor, so the read position can be examined.
  // Four words are consumed, and the 2 bytes left are the extra word. The context then has to be
  // popped by hand.
  EXPECT_EQ(Color(ResourceId(4 | RSC_DONTRELEASE)), Color(COL_LIGHTGRAY));
  EXPECT_EQ(pManager->GetDepth(), 1);
  EXPECT_EQ(pManager->GetRemainSize(), 2);
  pManager->PopContext();
}

TEST_F(ColorResourceTest, AMissingResourceIsReportedOnceMore) {
  // The colour falls back to the default black, and this one construction records the same code
  // two times.
  EXPECT_EQ(Color(ResourceId(9)), Color());
  EXPECT_EQ(Exceptions(), (std::vector<uint16_t>{256, 256}));
}

}  // namespace

namespace {

class SystemColorLifeTest : public NativeTest {};

TEST_F(SystemColorLifeTest, LibraryStartMakesAndLibraryEndFreesWhatColoursAndTheDCCacheHold) {
  using namespace win16;
  const INT aElements[] = {COLOR_BTNHIGHLIGHT, COLOR_BTNFACE, COLOR_WINDOW};
  const COLORREF aValues[] = {RGB(240, 240, 240), RGB(200, 200, 200), RGB(1, 2, 3)};
  // Set before the library starts, because the start reads them. The highlight and face values
  // match no stock brush, so own objects are made and would show up in the final count if the end
  // left them.
  SetSysColors(3, aElements, aValues);
  const GdiCensus aBefore = GetGdiCensus();
  ASSERT_TRUE(StartLibrary());
  EXPECT_NE(Data().pDCCache, nullptr);
  EXPECT_EQ(GetColorTableEntry(COL_WINDOW).nColorRef, RGB(1, 2, 3));
  EXPECT_NE(Data().hHighlightPen, GetStockObject(WHITE_PEN));
  EXPECT_NE(Data().hFaceBrush, GetStockObject(LTGRAY_BRUSH));
  // The cache makes its bitmap DC on first use; the end deletes it with the cache.
  const HBITMAP hBitmap = CreateBitmap(2, 2, 1, 1, nullptr);
  EXPECT_NE(Data().pDCCache->SelectBitmap(hBitmap, 0), 0);
  EndLibrary();
  // The bitmap is still selected in the cache's DC until the library ends, and GDI does not delete
  // a selected bitmap. Deleting it earlier would upset the final count.
  DeleteObject(hBitmap);
  EXPECT_EQ(GetGdiCensus(), aBefore);
}

}  // namespace
