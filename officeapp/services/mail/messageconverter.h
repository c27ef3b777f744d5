// MessageConverter: a received message turned into what the panes of a message window show
// (every displayable part an entry of the attachment list, an embedded message a stored
// message file, the header fields lines of the header control, the answer's recipients and
// subject), and the message written in a window turned into one outgoing message object.
//
// The message's bytes were parsed by the message library; this reads its objects. Whatever a
// part says is data: a name is only shown, a link is written escaped into the body file, and
// the walk over parts within parts stops at the library's own depth limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kutils/countedobject.h"
#include "kutils/string.h"

class MessageAttachmentList;
class MessageAttachmentWindow;
class MessageComposeWindow;
class MessageFactory;
class MessageHeaderControl;
class MessageItemSet;
class PelMessage;
class Stream;
class ViewFrame;

// `MessageWindowFlags` of the attachment pane.
constexpr uint8_t MESSAGE_WINDOW_NO_ITEMS = 0x01;      // bound to no document item set
constexpr uint8_t MESSAGE_WINDOW_EMPTY_BODY = 0x02;    // show an empty new body
constexpr uint8_t MESSAGE_WINDOW_HEADER_DONE = 0x04;   // the header lines are filled
constexpr uint8_t MESSAGE_WINDOW_LISTED = 0x08;        // an entry was listed
constexpr uint8_t MESSAGE_WINDOW_NO_PRE = 0x10;        // new bodies get no "PRE"
constexpr uint8_t MESSAGE_WINDOW_FROM_TEXT = 0x20;     // the body was converted from plain text

// The body formats (the pane's format boxes).
constexpr uint8_t MESSAGE_FORMAT_TEXT = 0x01;
constexpr uint8_t MESSAGE_FORMAT_HTML = 0x02;
constexpr uint8_t MESSAGE_FORMAT_RTF = 0x04;
constexpr uint8_t MESSAGE_FORMAT_OWN = 0x08;

// Parts within parts that the walk goes into (the message library reads no deeper).
constexpr uint16_t MESSAGE_MAX_NESTING = 32;

// What one shown message keeps in its pane.
struct MessageShowState {
  uint8_t nFlags = 0;
  uint16_t nPartCounter = 0;
  uint16_t nRequest = 0;     // the request that created the message document
  String aMessageId;         // of the top message
  String aUnnamedFirst;      // the name of an unnamed first entry
  String aUnnamedFurther;    // of the further unnamed entries
  String aDefaultType;       // the type of a part whose type is empty or "text"
  String aNewsgroups;        // the Newsgroups of the message shown
};

// What the conversion asks of the pane it fills.
class MessageConverterHost {
 public:
  virtual ~MessageConverterHost();
  virtual MessageShowState& GetShowState() = 0;
  virtual MessageAttachmentList& GetList() = 0;
  // Null when the window has none (the answer's fields and the header lines are then left).
  virtual MessageComposeWindow* GetComposeWindow() = 0;
  virtual MessageHeaderControl* GetHeaderControl() = 0;
  virtual void TickFormat(uint8_t nFormat, bool bTick) = 0;
  virtual void SaveFormatStates() = 0;
  // After a message was shown afresh: the boxes from the body's application.
  virtual void SetFormatsByApplication() = 0;
  // The first entry is selected: it is to be shown in the body frame.
  virtual void ShowFirstEntry() = 0;
  // The item set of the last embedded message, held until the next (null lets go).
  virtual void HoldEmbeddedItems(MessageItemSet* pItems) = 0;
  // A body file the conversion made, deleted by the pane at its end.
  virtual void KeepTempFile(const String& rFile) = 0;
};

class MessageConverter {
 public:
  // Shows the message (null: an empty new body where the state asks for one).
  static void ShowMessage(PelMessage* pMessage, bool bReset, MessageConverterHost& rHost);
  // The items of a received message kept as it came (item 548 true), as an embedded message
  // is stored: its header texts, its date and a copy of it; null when memory runs out.
  static CountedRef<MessageItemSet> MakeKeptItems(PelMessage& rMessage);

  // "cid:ID" for a part with a Content-ID, else "private:msgid/ID/partN.EXT" with the
  // counter raised first; the message id is percent-encoded.
  static String MakePartUrl(PelMessage& rPart, const String& rContentType,
                            const String& rMessageId, uint16_t& rCounter);
  // The quoted value of the ";"-separated parameter, or empty.
  static String GetHeaderParameter(const String& rText, const String& rName);
  static String GetPartFileName(PelMessage& rPart);
  // A text/plain whose first bytes read like HTML is given the type "text/html".
  static void PlainTextLooksLikeHtml(Stream& rStream, String& rContentType);
  // A text/plain part converted into an HTML entry of the list; false for another type.
  static bool ConvertPlainTextToHtml(Stream& rStream, const String& rContentType,
                                     const String& rUrl, const String& rName, bool bQuoting,
                                     uint16_t nRequest, MessageAttachmentList& rList,
                                     const String& rFileLocation);
  // The line with its first http, ftp or gopher URL as a link; false when it has none.
  static bool WriteLineWithLink(const std::string& rLine, Stream& rHtml);
  static void WriteHtmlHead(Stream& rStream, const String* pTitle);
  static void WriteHtmlTail(Stream& rStream, bool bCommit);

  // --- Outgoing messages (messageconverteroutgoing.cpp) ---

  // The message written in the window, as item 527 of the request's item set.
  static void BuildOutgoingMessage(MessageItemSet& rRequest, MessageAttachmentWindow& rWindow);
  // The ticked formats of the body, in the order text, HTML, RTF, own format.
  static void AddChosenFormats(PelMessage& rAlternatives, const MessageFactory& rFactory,
                               PelMessage* pPictures, ViewFrame& rBody,
                               const String& rApplication, uint8_t nFormats);
  static void AddBodyPart(uint8_t nFormat, PelMessage& rContainer, const MessageFactory& rFactory,
                          ViewFrame& rBody, const String& rApplication, PelMessage* pPictures);
  // Long lines of plain text broken for sending (URLs kept whole); both streams from 0.
  static void WrapLines(Stream& rIn, Stream& rOut);

  // The stream's lines from position 0, without their line ends; false on a read error.
  [[nodiscard]] static bool ReadLines(Stream& rStream, std::vector<std::string>& rLines);

 private:
  static void Show(PelMessage& rMessage, bool bReset, uint16_t nDepth,
                   MessageConverterHost& rHost);
  static void ShowNewBody(MessageConverterHost& rHost);
  static void ShowMixedParts(PelMessage& rMultipart, bool bQuoting, uint16_t nDepth,
                             MessageConverterHost& rHost);
  static void ShowAlternativePart(PelMessage& rMultipart, bool bQuoting, uint16_t nDepth,
                                  MessageConverterHost& rHost);
  static void ShowLeaf(PelMessage& rPart, String aType, const String& rName, bool bQuoting,
                       bool bListed, MessageConverterHost& rHost);
  static void StoreEmbeddedMessage(PelMessage& rPart, bool bQuoting, MessageConverterHost& rHost);
  static void SetUpAnswer(PelMessage& rMessage, MessageConverterHost& rHost);
  static void FillHeaderLines(PelMessage& rMessage, MessageHeaderControl& rHeader);
};
