// The attachment window: the default formats, the formats a body's application allows, the
// kept messages, reselecting the shown entry, and which attachments are only offered for
// saving.
#include "services/mail/messageattachmentwindow.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "kutils/tempfile.h"
#include "messagetest.h"
#include "pellib.h"
#include "services/mail/messageids.h"
#include "services/mail/offmessageview_impl.h"
#include "services/mail/messageconverter.h"
#include "tavfrm/configstore.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/messageitem.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageitemset.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/frameworkapplication.h"
#include "kotlib/stringitem.h"
#include "quilletdocument.h"
#include "quilletownformat.h"
#include "quilletregistration.h"
#include "testdocument.h"

namespace {

// Parent of the attachment window, with the same 300 by 200 size that Make gives its child.
struct Root : Window {
  Root() : Window(WindowType::WorkWindow, nullptr, 0) {
    SetPositionAndSize(Point(0, 0), Size(300, 200));
    Show();
  }
};

// Keeps one attachment window at a time on a plain parent window, with C:\TEMP as the folder for
// temporary files.
class AttachmentWindowTest : public MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    ASSERT_TRUE(MakeDirectories("C:\\TEMP"));
    SetTempDirectory("C:\\TEMP");
    pRoot = std::make_unique<Root>();
  }
  // The child window goes before its parent. Closing the documents can leave events queued, so
  // they are pumped before the base class takes the application apart.
  void TearDown() override {
    pWindow.reset();
    pRoot.reset();
    App().GetDesktop().CloseAll();
    Pump();
    SetTempDirectory(String());
    MessageTest::TearDown();
  }
  // The new window is built before the assignment destroys the previous one, so for a moment both
  // exist. References from an earlier call are invalid afterwards.
  MessageAttachmentWindow& Make(OffMessageView_Impl* pView = nullptr) {
    pWindow = std::make_unique<MessageAttachmentWindow>(pRoot.get(), nullptr, pView);
    pWindow->SetPositionAndSize(Point(0, 0), Size(300, 200));
    pWindow->Show();
    return *pWindow;
  }
  // Call this before Make: the tests expect a window to show the formats that were configured when
  // it was created.
  void SetDefaultFormats(const char* pValue) {
    App().GetConfigManager()->WriteKey(CONFIG_MAIL_FORMATS, String(pValue));
  }

  std::unique_ptr<Root> pRoot;
  std::unique_ptr<MessageAttachmentWindow> pWindow;
};

TEST_F(AttachmentWindowTest, DefaultFormatsOfANewMail) {
  // The stored number is not simply the mask of ticked boxes: "4" ticks RTF and "12" RTF and the
  // own format, but "6" ticks HTML alone. "1" and an empty value tick no rich format and leave the
  // no-PRE flag unset.
  const struct {
    const char* pValue;
    uint8_t nTicked;
    bool bNoPre;
  } aCases[] = {
      {"6", MESSAGE_FORMAT_HTML, true},
      {"12", MESSAGE_FORMAT_RTF | MESSAGE_FORMAT_OWN, true},
      {"4", MESSAGE_FORMAT_RTF, true},
      {"1", 0, false},
      {"", 0, false},
  };
  for (const auto& r : aCases) {
    SetDefaultFormats(r.pValue);
    MessageAttachmentWindow& rWindow = Make();
    EXPECT_EQ(rWindow.GetTickedFormats(), r.nTicked) << r.pValue;
    EXPECT_EQ((rWindow.GetShowState().nFlags & MESSAGE_WINDOW_NO_PRE) != 0, r.bNoPre) << r.pValue;
    EXPECT_EQ(rWindow.HasRichFormat(), r.nTicked != 0);
    // A new mail shows an empty body of its own, editable.
    ASSERT_EQ(rWindow.GetAttachmentList().GetEntryCount(), 1u);
    EXPECT_FALSE(rWindow.GetAttachmentList().IsReadOnly());
    // The entry's URL is the path of the file holding the body. It is copied into a String because
    // it is needed again after the window is gone.
    const String aBody = rWindow.GetAttachmentList().GetEntryUrl(0);
    EXPECT_TRUE(FileExists(aBody));
    // The flag reaches the file: a body without the no-PRE flag contains a <PRE> tag, one with it
    // does not.
    EXPECT_EQ(ReadMachineFile(aBody).find("<PRE>") == std::string::npos, r.bNoPre);
    pWindow.reset();
    EXPECT_FALSE(FileExists(aBody)) << "the window deletes the body it made";
  }
}

