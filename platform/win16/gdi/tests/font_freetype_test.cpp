// The host-font provider on whatever metric-compatible outlines are installed.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi/fontcatalog.h"
#include "gdi/freetypefont.h"

namespace {

using namespace win16;
using namespace win16::gdi;

class FreeTypeFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    provider_ = FreeTypeFontProvider::Make();
    if (!provider_) GTEST_SKIP() << "no installed outline font maps to a Windows face";
  }
  std::unique_ptr<RealizedFont> Realize(const char* face, INT height, INT weight = FW_NORMAL) {
    LOGFONT lf;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfHeight = height;
    lf.lfWeight = weight;
    size_t index = MatchFace(provider_->Faces(), lf);
    if (provider_->HostFile(index, weight >= FW_SEMIBOLD, false).empty()) return nullptr;
    return provider_->Realize(index, lf, 96);
  }
  std::unique_ptr<FreeTypeFontProvider> provider_;
};

TEST_F(FreeTypeFontTest, MetricsFollowTheHeightRules) {
  auto f = Realize("Arial", -20);
  if (!f) GTEST_SKIP() << "no sans-serif outline installed";
  const TEXTMETRIC& tm = f->Metrics();
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  EXPECT_GT(f->Advance('W'), f->Advance('i'));
  EXPECT_EQ(tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_FIXED_PITCH),
            TMPF_TRUETYPE | TMPF_FIXED_PITCH);
  auto cell = Realize("Arial", 24);
  EXPECT_EQ(cell->Metrics().tmHeight, 24);  // a positive height is the cell
  auto mono = Realize("Courier New", -20);
  if (mono) {
    EXPECT_EQ(mono->Advance('W'), mono->Advance('i'));
  }
}

TEST_F(FreeTypeFontTest, GlyphSitsOnTheBaseline) {
  auto f = Realize("Arial", -20);
  if (!f) GTEST_SKIP() << "no sans-serif outline installed";
  GlyphMask h = f->Glyph('H');
  ASSERT_GT(h.width, 0);
  ASSERT_GT(h.height, 0);
  // A capital without descender ends on the baseline and starts near the cap height.
  EXPECT_NEAR(h.top + h.height, f->Metrics().tmAscent, 1);
  EXPECT_GT(h.top, 0);
  EXPECT_LT(h.left + h.width, f->Advance('H') + 2);
  int ink = 0;
  for (uint8_t b : h.bits) ink += b != 0;
  EXPECT_GT(ink, h.height * 2);  // at least the two stems
  for (uint8_t b : f->Glyph(' ').bits) EXPECT_EQ(b, 0);
}

// Every character of the Symbol set is drawn from an installed font that has it: its glyph is
// not the box the font draws for a character it lacks.
TEST_F(FreeTypeFontTest, TheWholeSymbolSetHasGlyphs) {
  auto f = Realize("Symbol", -32);
  if (!f) GTEST_SKIP() << "no installed outline for the Symbol face";
  auto same = [](const GlyphMask& a, const GlyphMask& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
           a.bits == b.bits;
  };
  const GlyphMask missing = f->Glyph(0x80);  // a hole of the chart
  for (int c = 0x21; c <= 0xFE; ++c) {
    if (CharSetToUnicode(SYMBOL_CHARSET, static_cast<BYTE>(c)) == 0) continue;
    const GlyphMask g = f->Glyph(static_cast<BYTE>(c));
    EXPECT_FALSE(same(g, missing)) << "code 0x" << std::hex << c;
    EXPECT_GT(g.width * g.height, 0) << "code 0x" << std::hex << c;
  }
}

}  // namespace
