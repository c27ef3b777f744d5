// The display conversion of received messages: the entries a message gives its list, their
// URLs and names, the plain text made HTML with its links, the answer's recipients, the
// nesting limit; and the wrapping of outgoing plain text.
#include "services/mail/messageconverter.h"

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "kutils/tempfile.h"
#include "messagetest.h"
#include "pellib.h"
#include "services/mail/messageattachmentlist.h"
#include "services/mail/messagecomposewindow.h"
#include "services/mail/messageids.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/messagecachepart.h"
#include "tavfrm/messageitemset.h"
#include "testdocument.h"

namespace {

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

struct Root : Window {
  Root() : Window(WindowType::WorkWindow, nullptr, 0) {
    SetPositionAndSize(Point(0, 0), Size(480, 300));
    Show();
  }
};

// A pane as the attachment window is one, recording what the conversion asks of it.
struct Host : MessageConverterHost, MessageAttachmentOwner {
  // The three texts differ so that an entry shows which rule named it: Body for the first without
  // a name, Part for later ones, and application/x-default for a leaf without a full type.
  explicit Host(Window* pParent) : aList(pParent, 0, this) {
    aState.aUnnamedFirst = "Body";
    aState.aUnnamedFurther = "Part";
    aState.aDefaultType = "application/x-default";
  }
  MessageShowState& GetShowState() override { return aState; }
  MessageAttachmentList& GetList() override { return aList; }
  MessageComposeWindow* GetComposeWindow() override { return pCompose; }
  // Without a compose window there is no header control either, so a plain display runs with both
  // null.
  MessageHeaderControl* GetHeaderControl() override {
    return pCompose ? &pCompose->GetHeaderControl() : nullptr;
  }
  void TickFormat(uint8_t nFormat, bool bTick) override {
    // Sets or clears one bit and leaves the others. The complement is computed as an int, so it is
    // cut back to eight bits before it is used as a mask.
    nTicked = bTick ? nTicked | nFormat : nTicked & static_cast<uint8_t>(~nFormat);
  }
  void SaveFormatStates() override {}
  void SetFormatsByApplication() override {}
  void ShowFirstEntry() override { ++nShown; }
  // The counted reference keeps the item set alive after the conversion has returned, so a test
  // can still read it.
  void HoldEmbeddedItems(MessageItemSet* pItems) override { pEmbedded = pItems; }
  void KeepTempFile(const String& rFile) override { aTempFiles.push_back(rFile); }
  // Flags are added and not removed here, so a test that needs a different state must assign
  // nFlags itself.
  void SetPaneFlag(uint8_t nFlag) override { aState.nFlags |= nFlag; }
  void OpenSelected() override {}

