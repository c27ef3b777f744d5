// Printing a message through the template: the missing template's error, the template's
// information, the body inserted with the word processor's filter or printed on its own, and
// the temporary copy of a changed body removed.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "kotlib/stringitem.h"
#include "kutils/filesystem.h"
#include "kutils/tempfile.h"
#include "messagetest.h"
#include "pellib.h"
#include "services/mail/messageids.h"
#include "services/mail/messagelayout.h"
#include "services/mail/messagepanes.h"
#include "services/mail/messageprint.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/framesetdescriptor.h"
#include "tavfrm/request.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"
#include "testdocument.h"
#include "win16.h"

namespace {

// Prints messages through recorded documents and checks which slots they are asked, and in what
// order. The fixture opens a message window with the default frameset, and its factories turn
// template, page and chart files into documents whose slot table leads printing, insertion and
// field updates to one function. That function appends a line to a shared list, which the fixture
// empties before a test begins. A test writes its files first, shows a body in the body frame
// where it needs one, then calls PrintMessage and compares the list.
constexpr uint16_t kPrint = 5504;

// What the template's and the bodies' slots were asked: "NAME SLOT" and, for an insertion,
// its filter text and whether its file was there.
std::vector<std::string> aAsked;

// The shell's name comes first in the line, so "template 5504" and "body 5504" tell which document
// was printed.
void Record(Shell* pShell, Request& rRequest) {
  std::string aLine = std::string(pShell ? pShell->GetName().GetStr() : "?") + " " +
                      std::to_string(rRequest.GetSlot());
  if (rRequest.GetSlot() == SLOT_INSERT_FILE) {
    const auto* pFilter = rRequest.GetArgOf<StringItem>(ITEM_INSERT_FILTER);
    const auto* pFile = rRequest.GetArgOf<StringItem>(SLOT_INSERT_FILE);
    aLine += std::string(" [") + (pFilter ? pFilter->GetValue().GetStr() : "") + "]";
    // The file is looked for while the request runs, since a temporary copy may be gone again once
    // PrintMessage has returned.
    aLine += pFile && FileExists(pFile->GetValue()) ? " file" : " nofile";
  }
  if (rRequest.GetSlot() == SLOT_UPDATE_FIELDS && pShell) {
    // The cast holds because this function is entered only in the table of recorded documents. The
    // texts are copied at the moment of the update, which shows that they were filled in before
    // the slot ran.
    DocumentInfo& rInfo = static_cast<DocumentShell*>(pShell)->GetDocumentInfo();
    aLine += std::string(" ") + rInfo.GetTitle().GetStr() + "|" +
             rInfo.GetCreated().aName.GetStr() + "|" + rInfo.GetUserValue(0).GetStr() + "|" +
             rInfo.GetUserValue(1).GetStr();
  }
  aAsked.push_back(aLine);
}

extern const SlotRecord aRecordedSlots[];
const SlotRecord aRecordedSlots[] = {
    {kPrint, 0, kPrint, 0, SLOT_NO_MASTER, 0, &Record, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, 0, 0},
    {SLOT_INSERT_FILE, 0, 0, 0, SLOT_NO_MASTER, 0, &Record, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, 0, 0},
    {SLOT_UPDATE_FIELDS, 0, 0, 0, SLOT_NO_MASTER, 0, &Record, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, 0, 0},
};

const SlotInterface& RecordingInterface() {
  // The last argument is the number of records in aRecordedSlots and must grow with the table.
  static SlotInterface aInterface(nullptr, "Recorded", ResourceId(0), 7001,
                                  &DocumentShell::GetFrameworkInterface(), nullptr, aRecordedSlots,
                                  3);
  // A static initializer runs once, so the interface is completed on the first call and later
  // documents share it.
  static const bool bComplete = aInterface.Complete();
  (void)bComplete;
  return aInterface;
}

// The name is a template argument because the factory takes a plain function of the mode alone.
// Two names give two functions, and with them two kinds of line in the list.
template <const char* pName>
DocumentShell* CreateRecorded(uint16_t nMode) {
  auto* pDocument = new (std::nothrow) TestDocument(nMode);
  if (pDocument) {
    pDocument->SetInterface(&RecordingInterface());
    pDocument->SetName(pName);
  }
  return pDocument;
}

// These are named arrays because a string literal cannot be a template argument.
constexpr char kTemplate[] = "template";
constexpr char kBody[] = "body";

ViewShell* CreateTextView(ViewFrame* pFrame, ViewShell*) {
  return pFrame ? new (std::nothrow) TestView(*pFrame, TEST_VIEW_TEXT) : nullptr;
}

// A factory of recorded documents with one filter of the wildcard, for the module named.
struct RecordedType {
  RecordedType(const char* pShort, DocumentCreateFunc pCreate, const char* pFilter,
               const char* pWildcard, const char* pModule) {
    aFactory.Init(pShort, 0, pCreate, 0);
    // The module's name is what sets the charts apart: the template and the pages have an empty
    // one, the charts "plotwell".
    aFactory.SetApplicationName(pModule);
    (void)aFactory.AddFilter(pFilter, pWildcard, FILTER_IMPORT, 0, "", "", 0, "", "");
    aFactory.AddViewFactory(new (std::nothrow) ViewFactory(nullptr, &CreateTextView, nullptr,
                                                           TEST_VIEW_TEXT, ResourceId(0)));
  }
  DocumentFactory aFactory;
};

// Fixed answers that come back in the expected line of slot 20979: the subject as title, the
// sender as both the creator and the first user value, the recipient as the second.
struct HeaderPane final : MessageHeaderPane {
  bool IsModified() const override { return false; }
  String GetSubjectText() const override { return "Quarterly figures"; }
  String GetSenderText() const override { return "me@example.org"; }
  void GetSendTime(Date& rDate, Time& rTime) const override {
    rDate = Date(2, 1, 1998);
    rTime = Time(9, 30, 0);
  }
  String GetToText() const override { return "team@example.org"; }
  void SetDocumentItemSet(MessageItemSet*) override {}
  void StoreToItemSet(MessageItemSet&) override {}
  bool CanSend() const override { return false; }
  uint16_t GetRecipientCount() const override { return 1; }
  void AddToAddresses(const String&) override {}
  String FocusSubject() override { return GetSubjectText(); }
  Window* GetDialogParent() override { return nullptr; }
};

class MessagePrintTest : public MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    // The list lives outside the fixture and would otherwise still hold the lines of the test
    // before.
    aAsked.clear();
    PelMailRecord aRecord;
    pView = OpenMail(aRecord, "P.LTM");
    ASSERT_NE(pView, nullptr);
    pView->SetComposePane(&aHeader);
    pFrame = &pView->GetFrame();
    // The layout supplies the frame that ShowBody later looks up by name.
    std::unique_ptr<FramesetDescriptor> pLayout = MessageLayout::MakeDefault(16);
    ASSERT_TRUE(pFrame->SetFrameset(*pLayout));
    aTemplate = GetPrintTemplatePath();
    const std::string aFull = aTemplate.GetStr();
    // Only the folder is made, from the path up to its last backslash: "C:\A\B.VOR" gives "C:\A".
    // Whether the template itself exists is left to the test.
    ASSERT_TRUE(MakeDirectories(String(aFull.substr(0, aFull.rfind('\\')).c_str())));
  }
  // A document of the file shown in the window's body frame.
  DocumentShell* ShowBody(const char* pFile) {
    // The open request goes to the application's dispatcher with just a frame name as target, so
    // this window is made the active one first.
    pFrame->Activate();
    const StringItem aUrl(ITEM_URL, pFile);
    const StringItem aTarget(ITEM_TARGET, String(MESSAGE_FRAME_BODY));
    (void)App().GetDispatcher().Execute(SLOT_OPEN, CALLMODE_NOW, {&aUrl, &aTarget});
    ViewFrame* pBody = pFrame->FindChild(MESSAGE_FRAME_BODY);
    return pBody ? pBody->GetDocument() : nullptr;
  }

  HeaderPane aHeader;
  OffMessageView_Impl* pView = nullptr;
  ViewFrame* pFrame = nullptr;
  String aTemplate;
  RecordedType aTemplates{"Template", &CreateRecorded<kTemplate>, "Template", "*.vor", ""};
  RecordedType aPages{"Page", &CreateRecorded<kBody>, "HTML (Page)", "*.htm;*.html", ""};
  RecordedType aCharts{"Chart", &CreateRecorded<kBody>, "Chart", "*.cht", "plotwell"};
};

