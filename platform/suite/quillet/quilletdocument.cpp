/*
 * Moves a word-processor document between files, memory and its views. Load reads all the bytes,
 * lets ReadBytes pick a format by filter name or by the bytes themselves, and passes the result to
 * SetContent, which refreshes the connected views; Save goes the other way through the same filter
 * names. Slot calls arrive through the slot table and end in Execute, which records them and
 * carries out picture id, insertion and printing. The picture id set by a slot stays in the
 * document and shapes later HTML exports, so it has to be set before the save that needs it.
 */
#include "quilletdocument.h"

#include <algorithm>
#include <memory>
#include <new>

#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/stream.h"
#include "quillethtml.h"
#include "quilletownformat.h"
#include "quilletprintjob.h"
#include "quilletrtf.h"
#include "quilletview.h"
#include "vexhtmlout.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/medium.h"
#include "tavfrm/messagecachepart.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/request.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"

namespace {

// What a file may hold beyond the text and pictures (the formats' own bytes).
constexpr size_t kMaxFile = QUILLET_MAX_BYTES + (1u << 20);

// The function in each slot record; a shell that is not a QuilletDocument is passed over without
// any answer to the request.
void ExecuteQuilletSlot(Shell* pShell, Request& rRequest) {
  if (auto* pDocument = dynamic_cast<QuilletDocument*>(pShell)) pDocument->Execute(rRequest);
}

// The nNext given to each record is its own index, so each one's link points back to itself.
#define QUILLET_SLOT(nId, nNext)                                                              \
  {nId, 0, nId, 0, SLOT_NO_MASTER, 0, &ExecuteQuilletSlot, nullptr, nullptr, nullptr, nullptr, \
   nullptr, &aQuilletSlots[nNext], nullptr, 0, 0}

extern const SlotRecord aQuilletSlots[];
const SlotRecord aQuilletSlots[] = {
    QUILLET_SLOT(QUILLET_SLOT_INSERT_FILE, 0),     QUILLET_SLOT(QUILLET_SLOT_PICTURE_ID, 1),
    QUILLET_SLOT(QUILLET_SLOT_SELECT, 2),          QUILLET_SLOT(QUILLET_SLOT_DELETE, 3),
    QUILLET_SLOT(QUILLET_SLOT_CURSOR_START, 4),    QUILLET_SLOT(QUILLET_SLOT_UPDATE_FIELDS, 5),
    QUILLET_SLOT(QUILLET_SLOT_PRINT, 6),           QUILLET_SLOT(QUILLET_SLOT_PRINT_NOW, 7),
};
#undef QUILLET_SLOT

// The whole stream from its start; false when it cannot be read or holds too much.
bool ReadAll(Stream& rStream, std::string& rOut) {
  // The stream may have been read before, so its position cannot be relied on.
  rStream.Seek(0);
  rOut.clear();
  char aBuffer[8192];
  for (;;) {
    const uint32_t nRead = rStream.Read(aBuffer, sizeof aBuffer);
    // Checked before the append, so rOut never grows past 17 MiB (16 for the content, 1 for the
    // format's own bytes).
    if (rOut.size() + nRead > kMaxFile) return false;
    rOut.append(aBuffer, nRead);
    // A read shorter than the buffer is taken as the end; whether it was really an error is asked
    // after the loop.
    if (nRead < sizeof aBuffer) break;
  }
  return !rStream.HasError();
}

bool ReadFile(const String& rFile, std::string& rOut) {
  FileStream aIn(rFile, STREAM_READ);
  return !aIn.HasError() && ReadAll(aIn, rOut);
}

bool WriteFile(const String& rFile, const std::string& rBytes) {
  FileStream aOut(rFile, STREAM_WRITE | STREAM_TRUNC);
  aOut.Write(rBytes.data(), static_cast<uint32_t>(rBytes.size()));
  // The flush comes before the error check, so that a failure in writing out buffered bytes is
  // reported too.
  aOut.Flush();
  return !aOut.HasError();
}

// A picture's file extension by its type.
const char* ExtensionOf(const std::string& rType) {
  // The type is compared without regard to case; an empty or unlisted one gets BIN.
  String a(rType.c_str());
  if (a.EqualsIgnoreCase(String("image/gif"))) return "GIF";
  if (a.EqualsIgnoreCase(String("image/png"))) return "PNG";
  if (a.EqualsIgnoreCase(String("image/jpeg"))) return "JPG";
  if (a.EqualsIgnoreCase(String("image/bmp")) || a.EqualsIgnoreCase(String("image/x-MS-bmp")))
    return "BMP";
  return "BIN";
}

// A picture's type by its file's extension; empty for no picture.
std::string PictureTypeOf(const String& rFile) {
  // The last dot counts: "a.b.JPG" gives "image/jpeg", and a name without a dot gives an empty
  // type.
  const uint16_t nDot = rFile.SearchBackward('.');
  if (nDot == STRING_NOTFOUND) return {};
  const String aExt = rFile.Copy(nDot + 1);
  if (aExt.EqualsIgnoreCase(String("gif"))) return "image/gif";
  if (aExt.EqualsIgnoreCase(String("png"))) return "image/png";
  if (aExt.EqualsIgnoreCase(String("jpg")) || aExt.EqualsIgnoreCase(String("jpeg")))
    return "image/jpeg";
  if (aExt.EqualsIgnoreCase(String("bmp"))) return "image/bmp";
  return {};
}

// The bytes of a "cid:" part shown in a message window, from the framework's cache.
bool ResolveFromCache(QuilletPicture& rPicture) {
  // Each step may come up empty (no application, no manager, no part, no stream), and null is
  // carried down to the one test below.
  FrameworkApplication* pApp = FrameworkApplication::Get();
  MessageManager* pManager = pApp ? pApp->GetMessageManager() : nullptr;
  const String aUrl(rPicture.aSource.c_str());
  const MessageCachePart* pPart = pManager ? pManager->FindPart(aUrl) : nullptr;
  std::unique_ptr<Stream> pStream = pPart ? pPart->OpenStream() : nullptr;
  if (!pStream || !ReadAll(*pStream, rPicture.aBytes) || rPicture.aBytes.size() > QUILLET_MAX_BYTES)
    return false;
  // pPart cannot be null here, since there is a stream only when a part was found.
  rPicture.aType = pPart->GetMimeType().GetStr();
  return true;
}

}  // namespace