  MessageShowState aState;
  MessageAttachmentList aList;
  // Not owned: the fixture holds the window and points this at the new one whenever it makes one.
  MessageComposeWindow* pCompose = nullptr;
  CountedRef<MessageItemSet> pEmbedded;
  std::vector<String> aTempFiles;
  uint8_t nTicked = 0;
  int nShown = 0;
};

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns a
// message. After a failed read the caller still gets an object.
std::unique_ptr<PelMessage> Read(const std::string& rBytes) {
  auto p = std::make_unique<PelMessage>();
  EXPECT_EQ(p->ReadBytes(reinterpret_cast<const uint8_t*>(rBytes.data()),
                         static_cast<uint32_t>(rBytes.size())),
            PelStatus::Ok);
  return p;
}

// Builds a message in memory instead of parsing one, so an empty type or a bare "text" reaches the
// conversion just as it is given.
std::unique_ptr<PelMessage> Leaf(const char* pType, const char* pBody) {
  auto p = std::make_unique<PelMessage>();
  p->SetField(PEL_CONTENT_TYPE, pType);
  auto pStream = std::make_unique<MemoryStream>();
  pStream->Write(pBody, static_cast<uint32_t>(std::char_traits<char>::length(pBody)));
  p->SetBodyStream(std::move(pStream));
  return p;
}

// Each part brings its own header lines, a blank line and its body. The line end before a boundary
// belongs to the boundary, so a part given as GIF reads back as three bytes. The fixed Message-ID
// is what the expected URLs contain, and an empty list yields a multipart with just its closing
// boundary.
std::string Multipart(const char* pSubtype, const std::vector<std::string>& rParts) {
  std::string a = "MIME-Version: 1.0\r\nMessage-ID: <m1@example.org>\r\nFrom: a@example.org\r\n"
                  "Content-Type: multipart/" +
                  std::string(pSubtype) + "; boundary=\"BB\"\r\n\r\n";
  for (const std::string& r : rParts) a += "--BB\r\n" + r + "\r\n";
  return a + "--BB--\r\n";
}

// Drives MessageConverter::ShowMessage against the recording Host. Show runs a conversion, the
// helpers below read the result from the list or from its cached parts, and answers need Compose
// first so that there is a window to fill.
class ConverterTest : public MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    // The directory must exist before it is made the place for temporary files, as the conversion
    // writes bodies there.
    ASSERT_TRUE(MakeDirectories("C:\\TEMP"));
    SetTempDirectory("C:\\TEMP");
    pRoot = std::make_unique<Root>();
    pHost = std::make_unique<Host>(pRoot.get());
  }
  void TearDown() override {
    // The host goes first: it points to the compose window, and its list is a child of the root.
    pHost.reset();
    pCompose.reset();
    pRoot.reset();
    SetTempDirectory(String());
    MessageTest::TearDown();
  }
  // The request is set on the host's state before the conversion reads it. Showing another message
  // on the same host replaces the entries, which the tests with several messages rely on.
  void Show(PelMessage& rMessage, uint16_t nRequest = OPEN_MESSAGE_SHOW) {
    pHost->aState.nRequest = nRequest;
    MessageConverter::ShowMessage(&rMessage, true, *pHost);
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> a;
    for (uint16_t n = 0; n < pHost->aList.GetEntryCount(); ++n)
      a.push_back(Str(pHost->aList.GetEntryText(n)) + " " + Str(pHost->aList.GetEntryUrl(n)));
    return a;
  }
  // Finds the type through the cached part that has the entry's URL. An entry that is a file and
  // not a cached part gives an empty string.
  std::string TypeOf(uint16_t nEntry) const {
    const String aUrl = pHost->aList.GetEntryUrl(nEntry);
    if (const auto* pParts = pHost->aList.GetCacheParts())
      for (const auto& p : *pParts)
        if (p->GetUrl() == aUrl) return Str(p->GetMimeType());
    return std::string();
  }
  // Looks among the cached parts first and otherwise takes the URL as the name of a file on the
  // test machine.
  std::string BytesOf(uint16_t nEntry) const {
    const String aUrl = pHost->aList.GetEntryUrl(nEntry);
    if (const auto* pParts = pHost->aList.GetCacheParts())
      for (const auto& p : *pParts)
        if (p->GetUrl() == aUrl) {
          // The size is taken from the end position, and the seek makes sure that reading starts
          // at the first byte wherever the stream stands.
          std::unique_ptr<Stream> pStream = p->OpenStream();
          std::string a(pStream->GetEndPos(), '\0');
          pStream->Seek(0);
          pStream->Read(a.data(), static_cast<uint32_t>(a.size()));
          return a;
        }
    return ReadMachineFile(aUrl);
  }
  // Sets the request on the view alone; the one the conversion goes by is set by Show, so a test
  // passes the same value to both. The host is pointed at the new window right after the old one
  // is destroyed.
  MessageComposeWindow& Compose(uint16_t nRequest) {
    PelMailRecord aRecord;
    aRecord.SetSubject("Stored");
    OffMessageView_Impl* pView = OpenMail(aRecord, "A.LTM");
    EXPECT_NE(pView, nullptr);
    if (pView) pView->SetOpeningRequest(nRequest);
    pCompose = std::make_unique<MessageComposeWindow>(pRoot.get(), nullptr, pView);
    pHost->pCompose = pCompose.get();
    return *pCompose;
  }
  std::vector<std::string> Recipients() const {
    std::vector<std::string> a;
    AddressListBox& r = pCompose->GetRecipients();
    for (uint16_t n = 0; n < r.GetEntryCount(); ++n) a.push_back(Str(r.GetEntry(n)));
    return a;
  }

  std::unique_ptr<Root> pRoot;
  std::unique_ptr<Host> pHost;
  std::unique_ptr<MessageComposeWindow> pCompose;
};

