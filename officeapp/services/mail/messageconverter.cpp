/*
 * Turns a mail or news message into entries of the attachment list and, for an answer, into
 * recipients and a subject. ShowMessage is the entry: it resets the shared show state and hands
 * over to Show, or to ShowNewBody when there is no message. Show chooses by content type between
 * the multipart walkers and ShowLeaf, which adds one part to the list as HTML made from its text
 * or as a copy of its bytes. The walkers share the host's MessageShowState, whose part counter,
 * message id and flags carry from one part to the next. Only after the parts have been handed over
 * are the formats saved, the answer set up and the header lines filled.
 */
#include "services/mail/messageconverter.h"

#include <cstring>
#include <memory>
#include <new>

#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kutils/countedobject.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "pelmessage.h"
#include "pelmimetypes.h"
#include "services/mail/addresslistbox.h"
#include "services/mail/messageattachmentlist.h"
#include "services/mail/messagecomposerules.h"
#include "services/mail/messagecomposewindow.h"
#include "services/mail/messageheadercontrol.h"
#include "services/mail/messageids.h"
#include "tavfrm/configstore.h"
#include "tavfrm/datetimeitem.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/messagedocumentwriter.h"
#include "tavfrm/messageitem.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageitemset.h"
#include "vexhtmlout.h"

namespace {

constexpr uint32_t kGrowth = 100;

// Compares without regard to case. A text shorter than pStart doesn't match, and whatever follows
// the prefix is ignored, so "Text/Plain; charset=x" starts with "text/plain".
bool StartsWith(const String& rText, const char* pStart) {
  const auto nLen = static_cast<uint16_t>(std::strlen(pStart));
  return rText.Len() >= nLen && rText.Copy(0, nLen).EqualsIgnoreCase(String(pStart));
}

bool IsReply(uint16_t nRequest) {
  return nRequest == OPEN_MESSAGE_REPLY || nRequest == OPEN_MESSAGE_GROUP_REPLY;
}

// A part without a type, or with the bare word "text", counts as the state's default type. The
// type comes back with its parameters, so callers compare prefixes or go through BareType.
String TypeOf(PelMessage& rPart, const MessageShowState& rState) {
  const String& rType = rPart.GetField(PEL_CONTENT_TYPE);
  if (rType.IsEmpty() || rType.EqualsIgnoreCase(String("text"))) return rState.aDefaultType;
  return rType;
}

// The type without its parameters.
String BareType(const String& rType) {
  const uint16_t nSemicolon = rType.Search(';');
  String aBare = nSemicolon == STRING_NOTFOUND ? rType : rType.Copy(0, nSemicolon);
  aBare.EraseLeadingChars(' ').EraseTrailingChars(' ');
  return aBare;
}

// rType must already be known to start with "multipart/", which is 10 characters long. Parameters
// do no harm: "multipart/alternative; boundary=x" leaves "alternative; boundary=x", which still
// matches "alternative".
bool IsSubtype(const String& rType, const char* pSubtype) {
  // The subtype after "multipart/", compared over the name's length.
  return rType.Len() > 10 && StartsWith(rType.Copy(10), pSubtype);
}

void Put(Stream& rStream, const char* pText) {
  rStream.Write(pText, static_cast<uint32_t>(std::strlen(pText)));
}

void WriteSkeleton(Stream& rStream, bool bPre) {
  MessageConverter::WriteHtmlHead(rStream, nullptr);
  if (bPre) VexHtmlOut::StartTag(rStream, "PRE");
  Put(rStream, "\r\n");
  MessageConverter::WriteHtmlTail(rStream, true);
}

// The error state is asked only after WriteSkeleton has flushed the stream, so that a write which
// fails late is reported as well.
bool WriteSkeletonFile(const String& rFile, bool bPre) {
  FileStream aOut(rFile, STREAM_WRITE | STREAM_TRUNC);
  WriteSkeleton(aOut, bPre);
  return !aOut.HasError();
}

}  // namespace

MessageConverterHost::~MessageConverterHost() = default;

void MessageConverter::ShowMessage(PelMessage* pMessage, bool bReset,
                                   MessageConverterHost& rHost) {
  MessageShowState& rState = rHost.GetShowState();
  // Parts without a content id are numbered by nPartCounter. Starting again from 0 gives the same
  // part the same number when a message is shown anew with a reset.
  if (bReset) {
    rState.nFlags &= static_cast<uint8_t>(~MESSAGE_WINDOW_FROM_TEXT);
    rState.nPartCounter = 0;
  }
  if (pMessage)
    Show(*pMessage, bReset, 0, rHost);
  else
    ShowNewBody(rHost);
}

