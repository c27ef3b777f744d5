// What the HTML output writes, outside parsers read back as written: Python's html.parser and
// libxml2's HTML parser; and the test whether a text starts like HTML.
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "kutils/memorystream.h"
#include "vexlib.h"

namespace {

// A text of every kind the escaping must cover, in the Windows set.
const char* const kText = "Tom & Jerry <b>\"bold\"</b> > 10 \x80 f\xFCr";
// Holds each of the four characters that are escaped, inside what becomes a quoted attribute
// value.
const char* const kHref = "http://example.com/?q=\"x\"&a=<b>";

// The one document that the exact comparison and both parser tests share, so a change here must be
// followed in all three expectations.
std::string Document() {
  MemoryStream aOut;
  VexHtmlOut::StartTag(aOut, "HTML");
  VexHtmlOut::StartTag(aOut, "BODY");
  VexHtmlOut::StartTag(aOut, "P");
  VexHtmlOut::Text(aOut, kText);
  VexHtmlOut::EndTag(aOut, "P");
  VexHtmlOut::StartTag(aOut, "A", "HREF", kHref);
  VexHtmlOut::Text(aOut, kHref);
  VexHtmlOut::EndTag(aOut, "A");
  VexHtmlOut::EndTag(aOut, "BODY");
  VexHtmlOut::EndTag(aOut, "HTML");
  return std::string(reinterpret_cast<const char*>(aOut.GetBuffer()), aOut.GetEnd());
}

// The bytes 0x80 and 0xFC must come out unchanged: escaping touches markup characters, not the
// rest of the character set.
TEST(VexHtmlOut, WritesEscapedTextsAndAttributes) {
  EXPECT_EQ(Document(),
            "<HTML><BODY><P>Tom &amp; Jerry &lt;b&gt;&quot;bold&quot;&lt;/b&gt; &gt; 10 \x80 f\xFCr"
            "</P><A HREF=\"http://example.com/?q=&quot;x&quot;&amp;a=&lt;b&gt;\">"
            "http://example.com/?q=&quot;x&quot;&amp;a=&lt;b&gt;</A></BODY></HTML>");
}

// Turns the test text into the UTF-8 that both parsers report. It knows 0x80 as the euro sign and
// takes the other high bytes as Latin-1, which is right from 0xA0 up; a test text with bytes 0x81
// to 0x9F would need more cases here.
std::string Utf8(const char* pAnsi) {
  std::string a;
  for (const char* p = pAnsi; *p != 0; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == 0x80) {
      a += "\xE2\x82\xAC";
    } else if (c >= 0x80) {
      // Two-byte form: 0xFC gives 0xC0 | 3 = 0xC3 and 0x80 | 0x3C = 0xBC.
      a += static_cast<char>(0xC0 | (c >> 6));
      a += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      a += static_cast<char>(c);
    }
  }
  return a;
}

