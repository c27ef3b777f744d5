// The message document: detection and loading of the three kinds of stored message file, the
// conversion of mail records, saving, the close query and the clean-up of backups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "kutils/tempfile.h"
#include "messagetest.h"
#include "pellib.h"
#include "services/mail/messageids.h"
#include "services/mail/messageregistration.h"
#include "services/mail/offmessagedoc_impl.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/datetimeitem.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/medium.h"
#include "tavfrm/messagedocumentwriter.h"
#include "tavfrm/messageitem.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/viewframe.h"
#include "testdocument.h"
#include "win16.h"

namespace {

// Copies the item's text into a std::string, so that comparisons in the tests go by content and a
// failed check prints the text.
std::string Text(const MessageCacheEntry& rEntry, uint16_t nWhich) {
  return rEntry.GetItemSet().GetText(nWhich).GetStr();
}

std::string BodyOf(PelMessage& rMessage) {
  Stream* pBody = rMessage.GetBodyStream();
  if (!pBody) return "<none>";
  // The loader or an earlier check may have left the position elsewhere, so reading starts from
  // the beginning. The call moves the stream's position for whoever reads next.
  pBody->Seek(0);
  std::string aBytes(pBody->GetEndPos(), '\0');
  // The string is cut to the count Read reports. Without this a short read would leave NUL bytes
  // at the end and look like body text.
  aBytes.resize(pBody->Read(aBytes.data(), static_cast<uint32_t>(aBytes.size())));
  return aBytes;
}

// Both helpers put the bytes into a real file of the test machine and open it through a Medium, so
// the tests cover the path from the file to the document and not just the parsing.
class MessageDocTest : public MessageTest {
 protected:
  // Loads the bytes as the file C:\MSG\A.LTM into a document of its own.
  bool LoadFile(OffMessageDoc_Impl& rDocument, const std::string& rBytes,
                const char* pName = "C:\\MSG\\A.LTM") {
    (void)MakeDirectories("C:\\MSG");
    // EXPECT and not ASSERT, because gtest's fatal checks return without a value and cannot stand
    // in a function that returns bool.
    EXPECT_TRUE(WriteMachineFile(pName, rBytes));
    // The medium ends with this call, so whatever a test checks afterwards comes from the document
    // with the source medium already gone.
    Medium aMedium(pName, MEDIUM_MODE_READ);
    return rDocument.Load(aMedium);
  }
  // Returns the detection code for the bytes and checks one rule on the way: a filter is handed
  // back exactly when the code is 0. The same file is overwritten on every call, so cases don't
  // depend on one another.
  uint32_t Detect(const std::string& rBytes, uint16_t nDontFlags = 0) {
    EXPECT_TRUE(WriteMachineFile("C:\\D.LTM", rBytes));
    Medium aMedium("C:\\D.LTM", MEDIUM_MODE_READ);
    const DocumentFilter* pFilter = nullptr;
    // pFilter starts as null, so the check below can tell a filter set by the detection from one
    // that was never touched.
    const uint32_t nCode = DetectMessageFile(aMedium, pFilter, 0, nDontFlags);
    EXPECT_EQ(pFilter != nullptr, nCode == 0);
    if (pFilter) {
      EXPECT_EQ(pFilter->GetName(), String(MESSAGE_FILTER_NAME));
    }
    return nCode;
  }
};

// Runs a table of headers through Detect. The value after the tag matters for "news" and "anch",
// where 2 is refused, while "mail" is accepted even with 0xFFFFFFFF.
TEST_F(MessageDocTest, DetectionTakesMailWithAnyValueAndNewsOrReferencesWithZeroOrOne) {
  struct Case {
    std::string aBytes;
    uint16_t nDont;
    uint32_t nCode;
  };
  // A std::string made from a literal ends at its first NUL, so the row "cut short" writes five
  // bytes: the four of the tag and one of the value. The last row is an otherwise good mail
  // header, refused because nDont is 1.
  const Case aCases[] = {
      {Header("mail", 2, ""), 0, 0},
      {Header("mail", 0xFFFFFFFF, "x"), 0, 0},
      {Header("news", 1, ""), 0, 0},
      {Header("anch", 0, ""), 0, 0},
      {Header("news", 2, ""), 0, FILTER_WRONG_FORMAT},
      {Header("anch", 2, ""), 0, FILTER_WRONG_FORMAT},
      {Header("MAIL", 0, ""), 0, FILTER_WRONG_FORMAT},  // the tag is raw bytes
      {"From: a@b\r\n\r\nbody", 0, FILTER_WRONG_FORMAT},
      {"mail\x01\x00", 0, FILTER_WRONG_FORMAT},  // the value cut short
      {"", 0, FILTER_WRONG_FORMAT},
      {Header("mail", 0, ""), 1, FILTER_WRONG_FORMAT},  // excluded flags
  };
  // The bytes are streamed into the failure message, since the loop gives no other hint which row
  // went wrong.
  for (const Case& c : aCases) EXPECT_EQ(Detect(c.aBytes, c.nDont), c.nCode) << c.aBytes;
  // A medium whose file is not there has no stream to read.
  Medium aMissing("C:\\NONE.LTM", MEDIUM_MODE_READ);
  const DocumentFilter* pFilter = nullptr;
  EXPECT_EQ(DetectMessageFile(aMissing, pFilter, 0, 0), FILTER_WRONG_FORMAT);
}

// Checks the factory's fixed data, then lets the general detection choose among factories and
// expects it to come back with this same filter.
TEST_F(MessageDocTest, TheFactoryHasItsOneFilterAndFindsMessageFilesAmongOthers) {
  DocumentFactory* pMessages = GetMessageDocFactory();
  ASSERT_EQ(pMessages, pFactory.get());
  EXPECT_EQ(pMessages->GetFlags(), MESSAGE_FACTORY_FLAGS);
  ASSERT_EQ(pMessages->GetFilterCount(), 1);
  // Filters are counted from 1 here: with a count of 1, index 1 is the one that exists.
  const DocumentFilter* pFilter = pMessages->GetFilter(1);
  EXPECT_EQ(pFilter->GetWildcard(), String("*.ltm;*.pm~"));
  EXPECT_EQ(pFilter->GetFlags(), MESSAGE_FILTER_FLAGS);
  EXPECT_EQ(pFilter->GetTypeName(), String("MAIL"));
  // The extension .DAT matches neither pattern of the wildcard, so the file has to be recognised
  // by its content.
  ASSERT_TRUE(WriteMachineFile("C:\\N.DAT", Header("news", 0, "") + "Subject: s\r\n\r\nb"));
  Medium aMedium("C:\\N.DAT", MEDIUM_MODE_READ);
  DocumentFactory* aFactories[] = {pMessages};
  const DocumentFilter* pFound = nullptr;
  EXPECT_EQ(DocumentFactory::Detect(aFactories, aMedium, pFound), 0u);
  // Compares pointers: the detection hands out the factory's own filter object, not an equal copy.
  EXPECT_EQ(pFound, pFilter);
}

// Follows a mail record without attachments through loading and checks where its parts end up:
// some in the entry's items, others in fields of the message itself.
TEST_F(MessageDocTest, AMailRecordGivesOneAddressAClassWithoutTrailingCommas) {
  PelMailRecord aRecord;
  aRecord.SetSender("me@example.org");
  aRecord.SetSubject("Lunch");
  aRecord.SetBodyText("See you at noon.");
  const char* aAddresses[] = {"to@example.org", "cc@example.org", "bcc@example.org",
                              "other@example.org"};
  // The index serves as the recipient class too: 0 is read back as To, 1 as Cc and 2 as Bcc. Class
  // 3 has no field checked below, but the exact comparisons show that its address was not added to
  // the other three.
  for (uint8_t n = 0; n < 4; ++n) ASSERT_TRUE(aRecord.AddRecipient(aAddresses[n], n));
  OffMessageDoc_Impl aDocument;
  ASSERT_TRUE(LoadFile(aDocument, MailFile(aRecord, "Saved mail")));
  MessageCacheEntry* pEntry = aDocument.GetMessageEntry();
  ASSERT_NE(pEntry, nullptr);
  // The whole text is compared, so a separator left after the single address would fail the check.
  EXPECT_EQ(Text(*pEntry, MESSAGE_ITEM_TO), "to@example.org");
  EXPECT_EQ(Text(*pEntry, MESSAGE_ITEM_CC), "cc@example.org");
  EXPECT_EQ(Text(*pEntry, MESSAGE_ITEM_FROM), "me@example.org");
  EXPECT_EQ(Text(*pEntry, MESSAGE_ITEM_SUBJECT), "Lunch");
  PelMessage* pMessage = pEntry->GetItemSet().GetMessage();
  ASSERT_NE(pMessage, nullptr);
  EXPECT_EQ(std::string(pMessage->GetField(PEL_BCC).GetStr()), "bcc@example.org");
  // Without body object and attachments: one text/plain message.
  EXPECT_FALSE(pMessage->IsMultipart());
  EXPECT_EQ(std::string(pMessage->GetField(PEL_CONTENT_TYPE).GetStr()),
            "text/plain; charset=ISO-8859-1");
  EXPECT_EQ(BodyOf(*pMessage), "See you at noon.");
  // The field joins two numbers of the record with "#", the flags first and the priority second.
  // Neither was set here, hence "0#0"; the attachment test sets 1 and 3 and gets "1#3".
  EXPECT_EQ(std::string(pMessage->GetField(PEL_PRIORITY).GetStr()), "0#0");
  // The file's text and name are the document's.
  EXPECT_EQ(aDocument.GetDocumentInfo().GetTitle(), String("Saved mail"));
  EXPECT_EQ(aDocument.GetFileName(), String("C:\\MSG\\A.LTM"));
  EXPECT_EQ(aDocument.GetLoadCode(), DOCUMENT_LOAD_DONE);
}

// The file is loaded as C:\MSG\A.LTM, which makes C:\MSG the record's folder. One attachment lies
// in it and one outside, and loading must succeed with both.
TEST_F(MessageDocTest, AttachmentsFollowTheTextAndOnlyTheRecordsFolderIsRead) {
  ASSERT_TRUE(MakeDirectories("C:\\MSG"));
  ASSERT_TRUE(MakeDirectories("C:\\PRIVATE"));
  ASSERT_TRUE(WriteMachineFile("C:\\MSG\\PLAN.TXT", "the plan"));
  ASSERT_TRUE(WriteMachineFile("C:\\PRIVATE\\KEYS.TXT", "secret"));
  PelMailRecord aRecord;
  aRecord.SetBodyText("Attached.");
  aRecord.SetFlags(1);
  aRecord.SetPriority(3);
  ASSERT_TRUE(aRecord.AddAttachment("C:\\MSG\\PLAN.TXT", "plan.txt"));
  ASSERT_TRUE(aRecord.AddAttachment("C:\\PRIVATE\\KEYS.TXT", "keys.txt"));
  OffMessageDoc_Impl aDocument;
  ASSERT_TRUE(LoadFile(aDocument, MailFile(aRecord)));
  PelMessage* pMessage = aDocument.GetMessageEntry()->GetItemSet().GetMessage();
  ASSERT_NE(pMessage, nullptr);
  ASSERT_TRUE(pMessage->IsMultipart());
  // One part for the text and one for each of the two attachments, in the order they were added.
  ASSERT_EQ(pMessage->GetPartCount(), 3u);
  EXPECT_EQ(BodyOf(*pMessage->GetPart(0)), "Attached.");
  PelMessage& rPlan = *pMessage->GetPart(1);
  EXPECT_EQ(std::string(rPlan.GetField(PEL_CONTENT_TYPE).GetStr()), "text/plain");
  EXPECT_EQ(std::string(rPlan.GetField(PEL_CONTENT_DISPOSITION).GetStr()), "filename=\"plan.txt\"");
  EXPECT_EQ(BodyOf(rPlan), "the plan");
  // A path outside the record's folder is listed without its bytes.
  EXPECT_EQ(std::string(pMessage->GetPart(2)->GetField(PEL_CONTENT_DISPOSITION).GetStr()),
            "filename=\"keys.txt\"");
  EXPECT_EQ(BodyOf(*pMessage->GetPart(2)), "<none>");
  EXPECT_EQ(std::string(pMessage->GetField(PEL_PRIORITY).GetStr()), "1#3");
}

// Runs the same HTML body twice. Without an attachment the body object becomes the message itself;
// with one, the message turns multipart and the body moves to part 0.
TEST_F(MessageDocTest, ABodyObjectIsTheMessageOrTheFirstPart) {
  for (const bool bAttach : {false, true}) {
    ASSERT_TRUE(MakeDirectories("C:\\MSG"));
    ASSERT_TRUE(WriteMachineFile("C:\\MSG\\A.BIN", "bytes"));
    PelMailRecord aRecord;
    auto pBody = std::make_unique<PelMessage>();
    pBody->SetField(PEL_CONTENT_TYPE, "text/html");
    // 9 is the length of the markup without the literal's closing NUL.
    pBody->SetBodyStream(std::make_unique<MemoryStream>("<p>hi</p>", 9u));
    aRecord.SetBody(std::move(pBody));
    if (bAttach) {
      ASSERT_TRUE(aRecord.AddAttachment("C:\\MSG\\A.BIN", "a.bin"));
    }
    OffMessageDoc_Impl aDocument;
    ASSERT_TRUE(LoadFile(aDocument, MailFile(aRecord)));
    PelMessage* pMessage = aDocument.GetMessageEntry()->GetItemSet().GetMessage();
    ASSERT_NE(pMessage, nullptr);
    PelMessage* pHtml = bAttach ? pMessage->GetPart(0) : pMessage;
    ASSERT_NE(pHtml, nullptr);
    // Nine characters are compared, the length of "text/html", so parameters that follow the type
    // don't matter.
    EXPECT_EQ(std::string(pHtml->GetField(PEL_CONTENT_TYPE).GetStr()).substr(0, 9), "text/html");
    EXPECT_EQ(pMessage->IsMultipart(), bAttach);
  }
}

// The article's own header lines follow the file header directly. They must turn into items, while
// everything after the blank line stays the body, line ends included.
TEST_F(MessageDocTest, ANewsArticleKeepsItsHeaderItemsAndBodyBytes) {
  const std::string aArticle =
      "From: poster@example.org\r\nTo: list@example.org\r\nCc: copy@example.org\r\n"
      "Subject: Release\r\nDate: Tue, 3 Mar 1998 10:20:30 +0100\r\n"
      "Newsgroups: comp.test\r\n\r\nThe body\r\nkept as is.\r\n";
  OffMessageDoc_Impl aDocument;
  ASSERT_TRUE(LoadFile(aDocument, Header("news", 1, "An article") + aArticle));
  MessageCacheEntry* pEntry = aDocument.GetMessageEntry();
  ASSERT_NE(pEntry, nullptr);
  EXPECT_EQ(Text(*pEntry, MESSAGE_ITEM_SUBJECT), "Release");
  EXPECT_EQ(Text(*pEntry, MESSAGE_ITEM_FROM), "poster@example.org");
  EXPECT_EQ(Text(*pEntry, MESSAGE_ITEM_TO), "list@example.org");
  EXPECT_EQ(Text(*pEntry, MESSAGE_ITEM_CC), "copy@example.org");
  const auto* pDate = pEntry->GetItemSet().GetItemOf<DateTimeItem>(MESSAGE_ITEM_DATE);
  ASSERT_NE(pDate, nullptr);
  EXPECT_EQ(pDate->GetValue().aDate, Date(3, 3, 1998));
  // The time is expected as the header writes it. Converted to UTC, the +0100 would have made it
  // 09:20:30.
  EXPECT_EQ(pDate->GetValue().aTime, Time(10, 20, 30));
  PelMessage* pMessage = pEntry->GetItemSet().GetMessage();
  ASSERT_NE(pMessage, nullptr);
  EXPECT_EQ(BodyOf(*pMessage), "The body\r\nkept as is.\r\n");
}

// Builds the file with MessageDocumentWriter instead of by hand, so writer and loader are checked
// against each other.
TEST_F(MessageDocTest, AReferenceFileGivesItsItemsAndTheLowByteAsKeptFlag) {
  MessageItemSet* pItems = MessageItemSet::Create();
  ASSERT_NE(pItems, nullptr);
  // The reference keeps the item set alive to the end of the test, and lets it go as well when an
  // ASSERT leaves early.
  CountedRef<MessageItemSet> pHold(pItems);
  ASSERT_NE(pItems->Put(StringItem(MESSAGE_ITEM_SUBJECT, "Stored")), nullptr);
  ASSERT_NE(pItems->Put(StringItem(MESSAGE_ITEM_LOCATION, "out:///3")), nullptr);
  ASSERT_NE(pItems->Put(BoolItem(MESSAGE_ITEM_KEPT, true)), nullptr);
  MemoryStream aStream;
  ASSERT_EQ(MessageDocumentWriter::Write(aStream, *pItems), 0u);
  // The length is passed along because the header holds zero bytes, at which a plain C string
  // would end.
  const std::string aFile(reinterpret_cast<const char*>(aStream.GetBuffer()), aStream.GetEnd());
  EXPECT_EQ(aFile.substr(0, 4), "anch");
  OffMessageDoc_Impl aDocument;
  ASSERT_TRUE(LoadFile(aDocument, aFile));
  MessageCacheEntry* pEntry = aDocument.GetMessageEntry();
  ASSERT_NE(pEntry, nullptr);
  EXPECT_EQ(Text(*pEntry, MESSAGE_ITEM_SUBJECT), "Stored");
  EXPECT_EQ(Text(*pEntry, MESSAGE_ITEM_LOCATION), "out:///3");
  EXPECT_TRUE(pEntry->GetItemSet().GetBool(MESSAGE_ITEM_KEPT));
  EXPECT_EQ(aDocument.GetDocumentInfo().GetTitle(), String("Stored"));
  // The value's low byte alone is the flag: 0x100 keeps nothing.
  std::string aHigh = aFile;
  // The value follows the four tag bytes with its low byte first. Setting byte 4 to 0 and byte 5
  // to 1 makes it 0x100: not zero as a whole, but with a low byte of 0.
  aHigh[4] = 0;
  aHigh[5] = 1;
  OffMessageDoc_Impl aOther;
  ASSERT_TRUE(LoadFile(aOther, aHigh));
  EXPECT_FALSE(aOther.GetMessageEntry()->GetItemSet().GetBool(MESSAGE_ITEM_KEPT, true));
}

// Loads prefixes of a mail file and of a reference file. A failed load must not leave a half-built
// entry behind, wherever the data ends.
TEST_F(MessageDocTest, AFileCutAnywhereOrOfAnotherTagLeavesTheDocumentWithoutMessage) {
  PelMailRecord aRecord;
  aRecord.SetBodyText("text");
  ASSERT_TRUE(aRecord.AddRecipient("a@b", 0));
  const std::string aMail = MailFile(aRecord, "title");
  MessageItemSet* pItems = MessageItemSet::Create();
  CountedRef<MessageItemSet> pHold(pItems);
  ASSERT_NE(pItems->Put(StringItem(MESSAGE_ITEM_SUBJECT, "s")), nullptr);
  MemoryStream aStream;
  ASSERT_EQ(MessageDocumentWriter::Write(aStream, *pItems), 0u);
  const std::string aAnch(reinterpret_cast<const char*>(aStream.GetBuffer()), aStream.GetEnd());
  for (const std::string* pFile : {&aMail, &aAnch}) {
    // Every cut inside the header or the body.
    for (size_t n = 0; n + 1 < pFile->size(); ++n) {
      OffMessageDoc_Impl aDocument;
      EXPECT_FALSE(LoadFile(aDocument, pFile->substr(0, n))) << pFile->substr(0, 4) << " " << n;
      EXPECT_EQ(aDocument.GetMessageEntry(), nullptr);
      // The load code tells that loading has ended, not that it worked: it is the same here as
      // after a successful load. Success shows in Load's result and in the entry.
      EXPECT_EQ(aDocument.GetLoadCode(), DOCUMENT_LOAD_DONE);
    }
  }
  OffMessageDoc_Impl aOther;
  EXPECT_FALSE(LoadFile(aOther, Header("note", 0, "") + "whatever"));
  EXPECT_EQ(aOther.GetMessageEntry(), nullptr);
  // The name is taken over on success, as the mail test shows; a refused file leaves it empty.
  EXPECT_TRUE(aOther.GetFileName().IsEmpty());
}

// Whether Save writes depends on the view's opening request, so one document is saved under each
// request of the table and the target file is examined.
TEST_F(MessageDocTest, SavingStoresAShownOrComposedMessageButNotAnEmptyWindow) {
  PelMailRecord aRecord;
  aRecord.SetSubject("To keep");
  OffMessageView_Impl* pView = OpenMail(aRecord, "S.LTM");
  ASSERT_NE(pView, nullptr);
  OffMessageDoc_Impl* pDocument = pView->GetMessageDocument();
  // A stored message without a location, in a window of its own, is opened again to be edited.
  EXPECT_EQ(pView->GetOpeningRequest(), OPEN_MESSAGE_NEW);
  EXPECT_EQ(pView->GetMessageEntry(), pDocument->GetMessageEntry());
  struct Case {
    uint16_t nRequest;
    bool bStored;
  };
  // The last row is a bare number in place of a named request and must store nothing, like the
  // empty window.
  const Case aCases[] = {{OPEN_MESSAGE_SHOW, true},          {OPEN_MESSAGE_NEW, true},
                         {OPEN_MESSAGE_REPLY, true},         {OPEN_MESSAGE_FOLLOWUP, true},
                         {OPEN_MESSAGE_FORWARD, true},       {OPEN_MESSAGE_GROUP_REPLY, true},
                         {OPEN_MESSAGE_EMPTY_WINDOW, false}, {5338, false}};
  for (const Case& c : aCases) {
    (void)RemoveFile("C:\\OUT.LTM");
    // Storing lets the view's entry go: the message is shown again for each case.
    pView->SetMessage(pDocument->GetMessageEntry(), OPEN_MESSAGE_SHOW);
    // Has to come after SetMessage, which is given a request of its own and would otherwise decide
    // the case.
    pView->SetOpeningRequest(c.nRequest);
    // The flag is set anew before every save, because the save is expected to clear it even when
    // nothing is stored.
    pDocument->SetMessageDocFlags(MESSAGE_DOC_STAMP_SENDER);
    {
      // The inner block ends the medium before the file is read back.
      Medium aTarget("C:\\OUT.LTM", MEDIUM_MODE_READWRITE);
      EXPECT_EQ(pDocument->Save(aTarget), c.bStored) << c.nRequest;
    }
    EXPECT_EQ(pDocument->GetMessageDocFlags() & MESSAGE_DOC_STAMP_SENDER, 0) << c.nRequest;
    const std::string aWritten = ReadMachineFile("C:\\OUT.LTM");
    // The message came from a mail record, yet what is saved is a reference file with the tag
    // "anch". Where nothing was stored, the text read back must be empty.
    EXPECT_EQ(aWritten.substr(0, std::min<size_t>(aWritten.size(), 4)), c.bStored ? "anch" : "")
        << c.nRequest;
  }
  // What was stored reads back as the message.
  pView->SetMessage(pDocument->GetMessageEntry(), OPEN_MESSAGE_SHOW);
  pView->SetOpeningRequest(OPEN_MESSAGE_SHOW);
  {
    Medium aTarget("C:\\OUT.LTM", MEDIUM_MODE_READWRITE);
    ASSERT_TRUE(pDocument->Save(aTarget));
  }
  OffMessageDoc_Impl aBack;
  Medium aSource("C:\\OUT.LTM", MEDIUM_MODE_READ);
  ASSERT_TRUE(aBack.Load(aSource));
  EXPECT_EQ(Text(*aBack.GetMessageEntry(), MESSAGE_ITEM_SUBJECT), "To keep");
}

// Uses the scripted message boxes: answers are queued ahead, and the number of boxes shown tells
// whether the query asked at all.
TEST_F(MessageDocTest, TheCloseQueryAsksOnlyForAChangedMessageBeingComposed) {
  PelMailRecord aRecord;
  OffMessageView_Impl* pView = OpenMail(aRecord, "C.LTM");
  ASSERT_NE(pView, nullptr);
  OffMessageDoc_Impl* pDocument = pView->GetMessageDocument();
  ViewFrame* pFrame = &pView->GetFrame();
  // The frame has to be visible, since a hidden one closes without a question, as the end of this
  // test shows.
  pFrame->Show();
  // The frame has no body frame with a document: the message counts as changed.
  struct Case {
    uint16_t nRequest;
    int16_t nAnswer;  // the box's answer, -1 for no box
    bool bClose;
    size_t nBoxes;
  };
  const Case aCases[] = {
      {OPEN_MESSAGE_SHOW, -1, true, 0},
      {OPEN_MESSAGE_NEW, win16::IDNO, true, 1},
      {OPEN_MESSAGE_REPLY, win16::IDCANCEL, false, 1},
      // Sending tells that the message without a recipient cannot go: it stays open.
      {OPEN_MESSAGE_FORWARD, win16::IDYES, false, 2},
  };
  for (const Case& c : aCases) {
    pView->SetOpeningRequest(c.nRequest);
    // Clears the answer of the case before, which would otherwise still be set when the result
    // flag is checked.
    pDocument->SetMessageDocFlags(0);
    // The list of boxes keeps growing through the test, so each case is measured against the count
    // before it.
    const size_t nAsked = win16::modal::Asked().size();
    // Replies are queued before PrepareClose, because the boxes come up inside that call. The
    // forwarding case queues two: IDYES for the question and IDOK for the notice that follows.
    if (c.nAnswer >= 0) win16::modal::Reply(c.nAnswer);
    if (c.nBoxes == 2) win16::modal::Reply(win16::IDOK);
    EXPECT_EQ(pDocument->PrepareClose(true), c.bClose) << c.nRequest;
    EXPECT_EQ(win16::modal::Asked().size(), nAsked + c.nBoxes) << c.nRequest;
    // The flag records an agreed close, so it must stay clear after a cancel or a failed send.
    EXPECT_EQ((pDocument->GetMessageDocFlags() & MESSAGE_DOC_CLOSE_ANSWERED) != 0, c.bClose);
  }
  // Answered "close" once, a close without questions agrees at once.
  pDocument->SetMessageDocFlags(MESSAGE_DOC_CLOSE_ANSWERED);
  pView->SetOpeningRequest(OPEN_MESSAGE_NEW);
  EXPECT_TRUE(pDocument->PrepareClose(false));
  // A hidden frame closes without asking.
  pDocument->SetMessageDocFlags(0);
  pFrame->Show(false);
  const size_t nAsked = win16::modal::Asked().size();
  EXPECT_TRUE(pDocument->PrepareClose(true));
  EXPECT_EQ(win16::modal::Asked().size(), nAsked);
  // Nothing left pending means that every queued reply was used by a box.
  EXPECT_EQ(win16::modal::Pending(), 0u);
}

// Loads the same bytes from two .PM~ files, one in the temporary folder and one in a user's
// folder. Only the place differs, so it alone decides which file is deleted.
TEST_F(MessageDocTest, ClosingDeletesABackupOnlyWhereTheSuiteMakesThem) {
  const String aTemp = GetTempDirectory();
  std::string aOwn = aTemp.GetStr();
  if (aOwn.back() != '\\') aOwn += '\\';
  aOwn += "MSG1.PM~";
  ASSERT_TRUE(MakeDirectories("C:\\USER"));
  const std::string aFile = Header("news", 0, "") + "Subject: s\r\n\r\nbody";
  for (const std::string& rPath : {aOwn, std::string("C:\\USER\\MINE.PM~")}) {
    ASSERT_TRUE(WriteMachineFile(rPath.c_str(), aFile));
    {
      // The document lives in this inner block because its end is what sets off the clean-up; the
      // check for the file must come after the block.
      OffMessageDoc_Impl aDocument;
      Medium aMedium(rPath.c_str(), MEDIUM_MODE_READ);
      ASSERT_TRUE(aDocument.Load(aMedium));
      aMedium.Close();
    }
    // True is expected for the user's file alone; the one in the temporary folder must be gone.
    EXPECT_EQ(FileExists(rPath.c_str()), rPath == "C:\\USER\\MINE.PM~") << rPath;
  }
}

}  // namespace