// Shows one message, calling itself for an embedded one. bReset decides here only whether the
// formats are set by the application; the counter was already reset in ShowMessage.
void MessageConverter::Show(PelMessage& rMessage, bool bReset, uint16_t nDepth,
                            MessageConverterHost& rHost) {
  MessageShowState& rState = rHost.GetShowState();
  MessageAttachmentList& rList = rHost.GetList();
  // A message without an id leaves the previous one in place, so an embedded message that has none
  // builds its part URLs with the id of its envelope.
  if (!rMessage.GetField(PEL_MESSAGE_ID).IsEmpty())
    rState.aMessageId = rMessage.GetField(PEL_MESSAGE_ID);
  rState.aNewsgroups = rMessage.GetField(PEL_NEWSGROUPS);
  // Cleared before the parts are handed over and tested after them. If it is still clear then, the
  // message had nothing to show and gets an empty body instead.
  rState.nFlags &= static_cast<uint8_t>(~MESSAGE_WINDOW_LISTED);
  const String aType = TypeOf(rMessage, rState);
  rList.SetReadOnly(!IsComposingCommand(rState.nRequest));
  rList.Clear();

  const bool bQuoting = IsAnswerCommand(rState.nRequest);
  if (StartsWith(aType, "multipart/")) {
    if (IsSubtype(aType, "alternative"))
      ShowAlternativePart(rMessage, bQuoting, static_cast<uint16_t>(nDepth + 1), rHost);
    else
      ShowMixedParts(rMessage, bQuoting, static_cast<uint16_t>(nDepth + 1), rHost);
  } else if (StartsWith(aType, "message/") && rMessage.GetPartCount() == 1) {
    // The embedded message is shown in place of its envelope, within the nesting limit.
    PelMessage* pInner = rMessage.GetPart(0);
    // At the limit nothing is listed, so the envelope ends up with the empty body below.
    if (pInner && nDepth + 1 < MESSAGE_MAX_NESTING) {
      Show(*pInner, false, static_cast<uint16_t>(nDepth + 1), rHost);
      // The inner call has already saved the formats, set up the answer and filled the header from
      // the embedded message. Going on here would repeat that with the envelope's fields.
      return;
    }
  } else {
    ShowLeaf(rMessage, aType, rState.aUnnamedFirst, bQuoting, true, rHost);
  }

  if (!(rState.nFlags & MESSAGE_WINDOW_LISTED)) {
    // Must be set before the call: ShowNewBody reads this flag to clear the list, to use the
    // user's template and to make the list read-only.
    rState.nFlags |= MESSAGE_WINDOW_EMPTY_BODY;
    ShowNewBody(rHost);
    return;
  }
  // The order matters: ShowAlternativePart may have ticked formats for a reply, and these states
  // are saved before SetFormatsByApplication can change them.
  rHost.SaveFormatStates();
  if (bReset && rList.GetEntryCount() > 0) rHost.SetFormatsByApplication();
  SetUpAnswer(rMessage, rHost);
  MessageHeaderControl* pHeader = rHost.GetHeaderControl();
  // The flag keeps the lines from being filled a second time, so whoever reuses the state for
  // another message has to clear it first.
  if (pHeader && !(rState.nFlags & MESSAGE_WINDOW_HEADER_DONE)) {
    FillHeaderLines(rMessage, *pHeader);
    rState.nFlags |= MESSAGE_WINDOW_HEADER_DONE;
    pHeader->Invalidate();
  }
}

