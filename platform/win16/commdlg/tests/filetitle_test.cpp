// GetFileTitle: the file's name without its drive and folders.
#include <gtest/gtest.h>

#include <cstring>

#include "win16.h"

namespace {

using namespace win16;

TEST(GetFileTitle, TitlesSizesAndInvalidNames) {
  struct Case {
    const char* file;
    UINT buffer;
    INT result;
    const char* title;
  };
  // A result of 0 means the title was copied, a positive one is the buffer size needed, counting
  // the final 0, and -1 marks a name that can't be a file's: empty, with wildcards or brackets, or
  // ending in a separator or colon.
  const Case cases[] = {
      {"C:\\DOCS\\REPORT.TXT", 64, 0, "REPORT.TXT"},
      {"C:REPORT.TXT", 64, 0, "REPORT.TXT"},
      {"docs/letter.doc", 64, 0, "letter.doc"},
      {"PROGRAM.EXE", 64, 0, "PROGRAM.EXE"},
      {"C:\\DOCS\\REPORT.TXT", 11, 0, "REPORT.TXT"},  // just fits, with its 0
      {"C:\\DOCS\\REPORT.TXT", 10, 11, nullptr},      // too small: the size it needs
      {"", 64, -1, nullptr},
      {"C:\\DOCS\\*.TXT", 64, -1, nullptr},
      {"C:\\DOCS\\A?.TXT", 64, -1, nullptr},
      {"C:\\[DOCS]\\A.TXT", 64, -1, nullptr},
      {"C:\\DOCS\\", 64, -1, nullptr},
      {"C:\\DOCS/", 64, -1, nullptr},
      {"C:", 64, -1, nullptr},
  };
  for (const Case& c : cases) {
    // The marker text shows that a call which fails leaves the buffer untouched.
    char title[64] = "unchanged";
    EXPECT_EQ(GetFileTitle(c.file, title, c.buffer), c.result) << c.file;
    EXPECT_STREQ(title, c.title != nullptr ? c.title : "unchanged") << c.file;
  }
  // Here the sign alone is checked, not the exact value.
  EXPECT_LT(GetFileTitle(nullptr, nullptr, 0), 0);
}

}  // namespace