TEST_F(AttachmentWindowTest, FormatsOfTheBodysApplication) {
  // The results are masks of MESSAGE_FORMAT bits. 15 allows the four formats, 11 is 15 - 4 and
  // lacks RTF, and 8 is the own format alone. A name that is not known, or an empty one, gives 0.
  const struct {
    const char* pName;
    uint8_t nFormats;
  } aCases[] = {{"quillet", 15}, {"QUILLET4", 15}, {"ledgra", 11}, {"vistrel", 8},
                {"equorn", 8},   {"plotwell", 8},  {"rastova", 0}, {"", 0}};
  for (const auto& r : aCases)
    EXPECT_EQ(MessageAttachmentWindow::FormatsOfApplication(r.pName), r.nFormats) << r.pName;
}

TEST_F(AttachmentWindowTest, ModifiedByAnAttachmentOrABoxUntilCleared) {
  MessageAttachmentWindow& rWindow = Make();
  // Cleared first so that the checks do not depend on what creating the window did.
  rWindow.ClearModified();
  EXPECT_FALSE(rWindow.IsModified());
  rWindow.GetFormatBox(MESSAGE_FORMAT_TEXT).Check(true);
  EXPECT_FALSE(rWindow.IsModified()) << "the text box does not count";
  rWindow.GetFormatBox(MESSAGE_FORMAT_HTML).Check(true);
  EXPECT_TRUE(rWindow.IsModified());
  rWindow.ClearModified();
  EXPECT_FALSE(rWindow.IsModified());
  rWindow.AttachFile("C:\\DATA\\REPORT.TXT");
  EXPECT_TRUE(rWindow.IsModified());
  // The entry shows the file name without its folder, at index 1 behind the body. The test does
  // not write the file, so attaching must work without reading it.
  EXPECT_EQ(rWindow.GetAttachmentList().GetEntryText(1), String("REPORT.TXT"));
  rWindow.ClearModified();
  EXPECT_FALSE(rWindow.IsModified());
}

TEST_F(AttachmentWindowTest, ASixthKeptMessageDeletesTheFirst) {
  MessageAttachmentWindow& rWindow = Make();
  const PelMessage* pFirst = nullptr;
  const PelMessage* pSecond = nullptr;
  // The counts run 1, 2, 3, 4, 5, 5. The sixth message is allocated while the first still exists,
  // so it cannot get the first one's address and the pointer comparison below is reliable. After
  // the loop pFirst points to a deleted message and may be compared but not followed.
  for (int n = 0; n < 6; ++n) {
    const PelMessage* p = rWindow.KeepMessage(std::make_unique<PelMessage>());
    if (n == 0) pFirst = p;
    if (n == 1) pSecond = p;
    EXPECT_EQ(rWindow.GetKeptCount(), static_cast<size_t>(std::min(n + 1, 5)));
  }
  EXPECT_EQ(rWindow.GetKept(0), pSecond);
  for (size_t n = 0; n < rWindow.GetKeptCount(); ++n) EXPECT_NE(rWindow.GetKept(n), pFirst);
  // Null is ignored: it is not stored and pushes no message out.
  EXPECT_EQ(rWindow.KeepMessage(nullptr), nullptr);
  EXPECT_EQ(rWindow.GetKeptCount(), 5u);
}

TEST_F(AttachmentWindowTest, ReselectingTheShownEntryShowsItAgainTheTimeAfter) {
  MessageAttachmentWindow& rWindow = Make();
  ASSERT_TRUE(WriteMachineFile("C:\\TEMP\\NOTE.TXT", "note"));
  rWindow.AttachFile("C:\\TEMP\\NOTE.TXT");
  MessageAttachmentList& rList = rWindow.GetAttachmentList();
  rList.SelectEntry(rList.GetEntry(1));
  // Showing the entry that is already shown resets the index to 0xFFFF, which stands for none. The
  // call after that finds nothing shown and shows the entry again, so the index goes 1, 0xFFFF, 1.
  rWindow.ShowSelectedEntry();
  EXPECT_EQ(rWindow.GetShownIndex(), 1);
  rWindow.ShowSelectedEntry();
  EXPECT_EQ(rWindow.GetShownIndex(), 0xFFFF);
  rWindow.ShowSelectedEntry();
  EXPECT_EQ(rWindow.GetShownIndex(), 1);
}