// Puts a single HTML file into the list as the body. It acts in three cases: a message that listed
// nothing, the request for an empty window, and a new message whose list is still empty. In other
// cases it returns without touching the list, so a new message that already has entries keeps
// them.
void MessageConverter::ShowNewBody(MessageConverterHost& rHost) {
  MessageShowState& rState = rHost.GetShowState();
  MessageAttachmentList& rList = rHost.GetList();
  const bool bEmptyBody = (rState.nFlags & MESSAGE_WINDOW_EMPTY_BODY) != 0;
  const bool bEmptyWindow = rState.nRequest == OPEN_MESSAGE_EMPTY_WINDOW;
  if (!bEmptyBody && !bEmptyWindow &&
      !(rState.nRequest == OPEN_MESSAGE_NEW && rList.GetEntryCount() == 0))
    return;
  if (bEmptyBody || bEmptyWindow) rList.Clear();
  const bool bPre = !(rState.nFlags & MESSAGE_WINDOW_NO_PRE);

  String aFile;
  if (bEmptyBody) {
    // The user's template of an empty body, made once.
    FrameworkApplication* pApp = FrameworkApplication::Get();
    ConfigStore* pConfig = pApp ? pApp->GetConfigManager() : nullptr;
    String aFolder = pConfig ? pConfig->GetPath(CONFIG_PATH_USER) : String();
    if (!aFolder.IsEmpty()) {
      if (aFolder.GetChar(static_cast<uint16_t>(aFolder.Len() - 1)) != '\\') aFolder += '\\';
      aFile = aFolder + String("newmail.htm");
      // An existing template is used as it is, whatever bPre says now. If the folder or the file
      // can't be made, the name is emptied and the temporary file below takes over.
      if (!FileExists(aFile) && (!MakeDirectories(aFolder) || !WriteSkeletonFile(aFile, bPre)))
        aFile = String();
    }
  }
  if (aFile.IsEmpty()) {
    // A body of its own, which the pane deletes at its end.
    aFile = UniqueName(String("mail*.htm"));
    if (!aFile.IsEmpty()) {
      // Registered before it is written, so that the file is deleted even if writing it fails
      // halfway. The user's template is not registered, because it has to outlive the window.
      rHost.KeepTempFile(aFile);
      (void)WriteSkeletonFile(aFile, bPre);
    }
  }
  rList.AddFile(aFile, rState.aUnnamedFirst);
  rList.SetReadOnly(bEmptyWindow || bEmptyBody);
  rList.SelectEntry(rList.First());
  rHost.ShowFirstEntry();
}

// Walks the parts in order and flattens nested multiparts into the one list. An alternative
// multipart adds at most one entry, an embedded message is stored as a file of its own, and other
// parts go to ShowLeaf.
void MessageConverter::ShowMixedParts(PelMessage& rMultipart, bool bQuoting, uint16_t nDepth,
                                      MessageConverterHost& rHost) {
  MessageShowState& rState = rHost.GetShowState();
  // The 17 characters are the length of "multipart/related", so parameters after it don't disturb
  // the comparison.
  const bool bRelated =
      rMultipart.GetField(PEL_CONTENT_TYPE).Copy(0, 17).EqualsIgnoreCase(String("multipart/related"));
  const uint32_t nCount = rMultipart.GetPartCount();
  for (uint32_t n = 0; n < nCount; ++n) {
    PelMessage* pPart = rMultipart.GetPart(n);
    if (!pPart) continue;
    const String aType = TypeOf(*pPart, rState);
    if (StartsWith(aType, "message/")) {
      StoreEmbeddedMessage(*pPart, bQuoting, rHost);
    } else if (StartsWith(aType, "multipart/")) {
      // nDepth is already 1 for the outermost multipart. Deeper ones are skipped beyond the limit,
      // which bounds the recursion for a message nested without end, while their siblings are
      // still shown.
      if (nDepth >= MESSAGE_MAX_NESTING) continue;
      if (IsSubtype(aType, "alternative"))
        ShowAlternativePart(*pPart, bQuoting, static_cast<uint16_t>(nDepth + 1), rHost);
      else
        ShowMixedParts(*pPart, bQuoting, static_cast<uint16_t>(nDepth + 1), rHost);
    } else {
      // Within multipart/related, a part with a content id is one that the body refers to by its
      // "cid:" URL, so it is passed on as not to be listed by itself.
      const bool bListed = !(bRelated && !pPart->GetField(PEL_CONTENT_ID).IsEmpty());
      String aName = GetPartFileName(*pPart);
      // Asked anew for each part, because the name depends on whether the list has an entry by
      // now: the first unnamed part gets aUnnamedFirst, later ones aUnnamedFurther.
      if (aName.IsEmpty())
        aName = rHost.GetList().GetEntryCount() == 0 ? rState.aUnnamedFirst : rState.aUnnamedFurther;
      ShowLeaf(*pPart, aType, aName, bQuoting, bListed, rHost);
    }
  }
}