using Lines = std::vector<std::string>;

// What Python's html.parser finds in the HTML: a line per tag and text.
std::string PythonReads(const std::string& rHtml) {
  // The process number in the name keeps test programs that run at the same time from overwriting
  // each other's file.
  const std::filesystem::path aFile =
      std::filesystem::temp_directory_path() / ("attach-conv" + std::to_string(getpid()) + ".htm");
  std::ofstream(aFile, std::ios::binary) << rHtml;
  // The script's path comes from the build as a string literal and is joined to its neighbours.
  // Errors of Python go into the output too, so that a failed comparison shows them.
  const std::string aCommand =
      "/usr/bin/python3 -B '" MAIL_HTML_READ "' '" + aFile.string() + "' 2>&1";
  const std::string aOutput = CommandOutput(aCommand);
  std::filesystem::remove(aFile);
  return aOutput;
}

// Searches depth first, a node before its children and those before its next sibling, and ignores
// case in the name. A null node gives null, which ends the recursion at leaves.
const xmlNode* FindElement(const xmlNode* pNode, const char* pName) {
  for (; pNode; pNode = pNode->next) {
    if (pNode->type == XML_ELEMENT_NODE && xmlStrcasecmp(pNode->name, BAD_CAST pName) == 0)
      return pNode;
    if (const xmlNode* pFound = FindElement(pNode->children, pName)) return pFound;
  }
  return nullptr;
}

TEST_F(ConverterTest, TypelessLeafTakesTheDefaultTypeAndNamesTheBody) {
  // A type without a subtype counts as no type, in either case of letters, just like an empty one.
  for (const char* pType : {"", "text", "TEXT"}) {
    std::unique_ptr<PelMessage> p = Leaf(pType, "bytes");
    Show(*p);
    ASSERT_EQ(pHost->aList.GetEntryCount(), 1u) << pType;
    EXPECT_EQ(TypeOf(0), "application/x-default") << pType;
    EXPECT_EQ(Str(pHost->aList.GetEntryText(0)), "Body");
    EXPECT_TRUE(pHost->aList.IsReadOnly());
  }
}

TEST_F(ConverterTest, AlternativesListTheHighestRankAndTickOnReply) {
  // RTF ranks above HTML and HTML above plain text. RTF is the third part, yet its URL says part1,
  // so the number does not follow the position in the multipart.
  const std::string aBytes = Multipart(
      "alternative", {"Content-Type: text/plain\r\n\r\nplain", "Content-Type: text/html\r\n\r\n<p>h",
                      "Content-Type: application/rtf\r\n\r\n{\\rtf1 r}"});
  std::unique_ptr<PelMessage> p = Read(aBytes);
  Show(*p);
  EXPECT_EQ(Entries(), (Lines{"Body private:msgid/m1@example.org/part1.rtf"}));
  EXPECT_EQ(pHost->nTicked, 0) << "only answers tick";
  Compose(OPEN_MESSAGE_REPLY);
  // Starts with another format ticked, to show that an answer drops it and ticks the two rich
  // formats the message offers, not merely the one listed.
  pHost->nTicked = MESSAGE_FORMAT_OWN;
  Show(*p, OPEN_MESSAGE_REPLY);
  EXPECT_EQ(pHost->nTicked, MESSAGE_FORMAT_HTML | MESSAGE_FORMAT_RTF);

  // Without a ranked format the first part is listed.
  std::unique_ptr<PelMessage> pUnranked = Read(Multipart(
      "alternative", {"Content-Type: image/gif\r\n\r\nGIF", "Content-Type: image/png\r\n\r\nPNG"}));
  Show(*pUnranked);
  ASSERT_EQ(pHost->aList.GetEntryCount(), 1u);
  EXPECT_EQ(BytesOf(0), "GIF");
}