TEST_F(AttachmentWindowTest, OnlyLargeProgramsAndArchivesWithAZeroByteAreBinary) {
  // Writes a file that begins with rStart and is filled with 'a' up to nSize bytes, then returns
  // the extension found for it. The zero byte goes to offset 300, so nSize must be larger than
  // that whenever bZero is set.
  const auto File = [](const std::string& rStart, size_t nSize, bool bZero) {
    std::string a = rStart + std::string(nSize - rStart.size(), 'a');
    if (bZero) a[300] = '\0';
    EXPECT_TRUE(WriteMachineFile("C:\\TEMP\\SNIFF.BIN", a));
    return std::string(MessageAttachmentWindow::SniffBinaryAttachment("C:\\TEMP\\SNIFF.BIN").GetStr());
  };
  EXPECT_EQ(File("MZ", 600, false), "");
  EXPECT_EQ(File("MZ", 600, true), "exe");
  EXPECT_EQ(File("PK", 600, true), "zip");
  // The start and the zero byte are as in the "exe" case, so the missing byte alone makes the
  // difference: 511 instead of 512.
  EXPECT_EQ(File("MZ", 511, true), "") << "fewer than 512 bytes";
  EXPECT_EQ(File("ZM", 600, true), "");
  // A file that cannot be opened gives the same empty answer as one that is not binary.
  EXPECT_EQ(MessageAttachmentWindow::SniffBinaryAttachment("C:\\TEMP\\MISSING.BIN"), String());
}

TEST_F(AttachmentWindowTest, TheTabsShowTheListOrTheBoxes) {
  // Made without a view, so there is no request that could ask for formats.
  Make().Resize();
  EXPECT_FALSE(pWindow->GetTabBar().IsVisible()) << "no item set: nothing to send";
  PelMailRecord aRecord;
  aRecord.SetSubject("New");
  OffMessageView_Impl* pView = OpenMail(aRecord, "N.LTM");
  ASSERT_NE(pView, nullptr);
  // The request is set before the window is made on the view, as it decides whether the tabs
  // appear.
  pView->SetOpeningRequest(OPEN_MESSAGE_NEW);
  MessageAttachmentWindow& rWindow = Make(pView);
  rWindow.Resize();
  EXPECT_TRUE(rWindow.GetTabBar().IsVisible()) << "a new mail offers the formats";
  EXPECT_TRUE(rWindow.GetAttachmentList().IsVisible());
  EXPECT_FALSE(rWindow.GetFormatBox(MESSAGE_FORMAT_HTML).IsVisible());
  rWindow.GetTabBar().SetCurPageId(ATTACHMENT_PAGE_FORMATS);
  // Setting the page in code is followed by an explicit SelectTab, which swaps the list for the
  // boxes.
  rWindow.SelectTab();
  EXPECT_FALSE(rWindow.GetAttachmentList().IsVisible());
  EXPECT_TRUE(rWindow.GetFormatBox(MESSAGE_FORMAT_HTML).IsVisible());
  // A low window hides the boxes that do not fit, from the last up.
  rWindow.SetPositionAndSize(Point(0, 0), Size(300, 60));
  // The height drops from 200 to 60, and Resize has to run again for the boxes to be laid out
  // anew. The text box at the top still fits; the own format's box no longer does.
  rWindow.Resize();
  EXPECT_FALSE(rWindow.GetFormatBox(MESSAGE_FORMAT_OWN).IsVisible());
  EXPECT_TRUE(rWindow.GetFormatBox(MESSAGE_FORMAT_TEXT).IsVisible());
}

}  // namespace