QuilletDocument::QuilletDocument(uint16_t nMode) : DocumentShell(nMode) {
  SetInterface(&GetQuilletInterface());
}

QuilletDocument::~QuilletDocument() = default;

const SlotInterface& QuilletDocument::GetQuilletInterface() {
  // Built on the first call and shared by all documents. The 8 is the number of records in
  // aQuilletSlots and must change with the table.
  static SlotInterface aInterface(nullptr, "QuilletDocument", ResourceId(0), QUILLET_INTERFACE,
                                  &DocumentShell::GetFrameworkInterface(), nullptr, aQuilletSlots,
                                  8);
  // Being static, this makes Complete run once, after the interface is built and before it is
  // first returned.
  static const bool bComplete = aInterface.Complete();
  (void)bComplete;
  return aInterface;
}

uint32_t QuilletDocument::GetMiscStatus() const { return JO_MISC_OWNSTORE; }

// Own is also the answer for an unknown or empty name, so a caller that must tell the two apart
// has to compare the name itself, as ReadBytes does.
QuilletFormat QuilletDocument::FormatOf(const String& rFilterName) {
  if (rFilterName.EqualsIgnoreCase(String(QUILLET_FILTER_TEXT))) return QuilletFormat::Text;
  if (rFilterName.EqualsIgnoreCase(String(QUILLET_FILTER_HTML))) return QuilletFormat::Html;
  if (rFilterName.EqualsIgnoreCase(String(QUILLET_FILTER_RTF))) return QuilletFormat::Rtf;
  return QuilletFormat::Own;
}