TEST_F(ConverterTest, PartUrlsNamesAndRelatedPictures) {
  // The third part has a Content-ID, so its URL is cid: and not built from the message's id. Its
  // first file name is empty and is passed over for the second, b.png.
  const std::string aBytes = Multipart(
      "mixed",
      {"Content-Type: text/html\r\n\r\n<p>one", "Content-Type: image/gif\r\n\r\nGIF",
       "Content-Type: image/png\r\nContent-ID: <pic@x>\r\n"
       "Content-Disposition: attachment; filename=\"\"; filename=\"b.png\"\r\n\r\nPNG"});
  std::unique_ptr<PelMessage> p = Read(aBytes);
  Show(*p);
  EXPECT_EQ(Entries(), (Lines{"Body private:msgid/m1@example.org/part1.htm",
                              "Part private:msgid/m1@example.org/part2.gif",
                              "b.png cid:pic@x"}));
  // In a related multipart a part with a Content-ID is a picture of the body: cached only.
  std::unique_ptr<PelMessage> pRelated = Read(Multipart(
      "related", {"Content-Type: text/html\r\n\r\n<img src=cid:p1>",
                  "Content-Type: image/gif\r\nContent-ID: <p1>\r\n\r\nGIF"}));
  Show(*pRelated);
  EXPECT_EQ(Entries(), (Lines{"Body private:msgid/m1@example.org/part1.htm"}));
  // The picture has no entry but must still be found under its cid: URL, since the HTML body
  // refers to it that way.
  ASSERT_NE(pHost->aList.GetCacheParts(), nullptr);
  EXPECT_EQ(pHost->aList.GetCacheParts()->back()->GetUrl(), String("cid:p1"));
}

TEST_F(ConverterTest, HeaderParameters) {
  // A value counts only between quotes that close, so a.txt without quotes and an open quote give
  // nothing. An empty value is passed over for a later one of the same name. The name is matched
  // in any case of letters, and blanks around the equals sign are allowed.
  const struct {
    const char* pText;
    const char* pName;
    const char* pValue;
  } aCases[] = {
      {"attachment; filename=\"a.txt\"", "filename", "a.txt"},
      {"attachment; filename=a.txt", "filename", ""},
      {"attachment; filename=\"\"; filename=\"b.txt\"", "filename", "b.txt"},
      {"attachment;  FILENAME = \"c d.txt\"", "filename", "c d.txt"},
      {"attachment; filename=\"open", "filename", ""},
      {"text/plain; name=\"n.txt\"", "name", "n.txt"},
      {"", "name", ""},
  };
  for (const auto& r : aCases)
    EXPECT_EQ(Str(MessageConverter::GetHeaderParameter(r.pText, r.pName)), r.pValue) << r.pText;
  // The fields are added from the weakest to the strongest and none is removed, so each step shows
  // that the new one wins: type name, then second disposition, then first disposition.
  PelMessage aPart;
  aPart.SetField(PEL_CONTENT_TYPE, "text/plain; name=\"typename.txt\"");
  EXPECT_EQ(Str(MessageConverter::GetPartFileName(aPart)), "typename.txt");
  aPart.SetField(PEL_SECOND_DISPOSITION, "inline; filename=\"second.txt\"");
  EXPECT_EQ(Str(MessageConverter::GetPartFileName(aPart)), "second.txt");
  aPart.SetField(PEL_CONTENT_DISPOSITION, "inline; filename=\"first.txt\"");
  EXPECT_EQ(Str(MessageConverter::GetPartFileName(aPart)), "first.txt");
}