// Chooses one part by the extension of its type: own formats (8) go before rtf (4), and rtf before
// htm (2). A part wins only by a higher rank than the one reached so far. With txt, htm, rtf in
// this order, the text is taken provisionally, then htm, then rtf, and rtf is shown. With rtf
// before htm, the htm part is passed over.
void MessageConverter::ShowAlternativePart(PelMessage& rMultipart, bool bQuoting,
                                           uint16_t nDepth, MessageConverterHost& rHost) {
  (void)nDepth;
  MessageShowState& rState = rHost.GetShowState();
  const bool bReply = IsReply(rState.nRequest);
  // For a reply the ticks are cleared first, then set for each format that raises the rank, so
  // that the answer starts from the formats the sender used.
  if (bReply) {
    rHost.TickFormat(MESSAGE_FORMAT_HTML, false);
    rHost.TickFormat(MESSAGE_FORMAT_RTF, false);
    rHost.TickFormat(MESSAGE_FORMAT_OWN, false);
  }
  static const char* const aOwnFormats[] = {"pmw", "pmc", "pmd", "eqf", "pms", "tvs"};
  uint16_t nRank = 1;
  PelMessage* pChosen = nullptr;
  const uint32_t nCount = rMultipart.GetPartCount();
  for (uint32_t n = 0; n < nCount; ++n) {
    PelMessage* pPart = rMultipart.GetPart(n);
    if (!pPart) continue;
    const String aExt = ExtensionForMimeType(TypeOf(*pPart, rState));
    bool bOwn = false;
    for (const char* p : aOwnFormats) bOwn = bOwn || aExt.EqualsIgnoreCase(String(p));
    uint8_t nTick = 0;
    if (aExt.EqualsIgnoreCase(String("htm")) && nRank < 2) {
      nRank = 2;
      nTick = MESSAGE_FORMAT_HTML;
    } else if (aExt.EqualsIgnoreCase(String("rtf")) && nRank < 4) {
      nRank = 4;
      nTick = MESSAGE_FORMAT_RTF;
    } else if (nRank < 8 && bOwn) {
      nRank = 8;
      nTick = MESSAGE_FORMAT_OWN;
    } else if (!pChosen) {
      pChosen = pPart;
    }
    if (nTick) {
      pChosen = pPart;
      if (bReply) rHost.TickFormat(nTick, true);
    }
  }
  if (!pChosen) return;
  const String& rName =
      rHost.GetList().GetEntryCount() == 0 ? rState.aUnnamedFirst : rState.aUnnamedFurther;
  ShowLeaf(*pChosen, TypeOf(*pChosen, rState), rName, bQuoting, true, rHost);
}

// aType is taken by value because it may be corrected from text/plain to text/html. That has to
// happen before the URL is made, whose extension comes from the type, and before the conversion,
// which takes only plain text. A part without a body stream is dropped.
void MessageConverter::ShowLeaf(PelMessage& rPart, String aType, const String& rName,
                                bool bQuoting, bool bListed, MessageConverterHost& rHost) {
  Stream* pStream = rPart.GetBodyStream();
  if (!pStream) return;
  MessageShowState& rState = rHost.GetShowState();
  PlainTextLooksLikeHtml(*pStream, aType);
  const String aFileLocation = bQuoting ? rPart.GetFileLocation() : String();
  const String aUrl = MakePartUrl(rPart, aType, rState.aMessageId, rState.nPartCounter);
  MessageAttachmentList& rList = rHost.GetList();
  // On false nothing has been added to the list, so the part can still be added below as a copy of
  // its bytes.
  if (ConvertPlainTextToHtml(*pStream, aType, aUrl, rName, bQuoting, rState.nRequest,
                                        rList, aFileLocation)) {
    rState.nFlags |= MESSAGE_WINDOW_FROM_TEXT;
    return;
  }
  // The list's cache parts may outlive the message (the window keeps only the last five), so
  // the entry gets a copy of the part's bytes of its own.
  std::unique_ptr<MemoryStream> pCopy(new (std::nothrow) MemoryStream(512, kGrowth));
  if (!pCopy) return;
  pStream->Seek(0);
  char aBuffer[4096];
  for (;;) {
    const uint32_t nRead = pStream->Read(aBuffer, sizeof aBuffer);
    pCopy->Write(aBuffer, nRead);
    // A short read marks the end. A body of 5000 bytes gives 4096 and then 904; one of exactly
    // 4096 needs a further read that returns 0.
    if (nRead < sizeof aBuffer) break;
  }
  pStream->Seek(0);
  // Checked before the stream is handed over, so a part read or copied incompletely never reaches
  // the list.
  if (pStream->HasError() || pCopy->HasError()) return;
  pCopy->Seek(0);
  // release() gives up ownership of the copy, which must not be used here afterwards. The type is
  // passed without parameters, "text/html" for "text/html; charset=x".
  rList.AddPart(pCopy.release(), true, aUrl, BareType(aType), rName, bQuoting, bListed,
                aFileLocation);
}

