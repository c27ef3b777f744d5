// Text drawn with an installed font lands where its metrics say.
#include <gtest/gtest.h>

#include "gdi/fontcatalog.h"
#include "gdi/freetypefont.h"
#include "textfixture.h"

namespace {

using namespace win16;

MachineConfig HostFonts() {
  MachineConfig c;
  c.hostFonts = true;
  return c;
}

class RealFont : public TextDcTest {
 protected:
  RealFont() : TextDcTest(HostFonts()) {}
};

TEST_F(RealFont, CapitalSitsOnTheBaseline) {
  auto provider = gdi::FreeTypeFontProvider::Make();
  LOGFONT arial;
  std::strcpy(arial.lfFaceName, "Arial");
  if (!provider ||
      provider->HostFile(gdi::MatchFace(provider->Faces(), arial), false, false).empty())
    GTEST_SKIP() << "no installed font for Arial";
  UseFont("Arial", -16);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc_, &tm));
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16);
  EXPECT_EQ(tm.tmPitchAndFamily & TMPF_TRUETYPE, TMPF_TRUETYPE);
  INT advance = 0;
  ASSERT_TRUE(GetCharWidth(dc_, 'H', 'H', &advance));

  ASSERT_TRUE(TextOut(dc_, 10, 5, "H", 1));
  RECT ink = InkBox();
  ASSERT_LT(ink.left, ink.right) << "nothing drawn";
  EXPECT_NEAR(ink.bottom, 5 + tm.tmAscent, 1);  // the baseline
  EXPECT_GT(ink.top, 5);                        // below the cell's top
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + advance + 1);
  EXPECT_GE(ink.bottom - ink.top, 16 * 6 / 10);  // a capital is most of the em
}

}  // namespace
