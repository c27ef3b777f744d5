// The word processor's document in the framework: its factory's filters find its files, the
// document opens in a frame with its edit view, saves in each format and reads back what it
// wrote, names its HTML pictures by the picture id, resolves "cid:" pictures from the message
// cache, inserts files and records the slots others ask of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frameworkfixture.h"
#include "kotlib/stringitem.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "kotlib/boolitem.h"
#include "quilletdocument.h"
#include "quilletownformat.h"
#include "quilletregistration.h"
#include "quilletview.h"
#include "tavfrm/callmode.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/frameitem.h"
#include "tavfrm/medium.h"
#include "tavfrm/messagecachepart.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"
#include "output/printerqueues.h"
#include "testdocument.h"
#include "win16.h"

namespace {

// Writes the bytes in memory, so that a test can put an own-format file on disk without saving a
// document first.
std::string QuilletOwnFormatBytes(const char* pText) {
  QuilletContent a;
  a.AppendText(pText);
  return QuilletOwnFormat::Write(a);
}

// The factory lives as long as the test, and pFrame is the frame of the last Open. Open must
// therefore succeed before SaveAs or a slot call goes through pFrame, which is null until then.
class QuilletTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    pFactory = MakeQuilletFactory(3);
    ASSERT_NE(pFactory, nullptr);
    ASSERT_TRUE(MakeDirectories("C:\\DOCS"));
  }
  // The order matters: the documents close and the pending messages run while the factory still
  // exists, and the framework goes down last.
  void TearDown() override {
    App().GetDesktop().CloseAll();
    Pump();
    pFactory.reset();
    FrameworkTest::TearDown();
  }
  // Opens the file the way the application does, through the open slot and a new frame, not by
  // building a document directly. Gives null when the file cannot be written, no frame comes back,
  // or the frame holds another kind of document.
  QuilletDocument* Open(const char* pFile, const std::string& rBytes) {
    if (!WriteMachineFile(pFile, rBytes)) return nullptr;
    const StringItem aUrl(ITEM_URL, String(pFile));
    const StringItem aTarget(ITEM_TARGET, String("_blank"));
    std::unique_ptr<PoolItem> pResult =
        App().GetDispatcher().Execute(SLOT_OPEN, CALLMODE_NOW, {&aUrl, &aTarget});
    // The result item is freed when this method returns; only the frame pointer it carried is
    // kept.
    auto* pItem = dynamic_cast<FrameItem*>(pResult.get());
    pFrame = pItem ? pItem->GetFrame() : nullptr;
    return pFrame ? dynamic_cast<QuilletDocument*>(pFrame->GetDocument()) : nullptr;
  }
  // The answer is whether the file exists afterwards, not what the slot returned, so it tells
  // something only for a name that was not there before.
  bool SaveAs(const char* pFile, const char* pFilter) {
    const StringItem aFilter(ITEM_FILTER_NAME, String(pFilter));
    const StringItem aTarget(ITEM_URL, String(pFile));
    // CALLMODE_NOW makes the save finish before Execute returns; a queued save would not have
    // written the file when it is looked for.
    std::unique_ptr<PoolItem> p = pFrame->GetDispatcher().Execute(
        SLOT_SAVE_AS, CALLMODE_NOW | CALLMODE_API, {&aFilter, &aTarget});
    return FileExists(String(pFile));
  }

  std::unique_ptr<DocumentFactory> pFactory;
  ViewFrame* pFrame = nullptr;
};