// Turns an embedded message into a message document of its own and lists it as an attachment. A
// part that doesn't contain exactly one message is left out.
void MessageConverter::StoreEmbeddedMessage(PelMessage& rPart, bool bQuoting,
                                            MessageConverterHost& rHost) {
  if (rPart.GetPartCount() != 1) return;
  PelMessage* pEmbedded = rPart.GetPart(0);
  if (!pEmbedded) return;
  CountedRef<MessageItemSet> pItems = MakeKeptItems(*pEmbedded);
  if (!pItems) return;
  rHost.HoldEmbeddedItems(pItems.Get());

  // The stored message is written into memory: the list makes a file of it where one is
  // needed, and deletes that with its entry.
  std::unique_ptr<MemoryStream> pFile(new (std::nothrow) MemoryStream(512, kGrowth));
  // Write returns 0 on success. After a failure the part isn't listed, though the host already
  // holds its items.
  if (!pFile || MessageDocumentWriter::Write(*pFile, *pItems) != 0) return;
  MessageShowState& rState = rHost.GetShowState();
  const String aUrl = MakePartUrl(rPart, TypeOf(rPart, rState), rState.aMessageId,
                                  rState.nPartCounter);
  pFile->Seek(0);
  rHost.GetList().AddPart(pFile.release(), true, aUrl, String("x-pmmail"), String("Nachricht"),
                          bQuoting, true, String());
}

// Builds the item set of a stored message: text fields, date, the mark that it is kept, and the
// message itself as a copy, so that the set doesn't depend on the life of rMessage. The result is
// empty if the copy or the set can't be made.
CountedRef<MessageItemSet> MessageConverter::MakeKeptItems(PelMessage& rMessage) {
  std::shared_ptr<PelMessage> pCopy(rMessage.Copy());
  CountedRef<MessageItemSet> pItems(MessageItemSet::Create());
  if (!pCopy || !pItems) return {};
  const struct {
    uint16_t nWhich;
    PelField eField;
  } aTexts[] = {{MESSAGE_ITEM_FROM, PEL_FROM}, {MESSAGE_ITEM_SUBJECT, PEL_SUBJECT},
                {MESSAGE_ITEM_TO, PEL_TO},     {MESSAGE_ITEM_CC, PEL_CC},
                {MESSAGE_ITEM_BCC, PEL_BCC},   {MESSAGE_ITEM_NEWSGROUPS, PEL_NEWSGROUPS}};
  for (const auto& r : aTexts) (void)pItems->Put(StringItem(r.nWhich, rMessage.GetField(r.eField)));
  Date aDate;
  Time aTime;
  // The date item is left out when the message gives no usable date, rather than stored with
  // default values.
  if (rMessage.GetDateTime(aDate, aTime))
    (void)pItems->Put(DateTimeItem(MESSAGE_ITEM_DATE, aDate, aTime));
  (void)pItems->Put(BoolItem(MESSAGE_ITEM_KEPT, true));
  (void)pItems->Put(MessageItem(MESSAGE_ITEM_MESSAGE, pCopy));
  return pItems;
}