namespace {

// The word processor as the body's application, with its filters.
class OutgoingTest : public AttachmentWindowTest {
 protected:
  // The factory comes first because the body is opened as its document. The window is then built
  // on the view's top frame, its list is emptied, and ShowMessage with a null message opens a new
  // empty body. Pump lets the opening finish, so that Body() can find the document.
  void SetUp() override {
    AttachmentWindowTest::SetUp();
    pQuillet = MakeQuilletFactory(7);
    ASSERT_NE(pQuillet, nullptr);
    PelMailRecord aRecord;
    aRecord.SetSubject("New");
    pView = OpenMail(aRecord, "O.LTM");
    ASSERT_NE(pView, nullptr);
    pView->SetOpeningRequest(OPEN_MESSAGE_NEW);
    pWindow = std::make_unique<MessageAttachmentWindow>(pRoot.get(), &pView->GetFrame(), pView);
    // A new mail of its own: an empty body, opened in the body frame.
    pWindow->GetAttachmentList().Clear();
    MessageConverter::ShowMessage(nullptr, true, *pWindow);
    Pump();
  }
  // The window goes first because it was built on the view and its frame. The documents are then
  // closed and pumped away while their factory still exists. The base class repeats these steps
  // harmlessly, since its pointer is already null.
  void TearDown() override {
    pWindow.reset();
    App().GetDesktop().CloseAll();
    Pump();
    pQuillet.reset();
    AttachmentWindowTest::TearDown();
  }
  // Null when the body frame is missing, is empty or holds another kind of document. Tests
  // therefore assert on the result before using it.
  QuilletDocument* Body() {
    ViewFrame* pBody = pView->GetFrame().FindChild(String(MESSAGE_FRAME_BODY));
    return pBody ? dynamic_cast<QuilletDocument*>(pBody->GetDocument()) : nullptr;
  }
  static QuilletContent Text(const std::string& rText) {
    QuilletContent a;
    a.AppendText(rText);
    return a;
  }
  // The message belongs to the item set, which is released on return, so the caller gets a copy.
  // Null means that building put no message into the set.
  std::unique_ptr<PelMessage> Build() {
    CountedRef<MessageItemSet> pSet(MessageItemSet::Create());
    MessageConverter::BuildOutgoingMessage(*pSet, *pWindow);
    PelMessage* p = pSet->GetMessage();
    return p ? p->Copy() : nullptr;
  }
  // Writes the nesting of content types as one string. Parameters after the semicolon are cut off,
  // so "text/plain; charset=ISO-8859-1" becomes "text/plain". A multipart adds its parts in
  // parentheses, separated by spaces, and calls itself for each of them, as in
  // "multipart/mixed(text/plain text/csv)".
  static std::string Tree(PelMessage& rMessage) {
    std::string a = Str(rMessage.GetField(PEL_CONTENT_TYPE));
    a = a.substr(0, a.find(';'));
    if (rMessage.IsMultipart()) {
      a += "(";
      for (uint32_t n = 0; n < rMessage.GetPartCount(); ++n)
        a += (n ? " " : "") + Tree(*rMessage.GetPart(n));
      a += ")";
    }
    return a;
  }
  static std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }
  // The message of the bytes, null when the library refuses them.
  static std::unique_ptr<PelMessage> Read(const std::string& rBytes) {
    auto p = std::make_unique<PelMessage>();
    if (p->ReadBytes(reinterpret_cast<const uint8_t*>(rBytes.data()),
                     static_cast<uint32_t>(rBytes.size())) != PelStatus::Ok)
      return nullptr;
    return p;
  }
  // What the Python program prints of the message as PELLIB writes it and Python's email
  // package reads it back (the program finds it as m).
  static std::string Python(PelMessage& rMessage, const char* pProgram) {
    std::string aBytes;
    if (rMessage.Write(aBytes) != PelStatus::Ok) return "not written";
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    const std::filesystem::path aFile = std::filesystem::temp_directory_path() /
                                        ("attach-out" + std::to_string(getpid()) + ".eml");
    // Binary mode keeps the line ends as PELLIB wrote them. The unnamed stream closes at the end
    // of this statement, so the file is complete before Python reads it.
    std::ofstream(aFile, std::ios::binary) << aBytes;
    // The shell gets the program in single quotes, so pProgram must not contain one. Error output
    // joins the normal output, so a Python error shows up in the failed comparison.
    const std::string aCommand =
        std::string("/usr/bin/python3 -B -c '"
                    "import email, re, sys\n"
                    "m = email.message_from_bytes(open(sys.argv[1], \"rb\").read())\n") +
        pProgram + "' '" + aFile.string() + "' 2>&1";
    const std::string aOutput = CommandOutput(aCommand);
    std::filesystem::remove(aFile);
    return aOutput;
  }
  // The tree of the message as Python's email package reads it.
  static std::string PythonTree(PelMessage& rMessage) {
    // Uses the same notation as Tree, and prints no final line break, so that the two strings can
    // be compared directly.
    return Python(rMessage,
                  "def tree(m):\n"
                  "    t = m.get_content_type()\n"
                  "    return t + (\"(\" + \" \".join(tree(p) for p in m.get_payload()) + \")\" "
                  "if m.is_multipart() else \"\")\n"
                  "print(tree(m), end=\"\")\n");
  }
  // Names of the entries in C:\TEMP, empty when the folder cannot be listed. Tests compare the
  // result from before and after a build to find files left behind.
  std::vector<std::string> TempFiles() {
    std::vector<DirEntry> a;
    std::vector<std::string> aNames;
    if (ListDirectory("C:\\TEMP", "*.*", a))
      for (const DirEntry& r : a) aNames.push_back(Str(r.aName));
    return aNames;
  }

