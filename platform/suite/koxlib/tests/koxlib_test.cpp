// The formatting items: each kind's stream form as bytes, read back equal, refused when short,
// and compared by class and value.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "goldenbytes.h"
#include "koxlib/alignmentitem.h"
#include "koxlib/coloritem.h"
#include "koxlib/fontheightitem.h"
#include "koxlib/fontitem.h"
#include "koxlib/languageitem.h"
#include "koxlib/outlineitem.h"
#include "koxlib/postureitem.h"
#include "koxlib/shadowitem.h"
#include "koxlib/strikeoutitem.h"
#include "koxlib/underlineitem.h"
#include "koxlib/weightitem.h"
#include "kutils/memorystream.h"

namespace {

struct KindCase {
  std::string aName;
  std::function<std::unique_ptr<PoolItem>()> aMake;
  GoldenBytes aBytes;
};

template <class T, class... A>
std::function<std::unique_ptr<PoolItem>()> Make(A... a) {
  return [=] { return std::unique_ptr<PoolItem>(new T(9, a...)); };
}

std::vector<KindCase> Kinds() {
  return {
      {"Font", Make<FontItem>(FontItemValue{2, "Arial", "", 1, 0}),
       GoldenBytes().U16(2).U16(5).Str("Arial").U16(0).U16(1).U16(0)},
      {"FontHeight", Make<FontHeightItem>(uint32_t{240}, uint16_t{100}),
       GoldenBytes().U32(240).U16(100)},
      {"Color", Make<ColorItem>(ColorFromBytes(0x12, 0x34, 0x56)),
       GoldenBytes().U16(0x8000).U16(0x1212).U16(0x3434).U16(0x5656)},
      {"Weight", Make<WeightItem>(uint16_t{3}), GoldenBytes().U16(3)},
      {"Posture", Make<PostureItem>(uint16_t{2}), GoldenBytes().U16(2)},
      {"Shadow", Make<ShadowItem>(true), GoldenBytes().U8(1)},
      {"Outline", Make<OutlineItem>(true), GoldenBytes().U8(1)},
      {"Strikeout", Make<StrikeoutItem>(uint16_t{1}), GoldenBytes().U16(1)},
      {"Underline", Make<UnderlineItem>(uint16_t{3}), GoldenBytes().U16(3)},
      {"Language", Make<LanguageItem>(uint16_t{1031}), GoldenBytes().U16(1031)},
      {"Alignment", Make<AlignmentItem>(uint16_t{3}), GoldenBytes().U16(3)},
  };
}

TEST(KoxlibItems, EachKindIsWrittenAsItsBytesAndReadBackEqual) {
  for (const KindCase& r : Kinds()) {
    SCOPED_TRACE(r.aName);
    const std::unique_ptr<PoolItem> pItem = r.aMake();
    MemoryStream aOut;
    pItem->Store(aOut, 0);
    EXPECT_EQ(std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd()),
              r.aBytes.Get());

    MemoryStream aIn(r.aBytes.Get().data(), r.aBytes.Size());
    const std::unique_ptr<PoolItem> pRead = pItem->Create(aIn, 0);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(*pRead, *pItem);
    EXPECT_EQ(pRead->GetType(), pItem->GetType());
    EXPECT_TRUE(pRead->IsA(pItem->GetType()));

    // One byte short is no item, and the stream says why.
    MemoryStream aShort(r.aBytes.Get().data(), r.aBytes.Size() - 1);
    EXPECT_EQ(pItem->Create(aShort, 0), nullptr);
    EXPECT_NE(aShort.GetError(), 0u);
  }
}

TEST(KoxlibItems, KindsWithEqualNumbersDiffer) {
  // Two kinds that hold the same 16-bit value are still different items.
  EXPECT_FALSE(WeightItem(9, 3).Equals(AlignmentItem(9, 3)));
  EXPECT_FALSE(ShadowItem(9, true).Equals(OutlineItem(9, true)));
  EXPECT_TRUE(WeightItem(9, 3).Equals(WeightItem(4, 3)));
  EXPECT_FALSE(FontHeightItem(9, 240, 100).Equals(FontHeightItem(9, 240, 50)));
  EXPECT_FALSE(ColorItem(9, ColorFromBytes(1, 2, 3)).Equals(ColorItem(9, ColorFromBytes(1, 2, 4))));
  const std::unique_ptr<PoolItem> pClone = FontItem(9, {0, "Helv", "Bold", 0, 0}).Clone();
  ASSERT_NE(pClone, nullptr);
  EXPECT_EQ(pClone->Which(), 9);
  EXPECT_STREQ(pClone->GetValueText().GetStr(), "Helv");
}

}  // namespace
