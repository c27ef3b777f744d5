// The attachment list: parts and files as entries, the files it makes and deletes, the keys,
// drops of files, saving an entry, and the name a received message suggests for it.
#include "services/mail/messageattachmentlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/dragserver.h"
#include "frameworkfixture.h"
#include "kotlib/urldragitem.h"
#include "kutils/errorhandler.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "kutils/tempfile.h"
#include "tavfrm/messagecachepart.h"
#include "testdocument.h"
#include "win16.h"

namespace {

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// The parent has to outlive the list created on it, so TearDown destroys the list first.
struct Root : Window {
  Root() : Window(WindowType::WorkWindow, nullptr, 0) {
    SetPositionAndSize(Point(0, 0), Size(400, 300));
    Show();
  }
};

// Stands in for the window around the list and records its callbacks. Flags are ORed together, so
// a test must set nFlags to 0 before it checks what one step raised.
struct Pane : MessageAttachmentOwner {
  void SetPaneFlag(uint8_t nFlag) override { nFlags |= nFlag; }
  void OpenSelected() override { ++nOpened; }
  uint8_t nFlags = 0;
  int nOpened = 0;
};

// The caller owns the stream. Tests either lend it to AddPart with get() and false, or hand it
// over with release() and true.
std::unique_ptr<Stream> Bytes(const char* pText) {
  auto p = std::make_unique<MemoryStream>();
  p->Write(pText, static_cast<uint32_t>(std::char_traits<char>::length(pText)));
  return p;
}

class AttachmentListTest : public FrameworkTest {
 protected:
  // Entry 0 is the body in each of these tests, so attachments start at index 1. Adding it raises
  // flags of its own; they are cleared last so that a test sees just the changes it makes itself.
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(MakeDirectories("C:\\TEMP"));
    SetTempDirectory("C:\\TEMP");
    pRoot = std::make_unique<Root>();
    pList = std::make_unique<MessageAttachmentList>(pRoot.get(), 0, &aPane);
    pList->SetPositionAndSize(Point(0, 0), Size(200, 200));
    pList->Show();
    pList->AddFile("", "Body");
    pList->SetChangeFlags(0);
    aPane.nFlags = 0;
  }
  // The list goes before its parent window. The temporary folder and the drag server's items are
  // global, so they are reset here to keep them out of the next test.
  void TearDown() override {
    pList.reset();
    pRoot.reset();
    SetTempDirectory(String());
    DragServer::Clear();
    FrameworkTest::TearDown();
  }
  // The keys go to the focused window, hence GrabFocus first. Each scripted event is pumped before
  // the next one is fed.
  void Press(uint8_t nKey) {
    pList->GrabFocus();
    win16::input::Script({win16::input::KeyDown(nKey), win16::input::KeyUp(nKey)});
    while (win16::input::FeedNext()) Pump();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> a;
    for (uint16_t n = 0; n < pList->GetEntryCount(); ++n) a.push_back(Str(pList->GetEntryText(n)));
    return a;
  }

  Pane aPane;
  std::unique_ptr<Root> pRoot;
  std::unique_ptr<MessageAttachmentList> pList;
};

using Texts_ = std::vector<std::string>;