// Fills recipients and subject of the compose window from the message being answered. Without a
// compose window, or for a request that is no answer, it does nothing. An answer that is neither a
// follow-up nor a reply gets only its subject.
void MessageConverter::SetUpAnswer(PelMessage& rMessage, MessageConverterHost& rHost) {
  const uint16_t nRequest = rHost.GetShowState().nRequest;
  MessageComposeWindow* pCompose = rHost.GetComposeWindow();
  if (!pCompose || !IsAnswerCommand(nRequest)) return;
  AddressListBox& rRecipients = pCompose->GetRecipients();
  // The kind is selected before the addresses are added. An empty text returns first and so leaves
  // the selected kind alone.
  const auto AddLine = [&rRecipients](uint16_t nKind, const String& rText) {
    if (rText.IsEmpty()) return;
    rRecipients.SelectKind(nKind);
    (void)rRecipients.AddAddresses(rText);
  };
  const String& rNewsgroups = rMessage.GetField(PEL_NEWSGROUPS);
  if (nRequest == OPEN_MESSAGE_FOLLOWUP && !rNewsgroups.IsEmpty()) {
    const String& rFollowup = rMessage.GetField(PEL_FOLLOWUP_TO);
    // In a Followup-To field the word "poster" is no newsgroup: it asks for answers by mail to the
    // author.
    if (rFollowup.EqualsIgnoreCase(String("poster")))
      AddLine(ADDRESS_KIND_TO, rMessage.GetField(PEL_FROM));
    else
      AddLine(ADDRESS_KIND_NEWSGROUPS, rFollowup.IsEmpty() ? rNewsgroups : rFollowup);
  } else if (IsReply(nRequest)) {
    const String& rReplyTo = rMessage.GetField(PEL_REPLY_TO);
    AddLine(ADDRESS_KIND_TO, rReplyTo.IsEmpty() ? rMessage.GetField(PEL_FROM) : rReplyTo);
    if (nRequest == OPEN_MESSAGE_GROUP_REPLY) {
      String aCopies = rMessage.GetField(PEL_TO);
      // The comma goes in only between two non-empty fields: To "a" and Cc "b" give "a,b", while
      // Cc alone gives "b".
      if (!aCopies.IsEmpty() && !rMessage.GetField(PEL_CC).IsEmpty()) aCopies += ',';
      aCopies += rMessage.GetField(PEL_CC);
      AddLine(ADDRESS_KIND_CC, aCopies);
    }
  }
  pCompose->SubjectForAnswer(rMessage.GetField(PEL_SUBJECT), nRequest);
}

// Sets the header control's lines in the order of the table. Five kinds are read straight from
// message fields, the others through GetLineKindText. Empty texts are set too, so that a line
// doesn't keep what it showed before.
void MessageConverter::FillHeaderLines(PelMessage& rMessage, MessageHeaderControl& rHeader) {
  static const struct {
    uint16_t nKind;
    bool bLinks;
  } aLines[] = {{7, true},   {8, false},  {14, true},  {6, true},   {16, true},  {9, false},
                {13, false}, {15, false}, {17, false}, {18, false}, {10, false}, {11, false},
                {19, false}, {20, false}, {21, false}, {22, false}, {23, false}, {24, false},
                {25, false}, {26, false}, {27, false}, {28, false}, {29, false}};
  for (const auto& r : aLines) {
    String aText;
    switch (r.nKind) {
      case 7:
        aText = rMessage.GetField(PEL_NEWSGROUPS);
        MessageComposeRules::StripAddressPrefixes(aText, false);
        break;
      case 14: aText = rMessage.GetField(PEL_MESSAGE_ID); break;
      case 16: aText = rMessage.GetField(PEL_REPLY_TO); break;
      case 23: aText = rMessage.GetField(PEL_FOLLOWUP_TO); break;
      case 28: aText = rMessage.GetField(PEL_CONTENT_TYPE); break;
      default: aText = rMessage.GetLineKindText(r.nKind); break;
    }
    rHeader.SetLine(r.nKind, aText, r.bLinks);
  }
}

// Gives a part the URL under which the list knows it. A content id "<a@b>" becomes "cid:a@b", the
// form in which HTML bodies refer to it. Otherwise the URL is built from the message id and a
// running number, so a third such part with the extension htm ends in "/part3.htm".
String MessageConverter::MakePartUrl(PelMessage& rPart, const String& rContentType,
                                     const String& rMessageId, uint16_t& rCounter) {
  String aId = rPart.GetField(PEL_CONTENT_ID);
  if (!aId.IsEmpty()) {
    // The brackets are removed only as a pair. The length test also keeps Len() - 2 from going
    // below zero.
    if (aId.Len() >= 2 && aId.GetChar(0) == '<' &&
        aId.GetChar(static_cast<uint16_t>(aId.Len() - 1)) == '>')
      aId = aId.Copy(1, static_cast<uint16_t>(aId.Len() - 2));
    return String("cid:") + aId;
  }
  // The counter belongs to the caller's state and rises only for parts without a content id, so
  // numbers stay distinct across nested multiparts.
  ++rCounter;
  const String& rOwnId = rPart.GetField(PEL_MESSAGE_ID);
  return String("private:msgid/") +
         MessageHeaderControl::EncodeLinkPiece(rOwnId.IsEmpty() ? rMessageId : rOwnId) +
         String("/part") + String(static_cast<uint32_t>(rCounter)) + String(".") +
         ExtensionForMimeType(rContentType);
}

