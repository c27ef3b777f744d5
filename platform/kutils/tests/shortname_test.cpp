/*
 * Tests the making of a file name in the eight-plus-three form that is not yet taken in a given
 * folder. Each test gets a fresh temporary folder, puts the names in it that should be in the way,
 * and compares the name returned, stripped of the folder, with the one expected.
 */
#include "kutils/shortname.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class ShortName : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it picked over the X's, so this must be a writable array.
    char aTemplate[] = "/tmp/kutils_shortname_XXXXXX";
    ASSERT_NE(mkdtemp(aTemplate), nullptr);
    aDir = aTemplate;
  }
  void TearDown() override { std::filesystem::remove_all(aDir); }
  std::string Make(const char* pText, const char* pExtension) {
    const String a = MakeUniqueShortName(String(aDir.c_str()), String(pText), String(pExtension));
    const std::string aPath(a.GetStr(), a.Len());
    // An empty path means that no name was made, and it has no folder to strip.
    if (aPath.empty()) return aPath;
    EXPECT_EQ(aPath.rfind(aDir + "/", 0), 0u) << aPath;
    return aPath.substr(aDir.size() + 1);
  }
  void Touch(const std::string& rName) { std::ofstream(aDir + "/" + rName) << "x"; }
  std::string aDir;
};

TEST_F(ShortName, LongTextsBecomeSafeEightThreeNames) {
  struct Case {
    const char* pText;
    const char* pExtension;
    const char* pName;
  };
  const Case aCases[] = {
      {"Shop", "url", "SHOP.URL"},
      {"Customer orders 1998", "url", "CUSTOMER.URL"},
      {"..\\..\\C:\\WINDOWS\\WIN", "ini", "CWINDOWS.INI"},  // no folder, drive or dots left
      {"M\xFCller & S\xF6hne", "url", "MLLERSHN.URL"},
      {"a_b-c", "extension", "A_B-C.EXT"},
      {"...", "url", "FILE.URL"},
      {"", "", "FILE"},
  };
  for (const Case& c : aCases) EXPECT_EQ(Make(c.pText, c.pExtension), c.pName) << c.pText;
}

TEST_F(ShortName, ANameTakenGivesWayToANumberedOne) {
  Touch("CUSTOMER.URL");
  EXPECT_EQ(Make("Customer orders", "url"), "CUSTOM~1.URL");
  Touch("CUSTOM~1.URL");
  EXPECT_EQ(Make("Customer returns", "url"), "CUSTOM~2.URL");
  for (int n = 2; n <= 9; ++n) Touch("CUSTOM~" + std::to_string(n) + ".URL");
  // The stem shrinks as the number grows, to keep to eight characters: CUSTOM and ~1, but CUSTO
  // and ~10.
  EXPECT_EQ(Make("Customers", "url"), "CUSTO~10.URL");
  std::filesystem::create_directory(aDir + "/AB.URL");  // a folder counts as taken too
  EXPECT_EQ(Make("ab", "url"), "AB~1.URL");
}

TEST_F(ShortName, AMissingFolderHasNoName) {
  EXPECT_TRUE(MakeUniqueShortName(String((aDir + "/none").c_str()), "x", "url").IsEmpty());
  // A plain file in place of the folder is answered like a missing one.
  Touch("PLAIN");
  EXPECT_TRUE(MakeUniqueShortName(String((aDir + "/PLAIN").c_str()), "x", "url").IsEmpty());
}

}  // namespace
