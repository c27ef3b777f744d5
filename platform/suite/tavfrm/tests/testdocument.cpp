/*
 * Supplies documents that hold their file's bytes as text, and views that draw it. Creating a
 * TestDocumentType clears the shared record, sets up its factory and makes that factory the one
 * detection looks in. The factory then makes documents and views through plain functions, and
 * these objects count themselves in the record and read their refusal flags from it. The newest
 * type is the current one, so tests should keep one at a time.
 */
#include "testdocument.h"

#include <cstring>
#include <new>

#include "kutils/filestream.h"
#include "kutils/stream.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/medium.h"
#include "tavfrm/viewframe.h"

namespace {

TestDocumentRecord aRecord;

// The detection function is given no factory, so it finds the current one here. While this is
// null, a "TDOC" file counts as a wrong format.
DocumentFactory* pCurrentFactory = nullptr;

// "TDOC" at the start is a test document; "TDO!" one that cannot be read.
uint32_t DetectTestDocument(Medium& rMedium, const DocumentFilter*& rpFilter, uint16_t, uint16_t) {
  Stream* pStream = rMedium.GetInStream();
  // An error of the medium, such as a missing file, goes before the general answer "wrong format".
  if (!pStream) return rMedium.HasError() ? rMedium.GetErrorCode() : FILTER_WRONG_FORMAT;
  // Zeroed so that a file shorter than four bytes matches neither tag: "TD" is compared as "TD"
  // and two zero bytes.
  char aTag[4] = {};
  pStream->Read(aTag, sizeof aTag);
  if (std::memcmp(aTag, "TDO!", 4) == 0) return TEST_DETECT_UNREADABLE;
  if (std::memcmp(aTag, "TDOC", 4) != 0 || !pCurrentFactory) return FILTER_WRONG_FORMAT;
  rpFilter = pCurrentFactory->FindFilter("Test Document");
  return 0;
}

void RegisterFilters(DocumentFactory& rFactory) {
  ++aRecord.nFilterRegistrations;
  if (DocumentFilter* p = rFactory.AddFilter("Test Document", "*.tdc", FILTER_IMPORT, 0, "TDOC",
                                             "", 1, "0", ""))
    p->SetDetectFunction(&DetectTestDocument);
  (void)rFactory.AddFilter("Test Text", "*.txt", FILTER_IMPORT, 0, "TEXT", "", 2, "1", "");
}

DocumentShell* CreateTestDocument(uint16_t nMode) { return new (std::nothrow) TestDocument(nMode); }

// The view id is part of the function, because the factory's call passes just the frame and a
// view.
template <uint16_t nViewId>
ViewShell* CreateTestView(ViewFrame* pFrame, ViewShell*) {
  return pFrame ? new (std::nothrow) TestView(*pFrame, nViewId) : nullptr;
}

void InitTestView() { ++aRecord.nViewInits; }

// The view's window: the text of its document, drawn line by line.
class TextWindow final : public Window {
 public:
  TextWindow(Window* pOwner, TestView& rNewView) : Window(pOwner, 0), rView(rNewView) {}
  void Paint(const Rectangle&) override {
    const auto* pDocument = static_cast<TestDocument*>(rView.GetDocument());
    if (pDocument) DrawText(Point(2, 2), String(pDocument->aText.c_str()));
  }

 private:
  TestView& rView;
};

}  // namespace

TestDocument::TestDocument(uint16_t nMode) : DocumentShell(nMode) {
  ++aRecord.nDocuments;
  ++aRecord.nDocumentsMade;
}

TestDocument::~TestDocument() { --aRecord.nDocuments; }

bool TestDocument::Load(Medium& rMedium) {
  ++aRecord.nLoads;
  if (!bStoreInFile) return DocumentShell::Load(rMedium);
  Stream* pStream = rMedium.GetInStream();
  if (!pStream) return false;
  // Detection reads the tag from a medium's stream too. Starting at 0 keeps the tag in the text:
  // "TDOC first", not " first".
  pStream->Seek(0);
  aText.assign(pStream->GetEndPos(), '\0');
  // Cuts the text to the bytes really read, so a short read leaves no zero bytes at its end.
  aText.resize(pStream->Read(aText.data(), static_cast<uint32_t>(aText.size())));
  return true;
}

