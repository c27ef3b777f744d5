/*
 * Tests logical palettes on a screen with a 256-entry system palette and on one without, then the
 * PNG output of bitmaps. On the palette screen, colours go from a logical palette through
 * SelectPalette and RealizePalette into system slots, and later lookups depend on what was
 * realised before. A palette must be selected out of its DC before it can be deleted.
 */
#include <png.h>

#include "gdifixture.h"
#include "pixels.h"

namespace {

using namespace win16;

// LOGPALETTE ends in an array of one entry; the two that follow extend it to three.
struct Palette3 {
  LOGPALETTE header;
  PALETTEENTRY more[2];
};

// Takes at most three entries, the room Palette3 has. The pointer starts at the header's own entry
// and runs on into the extra ones.
HPALETTE MakePalette(std::initializer_list<PALETTEENTRY> entries) {
  Palette3 p{};
  p.header.palNumEntries = static_cast<WORD>(entries.size());
  PALETTEENTRY* at = p.header.palPalEntry;
  for (const PALETTEENTRY& e : entries) *at++ = e;
  return CreatePalette(&p.header);
}

using PaletteTest = PaletteScreenTest;

TEST_F(PaletteTest, RealisationTakesFreeSlotsOnceAndCollapsesStaticColours) {
  HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HPALETTE pal = MakePalette({{10, 20, 30, 0}, {255, 0, 0, 0}, {40, 50, 60, 0}});
  EXPECT_EQ(SelectPalette(dc, pal, FALSE), GetStockObject(DEFAULT_PALETTE));
  // Three entries need only two new slots.
  EXPECT_EQ(RealizePalette(dc), 2u);  // pure red is a static colour already
  EXPECT_EQ(RealizePalette(dc), 0u);

  PALETTEENTRY sys[256];
  ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, sys), 256u);
  // The 20 static colours hold slots 0 to 9 and 246 to 255, so new colours start at 10. Entry 2
  // lands in slot 11 because red, entry 1, maps to static slot 249.
  EXPECT_EQ((sys[10]), (PALETTEENTRY{10, 20, 30, 0}));
  EXPECT_EQ((sys[11]), (PALETTEENTRY{40, 50, 60, 0}));
  EXPECT_EQ((sys[249]), (PALETTEENTRY{255, 0, 0, 0}));

  // Palette colours show exactly; a plain colour takes the nearest static colour.
  EXPECT_EQ(GetNearestColor(dc, PALETTEINDEX(2)), RGB(40, 50, 60));
  // PALETTERGB snaps to the closest entry of the selected palette, while the plain RGB below
  // ignores that palette and falls to static black.
  EXPECT_EQ(GetNearestColor(dc, PALETTERGB(11, 21, 31)), RGB(10, 20, 30));
  EXPECT_EQ(GetNearestColor(dc, RGB(10, 20, 30)), RGB(0, 0, 0));
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(250, 5, 5)), 1u);

  // A second palette realised in the background cannot take its slots back.
  HDC other = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HPALETTE second = MakePalette({{10, 20, 30, 0}, {1, 2, 3, 0}});
  SelectPalette(other, second, TRUE);
  // The shared colour matches slot 10, already filled by the first palette, so just {1, 2, 3}
  // takes a slot, the next free one, 12.
  EXPECT_EQ(RealizePalette(other), 1u);  // only the new colour
  ASSERT_EQ(GetSystemPaletteEntries(dc, 12, 1, sys), 1u);
  EXPECT_EQ((sys[0]), (PALETTEENTRY{1, 2, 3, 0}));

  EXPECT_FALSE(DeleteObject(pal));  // still selected
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  SelectPalette(other, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  EXPECT_TRUE(DeleteObject(pal));
  EXPECT_TRUE(DeleteObject(second));
  DeleteDC(other);
  DeleteDC(dc);
}

TEST_F(PaletteTest, EntriesCanBeReadAndChanged) {
  HPALETTE pal = MakePalette({{1, 1, 1, 0}, {2, 2, 2, 0}});
  PALETTEENTRY e[2];
  // With a count of 0 and no buffer the call answers the palette's size.
  EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 2u);
  // Five entries are asked for from index 1, but one is left, so the count is cut to 1.
  EXPECT_EQ(GetPaletteEntries(pal, 1, 5, e), 1u);
  EXPECT_EQ(e[0], (PALETTEENTRY{2, 2, 2, 0}));
  const PALETTEENTRY nine{9, 9, 9, 0};
  EXPECT_EQ(SetPaletteEntries(pal, 1, 1, &nine), 1u);
  // Index 2 is already past the end of a two-entry palette; nothing is set and the palette does
  // not grow.
  EXPECT_EQ(SetPaletteEntries(pal, 2, 1, &nine), 0u);
  GetPaletteEntries(pal, 0, 2, e);
  EXPECT_EQ(e[1], nine);
  LOGPALETTE empty;
  empty.palNumEntries = 0;
  EXPECT_EQ(CreatePalette(&empty), 0);
  DeleteObject(pal);
}

using TrueColourPalette = GdiTest;

TEST_F(TrueColourPalette, ColourFlagsResolveWithoutASystemPalette) {
  HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HPALETTE pal = MakePalette({{10, 20, 30, 0}});
  SelectPalette(dc, pal, FALSE);
  // There are no system slots to fill, so realising changes nothing. PALETTEINDEX still reads the
  // logical palette, but PALETTERGB keeps its colour as given instead of snapping to an entry.
  EXPECT_EQ(RealizePalette(dc), 0u);
  PALETTEENTRY e;
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 1, &e), 0u);
  EXPECT_EQ(GetNearestColor(dc, PALETTEINDEX(0)), RGB(10, 20, 30));
  EXPECT_EQ(GetNearestColor(dc, PALETTERGB(11, 21, 31)), RGB(11, 21, 31));
  EXPECT_EQ(GetNearestColor(dc, RGB(11, 21, 31)), RGB(11, 21, 31));
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(pal);
  DeleteDC(dc);
}

TEST_F(TrueColourPalette, PngOfABitmapHoldsItsPixels) {
  HBITMAP bm = MaskBitmap({"#.", ".#"}, 1);
  const std::filesystem::path file = machine().Root() / "mask.png";
  ASSERT_TRUE(SavePng(bm, file));
  // An invalid handle is refused, and the file saved just before must still be readable below.
  EXPECT_FALSE(SavePng(0x7777, file));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
  // Set after the header is read and before the buffer is sized: RGB gives 3 bytes per pixel, so 2
  // by 2 pixels make 12 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  EXPECT_EQ(image.width, 2u);
  // Rows run from the top, and '#' in the mask comes out white.
  const std::vector<png_byte> expected = {255, 255, 255, 0, 0, 0, 0, 0, 0, 255, 255, 255};
  EXPECT_EQ(rgb, expected);
  EXPECT_TRUE(SaveScreenPng(machine().Root() / "screen.png"));
  DeleteObject(bm);
}

}  // namespace