bool QuilletDocument::ReadBytes(const std::string& rBytes, const String& rFilterName,
                                QuilletContent& rOut) {
  const char* p = rBytes.data();
  const size_t n = rBytes.size();
  QuilletFormat eFormat = FormatOf(rFilterName);
  // Own without the own filter's name means that the name was not recognised. The signatures are
  // then tried in order, own format, "{\rtf", HTML, and whatever matches none is read as plain
  // text.
  if (!rFilterName.EqualsIgnoreCase(String(QUILLET_FILTER_OWN)) && eFormat == QuilletFormat::Own) {
    // No filter of ours: the bytes tell.
    eFormat = QuilletOwnFormat::Starts(p, n)                  ? QuilletFormat::Own
              : n >= 5 && rBytes.compare(0, 5, "{\\rtf") == 0 ? QuilletFormat::Rtf
              : StartsLikeHtml(rBytes.c_str())                ? QuilletFormat::Html
                                                              : QuilletFormat::Text;
  }
  switch (eFormat) {
    case QuilletFormat::Own: return QuilletOwnFormat::Read(p, n, rOut);
    case QuilletFormat::Rtf: return QuilletRtf::Read(p, n, rOut);
    case QuilletFormat::Html: return QuilletHtml::Read(p, n, rOut, &ResolveFromCache);
    case QuilletFormat::Text:
      // ReadAll lets through 1 MiB more than a content may hold, so plain text needs its own
      // limit.
      if (n > QUILLET_MAX_BYTES) return false;
      rOut = QuilletContent::ReadText(p, n);
      return true;
  }
  return false;
}

bool QuilletDocument::Load(Medium& rMedium) {
  // A file's bytes, or those of a part a message window put into the framework's cache.
  Stream* pStream = rMedium.GetInStream();
  // Owns a stream opened from the cache, while pStream only borrows it; it must live until the
  // bytes are read.
  std::unique_ptr<Stream> pPart;
  if (!pStream && rMedium.GetUrlKind() == MEDIUM_URL_PRIVATE) {
    FrameworkApplication* pApp = FrameworkApplication::Get();
    MessageManager* pManager = pApp ? pApp->GetMessageManager() : nullptr;
    pPart = pManager ? pManager->OpenPart(rMedium.GetUrl()) : nullptr;
    pStream = pPart.get();
  }
  std::string aBytes;
  if (!pStream || !ReadAll(*pStream, aBytes)) return false;
  QuilletContent aNew;
  const DocumentFilter* pLoaded = GetFilter();
  if (!ReadBytes(aBytes, pLoaded ? pLoaded->GetName() : String(), aNew)) return false;
  // Reached only when everything was read, so a failed load leaves the old content and its views
  // as they were.
  SetContent(std::move(aNew));
  SetModified(false);
  return true;
}

bool QuilletDocument::WriteHtml(Medium& rMedium, std::string& rOut) const {
  // The pictures go as files beside the document, named PICTn.EXT; with a picture id the
  // document names them "cid:NAME.ID", as a message's related parts are named.
  const String& rName = rMedium.GetName();
  // The folder keeps its backslash: for "C:\DOC\A.HTM" the slash is at 6 and 7 characters are
  // copied, "C:\DOC\". A bare name gives an empty folder.
  const uint16_t nSlash = rName.SearchBackward('\\');
  const String aFolder = nSlash == STRING_NOTFOUND ? String() : rName.Copy(0, nSlash + 1);
  bool bWritten = true;
  // The writer calls this with a picture and its index, and uses the returned string as the
  // picture's source in the HTML. The files are written during that call.
  rOut = QuilletHtml::Write(aContent, [&](size_t nIndex, const QuilletPicture& r) {
    // A picture without bytes writes no file and keeps its source, yet still uses up its number:
    // after one such picture the next file is PICT2.
    if (r.aBytes.empty()) return r.aSource;
    const std::string aFile =
        "PICT" + std::to_string(nIndex + 1) + "." + ExtensionOf(r.aType);
    // One failed file does not stop the others, but makes the whole export return false.
    if (!WriteFile(aFolder + String(aFile.c_str()), r.aBytes)) bWritten = false;
    // With the id "X1", a first GIF picture is named "cid:PICT1.GIF.X1", while its file is still
    // PICT1.GIF.
    return aPictureId.IsEmpty() ? aFile : "cid:" + aFile + "." + aPictureId.GetStr();
  });
  return bWritten;
}

