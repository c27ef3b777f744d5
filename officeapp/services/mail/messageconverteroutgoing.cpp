// The outgoing half of MessageConverter: the message written in a window made one message
// object (the body in the chosen formats, its pictures, the attachments), and the wrapping of
// plain text for sending.
#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kutils/countedobject.h"
#include "kutils/date.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "kutils/stream.h"
#include "kutils/tempfile.h"
#include "kutils/time.h"
#include "pelmessage.h"
#include "pelmimetypes.h"
#include "services/mail/messageattachmentlist.h"
#include "services/mail/messageattachmentwindow.h"
#include "services/mail/messageconverter.h"
#include "services/mail/messageids.h"
#include "tavfrm/callmode.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/mailservice.h"
#include "tavfrm/messagefactory.h"
#include "tavfrm/messageitem.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageitemset.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"

namespace {

constexpr uint32_t kGrowth = 100;
// The body document takes this item as the id by which its HTML export names its pictures.
constexpr uint16_t kItemPictureId = 5644;
// Used for the text alternative and as the starting type of a plain body, until a filter with a
// MIME type of its own replaces it there.
constexpr const char* kTextType = "text/plain; charset=ISO-8859-1";

// Compares without regard to case. The length is tested first, so a text shorter than the start
// never matches.
bool StartsWith(const String& rText, const char* pStart) {
  const auto nLen = static_cast<uint16_t>(std::strlen(pStart));
  return rText.Len() >= nLen && rText.Copy(0, nLen).EqualsIgnoreCase(String(pStart));
}

// The export filter of the body's application for the MIME type, or null.
const DocumentFilter* ExportFilterFor(DocumentShell* pDocument, const char* pMimeType) {
  // The factory of the filter the document was loaded with comes first; a document without such a
  // filter falls back on its own factory, and no document at all gives null.
  const DocumentFilter* pLoaded = pDocument ? pDocument->GetFilter() : nullptr;
  DocumentFactory* pFactory = pLoaded ? &pLoaded->GetFactory()
                                      : (pDocument ? pDocument->GetFactory() : nullptr);
  if (!pFactory) return nullptr;
  // The filters are asked for by index from 1 until the factory answers null. GetText1 is compared
  // with the MIME type; a null type takes the first filter that can export, which is how the own
  // format is chosen.
  for (uint16_t n = 1; const DocumentFilter* p = pFactory->GetFilter(n); ++n)
    if ((p->GetFlags() & FILTER_EXPORT) &&
        (pMimeType ? p->GetText1().EqualsIgnoreCase(String(pMimeType)) : true))
      return p;
  return nullptr;
}

// The first file pattern of a filter ("*.htm").
String FirstPattern(const DocumentFilter& rFilter) { return rFilter.GetWildcard().GetToken(0, ';'); }

// The body exported with the filter into the file; the framework's save-as of the body frame.
void Export(ViewFrame& rBody, const String& rFilter, const String& rFile) {
  // The save-as is told its filter and target and is kept from asking the user. CALLMODE_NOW makes
  // it run before the call returns, since the callers read the file on the very next step. Its
  // result is dropped, so a caller learns of trouble only through ReadFile.
  const StringItem aFilterName(ITEM_FILTER_NAME, rFilter);
  const StringItem aTarget(ITEM_URL, rFile);
  const BoolItem aInteractive(ITEM_SAVE_AS_INTERACTIVE, false);
  (void)rBody.GetDispatcher().Execute(SLOT_SAVE_AS, CALLMODE_NOW | CALLMODE_API,
                                      {&aFilterName, &aTarget, &aInteractive});
}

// The file's bytes in a new memory stream at position 0 (wrapped as plain text with bWrap);
// null when it cannot be read or memory runs out.
std::unique_ptr<Stream> ReadFile(const String& rFile, bool bWrap) {
  FileStream aIn(rFile, STREAM_READ);
  if (aIn.HasError()) return nullptr;
  std::unique_ptr<MemoryStream> pOut(new (std::nothrow) MemoryStream(512, kGrowth));
  if (!pOut) return nullptr;
  // WrapLines drops the result of its line reading, so the error test on aIn after this branch is
  // what catches a failed read in both cases.
  if (bWrap) {
    MessageConverter::WrapLines(aIn, *pOut);
  } else {
    char aBuffer[4096];
    for (;;) {
      const uint32_t nRead = aIn.Read(aBuffer, sizeof aBuffer);
      pOut->Write(aBuffer, nRead);
      // A short read marks the end. A file of exactly 4096 bytes takes a second round, which reads
      // and writes 0 bytes and then stops.
      if (nRead < sizeof aBuffer) break;
    }
  }
  if (aIn.HasError() || pOut->HasError()) return nullptr;
  // Writing left the position at the end; without this the message would read the body from there
  // and find nothing.
  pOut->Seek(0);
  return pOut;
}

// A new part of the type, the stream and the disposition added to the container; the part
// and its stream go when the container refuses it. False when it was not added.
bool AddPart(PelMessage& rContainer, const MessageFactory& rFactory, const String& rType,
             std::unique_ptr<Stream> pStream, const String& rDisposition) {
  // A null stream is an accepted input, so callers can hand over the result of ReadFile untested.
  if (!pStream) return false;
  std::unique_ptr<PelMessage> pPart = rFactory.CreateMessage();
  if (!pPart) return false;
  pPart->SetField(PEL_CONTENT_TYPE, rType);
  if (!rDisposition.IsEmpty()) pPart->SetField(PEL_CONTENT_DISPOSITION, rDisposition);
  pPart->SetBodyStream(std::move(pStream));
  return rContainer.AddPart(std::move(pPart));
}

// A line up to this long goes out as it is. In a longer line the scan stops once its column
// exceeds 69; a break character at index 69 still belongs to the row, so a row can hold 70
// characters.
constexpr size_t kWrapColumn = 69;
constexpr size_t kWholeRemainder = 74;

void WriteLine(Stream& rOut, const char* pText, size_t nLen) {
  rOut.Write(pText, static_cast<uint32_t>(nLen));
  rOut.Write("\r\n", 2);
}

// The length of the URL that starts at nPos (to and including the next blank, or to the line
// end); 0 when none starts there.
size_t UrlLengthAt(const std::string& rLine, size_t nPos) {
  static const char* const aStarts[] = {"http://", "https://",  "ftp://",
                                        "file://", "gopher://", "mailto://"};
  for (const char* pStart : aStarts) {
    const size_t nLen = std::strlen(pStart);
    // nPos is below the line's size in WrapLine's loop, so the unsigned subtraction cannot wrap
    // around, and a start longer than the rest is skipped before its characters are read.
    if (rLine.size() - nPos < nLen) continue;
    bool bMatch = true;
    // Only the line's side is lowered, so the entries of aStarts must be lower case. The cast
    // keeps bytes above 127 from reaching tolower as negative values.
    for (size_t n = 0; n < nLen && bMatch; ++n)
      bMatch = std::tolower(static_cast<unsigned char>(rLine[nPos + n])) == pStart[n];
    if (!bMatch) continue;
    const size_t nBlank = rLine.find(' ', nPos);
    return nBlank == std::string::npos ? rLine.size() - nPos : nBlank + 1 - nPos;
  }
  return 0;
}

// Scans the line from its start, remembering the last place where it may be broken, and after each
// row written erases that row and starts again on the rest. nPos and nColumn move together and
// return to 0 with each row.
void WrapLine(std::string aLine, Stream& rOut) {
  if (aLine.size() <= kWrapColumn) {
    WriteLine(rOut, aLine.data(), aLine.size());
    return;
  }
  size_t nPos = 0;  // the scan's place in what is left of the line
  size_t nColumn = 0;
  size_t nBreak = 0;
  while (nPos < aLine.size()) {
    if (nColumn > kWrapColumn) {
      // The break character stays at the end of the row. With the last blank at index 60 the cut
      // is 61; with no break found it is a hard cut at 69. A nBreak of 0 means none, so a break
      // character at index 0 does not count and cannot produce a row of one character.
      const size_t nCut = nBreak ? nBreak + 1 : kWrapColumn;
      WriteLine(rOut, aLine.data(), nCut);
      aLine.erase(0, nCut);
      if (aLine.size() == kWholeRemainder) {
        WriteLine(rOut, aLine.data(), aLine.size());
        return;
      }
      nPos = nColumn = nBreak = 0;
      continue;
    }
    if (const size_t nUrl = UrlLengthAt(aLine, nPos)) {
      // A URL that would pass the limit gets a row of its own, however long it is, after the text
      // before it has been written. At column 10 a URL of 65 characters gives 75, so a row of 10
      // and a row of 65 go out.
      if (nColumn + nUrl > kWrapColumn) {
        if (nPos > 0) WriteLine(rOut, aLine.data(), nPos);
        WriteLine(rOut, aLine.data() + nPos, nUrl);
        aLine.erase(0, nPos + nUrl);
        nPos = nColumn = nBreak = 0;
      } else {
        nPos += nUrl;
        nColumn += nUrl;
        // A URL that fits is stepped over as a whole, so the punctuation within it never becomes a
        // break. Its last character, or the blank after it, is the new break place.
        nBreak = nColumn - 1;
      }
      continue;
    }
    const auto c = static_cast<unsigned char>(aLine[nPos]);
    // Bytes from 128 up are never breaks, whatever the locale says of them.
    if (c < 128 && (std::isspace(c) || std::ispunct(c))) nBreak = nColumn;
    ++nPos;
    ++nColumn;
  }
  // When a row or a URL used up the line exactly, the column is 0 here and no empty line is added
  // after it.
  if (nColumn != 0) WriteLine(rOut, aLine.data(), aLine.size());
}

}  // namespace