TEST(VexHtmlOut, PythonsParserReadsItBack) {
  // The process id keeps test runs at the same time from sharing a file.
  const std::filesystem::path aFile =
      std::filesystem::temp_directory_path() / ("vexhtml" + std::to_string(getpid()) + ".htm");
  // The unnamed stream closes at the end of this statement, so the file is complete before Python
  // opens it.
  std::ofstream(aFile, std::ios::binary) << Document();
  // Python's error output is joined to its normal output, so a traceback shows up in the failed
  // comparison below.
  const std::string aCommand =
      "/usr/bin/python3 -B '" VEX_TEST_SCRIPTS "/html_read.py' '" + aFile.string() + "' 2>&1";
  std::string aOutput;
  FILE* p = popen(aCommand.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char aBuffer[4096];
  size_t n;
  while ((n = fread(aBuffer, 1, sizeof aBuffer, p)) > 0) aOutput.append(aBuffer, n);
  // pclose waits for the script to end, so the file can be removed afterwards.
  EXPECT_EQ(WEXITSTATUS(pclose(p)), 0);
  std::filesystem::remove(aFile);
  // Entities must be resolved again, in the attribute as in the text. A tag without attributes is
  // listed with a blank after its name.
  EXPECT_EQ(aOutput, "start html \nstart body \nstart p \ntext '" + Utf8(kText) +
                         "'\nend p\nstart a href=" + kHref + "\ntext '" + kHref +
                         "'\nend a\nend body\nend html\n");
}

// The text of the first element of that name, and its attribute.
void Find(xmlNode* pNode, const char* pName, std::string& rText, std::string& rAttribute,
          const char* pAttribute) {
  // Searches depth first. A filled rText means "found": the loops of the outer levels still run
  // on, and that check keeps a later element from replacing the first.
  for (; pNode != nullptr; pNode = pNode->next) {
    if (pNode->type == XML_ELEMENT_NODE && xmlStrcasecmp(pNode->name, BAD_CAST pName) == 0 &&
        rText.empty()) {
      xmlChar* pContent = xmlNodeGetContent(pNode);
      rText = reinterpret_cast<const char*>(pContent);
      xmlFree(pContent);
      if (pAttribute != nullptr) {
        xmlChar* pValue = xmlGetProp(pNode, BAD_CAST pAttribute);
        if (pValue != nullptr) rAttribute = reinterpret_cast<const char*>(pValue);
        // Stands outside the null check because xmlFree, like free, accepts null.
        xmlFree(pValue);
      }
      return;
    }
    Find(pNode->children, pName, rText, rAttribute, pAttribute);
  }
}

TEST(VexHtmlOut, LibxmlReadsItBack) {
  const std::string aDocument = Document();
  // The document itself names no character set, so the parser is told; otherwise byte 0x80 would
  // not be read as the euro sign.
  htmlDocPtr pDoc = htmlReadMemory(aDocument.data(), static_cast<int>(aDocument.size()), nullptr,
                                   "windows-1252", HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
  ASSERT_NE(pDoc, nullptr);
  std::string aParagraph, aLink, aHref, aUnused;
  // The document's tags are in capitals; Find ignores letter case.
  Find(xmlDocGetRootElement(pDoc), "p", aParagraph, aUnused, nullptr);
  Find(xmlDocGetRootElement(pDoc), "a", aLink, aHref, "href");
  xmlFreeDoc(pDoc);
  // libxml2 hands out UTF-8, hence the converted text here, while the link is plain ASCII and
  // compares directly.
  EXPECT_EQ(aParagraph, Utf8(kText));
  EXPECT_EQ(aLink, kHref);
  EXPECT_EQ(aHref, kHref);
}

TEST(VexHtmlOut, StartsLikeHtml) {
  // The false rows mark the limits: a longer name such as HEADER, a missing blank after DOCTYPE, a
  // comment or words before the tag, a blank after "<", and null.
  struct Row {
    const char* pText;
    bool bHtml;
  } const kRows[] = {
      {"<HTML>", true},
      {"  \r\n\t<html lang=\"de\">", true},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">", true},
      {"<!doctype html>", true},
      {"<head><title>x</title>", true},
      {"<BODY>", true},
      {"<Title>Hallo</Title>", true},
      {"<meta charset=\"utf-8\">", true},
      {"<html/>", true},
      {"<html", true},
      {"<HEADER>", false},
      {"<HTMLX>", false},
      {"<!DOCTYPEHTML>", false},
      {"<!DOCTYPE svg>", false},
      {"<P>paragraph</P>", false},
      {"<!-- comment --><html>", false},
      {"Dear <HTML> lovers", false},
      {"< html>", false},
      {"", false},
      {nullptr, false},
  };
  for (const Row& r : kRows) {
    // Names the failing row; null is replaced because it cannot be printed as a string.
    SCOPED_TRACE(r.pText != nullptr ? r.pText : "(null)");
    EXPECT_EQ(StartsLikeHtml(r.pText), r.bHtml);
  }
}

}  // namespace