// Finds a quoted parameter in a header field, going through the pieces between semicolons: from
// `attachment; filename="a.txt"` the name "filename" yields a.txt. Names are compared without
// regard to case. Unquoted, unterminated and empty values are passed over, and the result is empty
// if no piece fits.
String MessageConverter::GetHeaderParameter(const String& rText, const String& rName) {
  const std::string aText(rText.GetStr(), rText.Len());
  const std::string aName(rName.GetStr(), rName.Len());
  size_t nStart = 0;
  // The last piece sets nStart to size + 1, which ends the loop; an empty text takes one pass with
  // an empty piece.
  while (nStart <= aText.size()) {
    size_t nEnd = aText.find(';', nStart);
    if (nEnd == std::string::npos) nEnd = aText.size();
    std::string_view aToken(aText.data() + nStart, nEnd - nStart);
    nStart = nEnd + 1;
    while (!aToken.empty() && aToken.front() == ' ') aToken.remove_prefix(1);
    if (aToken.size() < aName.size() || aName.empty() ||
        !String(aToken.data(), static_cast<uint16_t>(aName.size()))
             .EqualsIgnoreCase(rName))
      continue;
    aToken.remove_prefix(aName.size());
    while (!aToken.empty() && aToken.front() == ' ') aToken.remove_prefix(1);
    // The comparison above covers only the name's length, so this test rejects longer names such
    // as "filename*".
    if (aToken.empty() || aToken.front() != '=') continue;
    aToken.remove_prefix(1);
    while (!aToken.empty() && aToken.front() == ' ') aToken.remove_prefix(1);
    if (aToken.empty() || aToken.front() != '"') continue;
    aToken.remove_prefix(1);
    const size_t nQuote = aToken.find('"');
    if (nQuote == std::string_view::npos || nQuote == 0) continue;
    return String(aToken.data(), static_cast<uint16_t>(nQuote));
  }
  return String();
}

// The disposition's file name goes first, with the second disposition field read only if the first
// is empty. The "name" parameter of the content type is the last resort.
String MessageConverter::GetPartFileName(PelMessage& rPart) {
  const String& rDisposition = rPart.GetField(PEL_CONTENT_DISPOSITION);
  String aName = GetHeaderParameter(
      rDisposition.IsEmpty() ? rPart.GetField(PEL_SECOND_DISPOSITION) : rDisposition,
      String("filename"));
  if (aName.IsEmpty()) aName = GetHeaderParameter(rPart.GetField(PEL_CONTENT_TYPE), String("name"));
  return aName;
}

void MessageConverter::PlainTextLooksLikeHtml(Stream& rStream, String& rContentType) {
  if (!StartsWith(rContentType, "text/plain")) return;
  char aStart[81] = {};
  rStream.Seek(0);
  const uint32_t nRead = rStream.Read(aStart, 80);
  // At most 80 bytes are read into 81, so there is always room for the terminating zero.
  aStart[nRead] = 0;
  rStream.Seek(0);
  // The error state is reset so that what this trial read left behind doesn't make the later
  // HasError checks reject the part.
  rStream.ResetError();
  if (StartsLikeHtml(aStart)) rContentType = String("text/html");
}

// Makes a preformatted HTML page from a plain text part and adds it to the list. It returns false,
// with the list unchanged, for other types and when memory or reading fails. In an answer each
// line is quoted, so "Hello" becomes "> Hello".
bool MessageConverter::ConvertPlainTextToHtml(Stream& rStream, const String& rContentType,
                                              const String& rUrl, const String& rName,
                                              bool bQuoting, uint16_t nRequest,
                                              MessageAttachmentList& rList,
                                              const String& rFileLocation) {
  if (!StartsWith(rContentType, "text/plain")) return false;
  std::unique_ptr<MemoryStream> pHtml(new (std::nothrow) MemoryStream(512, kGrowth));
  std::vector<std::string> aLines;
  if (!pHtml || !ReadLines(rStream, aLines)) return false;
  rStream.Seek(0);
  WriteHtmlHead(*pHtml, nullptr);
  VexHtmlOut::StartTag(*pHtml, "PRE");
  Put(*pHtml, "\r\n");
  // The body is in the Windows set already, which is the set this system keeps its texts in.
  const bool bAnswer = IsAnswerCommand(nRequest);
  for (std::string& aLine : aLines) {
    if (bAnswer) aLine.insert(0, "> ");
    if (!WriteLineWithLink(aLine, *pHtml))
      VexHtmlOut::Text(*pHtml, aLine.data(), static_cast<uint32_t>(aLine.size()));
    Put(*pHtml, "\r\n");
  }
  WriteHtmlTail(*pHtml, false);
  pHtml->Seek(0);
  rList.AddPart(pHtml.release(), true, rUrl, String("text/html"), rName, bQuoting, true,
                rFileLocation);
  return true;
}