bool TestDocument::Save(Medium& rMedium) {
  ++aRecord.nSaves;
  if (!bStoreInFile) return DocumentShell::Save(rMedium);
  Stream* pStream = rMedium.GetOutStream();
  if (!pStream) return false;
  pStream->Write(aText.data(), static_cast<uint32_t>(aText.size()));
  // Flushed before the error is asked for, so that a failure in writing out can still show in the
  // result.
  pStream->Flush();
  return !pStream->HasError();
}

bool TestDocument::PrepareClose(bool bUI) {
  // Noted before the answer, so a refused question is in the record as well.
  aRecord.aCloseQuestions.push_back(bUI);
  return !aRecord.bRefuseDocumentClose;
}

uint32_t TestDocument::GetMiscStatus() const { return bStoreInFile ? JO_MISC_OWNSTORE : 0; }

TestView::TestView(ViewFrame& rOnFrame, uint16_t nViewId)
    : ViewShell(rOnFrame, VIEW_FLAG_WINDOW), nId(nViewId) {
  ++aRecord.nViews;
  aRecord.aViewsMade.push_back(nViewId);
  // The view owns the window, so the window's reference back to its view stays valid as long as
  // the window lives.
  pTextWindow = std::make_unique<TextWindow>(rOnFrame.GetWindow(), *this);
  SetWindow(pTextWindow.get());
}

TestView::~TestView() { --aRecord.nViews; }

bool TestView::PrepareClose(bool) { return !aRecord.bRefuseViewClose; }

void TestView::Refresh() {
  ++aRecord.nRefreshes;
  ViewShell::Refresh();
}

String TestView::GetSelectionText(bool bComplete) {
  const auto* pDocument = static_cast<TestDocument*>(GetDocument());
  if (!pDocument) return String();
  String aText(pDocument->aText.c_str());
  // Without bComplete the selection is the text up to the first blank: "TDOC first" gives "TDOC".
  return bComplete ? aText : aText.GetToken(0, ' ');
}

TestDocumentType::TestDocumentType(uint16_t nNumber) {
  // Documents and views of an earlier type must be gone by now; their destructors would take the
  // fresh counts below zero.
  aRecord = TestDocumentRecord();
  aFactory.Init("TestDoc", 0, &CreateTestDocument, nNumber);
  aFactory.SetFilterRegistration(&RegisterFilters);
  // The text view is added first, which makes it the view a document opens in when none is asked
  // for.
  aFactory.AddViewFactory(new (std::nothrow) ViewFactory(
      nullptr, &CreateTestView<TEST_VIEW_TEXT>, &InitTestView, TEST_VIEW_TEXT, ResourceId(0)));
  aFactory.AddViewFactory(new (std::nothrow) ViewFactory(
      nullptr, &CreateTestView<TEST_VIEW_OTHER>, &InitTestView, TEST_VIEW_OTHER, ResourceId(0)));
  pCurrentFactory = &aFactory;
}

TestDocumentType::~TestDocumentType() {
  // A later type may have put its own factory here, and that one has to stay.
  if (pCurrentFactory == &aFactory) pCurrentFactory = nullptr;
}

TestDocumentRecord& TestDocumentType::Record() { return aRecord; }

bool WriteMachineFile(const String& rName, const std::string& rBytes) {
  FileStream aFile(rName, STREAM_WRITE | STREAM_TRUNC);
  aFile.Write(rBytes.data(), static_cast<uint32_t>(rBytes.size()));
  aFile.Flush();
  return !aFile.HasError();
}

std::string ReadMachineFile(const String& rName) {
  FileStream aFile(rName, STREAM_READ);
  std::string aBytes(aFile.GetEndPos(), '\0');
  aBytes.resize(aFile.Read(aBytes.data(), static_cast<uint32_t>(aBytes.size())));
  return aBytes;
}