TEST_F(QuilletTest, TheFactoryIsTheWordProcessorsWithItsFourFilters) {
  EXPECT_EQ(pFactory->GetShortName(), String("quillet"));
  EXPECT_EQ(pFactory->GetApplicationName(), String("quillet"));
  const struct {
    const char* pName;
    const char* pWildcard;
    const char* pMime;
  } aFilters[] = {{QUILLET_FILTER_OWN, "*.pmw", "application/x-quillet"},
                  {QUILLET_FILTER_TEXT, "*.txt", "text/plain"},
                  {QUILLET_FILTER_HTML, "*.htm;*.html", "text/html"},
                  {QUILLET_FILTER_RTF, "*.rtf", "application/rtf"}};
  ASSERT_EQ(pFactory->GetFilterCount(), 4);
  for (uint16_t n = 0; n < 4; ++n) {
    // The factory counts its filters from 1 and the table from 0, so row 0 is checked against
    // filter 1 and row 3 against filter 4.
    const DocumentFilter* p = pFactory->GetFilter(n + 1);
    EXPECT_EQ(p->GetName(), String(aFilters[n].pName));
    EXPECT_EQ(p->GetWildcard(), String(aFilters[n].pWildcard));
    EXPECT_EQ(p->GetText1(), String(aFilters[n].pMime));
    // The masked flags are compared with the whole pair, since a test for non-zero would also pass
    // a filter that can only import or only export.
    EXPECT_EQ(p->GetFlags() & (FILTER_IMPORT | FILTER_EXPORT), FILTER_IMPORT | FILTER_EXPORT);
  }
  // Files are told by their patterns.
  DocumentFactory* aFactories[] = {pFactory.get()};
  // The upper-case names must match the lower-case patterns. The content "x" tells nothing of the
  // format, so the name has to decide.
  for (const auto& r : {std::pair{"C:\\DOCS\\A.HTM", QUILLET_FILTER_HTML},
                        std::pair{"C:\\DOCS\\A.RTF", QUILLET_FILTER_RTF},
                        std::pair{"C:\\DOCS\\A.PMW", QUILLET_FILTER_OWN}}) {
    ASSERT_TRUE(WriteMachineFile(r.first, "x"));
    Medium aMedium(String(r.first), MEDIUM_MODE_READ);
    const DocumentFilter* pFound = nullptr;
    EXPECT_EQ(DocumentFactory::Detect(aFactories, aMedium, pFound), 0u) << r.first;
    // A filter that was not found compares as an empty name, which fails the check without reading
    // through a null pointer.
    EXPECT_EQ(pFound ? pFound->GetName() : String(), String(r.second));
  }
}

TEST_F(QuilletTest, OpensInItsEditViewAndSavesInEachFormat) {
  QuilletDocument* pDocument =
      Open("C:\\DOCS\\IN.HTM", "<p>Hello <a href=\"http://example.org/\">there</a></p><p>x</p>");
  ASSERT_NE(pDocument, nullptr);
  EXPECT_EQ(pDocument->GetContent().GetText(), "Hello there\nx");
  auto* pView = dynamic_cast<QuilletView*>(pFrame->GetViewShell());
  ASSERT_NE(pView, nullptr);
  // The content ends its lines with "\n" alone, while the edit wants "\r\n"; the view converts
  // between them, here on the way in and below on the way back.
  EXPECT_EQ(pView->GetEdit().GetText(), String("Hello there\r\nx"));
  // This is a copy, so each file is compared with the content as first read, even if a save were
  // to alter the document.
  const QuilletContent aBefore = pDocument->GetContent();
  for (const auto& r : {std::pair{"C:\\DOCS\\OUT.PMW", QUILLET_FILTER_OWN},
                        std::pair{"C:\\DOCS\\OUT.RTF", QUILLET_FILTER_RTF},
                        std::pair{"C:\\DOCS\\OUT.HTM", QUILLET_FILTER_HTML}}) {
    ASSERT_TRUE(SaveAs(r.first, r.second)) << r.first;
    // Saving under another format makes that format's filter the document's own.
    EXPECT_EQ(pDocument->GetFilter()->GetName(), String(r.second));
    QuilletContent aRead;
    // The file is read into a fresh content, apart from the open document, and the whole content
    // is compared, the link included.
    ASSERT_TRUE(QuilletDocument::ReadBytes(ReadMachineFile(r.first), String(r.second), aRead));
    EXPECT_EQ(aRead, aBefore) << r.first;
  }
  // Plain text has no place for the link, so the file's bytes are checked here instead of
  // comparing contents.
  ASSERT_TRUE(SaveAs("C:\\DOCS\\OUT.TXT", QUILLET_FILTER_TEXT));
  EXPECT_EQ(ReadMachineFile("C:\\DOCS\\OUT.TXT"), "Hello there\r\nx");
  // Typing in the view changes the document's text.
  pView->GetEdit().SetText(String("new\r\ntext"));
  // Modify reports the change as typing would, and the view then hands the edit's text to the
  // document.
  pView->GetEdit().Modify();
  EXPECT_EQ(pDocument->GetContent().GetText(), "new\ntext");
  EXPECT_TRUE(pDocument->IsModified());
}