// Splits the stream into lines without their ends: "a\r\nb\n" gives "a" and "b", with no empty
// line after the last end. The whole text is gathered first, so a line that crosses the buffer's
// edge stays in one piece.
bool MessageConverter::ReadLines(Stream& rStream, std::vector<std::string>& rLines) {
  rStream.Seek(0);
  std::string aText;
  char aBuffer[4096];
  for (;;) {
    const uint32_t nRead = rStream.Read(aBuffer, sizeof aBuffer);
    aText.append(aBuffer, nRead);
    if (nRead < sizeof aBuffer) break;
  }
  size_t nPos = 0;
  while (nPos < aText.size()) {
    size_t nEnd = aText.find('\n', nPos);
    if (nEnd == std::string::npos) nEnd = aText.size();
    rLines.push_back(aText.substr(nPos, nEnd - nPos));
    if (!rLines.back().empty() && rLines.back().back() == '\r') rLines.back().pop_back();
    nPos = nEnd + 1;
  }
  return !rStream.HasError();
}

// Writes the line with one link in it, or writes nothing and returns false so that the caller
// writes it as text. The schemes are tried in turn, so an http address is taken even if an ftp one
// stands before it.
bool MessageConverter::WriteLineWithLink(const std::string& rLine, Stream& rHtml) {
  size_t nStart = rLine.find("http://");
  if (nStart == std::string::npos) nStart = rLine.find("ftp://");
  if (nStart == std::string::npos) nStart = rLine.find("gopher://");
  if (nStart == std::string::npos) return false;
  size_t nEnd = nStart;
  while (nEnd < rLine.size()) {
    const auto c = static_cast<unsigned char>(rLine[nEnd]);
    if (c < '!' || c >= 0x7F) break;
    ++nEnd;
  }
  if (nEnd > nStart && (rLine[nEnd - 1] == '>' || rLine[nEnd - 1] == ')')) --nEnd;
  const char* pLine = rLine.data();
  const auto nUrl = static_cast<uint32_t>(nEnd - nStart);
  VexHtmlOut::Text(rHtml, pLine, static_cast<uint32_t>(nStart));
  Put(rHtml, "<A HREF=\"");
  VexHtmlOut::Text(rHtml, pLine + nStart, nUrl);
  Put(rHtml, "\">");
  VexHtmlOut::Text(rHtml, pLine + nStart, nUrl);
  VexHtmlOut::EndTag(rHtml, "A");
  VexHtmlOut::Text(rHtml, pLine + nEnd, static_cast<uint32_t>(rLine.size() - nEnd));
  return true;
}

// Starts at position 0, so it has to be the first thing written to a stream. Without a title the
// TITLE element is still written, but empty.
void MessageConverter::WriteHtmlHead(Stream& rStream, const String* pTitle) {
  rStream.Seek(0);
  VexHtmlOut::StartTag(rStream, "HTML");
  Put(rStream, "\r\n");
  VexHtmlOut::StartTag(rStream, "HEAD");
  Put(rStream, "\r\n");
  VexHtmlOut::StartTag(rStream, "TITLE");
  if (pTitle) VexHtmlOut::Text(rStream, *pTitle);
  VexHtmlOut::EndTag(rStream, "TITLE");
  Put(rStream, "\r\n");
  VexHtmlOut::StartTag(rStream, "BODY");
  Put(rStream, "\r\n");
}

void MessageConverter::WriteHtmlTail(Stream& rStream, bool bCommit) {
  VexHtmlOut::EndTag(rStream, "BODY");
  Put(rStream, "\r\n");
  VexHtmlOut::EndTag(rStream, "HTML");
  Put(rStream, "\r\n");
  // Files ask for the flush, so that their error state is up to date afterwards; the page built in
  // memory does without it.
  if (bCommit) rStream.Flush();
}