void MessageConverter::WrapLines(Stream& rIn, Stream& rOut) {
  rOut.Seek(0);
  std::vector<std::string> aLines;
  (void)ReadLines(rIn, aLines);
  for (std::string& rLine : aLines) WrapLine(std::move(rLine), rOut);
}

// Exports the body into a temporary file, reads that file into memory as a new part of the
// container and deletes it. The switch supplies a filter name, type and pattern for each format,
// which a filter found in the body's application then replaces where the case allows it. HTML also
// produces picture files, which become parts of pPictures.
void MessageConverter::AddBodyPart(uint8_t nFormat, PelMessage& rContainer,
                                   const MessageFactory& rFactory, ViewFrame& rBody,
                                   const String& rApplication, PelMessage* pPictures) {
  DocumentShell* pDocument = rBody.GetDocument();
  const bool bQuillet = StartsWith(rApplication, "quillet");
  String aPattern;
  String aFilter;
  String aType;
  const DocumentFilter* pFound = nullptr;
  switch (nFormat) {
    case MESSAGE_FORMAT_TEXT:
      pFound = ExportFilterFor(pDocument, "text/plain");
      aPattern = "*.txt";
      aFilter = "quillet4: Text";
      aType = kTextType;
      // The word processor's own text filter; another application's text filter as found.
      if (pFound && !bQuillet) aFilter = pFound->GetName();
      break;
    case MESSAGE_FORMAT_HTML:
      pFound = ExportFilterFor(pDocument, "text/html");
      aPattern = "*.htm";
      aFilter = "quillet4: HTML (Quillet)";
      aType = "text/html";
      if (pFound) aFilter = pFound->GetName();
      break;
    case MESSAGE_FORMAT_RTF:
      aPattern = "*.rtf";
      aFilter = "quillet4: Rich Text Format";
      aType = "application/rtf";
      break;
    case MESSAGE_FORMAT_OWN:
      // A null MIME type asks for the first filter of the application that can export; its own
      // MIME type, if it has one, replaces the default.
      pFound = ExportFilterFor(pDocument, nullptr);
      aPattern = "*.pmw";
      aFilter = "quillet4: Quillet 4.0";
      aType = "application/x-quillet";
      if (pFound) {
        aFilter = pFound->GetName();
        if (!pFound->GetText1().IsEmpty()) aType = pFound->GetText1();
      }
      break;
    default: return;
  }
  // For the pattern list "*.htm;*.html" this leaves "*.htm", so the extension below is "htm" and
  // the part is named "text1.htm". RTF looks up no filter and keeps its fixed pattern and
  // extension.
  if (pFound && nFormat != MESSAGE_FORMAT_RTF) aPattern = FirstPattern(*pFound);
  const uint16_t nDot = aPattern.Search('.');
  const String aExtension =
      nFormat == MESSAGE_FORMAT_RTF ? String("rtf")
                                    : (nDot == STRING_NOTFOUND ? String() : aPattern.Copy(nDot + 1));
  const String aDisposition = String("filename=\"text1.") + aExtension + String("\"");

  String aFile;
  String aFolder;
  String aIdText;
  if (nFormat == MESSAGE_FORMAT_HTML) {
    // The pictures of the HTML export go into a folder of their own, named by the id text.
    FrameworkApplication* pApp = FrameworkApplication::Get();
    MessageManager* pManager = pApp ? pApp->GetMessageManager() : nullptr;
    const Date aToday;
    const Time aNow;
    // One id text serves both the document and the Content-ID fields further down. It has to reach
    // the document before the export, or the names written into the HTML would not match the
    // picture parts.
    aIdText = String(static_cast<uint32_t>(aToday.GetDate())) + String(".") +
              String(static_cast<uint32_t>(aNow.GetTime())) + String("@") +
              (pManager ? MailService(*pManager).GetAddressText() : String("localhost"));
    if (pDocument) {
      const StringItem aId(kItemPictureId, aIdText);
      (void)rBody.GetDispatcher().Execute(kItemPictureId, CALLMODE_NOW, {&aId});
    }
    aFolder = CreateTempDirectory(String("mail*"));
    if (!aFolder.IsEmpty()) aFile = aFolder + String("\\alt.htm");
  }
  // Used by the other formats, and by HTML when no folder could be made; in that case aFolder
  // stays empty and no pictures are collected.
  if (aFile.IsEmpty()) aFile = UniqueName(String("mail") + aPattern);
  if (aFile.IsEmpty()) return;
  Export(rBody, aFilter, aFile);
  // ReadFile copies the bytes into memory, so the file can be removed at once. Only the text
  // format is wrapped, as the others must keep their bytes.
  const bool bAdded = AddPart(rContainer, rFactory, aType,
                              ReadFile(aFile, nFormat == MESSAGE_FORMAT_TEXT), aDisposition);
  (void)RemoveFile(aFile);
  if (aFolder.IsEmpty()) return;
  // Each picture becomes a part of its own; its file goes once it is read, then the folder.
  std::vector<DirEntry> aEntries;
  if (ListDirectory(aFolder, String("*"), aEntries)) {
    // Every listed file is removed, whether or not it became a part, because the folder is to be
    // removed after the loop. Pictures are kept only when the HTML part was added, since that part
    // is what refers to them.
    for (const DirEntry& r : aEntries) {
      const String aPath = aFolder + String("\\") + r.aName;
      if (bAdded && pPictures && !r.aName.EqualsIgnoreCase(String("alt.htm"))) {
        const String aInline = String("inline;filename=\"") + r.aName + String("\"");
        std::unique_ptr<PelMessage> pPart = rFactory.CreateMessage();
        std::unique_ptr<Stream> pStream = ReadFile(aPath, false);
        if (pPart && pStream) {
          pPart->SetField(PEL_CONTENT_TYPE,
                          MimeTypeForExtension(MessageAttachmentList::ExtensionOf(r.aName)));
          pPart->SetField(PEL_CONTENT_DISPOSITION, aInline);
          pPart->SetField(PEL_SECOND_DISPOSITION, aInline);
          // For a picture "p.gif" the id is "<p.gif.", the id text and ">", which ties the part to
          // the name in the HTML.
          pPart->SetField(PEL_CONTENT_ID, String("<") + r.aName + String(".") + aIdText + String(">"));
          pPart->SetBodyStream(std::move(pStream));
          (void)pPictures->AddPart(std::move(pPart));
        }
      }
      (void)RemoveFile(aPath);
    }
  }
  (void)RemoveDirectory(aFolder);
}