  // Must outlive the documents it made. TearDown resets it by hand after closing them.
  std::unique_ptr<DocumentFactory> pQuillet;
  OffMessageView_Impl* pView = nullptr;
};

TEST_F(OutgoingTest, RichFormatsAreAlternativesAndAttachmentsMixIn) {
  QuilletDocument* pBody = Body();
  ASSERT_NE(pBody, nullptr);
  pBody->SetContent(Text("body"));
  // Taken once the body is open, so the body's own file is part of both lists.
  const std::vector<std::string> aBefore = TempFiles();
  pWindow->GetFormatBox(MESSAGE_FORMAT_TEXT).Check(false);
  pWindow->GetFormatBox(MESSAGE_FORMAT_HTML).Check(true);
  pWindow->GetFormatBox(MESSAGE_FORMAT_RTF).Check(true);
  std::unique_ptr<PelMessage> p = Build();
  ASSERT_NE(p, nullptr);
  // The alternatives stand in the order HTML, RTF, which puts the RTF part at index 1.
  EXPECT_EQ(Tree(*p), "multipart/alternative(text/html application/rtf)");
  EXPECT_EQ(PythonTree(*p), Tree(*p));
  EXPECT_EQ(Str(p->GetPart(1)->GetField(PEL_CONTENT_DISPOSITION)), "filename=\"text1.rtf\"");
  EXPECT_EQ(TempFiles(), aBefore) << "nothing left in the temporary folder";
  // Whatever the box changes above did to the modified state, building the message has cleared it.
  EXPECT_FALSE(pWindow->IsModified());

  ASSERT_TRUE(WriteMachineFile("C:\\DATA.CSV", "a,b"));
  pWindow->AttachFile("C:\\DATA.CSV");
  // A second build from the same window finds the body and the ticked formats unchanged. The
  // alternatives become the first part of a mixed message and the file follows; its type text/csv
  // was not passed in, as AttachFile gets just the path.
  p = Build();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Tree(*p), "multipart/mixed(multipart/alternative(text/html application/rtf) text/csv)");
  EXPECT_EQ(PythonTree(*p), Tree(*p));
}

TEST_F(OutgoingTest, PlainTextAloneOrWithAnAttachment) {
  QuilletDocument* pBody = Body();
  ASSERT_NE(pBody, nullptr);
  // One line of 150 characters without a break; it must still travel as a single text/plain part.
  pBody->SetContent(Text(std::string(150, 'x')));
  for (uint8_t n : {MESSAGE_FORMAT_HTML, MESSAGE_FORMAT_RTF, MESSAGE_FORMAT_OWN})
    pWindow->GetFormatBox(n).Check(false);
  pWindow->GetFormatBox(MESSAGE_FORMAT_TEXT).Check(true);
  std::unique_ptr<PelMessage> p = Build();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Tree(*p), "text/plain");
  EXPECT_EQ(PythonTree(*p), Tree(*p));
  ASSERT_TRUE(WriteMachineFile("C:\\NOTE.TXT", "note"));
  pWindow->AttachFile("C:\\NOTE.TXT");
  p = Build();
  ASSERT_NE(p, nullptr);
  // A single plain body is placed directly in the mixed message, without a multipart/alternative
  // around it.
  EXPECT_EQ(Tree(*p), "multipart/mixed(text/plain text/plain)");
  EXPECT_EQ(PythonTree(*p), Tree(*p));
  EXPECT_EQ(Str(p->GetPart(1)->GetField(PEL_CONTENT_DISPOSITION)), "filename=\"NOTE.TXT\"");
}

}  // namespace

namespace {

TEST_F(OutgoingTest, SpreadsheetAndChartBodiesDisableTheFormatsTheyLack) {
  ASSERT_NE(Body(), nullptr);
  CheckBox& rHtml = pWindow->GetFormatBox(MESSAGE_FORMAT_HTML);
  CheckBox& rRtf = pWindow->GetFormatBox(MESSAGE_FORMAT_RTF);
  CheckBox& rOwn = pWindow->GetFormatBox(MESSAGE_FORMAT_OWN);
  // The body stays the same document; renaming its factory makes the window take it for a
  // spreadsheet. SetFormatsByApplication has to be called after each renaming to update the boxes.
  pQuillet->SetApplicationName("ledgra");
  rRtf.Check(true);
  pWindow->SetFormatsByApplication();
  // The mask for this application is 11, so the RTF box, ticked just before, is both cleared and
  // disabled.
  EXPECT_FALSE(rRtf.IsChecked());
  EXPECT_FALSE(rRtf.IsEnabled());
  EXPECT_TRUE(rHtml.IsEnabled());
  EXPECT_TRUE(rOwn.IsEnabled());
  pQuillet->SetApplicationName("plotwell");
  // HTML is ticked on purpose: the mask is now 8, so the call must clear this box and tick the own
  // format instead.
  rHtml.Check(true);
  pWindow->SetFormatsByApplication();
  EXPECT_EQ(pWindow->GetTickedFormats(), MESSAGE_FORMAT_OWN);
  EXPECT_FALSE(rHtml.IsEnabled());
  EXPECT_FALSE(rOwn.IsEnabled()) << "the one format, ticked and fixed";
  EXPECT_TRUE(pWindow->GetFormatBox(MESSAGE_FORMAT_TEXT).IsEnabled()) << "never disabled";
  // Boxes once disabled stay so, whatever the next body.
  pQuillet->SetApplicationName("quillet");
  // This application allows the four formats again, yet the RTF box disabled in the first step
  // does not come back.
  pWindow->SetFormatsByApplication();
  EXPECT_FALSE(rRtf.IsEnabled());
}

}  // namespace

