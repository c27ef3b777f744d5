/*
 * Checks Url in both directions: parts into text with GetText, and text into parts with the String
 * constructor. Most tests walk a table and print the row's text on failure, which is how a failing
 * row is found. The first table fixes the exact text of given parts, the second feeds in texts as
 * people write them, and the last one adds user and host. Equality has a test of its own because
 * the round trips rely on it.
 */
#include "kutils/url.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// Objects built from their parts, their text, and the parts read back from that text.
TEST(Url, TextsOfPartsAndThePartsReadBack) {
  struct Case {
    UrlProtocol eProtocol;
    const char* pPath;
    std::string aMark;
    const char* pText;
  };
  // In a file path a backslash is written as "/", so a real slash has to be escaped to come back
  // as itself: C:\A/B becomes C:/A%2FB. The private protocol leaves both characters as they are
  // and escapes only "%", "#", control characters and those from 0x7F up.
  const Case aCases[] = {
      {URL_PROTOCOL_PRIVATE, "explorer/database/C:\\DATA\\SHOP.PMB", "",
       "private:explorer/database/C:\\DATA\\SHOP.PMB"},
      {URL_PROTOCOL_PRIVATE, "explorer/database/C:\\A.PMB", "Query:Sales 1998",
       "private:explorer/database/C:\\A.PMB#Query:Sales 1998"},
      // A statement mark: tabs, a "#" of a date literal, "%" of a LIKE pattern and a name
      // above 127 all travel through the text.
      {URL_PROTOCOL_PRIVATE, "explorer/database/C:\\A.PMB",
       "Statement:M\xFC"
       "ller\t0\tSELECT * FROM t WHERE d = #1998-01-01# AND n LIKE 'a%'",
       "private:explorer/database/C:\\A.PMB#Statement:M%FCller%090%09SELECT * FROM t WHERE "
       "d = %231998-01-01%23 AND n LIKE 'a%25'"},
      {URL_PROTOCOL_PRIVATE, "a#b%c", "", "private:a%23b%25c"},
      {URL_PROTOCOL_FILE, "C:\\TEMP\\FORM1.HTM", "", "file:///C:/TEMP/FORM1.HTM"},
      {URL_PROTOCOL_FILE, "C:\\A/B", "top", "file:///C:/A%2FB#top"},
      {URL_PROTOCOL_FILE, "", "", "file:///"},
  };
  for (const Case& c : aCases) {
    const Url aUrl(c.eProtocol, c.pPath,
                   String(c.aMark.c_str(), static_cast<uint16_t>(c.aMark.size())));
    EXPECT_EQ(Str(aUrl.GetText()), c.pText);
    // A fresh object from the text alone, so that escaping and unescaping must undo each other
    // exactly.
    const Url aRead(aUrl.GetText());
    EXPECT_EQ(aRead.GetProtocol(), c.eProtocol) << c.pText;
    EXPECT_EQ(Str(aRead.GetPath()), c.pPath) << c.pText;
    EXPECT_EQ(Str(aRead.GetMark()), c.aMark) << c.pText;
    EXPECT_TRUE(aRead == aUrl) << c.pText;
  }
}

TEST(Url, ReadingIsLenientWhereTextsAreWrittenByHand) {
  struct Case {
    const char* pText;
    UrlProtocol eProtocol;
    const char* pPath;
    const char* pMark;
  };
  // In "%4g%41" the "g" is no hex digit, so the first "%" is copied alone and reading goes on at
  // "4"; "%41" then gives "A". The http row keeps its "//" in the path, since no server is split
  // off for that protocol.
  const Case aCases[] = {
      {"PRIVATE:explorer/x", URL_PROTOCOL_PRIVATE, "explorer/x", ""},  // any letter case
      {"private:100%", URL_PROTOCOL_PRIVATE, "100%", ""},  // a "%" without digits is itself
      {"private:%4g%41", URL_PROTOCOL_PRIVATE, "%4gA", ""},
      {"private:a#b#c", URL_PROTOCOL_PRIVATE, "a", "b#c"},  // the first "#" starts the mark
      {"private:", URL_PROTOCOL_PRIVATE, "", ""},
      {"file:C:/X.TXT", URL_PROTOCOL_FILE, "C:\\X.TXT", ""},
      {"file:///C:\\X.TXT", URL_PROTOCOL_FILE, "C:\\X.TXT", ""},
      {"file://server/share/x", URL_PROTOCOL_NOT_VALID, "", ""},  // no other host
      {"file://", URL_PROTOCOL_NOT_VALID, "", ""},
      {"http://example.com/", URL_PROTOCOL_HTTP, "//example.com/", ""},
      {"gopher://example.com/", URL_PROTOCOL_NOT_VALID, "", ""},
      {"explorer/database", URL_PROTOCOL_NOT_VALID, "", ""},
      {"", URL_PROTOCOL_NOT_VALID, "", ""},
  };
  for (const Case& c : aCases) {
    const Url aUrl{String(c.pText)};
    EXPECT_EQ(aUrl.GetProtocol(), c.eProtocol) << c.pText;
    EXPECT_EQ(Str(aUrl.GetPath()), c.pPath) << c.pText;
    EXPECT_EQ(Str(aUrl.GetMark()), c.pMark) << c.pText;
    // A text that was refused has no protocol to write, so it must not come back in any form.
    if (!aUrl.IsValid()) {
      EXPECT_TRUE(aUrl.GetText().IsEmpty()) << c.pText;
    }
  }
}

