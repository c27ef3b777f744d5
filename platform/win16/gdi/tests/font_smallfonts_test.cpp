// "Small Fonts", the raster face of tiny captions: its sizes on the test font, and the narrow
// sans outline it takes among the host's fonts.
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <string>
#include <vector>

#include "gdi/fontcatalog.h"
#include "gdi/freetypefont.h"
#include "gdifixture.h"

namespace {

using namespace win16;

class SmallFonts : public GdiTest {};

TEST_F(SmallFonts, ACaptionRequestGetsTheFaceInItsRasterSizes) {
  HDC dc = CreateCompatibleDC(0);
  struct Case {
    INT request;
    INT cell;
  } cases[] = {
      {11, 11},  // what a small caption asks for
      {9, 8},    // the largest size not above the request
      {2, 6},    // below every size: the smallest
      {30, 11},
  };
  for (const Case& c : cases) {
    // Weight 100 and the swiss family of a caption font.
    HFONT font = CreateFont(c.request, 0, 0, 0, 100, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS,
                            "Small Fonts");
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFace(dc, sizeof face, face);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    SCOPED_TRACE(c.request);
    EXPECT_STREQ(face, "Small Fonts");
    EXPECT_EQ(tm.tmHeight, c.cell);
    // The test font's rule: character height E is the largest with E + E / 8 within the cell,
    // an 'x' five tenths of E.
    INT e = c.cell;
    while (e + e / 8 > c.cell) --e;
    EXPECT_EQ(tm.tmInternalLeading, c.cell - e);
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "x", 1)), (e * 5 + 5) / 10);
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_SWISS);
    SelectObject(dc, old);
    DeleteObject(font);
  }
  DeleteDC(dc);
}

TEST_F(SmallFonts, EnumeratedWithItsSizes) {
  HDC dc = CreateCompatibleDC(0);
  std::vector<INT> heights;
  EnumFontFamilies(
      dc, "Small Fonts",
      [](const ENUMLOGFONT* elf, const NEWTEXTMETRIC*, INT type, LPARAM data) -> INT {
        if (type == RASTER_FONTTYPE)
          reinterpret_cast<std::vector<INT>*>(data)->push_back(elf->elfLogFont.lfHeight);
        return 1;
      },
      reinterpret_cast<LPARAM>(&heights));
  EXPECT_EQ(heights, (std::vector<INT>{6, 8, 10, 11}));
  DeleteDC(dc);
}

// The file fontconfig has for a family itself, or empty when the family is not installed.
std::string InstalledFamilyFile(const char* family) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string file;
  FcChar8* name = nullptr;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
      gdi::SameFaceName(reinterpret_cast<const char*>(name), family) &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return file;
}

TEST(SmallFontsOnTheHost, MapsToTheNarrowSansWhereItIsInstalled) {
  auto provider = gdi::FreeTypeFontProvider::Make();
  if (!provider) GTEST_SKIP() << "no installed outline font maps to a Windows face";
  const std::string narrow = InstalledFamilyFile("Liberation Sans Narrow");
  if (narrow.empty()) GTEST_SKIP() << "Liberation Sans Narrow is not installed";
  LOGFONT lf;
  std::strncpy(lf.lfFaceName, "Small Fonts", LF_FACESIZE - 1);
  size_t face = gdi::MatchFace(provider->Faces(), lf);
  ASSERT_EQ(provider->Faces()[face].name, "Small Fonts");
  EXPECT_EQ(provider->HostFile(face, false, false), narrow);
  lf.lfHeight = 11;
  auto font = provider->Realize(face, lf, 96);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Metrics().tmHeight, 11) << "a raster size, drawn with the outline";
}

}  // namespace