TEST_F(MessagePrintTest, AMissingTemplateShowsItsPathAndPrintsNothing) {
  (void)RemoveFile(aTemplate);
  // The answer is queued before printing, because the message box is modal and takes it while
  // PrintMessage runs.
  win16::modal::Reply(win16::IDOK);
  PrintMessage(*pView, kPrint);
  ASSERT_FALSE(win16::modal::Asked().empty());
  EXPECT_NE(win16::modal::Asked().back().text.find(aTemplate.GetStr()), std::string::npos);
  EXPECT_TRUE(aAsked.empty());
}

TEST_F(MessagePrintTest, AChangedPageIsInsertedFromACopyThatGoesAndTheTemplateGetsTheHeader) {
  ASSERT_TRUE(WriteMachineFile(aTemplate, "TDOC template"));
  ASSERT_TRUE(WriteMachineFile("C:\\MSG\\BODY.HTM", "<p>figures</p>"));
  DocumentShell* pBody = ShowBody("C:\\MSG\\BODY.HTM");
  ASSERT_NE(pBody, nullptr);
  // The modified flag makes the file on disk differ from the document, so the body has to be
  // inserted from a temporary copy.
  pBody->SetModified(true);
  std::vector<DirEntry> aBefore;
  (void)ListDirectory(GetTempDirectory(), "MAIL*.*", aBefore);
  PrintMessage(*pView, kPrint);
  // The fields are updated before the body goes in, and printing comes last. No "body 5504"
  // follows, since the inserted page is printed as part of the template.
  EXPECT_EQ(aAsked,
            (std::vector<std::string>{
                "template 20979 Quarterly figures|me@example.org|me@example.org|team@example.org",
                "template 5532 [quillet4: HTML (Quillet)] file", "template 5504"}));
  std::vector<DirEntry> aAfter;
  (void)ListDirectory(GetTempDirectory(), "MAIL*.*", aAfter);
  // Counts are compared rather than an empty folder expected, so other MAIL files in it do not
  // disturb the test.
  EXPECT_EQ(aAfter.size(), aBefore.size()) << "the copy of the body was left behind";
}

TEST_F(MessagePrintTest, ABodyOfAnotherModulePrintsAfterTheTemplate) {
  ASSERT_TRUE(WriteMachineFile(aTemplate, "TDOC template"));
  ASSERT_TRUE(WriteMachineFile("C:\\MSG\\BODY.CHT", "chart"));
  ASSERT_NE(ShowBody("C:\\MSG\\BODY.CHT"), nullptr);
  PrintMessage(*pView, kPrint);
  // The chart is not inserted, so slot 5532 is missing and the body is asked to print by itself
  // after the template.
  EXPECT_EQ(aAsked,
            (std::vector<std::string>{
                "template 20979 Quarterly figures|me@example.org|me@example.org|team@example.org",
                "template 5504", "body 5504"}));
}

}  // namespace