TEST(Url, EqualityTakesEveryPartAndLetterCase) {
  const Url a(URL_PROTOCOL_PRIVATE, "explorer/database/C:\\A.PMB", "Query:q");
  EXPECT_TRUE(a == Url(String("private:explorer/database/C:\\A.PMB#Query:q")));
  EXPECT_TRUE(a != Url(URL_PROTOCOL_FILE, "explorer/database/C:\\A.PMB", "Query:q"));
  EXPECT_TRUE(a != Url(URL_PROTOCOL_PRIVATE, "explorer/database/c:\\a.pmb", "Query:q"));
  EXPECT_TRUE(a != Url(URL_PROTOCOL_PRIVATE, "explorer/database/C:\\A.PMB"));
  // Both are not valid: a text without a colon leaves the object as the default constructor made
  // it.
  EXPECT_TRUE(Url() == Url(String("nothing")));
}

}  // namespace

// The mail and news protocols: the server (and its user) after "//", the path from the next
// "/" on; a text without "//" is all path. Each text reads back from what it writes.
TEST(Url, MailAndNewsServersAreReadApartFromThePath) {
  struct Case {
    const char* pText;
    UrlProtocol eProtocol;
    const char* pUser;
    const char* pHost;
    const char* pPath;
  };
  const Case aCases[] = {
      {"mailto:a@example.invalid", URL_PROTOCOL_MAILTO, "", "", "a@example.invalid"},
      {"news://news.example.invalid/comp.lang", URL_PROTOCOL_NEWS, "", "news.example.invalid",
       "/comp.lang"},
      {"news:comp.lang", URL_PROTOCOL_NEWS, "", "", "comp.lang"},
      {"pop3://joe@mail.example.invalid/17", URL_PROTOCOL_POP3, "joe", "mail.example.invalid",
       "/17"},
      {"pop3://a@b@host", URL_PROTOCOL_POP3, "a@b", "host", ""},
      {"news:////x", URL_PROTOCOL_NEWS, "", "", "//x"},
      {"mailto://acc:smtp/j@example.invalid", URL_PROTOCOL_MAILTO, "", "acc:smtp",
       "/j@example.invalid"},
  };
  for (const Case& c : aCases) {
    const Url aUrl{String(c.pText)};
    EXPECT_EQ(aUrl.GetProtocol(), c.eProtocol) << c.pText;
    EXPECT_EQ(Str(aUrl.GetUser()), c.pUser) << c.pText;
    EXPECT_EQ(Str(aUrl.GetHost()), c.pHost) << c.pText;
    EXPECT_EQ(Str(aUrl.GetPath()), c.pPath) << c.pText;
    EXPECT_TRUE(Url(aUrl.GetText()) == aUrl) << c.pText;
  }
  Url aEscaped(URL_PROTOCOL_POP3, "/1");
  aEscaped.SetUser("a/b");
  aEscaped.SetHost("h@x");
  // A bare "/" in the user would end the server part early, and a bare "@" in the host would move
  // the split, making "a/b@h" the user and "x" the host.
  EXPECT_EQ(Str(aEscaped.GetText()), "pop3://a%2Fb@h%40x/1");
  EXPECT_TRUE(Url(aEscaped.GetText()) == aEscaped);
}