bool QuilletDocument::Save(Medium& rMedium) {
  Stream* pStream = rMedium.GetOutStream();
  if (!pStream) return false;
  const DocumentFilter* pSaveFilter = GetFilter();
  std::string aBytes;
  // Without a filter the empty name leads to the own format.
  switch (FormatOf(pSaveFilter ? pSaveFilter->GetName() : String())) {
    case QuilletFormat::Own: aBytes = QuilletOwnFormat::Write(aContent); break;
    case QuilletFormat::Text: aBytes = QuilletContent::WriteText(aContent); break;
    case QuilletFormat::Rtf: aBytes = QuilletRtf::Write(aContent); break;
    case QuilletFormat::Html:
      // Returns before anything goes into the document's stream, though some picture files may
      // already be on disk.
      if (!WriteHtml(rMedium, aBytes)) return false;
      break;
  }
  pStream->Write(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
  pStream->Flush();
  return !pStream->HasError();
}

void QuilletDocument::ConnectView(ViewShell& rView) {
  DocumentShell::ConnectView(rView);
  if (auto* p = dynamic_cast<QuilletView*>(&rView)) {
    // The list does not own the views. A new one is shown the content at once, since it missed
    // earlier SetContent calls.
    aViews.push_back(p);
    p->ShowContent();
  }
}

void QuilletDocument::DisconnectView(ViewShell& rView) {
  // The view must leave the list, or the next SetContent would call through a stale pointer. For
  // another kind of view the cast gives null, which is never in the list, so nothing is erased.
  std::erase(aViews, dynamic_cast<QuilletView*>(&rView));
  DocumentShell::DisconnectView(rView);
}

// Leaves the modified state alone; the caller sets it, false after Load and true after InsertFile.
void QuilletDocument::SetContent(QuilletContent aNew) {
  aContent = std::move(aNew);
  for (QuilletView* p : aViews) p->ShowContent();
}

// The text comes from a view, so unlike SetContent this does not call the views to show it again.
void QuilletDocument::TakeText(std::string aText) {
  aContent.SetText(std::move(aText));
  SetModified(true);
}

bool QuilletDocument::InsertFile(const String& rFile, const String& rFilter) {
  std::string aBytes;
  if (!ReadFile(rFile, aBytes)) return false;
  QuilletContent aInserted;
  const std::string aPictureType = PictureTypeOf(rFile);
  // A picture's extension counts only when no filter is given; with one, the bytes are read as a
  // document in any case.
  if (!aPictureType.empty() && rFilter.IsEmpty()) {
    if (aBytes.size() > QUILLET_MAX_BYTES) return false;
    QuilletPicture a;
    a.aSource = rFile.GetStr();
    a.aType = aPictureType;
    a.aBytes = std::move(aBytes);
    aInserted.AppendPicture(std::move(a));
  } else if (!ReadBytes(aBytes, rFilter, aInserted)) {
    return false;
  }
  // At the cursor, which stays at the document's start.
  QuilletContent aNew = aContent;
  // Works on a copy and passes it to SetContent, so that the views are refreshed. At offset 0 the
  // inserted text comes before all the old text.
  aNew.Insert(0, aInserted);
  SetContent(std::move(aNew));
  SetModified(true);
  return true;
}

void QuilletDocument::Execute(Request& rRequest) {
  const uint16_t nSlot = rRequest.GetSlot();
  // Recorded before anything is done, so a slot that fails is in the list as well.
  aSlotsAsked.push_back(nSlot);
  // Slots without a branch below, such as the cursor and selection ones, are thus answered with
  // true.
  bool bDone = true;
  if (nSlot == QUILLET_SLOT_PICTURE_ID) {
    const auto* pId = rRequest.GetArgOf<StringItem>(QUILLET_SLOT_PICTURE_ID);
    // A call without the argument clears the id, and exports go back to plain file names.
    aPictureId = pId ? pId->GetValue() : String();
  } else if (nSlot == QUILLET_SLOT_INSERT_FILE) {
    const auto* pFile = rRequest.GetArgOf<StringItem>(QUILLET_SLOT_INSERT_FILE);
    const auto* pFilterName = rRequest.GetArgOf<StringItem>(QUILLET_ITEM_INSERT_FILTER);
    // A missing file name gives false, while a missing filter becomes an empty one and leaves the
    // choice to the extension or the bytes.
    bDone = pFile && InsertFile(pFile->GetValue(), pFilterName ? pFilterName->GetValue() : String());
  } else if (nSlot == QUILLET_SLOT_PRINT || nSlot == QUILLET_SLOT_PRINT_NOW) {
    bDone = QuilletPrintJob::Print(GetTitle(), aContent.GetText());
  }
  (void)rRequest.SetReturnValue(BoolItem(nSlot, bDone));
  // Comes after the return value is set, and is called on failure too: the caller learns of that
  // from the false item.
  rRequest.Done();
}
