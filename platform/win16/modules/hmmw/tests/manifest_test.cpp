// The manifest reader: lines, keys and names as the engine accepts them.
#include "modules/hmmw/manifest.h"

#include <gtest/gtest.h>

#include <string>

#include "modules/hmmw/hmmw.h"

namespace {

using win16::hmmw::DETAIL_BAD_MANIFEST;
using win16::hmmw::ReadManifest;

// Each row is read against the keys aff and dic. Names land in the array by the key's place in
// kKeys, not by their order in the text: the second row gives dic first, yet its name is expected
// in aNames[1].
TEST(Manifest, ReadsTheNamesOfItsKeys) {
  static constexpr std::string_view kKeys[] = {"aff", "dic"};
  struct Case {
    const char* pBytes;
    uint16_t nDetail;
    const char* pAff = "";
    const char* pDic = "";
  };
  const Case kCases[] = {
      {"aff=EN_US.AFF\r\ndic=EN_US.DIC\r\n", 0, "EN_US.AFF", "EN_US.DIC"},
      {"\n  DIC = en_us.dic \n\naff=A\n", 0, "A", "en_us.dic"},  // any order, case, blanks
      {"aff=EN_US.AFF", DETAIL_BAD_MANIFEST},                    // a key missing
      {"aff=A.AFF\ndic=B.DIC\naff=C.AFF\n", DETAIL_BAD_MANIFEST},  // a key twice
      {"aff=A.AFF\ndic=B.DIC\nrep=C\n", DETAIL_BAD_MANIFEST},      // an unknown key
      {"aff=A.AFF\ndic\n", DETAIL_BAD_MANIFEST},                   // no "="
      {"aff=A.AFF\ndic=\n", DETAIL_BAD_MANIFEST},                  // no name
      {"aff=..\\A.AFF\ndic=B.DIC\n", DETAIL_BAD_MANIFEST},         // a folder
      {"aff=C:A.AFF\ndic=B.DIC\n", DETAIL_BAD_MANIFEST},
      {"aff=sub/A.AFF\ndic=B.DIC\n", DETAIL_BAD_MANIFEST},
      {"aff=NINELETTR.AFF\ndic=B.DIC\n", DETAIL_BAD_MANIFEST},     // not 8.3
      {"aff=A.AFFX\ndic=B.DIC\n", DETAIL_BAD_MANIFEST},
      {"aff=A.\ndic=B.DIC\n", DETAIL_BAD_MANIFEST},
      {"aff=A.B.C\ndic=B.DIC\n", DETAIL_BAD_MANIFEST},
      {"aff=A B\ndic=B.DIC\n", DETAIL_BAD_MANIFEST},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pBytes);
    // A new array for each row keeps one row's names from satisfying the next.
    std::string aNames[2];
    EXPECT_EQ(ReadManifest(c.pBytes, kKeys, aNames), c.nDetail);
    // Names are compared only for accepted rows; the test makes no demand on the array after a
    // refusal.
    if (c.nDetail == 0) {
      EXPECT_EQ(aNames[0], c.pAff);
      EXPECT_EQ(aNames[1], c.pDic);
    }
  }
}

TEST(Manifest, ZeroBytesAndOversizedManifestsAreRefused) {
  static constexpr std::string_view kKeys[] = {"patterns"};
  std::string aNames[1];
  // The length 16 is given because the literal holds a zero byte; built from the pointer alone,
  // the view would end after "patterns=A", 10 bytes.
  EXPECT_EQ(ReadManifest(std::string_view("patterns=A\0B.DIC", 16), kKeys, aNames),
            DETAIL_BAD_MANIFEST);
  // The name line is 18 bytes long, so this text exceeds the limit by 18.
  std::string aLong = "patterns=HYPH.DIC\n" + std::string(win16::hmmw::kMaxManifestBytes, '\n');
  EXPECT_EQ(ReadManifest(aLong, kKeys, aNames), DETAIL_BAD_MANIFEST);
  // Cutting to exactly the limit drops only newlines, which shows that the limit itself is still
  // allowed.
  aLong.resize(win16::hmmw::kMaxManifestBytes);
  EXPECT_EQ(ReadManifest(aLong, kKeys, aNames), 0);
  EXPECT_EQ(aNames[0], "HYPH.DIC");
}

}  // namespace
