// Typed locations made into URLs, and the bookmark drag record read from outside bytes.
#include <gtest/gtest.h>

#include <string>

#include "kotlib/inetbookmark.h"
#include "kotlib/typedurl.h"

namespace {

// Pairs of typed text and the URL wanted for it. A lone "C:" stays as typed, because one letter
// before the colon is no scheme and a DOS path needs three characters. In a path "%" becomes
// "%25", while the blank inside "a b.txt" stays.
TEST(TypedUrl, Table) {
  struct Case {
    const char* pTyped;
    const char* pWant;
  } const aCases[] = {
      {"http://www.example.com/a?b=c", "http://www.example.com/a?b=c"},
      {"mailto:someone@example.com", "mailto:someone@example.com"},
      {"private:explorer/database/C:/SHOP.PMB", "private:explorer/database/C:/SHOP.PMB"},
      {"C:\\DOCS\\LETTER.DOC", "file:///C:/DOCS/LETTER.DOC"},
      {"c:/docs/a b.txt", "file:///c:/docs/a b.txt"},
      {"C:\\50%.TXT", "file:///C:/50%25.TXT"},
      {"www.example.com", "http://www.example.com"},
      {"FTP.example.com/pub", "ftp://FTP.example.com/pub"},
      {"  www.example.com  ", "http://www.example.com"},
      {"example.com", "example.com"},
      {"C:", "C:"},
      {"", ""},
  };
  // The typed text goes with the failure message, since all rows share this one check.
  for (const Case& c : aCases)
    EXPECT_EQ(TypedUrl::ToAbsolute(c.pTyped), String(c.pWant)) << c.pTyped;
}

TEST(InetBookmark, RecordReadsBackAndDamagedOnesHoldNone) {
  const InetBookmark aMark("http://mark.example/", "A Mark");
  const std::string aBytes = aMark.ToBytes();
  InetBookmark aBack;
  ASSERT_TRUE(aBack.FromBytes(reinterpret_cast<const uint8_t*>(aBytes.data()),
                              static_cast<uint32_t>(aBytes.size())));
  EXPECT_EQ(aBack.GetUrl(), aMark.GetUrl());
  EXPECT_EQ(aBack.GetTitle(), aMark.GetTitle());

  const std::string aBad[] = {
      std::string(),                        // nothing
      std::string("http://x/"),             // no zero byte
      std::string("http://x/\0title", 15),  // the title not ended
      std::string("\0title\0", 7),          // no URL
  };
  for (const std::string& r : aBad) {
    InetBookmark aKept("http://kept/", "Kept");
    EXPECT_FALSE(aKept.FromBytes(reinterpret_cast<const uint8_t*>(r.data()),
                                 static_cast<uint32_t>(r.size())));
    // A refused record must leave the old URL in place.
    EXPECT_EQ(aKept.GetUrl(), String("http://kept/"));
  }
  // An empty title is a title.
  const std::string aNoTitle("http://x/\0\0", 11);
  // 9 characters and two zero bytes make 11; the second zero ends the empty title.
  EXPECT_TRUE(aBack.FromBytes(reinterpret_cast<const uint8_t*>(aNoTitle.data()), 11));
  EXPECT_EQ(aBack.GetTitle(), String());
}

}  // namespace