TEST_F(QuilletTest, CidPicturesComeFromTheCacheAndGoOutNamedByThePictureId) {
  MessageManager* pManager = App().GetMessageManager();
  ASSERT_NE(pManager, nullptr);
  MemoryStream aBytes(16, 16);
  // The 14 bytes leave out the literal's closing zero, so the picture compares equal to the plain
  // string below.
  aBytes.Write("GIF89a-picture", 14);
  // The part has to be in the cache before the file opens, because the pictures are resolved while
  // the HTML is read. The stream is declared first and so outlives the part that holds its
  // address.
  MessageCachePart aPart(*pManager, String("cid:logo@example"), String("image/gif"), &aBytes,
                         false);
  // One picture is in the cache, one is asked for but not there, and one names a local file.
  QuilletDocument* pDocument = Open("C:\\DOCS\\PIC.HTM",
                                    "<p>a<img src=\"cid:logo@example\">b<img src=\"cid:none@x\"></p>"
                                    "<img src=\"file:///C:/secret.gif\">");
  ASSERT_NE(pDocument, nullptr);
  const std::vector<QuilletPicture>& rPictures = pDocument->GetContent().GetPictures();
  ASSERT_EQ(rPictures.size(), 2u) << "a picture from a file is not read";
  EXPECT_EQ(rPictures[0].aBytes, "GIF89a-picture");
  EXPECT_EQ(rPictures[0].aType, "image/gif");
  // A "cid:" picture that the cache does not know keeps its place in the list, with no bytes.
  EXPECT_TRUE(rPictures[1].aBytes.empty());

  // The id has to be given before the save, as the HTML writer builds the picture names from it.
  const StringItem aId(QUILLET_SLOT_PICTURE_ID, String("19981207.1200@host"));
  (void)pFrame->GetDispatcher().Execute(QUILLET_SLOT_PICTURE_ID, CALLMODE_NOW, {&aId});
  ASSERT_TRUE(MakeDirectories("C:\\OUT"));
  ASSERT_TRUE(SaveAs("C:\\OUT\\ALT.HTM", QUILLET_FILTER_HTML));
  const std::string aHtml = ReadMachineFile("C:\\OUT\\ALT.HTM");
  // The name is made of the picture's number counted from 1, the extension for its type, a dot and
  // the picture id: picture 0 of type image/gif becomes PICT1.GIF, followed by the id.
  EXPECT_NE(aHtml.find("SRC=\"cid:PICT1.GIF.19981207.1200@host\""), std::string::npos) << aHtml;
  EXPECT_NE(aHtml.find("SRC=\"cid:none@x\""), std::string::npos) << "a reference stays one";
  EXPECT_EQ(ReadMachineFile("C:\\OUT\\PICT1.GIF"), "GIF89a-picture");
  // The second picture has no bytes, so no file is written for it.
  EXPECT_FALSE(FileExists("C:\\OUT\\PICT2.BIN"));
}