namespace {

// The source path is the same for each picture, so two of them differ by type and bytes alone.
QuilletPicture Picture(const char* pType, std::string aBytes) {
  QuilletPicture a;
  a.aSource = "C:\\PICS\\P";
  a.aType = pType;
  a.aBytes = std::move(aBytes);
  return a;
}

TEST_F(OutgoingTest, HtmlPicturesAreRelatedPartsItsCidReferencesName) {
  QuilletDocument* pBody = Body();
  ASSERT_NE(pBody, nullptr);
  QuilletContent aContent;
  aContent.AppendText("Our logo ");
  aContent.AppendPicture(Picture("image/gif", "GIF89a-first"));
  aContent.AppendText(" and the map\n");
  // The explicit length keeps the zero byte, which would otherwise end the string. It counts 11
  // written bytes plus the literal's closing zero.
  aContent.AppendPicture(Picture("image/png", std::string("\x89PNG\0second", 12)));
  pBody->SetContent(aContent);
  const std::vector<std::string> aBefore = TempFiles();
  for (uint8_t n : {MESSAGE_FORMAT_TEXT, MESSAGE_FORMAT_RTF, MESSAGE_FORMAT_OWN})
    pWindow->GetFormatBox(n).Check(false);
  pWindow->GetFormatBox(MESSAGE_FORMAT_HTML).Check(true);
  ASSERT_TRUE(WriteMachineFile("C:\\DATA.CSV", "a,b"));
  pWindow->AttachFile("C:\\DATA.CSV");
  std::unique_ptr<PelMessage> p = Build();
  ASSERT_NE(p, nullptr);
  // With pictures the outer type is related instead of mixed, and the attached file sits in it
  // beside them. The alternative level remains although HTML is its one format. The HTML names the
  // pictures by Content-ID, so that the check below can compare the two lists in order.
  EXPECT_EQ(Tree(*p), "multipart/related(multipart/alternative(text/html) image/gif image/png "
                      "text/csv)");
  EXPECT_EQ(PythonTree(*p), Tree(*p));
  // Each picture's Content-ID is what the HTML names it by, and its bytes are the picture's.
  EXPECT_EQ(Python(*p,
                   "ids = [q[\"Content-ID\"].strip(\"<>\") for q in m.walk() "
                   "if q.get_content_maintype() == \"image\"]\n"
                   "h = [q for q in m.walk() if q.get_content_type() == \"text/html\"][0]\n"
                   "srcs = re.findall(\"SRC=.cid:([^\\x22]*)\", h.get_payload(decode=True).decode(\"cp1252\"))\n"
                   "print(len(ids), srcs == ids, [q.get_payload(decode=True)[:5] for q in m.walk() "
                   "if q.get_content_maintype() == \"image\"], end=\"\")\n"),
            "2 True [b'GIF89', b'\\x89PNG\\x00']");
  EXPECT_EQ(TempFiles(), aBefore) << "nothing left in the temporary folder";
}

TEST_F(OutgoingTest, TheWindowFollowsTheRequestItBuiltInto) {
  ASSERT_NE(Body(), nullptr);
  CountedRef<MessageItemSet> pSet(MessageItemSet::Create());
  // Building also makes the window listen to the set it was given, which the second half of the
  // test relies on.
  MessageConverter::BuildOutgoingMessage(*pSet, *pWindow);
  EXPECT_TRUE(pWindow->IsListening(*pSet));
  // A message put into the request while the list is empty is shown.
  pWindow->GetAttachmentList().Clear();
  // The set takes a shared pointer, so ownership moves over from the unique one. If Read failed,
  // the null is passed on and caught by the assertion.
  std::shared_ptr<PelMessage> pMessage(
      Read("Content-Type: text/plain\r\nSubject: s\r\n\r\nshown\r\n").release());
  ASSERT_NE(pMessage, nullptr);
  (void)pSet->Put(MessageItem(MESSAGE_ITEM_MESSAGE, pMessage));
  // No method of the window was called after Put: the new entry comes from the set's notification.
  EXPECT_EQ(pWindow->GetAttachmentList().GetEntryCount(), 1u);
}

}  // namespace