TEST_F(AttachmentListTest, PartsBecomeFilesOrCachePartsAndOnlyListedOnesEntries) {
  // A quoted, listed part is copied into a file of the temporary folder.
  std::unique_ptr<Stream> pQuoted = Bytes("quoted text");
  // The first flag is false because pQuoted keeps the stream; the list copies the bytes out of it.
  pList->AddPart(pQuoted.get(), false, "cid:1", "text/plain", "a.txt", true, true, String());
  const String aCopy = pList->GetEntryUrl(1);
  // rfind with position 0 can match at the start alone, so this is a prefix test; the rest of the
  // generated name is left open.
  EXPECT_EQ(Str(aCopy).rfind("C:\\TEMP\\MAIL", 0), 0u) << Str(aCopy);
  EXPECT_EQ(ReadMachineFile(aCopy), "quoted text");
  EXPECT_EQ(aPane.nFlags, ATTACHMENT_PANE_LISTED);
  EXPECT_EQ(pList->GetChangeFlags(), ATTACHMENT_LIST_CHANGED);
  // One with a file location keeps that file, which the list never deletes.
  ASSERT_TRUE(WriteMachineFile("C:\\TEMP\\KEEP.TXT", "kept"));
  pList->AddPart(nullptr, false, "cid:2", "text/plain", "keep.txt", true, true,
                 "file:///C:/TEMP/KEEP.TXT");
  EXPECT_EQ(Str(pList->GetEntryUrl(2)), "file:///C:/TEMP/KEEP.TXT");
  // A listed part that is not quoted goes into the cache; an unlisted one too, without entry.
  pList->AddPart(Bytes("GIF89a").release(), true, "cid:pic", "image/gif", "pic.gif", false, true,
                 String());
  EXPECT_EQ(Str(pList->GetEntryUrl(3)), "cid:pic");
  // Both sets of flags are cleared so that the next part is judged alone: it must raise the list's
  // change flag but not the pane's.
  aPane.nFlags = 0;
  pList->SetChangeFlags(0);
  pList->AddPart(Bytes("x").release(), true, "cid:inline", "image/png", "", false, false, String());
  // Body, a.txt, keep.txt and pic.gif make four. The inline picture adds neither an entry nor a
  // URL.
  EXPECT_EQ(pList->GetEntryCount(), 4u);
  EXPECT_EQ(pList->GetUrlCount(), 4);
  EXPECT_EQ(aPane.nFlags, 0) << "no entry, no flag";
  EXPECT_EQ(pList->GetChangeFlags(), ATTACHMENT_LIST_CHANGED);
  ASSERT_NE(pList->GetCacheParts(), nullptr);
  // The two are pic.gif and the inline picture; the quoted part and the one with a file location
  // stay out of the cache.
  EXPECT_EQ(pList->GetCacheParts()->size(), 2u);
  // Saving an entry writes its bytes, from the cache or from its file.
  ErrorHandler::ResetLastError();
  // Zero means success. Entry 3 has a cid: URL and no file, so its bytes come from the cache part.
  EXPECT_EQ(pList->SaveEntry(3, "C:\\OUT.GIF"), 0u);
  EXPECT_EQ(ReadMachineFile("C:\\OUT.GIF"), "GIF89a");
  EXPECT_EQ(pList->SaveEntry(1, "C:\\OUT.TXT"), 0u);
  EXPECT_EQ(ReadMachineFile("C:\\OUT.TXT"), "quoted text");
  // The folder C:\NOWHERE is not created by the test, so writing there must give a nonzero error.
  EXPECT_NE(pList->SaveEntry(2, "C:\\NOWHERE\\OUT.TXT"), 0u);
  // Clear deletes the copy the list made, and only that.
  pList->Clear();
  EXPECT_FALSE(FileExists(aCopy));
  EXPECT_TRUE(FileExists("C:\\TEMP\\KEEP.TXT"));
  EXPECT_EQ(pList->GetUrlCount(), 0);
}

TEST_F(AttachmentListTest, KeysAndMenuRulesSpareTheBody) {
  pList->AddFile("C:\\A.TXT", "a.txt");
  pList->AddFile("C:\\B.TXT", "b.txt");
  pList->SelectEntry(pList->GetEntry(0));
  EXPECT_FALSE(pList->CanChangeSelected());
  EXPECT_FALSE(pList->CanSaveSelected());
  Press(win16::VK_DELETE);
  EXPECT_EQ(Texts(), (Texts_{"Body", "a.txt", "b.txt"})) << "Delete on the body does nothing";
  Press(win16::VK_RETURN);
  EXPECT_EQ(aPane.nOpened, 1);
  pList->SelectEntry(pList->GetEntry(2));
  EXPECT_TRUE(pList->CanChangeSelected());
  EXPECT_TRUE(pList->CanSaveSelected());
  Press(win16::VK_DELETE);
  EXPECT_EQ(Texts(), (Texts_{"Body", "a.txt"}));
  EXPECT_EQ(pList->GetUrlCount(), 2);
  // The deleted entry was the last, so the selection falls back to the one before it, index 1.
  EXPECT_EQ(pList->GetSelectedIndex(), 1);
  // Read only: nothing changes, but saving stays possible.
  pList->SetReadOnly(true);
  EXPECT_FALSE(pList->CanChangeSelected());
  Press(win16::VK_DELETE);
  EXPECT_EQ(Texts(), (Texts_{"Body", "a.txt"}));
  pList->SelectEntry(pList->GetEntry(0));
  // The body could not be saved while the list was editable; read only makes the same entry 0
  // savable.
  EXPECT_TRUE(pList->CanSaveSelected());
  EXPECT_EQ(pList->GetSelectedIndex(), 0);
}