TEST_F(QuilletTest, InsertsFilesAndRecordsTheSlotsAskedOfIt) {
  QuilletDocument* pDocument = Open("C:\\DOCS\\BODY.TXT", "quoted\r\n");
  ASSERT_NE(pDocument, nullptr);
  ASSERT_TRUE(WriteMachineFile("C:\\DOCS\\TEMPLATE.PMW",
                               QuilletOwnFormatBytes("Regards\n")));
  // The hex escape ends at the P, which is no hex digit, so the first byte is 0x89 and the letters
  // follow.
  ASSERT_TRUE(WriteMachineFile("C:\\DOCS\\LOGO.PNG", "\x89PNG-bytes"));
  // These slots are only recorded: "quoted" is still in the text at the end, although select and
  // delete ran before the inserts.
  for (const uint16_t nSlot : {QUILLET_SLOT_CURSOR_START, QUILLET_SLOT_SELECT,
                               QUILLET_SLOT_DELETE, QUILLET_SLOT_UPDATE_FIELDS})
    (void)pFrame->GetDispatcher().Execute(nSlot, CALLMODE_NOW, {});
  // The file name travels in an item whose id is the slot's own; the filter goes in a second item.
  const StringItem aFile(QUILLET_SLOT_INSERT_FILE, String("C:\\DOCS\\TEMPLATE.PMW"));
  const StringItem aFilter(QUILLET_ITEM_INSERT_FILTER, String(QUILLET_FILTER_OWN));
  (void)pFrame->GetDispatcher().Execute(QUILLET_SLOT_INSERT_FILE, CALLMODE_NOW, {&aFile, &aFilter});
  // The picture is given without a filter. It joins the content's pictures and adds nothing to the
  // text.
  const StringItem aPicture(QUILLET_SLOT_INSERT_FILE, String("C:\\DOCS\\LOGO.PNG"));
  (void)pFrame->GetDispatcher().Execute(QUILLET_SLOT_INSERT_FILE, CALLMODE_NOW, {&aPicture});
  const StringItem aMissing(QUILLET_SLOT_INSERT_FILE, String("C:\\DOCS\\NONE.TXT"));
  std::unique_ptr<PoolItem> pResult =
      pFrame->GetDispatcher().Execute(QUILLET_SLOT_INSERT_FILE, CALLMODE_NOW, {&aMissing});
  auto* pDone = dynamic_cast<BoolItem*>(pResult.get());
  ASSERT_NE(pDone, nullptr);
  EXPECT_FALSE(pDone->GetValue()) << "a missing file is not inserted";
  // The template's text goes in before the text that was there, and the picture and the missing
  // file leave it unchanged.
  EXPECT_EQ(pDocument->GetContent().GetText(), "Regards\nquoted\n");
  ASSERT_EQ(pDocument->GetContent().GetPictures().size(), 1u);
  EXPECT_EQ(pDocument->GetContent().GetPictures()[0].aType, "image/png");
  // Each call is recorded in order, repeats and the failed insert included: four slots and three
  // inserts make seven entries.
  EXPECT_EQ(pDocument->GetSlotsAsked(),
            (std::vector<uint16_t>{QUILLET_SLOT_CURSOR_START, QUILLET_SLOT_SELECT,
                                   QUILLET_SLOT_DELETE, QUILLET_SLOT_UPDATE_FIELDS,
                                   QUILLET_SLOT_INSERT_FILE, QUILLET_SLOT_INSERT_FILE,
                                   QUILLET_SLOT_INSERT_FILE}));
}

TEST_F(QuilletTest, PrintsItsTextPageByPageOnTheDefaultPrinter) {
  win16::printing::InstallFakePrinters(*win16::Machine::Current());
  FreePrinterQueues();
  std::string aText = "First line\r\n";
  // The first line, these 300 and the empty line after the last line end make the 302 lines
  // counted below.
  for (int n = 0; n < 300; ++n) aText += "line " + std::to_string(n) + "\r\n";
  QuilletDocument* pDocument = Open("C:\\DOCS\\LONG.TXT", aText);
  ASSERT_NE(pDocument, nullptr);
  // The title is what the print job is expected to carry as its document name.
  pDocument->SetTitle(String("Long text"));
  // Only the growth of the job list is checked, so jobs from before do not matter.
  const size_t nBefore = win16::printing::Jobs().size();
  std::unique_ptr<PoolItem> pResult =
      pFrame->GetDispatcher().Execute(QUILLET_SLOT_PRINT_NOW, CALLMODE_NOW, {});
  auto* pDone = dynamic_cast<BoolItem*>(pResult.get());
  ASSERT_NE(pDone, nullptr);
  EXPECT_TRUE(pDone->GetValue());
  // The printer ends its document from a timer; the job goes after it.
  for (int n = 0; n < 100; ++n) {
    win16::Machine::Current()->Advance(1);
    Pump();
  }
  ASSERT_EQ(win16::printing::Jobs().size(), nBefore + 1);
  const win16::printing::PrintJob& rJob = win16::printing::Jobs().back();
  EXPECT_EQ(rJob.document, "Long text");
  EXPECT_EQ(rJob.state, win16::printing::JobState::Done);
  // 302 lines do not fit on one page.
  EXPECT_GT(rJob.pages.size(), 1u);
  // The bounds are loose because the page count depends on the font and paper; 29 pages would
  // still mean more than ten lines a page.
  EXPECT_LT(rJob.pages.size(), 30u);
}

}  // namespace