namespace {

TEST_F(OutgoingTest, AReceivedHtmlBodyShowsItsCidPicturesInTheWordProcessor) {
  // A window for a received message: its related HTML body opens in the body frame.
  pWindow.reset();
  pView->SetOpeningRequest(OPEN_MESSAGE_SHOW);
  // The old window was reset beforehand, because the assignment alone would build the new one
  // while the old still existed on the same frame.
  pWindow = std::make_unique<MessageAttachmentWindow>(pRoot.get(), &pView->GetFrame(), pView);
  const std::string aBytes =
      "MIME-Version: 1.0\r\nMessage-ID: <r1@example.org>\r\nFrom: a@example.org\r\n"
      "Content-Type: multipart/related; boundary=\"BB\"\r\n\r\n"
      "--BB\r\nContent-Type: text/html\r\n\r\n<p>See <a href=\"http://example.org/\">this</a>"
      "<img src=\"cid:map@x\"></p><script>never()</script>\r\n"
      "--BB\r\nContent-Type: image/gif\r\nContent-ID: <map@x>\r\n\r\nGIF89a-map\r\n--BB--\r\n";
  std::unique_ptr<PelMessage> pMessage = Read(aBytes);
  ASSERT_NE(pMessage, nullptr);
  // The window owns the message from here on. pKept stays valid while the message is among the
  // kept ones.
  PelMessage* pKept = pWindow->KeepMessage(std::move(pMessage));
  MessageConverter::ShowMessage(pKept, true, *pWindow);
  Pump();
  QuilletDocument* pBody = Body();
  ASSERT_NE(pBody, nullptr);
  const QuilletContent& rContent = pBody->GetContent();
  // The tags are gone and the script's text with them; the link leaves its visible text.
  EXPECT_EQ(rContent.GetText(), "See this");
  ASSERT_EQ(rContent.GetLinks().size(), 1u);
  EXPECT_EQ(rContent.GetLinks()[0].aHref, "http://example.org/");
  ASSERT_EQ(rContent.GetPictures().size(), 1u);
  // The image's cid:map@x was matched with the part whose Content-ID is <map@x>, that is, without
  // the angle brackets.
  EXPECT_EQ(rContent.GetPictures()[0].aBytes, "GIF89a-map");
  EXPECT_EQ(rContent.GetPictures()[0].aType, "image/gif");
}

}  // namespace