TEST_F(ConverterTest, PlainTextBecomesHtmlWithLinksThatParsersReadBack) {
  // The first link must end before the parenthesis and the ftp one before the angle bracket, while
  // the quote inside it belongs to the address and has to survive in the attribute. The tags and
  // the ampersand must come back as text, and the https address gets no link.
  const char* const aLines[] = {"see http://x) and more", "<b>&\"quoted\"</b>",
                                "ftp://h/a\"b> end", "none https://s here"};
  std::string aText;
  for (const char* p : aLines) aText += std::string(p) + "\r\n";
  // Forwarding takes the same path as showing but puts "> " in front of each line, and it needs a
  // compose window.
  for (const uint16_t nRequest : {OPEN_MESSAGE_SHOW, OPEN_MESSAGE_FORWARD}) {
    std::unique_ptr<PelMessage> p = Leaf("text/plain; charset=windows-1252", aText.c_str());
    if (nRequest == OPEN_MESSAGE_FORWARD) Compose(nRequest);
    Show(*p, nRequest);
    ASSERT_EQ(pHost->aList.GetEntryCount(), 1u);
    EXPECT_TRUE(pHost->aState.nFlags & MESSAGE_WINDOW_FROM_TEXT);
    const std::string aHtml = BytesOf(0);
    htmlDocPtr pDoc = htmlReadMemory(aHtml.data(), static_cast<int>(aHtml.size()), nullptr,
                                     "windows-1252", HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    ASSERT_NE(pDoc, nullptr);
    std::vector<std::string> aHrefs;
    std::string aPre;
    const xmlNode* pPre = FindElement(xmlDocGetRootElement(pDoc), "pre");
    ASSERT_NE(pPre, nullptr);
    // The library hands out a copy that the caller frees, so the text is moved into a string
    // first.
    xmlChar* pContent = xmlNodeGetContent(pPre);
    aPre = reinterpret_cast<const char*>(pContent);
    xmlFree(pContent);
    // The links lie directly inside the PRE element, between text nodes that are skipped, so no
    // deeper search is needed.
    for (xmlNode* pA = pPre->children; pA; pA = pA->next)
      if (pA->type == XML_ELEMENT_NODE) {
        xmlChar* pHref = xmlGetProp(pA, BAD_CAST "href");
        aHrefs.emplace_back(reinterpret_cast<const char*>(pHref));
        xmlFree(pHref);
      }
    xmlFreeDoc(pDoc);
    const std::string aQuote = nRequest == OPEN_MESSAGE_FORWARD ? "> " : "";
    // The text starts with the line break after the PRE tag. Apart from the quoting it must equal
    // the source exactly, which shows that the links add or lose no character.
    std::string aExpected = "\r\n";
    for (const char* pLine : aLines) aExpected += aQuote + pLine + "\r\n";
    EXPECT_EQ(aPre, aExpected);
    EXPECT_EQ(aHrefs, (Lines{"http://x", "ftp://h/a\"b"}));
    // A second parser reads the same bytes, so the escaping does not depend on how forgiving
    // libxml is. It also shows where the link ends: the parenthesis is already text after it.
    const std::string aPython = PythonReads(aHtml);
    EXPECT_NE(aPython.find("start a href=http://x\ntext 'http://x'\nend a\ntext ') and more"),
              std::string::npos)
        << aPython;
    EXPECT_NE(aPython.find("start a href=ftp://h/a\"b\n"), std::string::npos) << aPython;
    EXPECT_NE(aPython.find("<b>&\"quoted\"</b>"), std::string::npos) << aPython;
  }
}

TEST_F(ConverterTest, PlainTextThatStartsLikeHtmlIsListedAsHtml) {
  // The leading blanks are skipped when the start is examined, but they stay in the bytes. As
  // nothing was converted, the flag for a body made from text stays off.
  std::unique_ptr<PelMessage> p = Leaf("text/plain", "  <html><body>x</body></html>");
  Show(*p);
  EXPECT_EQ(TypeOf(0), "text/html");
  EXPECT_EQ(BytesOf(0), "  <html><body>x</body></html>");
  EXPECT_FALSE(pHost->aState.nFlags & MESSAGE_WINDOW_FROM_TEXT);
}

TEST_F(ConverterTest, AnswersFillTheRecipients) {
  // The recipient fields vary from case to case; subject and body are fixed, and the HTML body
  // needs no conversion from text.
  const auto Message = [](const char* pFields) {
    return Read(std::string(pFields) + "Subject: Hi\r\nContent-Type: text/html\r\n\r\n<p>x\r\n");
  };
  {
    std::unique_ptr<PelMessage> p = Message("From: a@x.org\r\n");
    // The window must exist before the message is shown, because the conversion fills it through
    // the host.
    Compose(OPEN_MESSAGE_REPLY);
    Show(*p, OPEN_MESSAGE_REPLY);
    ASSERT_EQ(Recipients().size(), 1u);
    EXPECT_NE(Recipients()[0].find("a@x.org"), std::string::npos);
    EXPECT_EQ(Str(pCompose->GetSubjectEdit().GetText()), "Re: Hi");
  }
  {
    // Reply-To takes the place of From, so the sender's own address does not appear.
    std::unique_ptr<PelMessage> p = Message("From: a@x.org\r\nReply-To: r@x.org\r\n");
    Compose(OPEN_MESSAGE_GROUP_REPLY);
    Show(*p, OPEN_MESSAGE_GROUP_REPLY);
    ASSERT_EQ(Recipients().size(), 1u) << "empty To and Cc give no Cc line";
    EXPECT_NE(Recipients()[0].find("r@x.org"), std::string::npos);
  }
  {
    // The sender, the To address and the Cc address give one line apiece, which makes three.
    std::unique_ptr<PelMessage> p =
        Message("From: a@x.org\r\nTo: t@x.org\r\nCc: c@x.org\r\n");
    Compose(OPEN_MESSAGE_GROUP_REPLY);
    Show(*p, OPEN_MESSAGE_GROUP_REPLY);
    EXPECT_EQ(Recipients().size(), 3u);
  }
  {
    // Followup-To: poster asks for an answer by mail, so the line goes to the sender as a To line
    // and the newsgroup is not used.
    std::unique_ptr<PelMessage> p =
        Message("From: a@x.org\r\nNewsgroups: de.test\r\nFollowup-To: poster\r\n");
    MessageComposeWindow& rCompose = Compose(OPEN_MESSAGE_FOLLOWUP);
    Show(*p, OPEN_MESSAGE_FOLLOWUP);
    ASSERT_EQ(Recipients().size(), 1u);
    EXPECT_NE(Recipients()[0].find("a@x.org"), std::string::npos);
    EXPECT_TRUE(rCompose.GetRecipients().IsKind(ADDRESS_KIND_TO));
  }
}

TEST_F(ConverterTest, TheWalkStopsAtTheNestingLimit) {
  // 40 levels of mixed multiparts, each holding a leaf and the next level.
  std::unique_ptr<PelMessage> pTop = std::make_unique<PelMessage>();
  ASSERT_TRUE(pTop->SetMultipart(MULTIPART_MIXED));
  PelMessage* pLevel = pTop.get();
  // Each level visited adds one leaf, so the number of entries tells how deep the walk went. This
  // works only while MESSAGE_MAX_NESTING is below the 40 levels built here.
  for (int n = 0; n < 40; ++n) {
    ASSERT_TRUE(pLevel->AddPart(Leaf("image/gif", "GIF")));
    if (n == 39) break;
    auto pNext = std::make_unique<PelMessage>();
    ASSERT_TRUE(pNext->SetMultipart(MULTIPART_MIXED));
    // Taken before the move, because the parent owns the new level afterwards and pNext is null.
    PelMessage* pRaw = pNext.get();
    ASSERT_TRUE(pLevel->AddPart(std::move(pNext)));
    pLevel = pRaw;
  }
  Show(*pTop);
  EXPECT_EQ(pHost->aList.GetEntryCount(), MESSAGE_MAX_NESTING);
}

TEST_F(ConverterTest, NothingListedShowsAnEmptyNewBody) {
  // A multipart without parts leaves the list empty, and the conversion then has to supply a body
  // itself.
  std::unique_ptr<PelMessage> p = Read(Multipart("alternative", {}));
  Show(*p);
  EXPECT_TRUE(pHost->aState.nFlags & MESSAGE_WINDOW_EMPTY_BODY);
  ASSERT_EQ(pHost->aList.GetEntryCount(), 1u);
  EXPECT_EQ(Str(pHost->aList.GetEntryText(0)), "Body");
  EXPECT_EQ(pHost->nShown, 1);
  // This body is a file and not a cached part, so it is read by its URL.
  const std::string aBody = ReadMachineFile(pHost->aList.GetEntryUrl(0));
  EXPECT_NE(aBody.find("<PRE>"), std::string::npos);
  EXPECT_NE(Str(pHost->aList.GetEntryUrl(0)).find("newmail.htm"), std::string::npos);
  // A new mail gets a temporary body the pane deletes.
  pHost->aState.nFlags = MESSAGE_WINDOW_NO_PRE;
  pHost->aList.Clear();
  pHost->aState.nRequest = OPEN_MESSAGE_NEW;
  // With no message and the request for a new mail, the body is written to a temporary file and
  // reported through KeepTempFile. The flag set above leaves out the PRE element, and the list can
  // be edited, unlike that of a shown message.
  MessageConverter::ShowMessage(nullptr, true, *pHost);
  ASSERT_EQ(pHost->aTempFiles.size(), 1u);
  EXPECT_EQ(pHost->aList.GetEntryUrl(0), pHost->aTempFiles[0]);
  EXPECT_EQ(ReadMachineFile(pHost->aTempFiles[0]).find("<PRE>"), std::string::npos);
  EXPECT_FALSE(pHost->aList.IsReadOnly());
}

TEST_F(ConverterTest, EmbeddedMessageIsListedAsStoredMessage) {
  std::unique_ptr<PelMessage> p = Read(Multipart(
      "mixed", {"Content-Type: text/html\r\n\r\n<p>x",
                "Content-Type: message/rfc822\r\n\r\nFrom: e@x.org\r\nSubject: Inner\r\n"
                "Content-Type: text/plain\r\n\r\ninner\r\n"}));
  Show(*p);
  ASSERT_EQ(pHost->aList.GetEntryCount(), 2u);
  EXPECT_EQ(Str(pHost->aList.GetEntryText(1)), "Nachricht");
  EXPECT_EQ(TypeOf(1), "x-pmmail");
  // The entry holds the inner message in its stored form, not the text it arrived as, so its bytes
  // do not start with the From line.
  EXPECT_EQ(BytesOf(1).substr(0, 4), "anch");
  ASSERT_TRUE(pHost->pEmbedded.Get() != nullptr);
  // The host was handed the header items of the inner message, whose subject is found here.
  EXPECT_EQ(Str(pHost->pEmbedded->GetText(526)), "Inner");
}

// Messages written by Python's email package, one a line of its output (hex), from a program
// that builds them in the order of the table below.
std::vector<std::string> PythonMessages(const char* pProgram) {
  // The program is passed to the shell between single quotes, so it must not contain one; the
  // Python code below uses double quotes throughout. Printing the bytes as hex keeps line breaks
  // inside a message apart from the one that ends it.
  const std::string aCommand = std::string("/usr/bin/python3 -B -c '") +
                               "import sys\n"
                               "from email.message import EmailMessage\n"
                               "from email.mime.multipart import MIMEMultipart\n"
                               "from email.mime.text import MIMEText\n"
                               "from email.mime.base import MIMEBase\n"
                               "def out(m):\n"
                               "    m[\"Message-ID\"] = \"<py@example.org>\"\n"
                               "    print(m.as_bytes().hex())\n" +
                               pProgram + "' 2>&1";
  const std::string aOutput = CommandOutput(aCommand);
  std::vector<std::string> aMessages;
  size_t nPos = 0;
  // Takes complete lines, so text after the last line break is dropped. Each pair of digits
  // becomes one byte: 4d gives M.
  for (size_t nEnd; (nEnd = aOutput.find('\n', nPos)) != std::string::npos; nPos = nEnd + 1) {
    std::string aBytes;
    for (size_t n = nPos; n + 1 < nEnd; n += 2)
      aBytes += static_cast<char>(std::stoi(aOutput.substr(n, 2), nullptr, 16));
    aMessages.push_back(aBytes);
  }
  return aMessages;
}

TEST_F(ConverterTest, DisplayTableOfMessagesPythonWrote) {
  const std::vector<std::string> aMessages = PythonMessages(
      // 1: an alternative of plain text, HTML and RTF.
      "a = MIMEMultipart(\"alternative\")\n"
      "a.attach(MIMEText(\"plain\", \"plain\"))\n"
      "a.attach(MIMEText(\"<p>html\", \"html\"))\n"
      "r = MIMEBase(\"application\", \"rtf\"); r.set_payload(\"{\\\\rtf1 r}\"); a.attach(r)\n"
      "out(a)\n"
      // 2: unranked alternatives: the first.
      "a = MIMEMultipart(\"alternative\")\n"
      "for t in (\"gif\", \"png\"):\n"
      "    g = MIMEBase(\"image\", t); g.set_payload(t.upper()); a.attach(g)\n"
      "out(a)\n"
      // 3: a mixed message: a body, an unquoted and an empty file name, a typeless part.
      "m = MIMEMultipart(\"mixed\")\n"
      "m.attach(MIMEText(\"see http://x) now\", \"plain\"))\n"
      "u = MIMEBase(\"image\", \"gif\"); u.set_payload(\"GIF\")\n"
      "u[\"Content-Disposition\"] = \"attachment; filename=a.gif\"; m.attach(u)\n"
      "e = MIMEBase(\"image\", \"png\"); e.set_payload(\"PNG\")\n"
      "e[\"Content-Disposition\"] = \"attachment; filename=\\\"\\\"\"; m.attach(e)\n"
      "t = MIMEBase(\"text\", \"plain\"); t.set_payload(\"x\"); t.replace_header(\"Content-Type\", \"text\")\n"
      "m.attach(t)\n"
      "out(m)\n"
      // 4: a text/plain whose text starts like HTML.
      "out(MIMEText(\"<html><body>x</body></html>\", \"plain\"))\n");
  // Must hold before the loop below, which uses the message number as an index into a table of
  // four rows.
  ASSERT_EQ(aMessages.size(), 4u) << (aMessages.empty() ? "" : aMessages[0]);
  const struct {
    Lines aEntries;
    std::vector<std::string> aTypes;
  } aTable[] = {
      {{"Body private:msgid/py@example.org/part1.rtf"}, {"application/rtf"}},
      {{"Body private:msgid/py@example.org/part1.gif"}, {"image/gif"}},
      {{"Body private:msgid/py@example.org/part1.txt", "a.gif private:msgid/py@example.org/part2.gif",
        "Part private:msgid/py@example.org/part3.png", "Part private:msgid/py@example.org/part4.tmp"},
       // The message library reads a bare "text" as an octet stream: only a part made in
       // the program reaches the default type (the typeless leaf above).
       {"text/html", "image/gif", "image/png", "application/octet-stream"}},
      {{"Body private:msgid/py@example.org/part1.htm"}, {"text/html"}},
  };
  // The third row shows that URL and type can differ: the plain body keeps .txt in its URL but is
  // listed as text/html, having been converted. In the fourth the text is HTML already, so the URL
  // ends in .htm.
  for (size_t n = 0; n < aMessages.size(); ++n) {
    std::unique_ptr<PelMessage> p = Read(aMessages[n]);
    Show(*p);
    EXPECT_EQ(Entries(), aTable[n].aEntries) << n;
    std::vector<std::string> aTypes;
    for (uint16_t i = 0; i < pHost->aList.GetEntryCount(); ++i) aTypes.push_back(TypeOf(i));
    EXPECT_EQ(aTypes, aTable[n].aTypes) << n;
  }
}

TEST(WrapLines, Table) {
  // Lines are cut after 69 characters if no blank offers itself, so 150 letters give 69, 69 and
  // 12. A URL is never cut: the one of 89 characters stays whole, as does the one of 2019, and a
  // word before it goes on a line of its own. The blank at a break stays at the end of its line.
  const std::string a69(69, 'a');
  const std::string a150(150, 'b');
  const std::string aUrl = "http://example.org/" + std::string(70, 'u');
  const std::string aLongUrl = "http://example.org/" + std::string(2000, 'l');
  const struct {
    std::string aIn;
    Lines aOut;
  } aCases[] = {
      {a69, {a69}},
      {a150, {a150.substr(0, 69), a150.substr(69, 69), a150.substr(138)}},
      {aUrl + " tail", {aUrl + " ", "tail"}},
      {"word " + aUrl + " tail", {"word ", aUrl + " ", "tail"}},
      // A cut at the blank after 69 characters leaves 74: written whole.
      {std::string(69, 'c') + " " + std::string(74, 'd'),
       {std::string(69, 'c') + " ", std::string(74, 'd')}},
      {aLongUrl, {aLongUrl}},
  };
  for (const auto& r : aCases) {
    MemoryStream aIn;
    aIn.Write(r.aIn.data(), static_cast<uint32_t>(r.aIn.size()));
    MemoryStream aOut;
    MessageConverter::WrapLines(aIn, aOut);
    // The buffer is read with its length, as the stream promises no terminating zero.
    std::string aText(reinterpret_cast<const char*>(aOut.GetBuffer()), aOut.GetEnd());
    Lines aGot;
    // Cuts the output into lines by removing each from the front. Text without a line end is not
    // collected, so the last line must have one too in order to match.
    for (size_t n = 0; (n = aText.find("\r\n")) != std::string::npos; aText.erase(0, n + 2))
      aGot.push_back(aText.substr(0, n));
    EXPECT_EQ(aGot, r.aOut) << r.aIn.substr(0, 30);
  }
}

}  // namespace