void MessageConverter::AddChosenFormats(PelMessage& rAlternatives, const MessageFactory& rFactory,
                                        PelMessage* pPictures, ViewFrame& rBody,
                                        const String& rApplication, uint8_t nFormats) {
  // A frame without a view has nothing to export, so the container stays without parts.
  if (!rBody.GetViewShell()) return;
  // The order matters for multipart/alternative, where the last part is the richest one and a
  // reader shows the last it understands. The pictures container goes to HTML alone, the one
  // format exported with a folder.
  for (const uint8_t nFormat :
       {MESSAGE_FORMAT_TEXT, MESSAGE_FORMAT_HTML, MESSAGE_FORMAT_RTF, MESSAGE_FORMAT_OWN})
    if (nFormats & nFormat)
      AddBodyPart(nFormat, rAlternatives, rFactory, rBody, rApplication,
                  nFormat == MESSAGE_FORMAT_HTML ? pPictures : nullptr);
}

// Builds the body first, as alternatives when a rich format is chosen or else as one exported
// file, then appends the attachments and puts the result into the request. A return before that
// point leaves the request without a message and the window still marked as modified.
void MessageConverter::BuildOutgoingMessage(MessageItemSet& rRequest,
                                            MessageAttachmentWindow& rWindow) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  MessageManager* pManager = pApp ? pApp->GetMessageManager() : nullptr;
  if (!pManager) return;
  CountedRef<MessageFactory> pFactory(MailService(*pManager).CreateFactory());
  if (!pFactory) return;
  MessageAttachmentList& rList = rWindow.GetAttachmentList();
  // Entry 0 of the list is the body, so attachments exist only from a count of 2.
  const bool bAttachments = rList.GetUrlCount() > 1;
  std::unique_ptr<PelMessage> pMessage = pFactory->CreateMessage();
  if (!pMessage) return;
  // The body is a frame of the message window, beside the attachment pane's own.
  ViewFrame* pFrame = rWindow.GetFrame();
  ViewFrame* pTop = pFrame ? pFrame->GetTopFrame() : nullptr;
  ViewFrame* pBody = pTop ? pTop->FindChild(String(MESSAGE_FRAME_BODY)) : nullptr;
  // A body frame without a view is treated like no body, and the message then consists of its
  // attachments.
  if (pBody && !pBody->GetViewShell()) pBody = nullptr;
  DocumentShell* pDocument = pBody ? pBody->GetDocument() : nullptr;
  const String aApplication =
      pDocument ? MessageAttachmentWindow::ApplicationOf(*pDocument) : String();

  if (pBody && rWindow.HasRichFormat()) {
    std::unique_ptr<PelMessage> pAlternatives = pFactory->CreateMessage();
    // Only a holding place while the formats are exported, since whether the message must be
    // multipart/related is known only once pictures have turned up.
    std::unique_ptr<PelMessage> pPictures = pFactory->CreateMessage();
    if (pAlternatives && pPictures && pAlternatives->SetMultipart(MULTIPART_ALTERNATIVE) &&
        pPictures->SetMultipart(MULTIPART_MIXED)) {
      AddChosenFormats(*pAlternatives, *pFactory, pPictures.get(), *pBody, aApplication,
                       rWindow.GetTickedFormats());
      // With pictures the message becomes related, the alternatives first and the pictures after
      // them. Without pictures the alternatives go into a mixed message if there are attachments,
      // and otherwise become the message itself, which saves a level of nesting.
      if (pPictures->GetPartCount() > 0 && pMessage->SetMultipart(MULTIPART_RELATED) &&
          pMessage->AddPart(std::move(pAlternatives))) {
        for (uint32_t n = 0; n < pPictures->GetPartCount(); ++n) {
          PelMessage* pPicture = pPictures->GetPart(n);
          // The holding container still owns its parts, so the stream is taken out of the part and
          // the four fields are copied to a new one. The count does not change meanwhile, which
          // keeps the index valid.
          std::unique_ptr<Stream> pBytes = pPicture ? pPicture->TakeBodyStream() : nullptr;
          if (!pBytes) continue;
          std::unique_ptr<PelMessage> pCopy = pFactory->CreateMessage();
          if (!pCopy) continue;
          for (const PelField e : {PEL_CONTENT_TYPE, PEL_CONTENT_ID, PEL_CONTENT_DISPOSITION,
                                   PEL_SECOND_DISPOSITION})
            pCopy->SetField(e, pPicture->GetField(e));
          pCopy->SetBodyStream(std::move(pBytes));
          (void)pMessage->AddPart(std::move(pCopy));
        }
      } else if (pPictures->GetPartCount() == 0 && bAttachments) {
        if (pMessage->SetMultipart(MULTIPART_MIXED)) (void)pMessage->AddPart(std::move(pAlternatives));
      } else if (pPictures->GetPartCount() == 0) {
        pMessage = std::move(pAlternatives);
      }
    }
  } else if (pBody) {
    String aType = kTextType;
    String aPattern = "*.txt";
    bool bWrap = true;
    const DocumentFilter* pFilter = nullptr;
    if (rWindow.GetTickedFormats() & MESSAGE_FORMAT_TEXT) {
      pFilter = ExportFilterFor(pDocument, "text/plain");
    } else if (pDocument && !aApplication.IsEmpty()) {
      // The file may be binary here, and wrapping would rewrite its line ends and break it.
      bWrap = false;
      pFilter = StartsWith(aApplication, "rastova") ? ExportFilterFor(pDocument, "image/x-MS-bmp")
                                                     : ExportFilterFor(pDocument, nullptr);
      // With no export filter found, the filter the document was loaded with gives the type,
      // pattern and name.
      if (!pFilter) pFilter = pDocument->GetFilter();
    }
    if (pFilter) {
      if (!pFilter->GetText1().IsEmpty()) aType = pFilter->GetText1();
      aPattern = FirstPattern(*pFilter);
    }
    // The word processor's body travels as its plain text, named as such.
    const bool bQuillet = StartsWith(aApplication, "quillet");
    // Overrides the type and pattern just taken from the filter. The text is not wrapped in this
    // case, as bWrap stays false.
    if (bQuillet && !bWrap) {
      aType = kTextType;
      aPattern = "*.txt";
    }
    const String aFilterName =
        (pFilter && !bQuillet) ? pFilter->GetName() : String("quillet4: Text");
    const String aFile = UniqueName(String("mail") + aPattern);
    if (!aFile.IsEmpty()) {
      Export(*pBody, aFilterName, aFile);
      std::unique_ptr<Stream> pBytes = ReadFile(aFile, bWrap);
      (void)RemoveFile(aFile);
      // Beside attachments the body has to be the first part of a mixed message; alone, the
      // message carries type and stream itself. AddPart copes with a null stream, the other branch
      // tests for it.
      if (bAttachments) {
        if (pMessage->SetMultipart(MULTIPART_MIXED))
          (void)AddPart(*pMessage, *pFactory, aType, std::move(pBytes), String());
      } else if (pBytes) {
        pMessage->SetField(PEL_CONTENT_TYPE, aType);
        pMessage->SetBodyStream(std::move(pBytes));
      }
    }
  }

  // Reached with attachments when no body step made the message multipart, for instance without a
  // body frame. A related message stays related and takes the attachments after its pictures.
  if (bAttachments && !pMessage->IsMultipart()) (void)pMessage->SetMultipart(MULTIPART_MIXED);
  // Starts at 1 to leave out the body entry. The entry's URL is used as the file to read and for
  // the MIME type, while its shown text becomes the file name the recipient sees.
  for (uint16_t n = 1; n < rList.GetUrlCount(); ++n) {
    const String aFile = rList.GetEntryUrl(n);
    (void)AddPart(*pMessage, *pFactory,
                  MimeTypeForExtension(MessageAttachmentList::ExtensionOf(aFile)),
                  ReadFile(aFile, false),
                  String("filename=\"") + rList.GetEntryText(n) + String("\""));
  }
  (void)rRequest.Put(MessageItem(MESSAGE_ITEM_MESSAGE, std::shared_ptr<PelMessage>(pMessage.release())));
  // Comes last, once the message is in the request, so that an earlier return does not drop the
  // mark of unsent changes.
  rWindow.ClearModified();
}