namespace {

TEST_F(OutgoingTest, AReplyBodyGetsTheReplyTemplateFromTheWordProcessor) {
  // The template of an answer to a plain text, in the word processor's own format.
  std::string aFolder = App().GetConfigManager()->GetPath(CONFIG_PATH_SHARED).GetStr();
  // Adds the separator when it is missing, so a shared path with or without a final backslash
  // gives the same folder.
  if (!aFolder.empty() && aFolder.back() != '\\') aFolder += '\\';
  aFolder += "html";
  ASSERT_TRUE(MakeDirectories(String(aFolder.c_str())));
  QuilletContent aTemplate;
  aTemplate.AppendText("Dear Ann,\n");
  ASSERT_TRUE(WriteMachineFile(String((aFolder + "\\rplytext.vor").c_str()),
                               QuilletOwnFormat::Write(aTemplate)));
  pWindow.reset();
  pView->SetOpeningRequest(OPEN_MESSAGE_REPLY);
  auto pAnswered = std::make_unique<ItemSet>(App().GetItemPool(), std::initializer_list<WhichRange>{
      {MESSAGE_ITEM_TO, MESSAGE_ITEM_DATE}});
  (void)pAnswered->Put(StringItem(MESSAGE_ITEM_SUBJECT, String("Plans")));
  (void)pAnswered->Put(StringItem(MESSAGE_ITEM_FROM, String("ann@example.org")));
  // Request and answered items are both set before the window is made and the message shown, since
  // the reply is composed from them during ShowMessage.
  pView->SetAnsweredItems(std::move(pAnswered));
  pWindow = std::make_unique<MessageAttachmentWindow>(pRoot.get(), &pView->GetFrame(), pView);
  const std::string aBytes =
      "From: ann@example.org\r\nSubject: Plans\r\nMessage-ID: <a1@x>\r\n"
      "Content-Type: text/plain\r\n\r\nthe plan\r\n";
  std::unique_ptr<PelMessage> pMessage = Read(aBytes);
  ASSERT_NE(pMessage, nullptr);
  MessageConverter::ShowMessage(pWindow->KeepMessage(std::move(pMessage)), true, *pWindow);
  Pump();
  QuilletDocument* pBody = Body();
  ASSERT_NE(pBody, nullptr);
  // The template above the quoted text, the word processor's slots in their order.
  EXPECT_EQ(pBody->GetContent().GetText().rfind("Dear Ann,\n", 0), 0u)
      << pBody->GetContent().GetText();
  // The answered text follows as a quotation, each line of this sample marked with "> ".
  EXPECT_NE(pBody->GetContent().GetText().find("> the plan"), std::string::npos)
      << pBody->GetContent().GetText();
  // The existing text is selected and deleted between two moves to the start, and the cursor is at
  // the start again for the file to be inserted. Another order could put the template below the
  // quotation or lose text.
  EXPECT_EQ(pBody->GetSlotsAsked(),
            (std::vector<uint16_t>{QUILLET_SLOT_CURSOR_START, QUILLET_SLOT_SELECT,
                                   QUILLET_SLOT_CURSOR_START, QUILLET_SLOT_DELETE,
                                   QUILLET_SLOT_INSERT_FILE, QUILLET_SLOT_CURSOR_START}));
  // "Plans" is the subject in both the answered items and the message, so this does not tell which
  // of the two the title came from.
  EXPECT_EQ(pBody->GetDocumentInfo().GetTitle(), String("Plans"));
}

}  // namespace

namespace {

TEST_F(OutgoingTest, WithNoBoxTickedTheWordProcessorsBodyGoesAsItsText) {
  QuilletDocument* pBody = Body();
  ASSERT_NE(pBody, nullptr);
  QuilletContent aContent;
  aContent.AppendText("see ");
  aContent.AppendLink("the plan", "http://example.org/");
  pBody->SetContent(aContent);
  // The text box is unticked too, so no box names a format and the plain text is what remains to
  // send.
  for (uint8_t n : {MESSAGE_FORMAT_TEXT, MESSAGE_FORMAT_HTML, MESSAGE_FORMAT_RTF, MESSAGE_FORMAT_OWN})
    pWindow->GetFormatBox(n).Check(false);
  std::unique_ptr<PelMessage> p = Build();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Str(p->GetField(PEL_CONTENT_TYPE)), "text/plain; charset=ISO-8859-1");
  // The link is reduced to its text and its target is dropped. The text ends in CR LF although the
  // content had no line break.
  EXPECT_EQ(Python(*p, "print(m.get_payload(decode=True), end=\"\")\n"), "b'see the plan\\r\\n'");
}

}  // namespace

namespace {

TEST_F(OutgoingTest, AWindowInItsOwnPaneFindsTheBodyBesideIt) {
  // As the message window makes it: on the frame of the attachment pane, not the top frame.
  ViewFrame* pAttach = pView->GetFrame().FindChild(String(MESSAGE_FRAME_ATTACH));
  ASSERT_NE(pAttach, nullptr);
  pWindow.reset();
  // The window now sits on a child frame, so searching below its own frame would not find the
  // body; it has to look among the frames beside it.
  pWindow = std::make_unique<MessageAttachmentWindow>(pRoot.get(), pAttach, pView);
  EXPECT_EQ(pWindow->GetBodyFrame(), pView->GetFrame().FindChild(String(MESSAGE_FRAME_BODY)));
  QuilletDocument* pBody = Body();
  ASSERT_NE(pBody, nullptr);
  // The document that the first window opened is still in the body frame, and the new window
  // builds its message from it.
  pBody->SetContent(Text("from the pane"));
  pWindow->GetFormatBox(MESSAGE_FORMAT_TEXT).Check(true);
  for (uint8_t n : {MESSAGE_FORMAT_HTML, MESSAGE_FORMAT_RTF, MESSAGE_FORMAT_OWN})
    pWindow->GetFormatBox(n).Check(false);
  std::unique_ptr<PelMessage> p = Build();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Python(*p, "print(m.get_payload(decode=True), end=\"\")\n"),
            "b'from the pane\\r\\n'");
}

}  // namespace
