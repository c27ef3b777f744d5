// The word processor's formats: what each keeps through writing and reading back, what the
// HTML reader takes from outside HTML (text by lines, links, "cid:" pictures only, no script),
// and how the readers refuse bytes that are not theirs or that lie about their lengths.
#include <gtest/gtest.h>

#include <string>

#include "quillethtml.h"
#include "quilletownformat.h"
#include "quilletrtf.h"

namespace {

QuilletContent Sample() {
  QuilletContent a;
  a.AppendText("Dear  team,\n\n  see ");
  a.AppendLink("the plan", "http://example.org/a?b=1&c=\"2\"");
  a.AppendText(" {now} \\ \xE9t\xE9\tend.\n");
  QuilletPicture aPicture;
  aPicture.aSource = "cid:logo@x";
  aPicture.aType = "image/gif";
  aPicture.aBytes = std::string("GIF89a\0\1", 8);
  a.AppendPicture(aPicture);
  a.AppendText("last line");
  return a;
}

TEST(QuilletFormats, OwnFormatKeepsEverything) {
  const QuilletContent a = Sample();
  const std::string aBytes = QuilletOwnFormat::Write(a);
  QuilletContent b;
  ASSERT_TRUE(QuilletOwnFormat::Read(aBytes.data(), aBytes.size(), b));
  EXPECT_EQ(b, a);
  // Every shorter prefix, and a byte more, is refused.
  for (size_t n = 0; n < aBytes.size(); ++n)
    EXPECT_FALSE(QuilletOwnFormat::Read(aBytes.data(), n, b)) << n;
  const std::string aLonger = aBytes + "x";
  EXPECT_FALSE(QuilletOwnFormat::Read(aLonger.data(), aLonger.size(), b));
  // A link past the text's end, a length beyond the bytes.
  std::string aBad = aBytes;
  aBad[4] = '\x7F';
  EXPECT_FALSE(QuilletOwnFormat::Read(aBad.data(), aBad.size(), b));
  EXPECT_TRUE(b.IsEmpty());
}

TEST(QuilletFormats, TextReadsEveryLineEnd) {
  const std::string aIn = "a\r\nb\rc\nd";
  const QuilletContent a = QuilletContent::ReadText(aIn.data(), aIn.size());
  EXPECT_EQ(a.GetText(), "a\nb\nc\nd");
  EXPECT_EQ(QuilletContent::WriteText(a), "a\r\nb\r\nc\r\nd");
}

TEST(QuilletFormats, HtmlKeepsTextLinksAndPicturesThroughItsOwnWriting) {
  const QuilletContent a = Sample();
  const std::string aHtml =
      QuilletHtml::Write(a, [](size_t n, const QuilletPicture&) { return "cid:P" + std::to_string(n); });
  EXPECT_NE(aHtml.find("<IMG SRC=\"cid:P0\">"), std::string::npos) << aHtml;
  EXPECT_NE(aHtml.find("HREF=\"http://example.org/a?b=1&amp;c=&quot;2&quot;\""), std::string::npos);
  QuilletContent b;
  ASSERT_TRUE(QuilletHtml::Read(aHtml.data(), aHtml.size(), b, [](QuilletPicture& r) {
    r.aType = "image/gif";
    r.aBytes = "bytes of " + r.aSource;
    return true;
  }));
  // HTML has no tabs: a tab reads back as a blank.
  std::string aText = a.GetText();
  aText[aText.find('\t')] = ' ';
  EXPECT_EQ(b.GetText(), aText);
  EXPECT_EQ(b.GetLinks(), a.GetLinks());
  ASSERT_EQ(b.GetPictures().size(), 1u);
  EXPECT_EQ(b.GetPictures()[0].nPos, a.GetPictures()[0].nPos);
  EXPECT_EQ(b.GetPictures()[0].aBytes, "bytes of cid:P0");
}

TEST(QuilletFormats, OutsideHtmlGivesLinesLinksAndCidPicturesOnly) {
  const std::string aHtml =
      "<html><head><title>T</title><script>alert(1)</script><style>p{}</style></head>"
      "<body onload=\"x()\"><p>First   para\ngraph</p><div>Second <a href=\"mailto:a@b\">"
      "mail  me</a>!</div><img src=\"http://tracker.example/p.gif\" alt=\"[logo]\">"
      "<img src=\"CID:part1@x\"><pre>  two\n  lines</pre><iframe src=\"x\">no</iframe>"
      "<object data=\"x\">no</object>caf&eacute; &amp; &#8364;<br>end</body></html>";
  QuilletContent a;
  int nResolved = 0;
  ASSERT_TRUE(QuilletHtml::Read(aHtml.data(), aHtml.size(), a, [&](QuilletPicture& r) {
    ++nResolved;
    EXPECT_EQ(r.aSource, "CID:part1@x");
    return false;
  }));
  EXPECT_EQ(a.GetText(), "First para graph\nSecond mail me!\n[logo]\n  two\n  lines\ncaf\xE9 & \x80\nend");
  ASSERT_EQ(a.GetLinks().size(), 1u);
  EXPECT_EQ(a.GetLinks()[0].aHref, "mailto:a@b");
  EXPECT_EQ(a.GetText().substr(a.GetLinks()[0].nStart, a.GetLinks()[0].nLen), "mail me");
  EXPECT_EQ(nResolved, 1) << "only the cid: picture is asked for";
  ASSERT_EQ(a.GetPictures().size(), 1u);
  EXPECT_TRUE(a.GetPictures()[0].aBytes.empty()) << "an unresolved part stays a reference";
}

TEST(QuilletFormats, RtfKeepsTextAndLinks) {
  QuilletContent a = Sample();
  a.GetPictures().clear();  // the small rich text has no pictures
  const std::string aRtf = QuilletRtf::Write(a);
  QuilletContent b;
  ASSERT_TRUE(QuilletRtf::Read(aRtf.data(), aRtf.size(), b)) << aRtf;
  EXPECT_EQ(b.GetText(), a.GetText());
  // A field's URL stands in quotes: its own quotes are left out.
  ASSERT_EQ(b.GetLinks().size(), 1u);
  EXPECT_EQ(b.GetLinks()[0].aHref, "http://example.org/a?b=1&c=2");
  EXPECT_EQ(b.GetLinks()[0].nStart, a.GetLinks()[0].nStart);
}

TEST(QuilletFormats, RtfOfOthersAndBrokenRtf) {
  const std::string aRtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
      "{\\*\\generator Someone;}\\pard Caf\\'e9\\par\n{\\b bold}\\~x\\u8364?y\\line z}";
  QuilletContent a;
  ASSERT_TRUE(QuilletRtf::Read(aRtf.data(), aRtf.size(), a));
  EXPECT_EQ(a.GetText(), "Caf\xE9\nbold x?y\nz");
  const struct {
    std::string aBytes;
  } aBad[] = {{"plain"}, {"{\\rtf1 open"}, {"{\\rtf1 \\'4"},
              {"{\\rtf1 \\" + std::string(40, 'a') + "}"}, {"{\\rtf1 " + std::string(100, '{')},
              {"{\\rtf1 \\fi12345678901}"}};
  for (const auto& r : aBad)
    EXPECT_FALSE(QuilletRtf::Read(r.aBytes.data(), r.aBytes.size(), a)) << r.aBytes;
}

}  // namespace