TEST_F(AttachmentListTest, DroppedFilesAreAddedUnlessTheirNameIsListed) {
  pList->AddFile("C:\\A.TXT", "a.txt");
  // Plays a drag in two steps, first the query and then the drop itself. The result is the query's
  // answer, and the drop is delivered even when the query refused, so the entry count shows that a
  // refused drop adds nothing.
  auto Drop = [&] {
    DropEvent aQuery;
    aQuery.nAction = DROP_COPY;
    aQuery.nX = 20;
    aQuery.nY = 5;
    const bool bTaken = DeliverDropEvent(*pList, aQuery, false);
    DropEvent aDrop = aQuery;
    (void)DeliverDropEvent(*pList, aDrop, true);
    return bTaken;
  };
  DragServer::Clear();
  // Two items in the two forms a file can arrive in: a plain machine path, and a URL with a name
  // beside it.
  DragServer::NewItem();
  DragServer::AddFileName("C:\\DOCS\\A.TXT");
  DragServer::NewItem();
  ASSERT_TRUE(UrlDragItem::Add("file:///C:/DOCS/PLAN.DOC", "plan.doc"));
  EXPECT_TRUE(Drop());
  // "A.TXT" is not "a.txt": names count with their letter case, as the entries show them.
  EXPECT_EQ(Texts(), (Texts_{"Body", "a.txt", "A.TXT", "plan.doc"}));
  // The file URL has become a machine path, while the entry text keeps the name given with the
  // URL.
  EXPECT_EQ(Str(pList->GetEntryUrl(3)), "C:\\DOCS\\PLAN.DOC");
  Drop();
  EXPECT_EQ(pList->GetEntryCount(), 4u) << "the same names again add nothing";
  pList->SetReadOnly(true);
  DragServer::Clear();
  DragServer::NewItem();
  DragServer::AddFileName("C:\\DOCS\\NEW.TXT");
  EXPECT_FALSE(Drop());
  EXPECT_EQ(pList->GetEntryCount(), 4u);
}

TEST(AttachmentNames, ASuggestedNameIsAPlainFileName) {
  struct Case {
    const char* pText;
    const char* pUrl;
    const char* pName;
  };
  // The name keeps what follows the last slash, backslash or colon, loses leading dots and line
  // breaks, and has ".." shortened to ".". A name without an extension takes the one of the URL,
  // so "report" with MAIL1.PDF becomes "report.PDF", but .TMP is not taken over. A name that has
  // an extension keeps it.
  const Case aCases[] = {
      {"report.pdf", "cid:1", "report.pdf"},
      {"report", "C:\\TEMP\\MAIL1.PDF", "report.PDF"},
      {"report", "C:\\TEMP\\MAIL1.TMP", "report"},
      {"..\\..\\WINDOWS\\WIN.INI", "", "WIN.INI"},
      {"C:evil.exe", "", "evil.exe"},
      {"/etc/passwd", "", "passwd"},
      {"..hidden", "", "hidden"},
      {"a\r\nb.txt", "", "ab.txt"},
      {"a..b.txt", "", "a.b.txt"},
  };
  for (const Case& c : aCases)
    EXPECT_EQ(Str(MessageAttachmentList::SuggestedFileName(String(c.pText), String(c.pUrl))),
              c.pName)
        << c.pText;
}

}  // namespace
