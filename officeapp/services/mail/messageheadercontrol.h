// MessageHeaderControl: the header of a received message as the compose window shows it while
// a message is read: a line per header field, the label in bold at the left, the value at the
// right. Addresses, newsgroups and the account are drawn as links: a click opens one, hovering
// shows it, and the context menu of an address offers to add the person to the address book.
//
// Header texts come from the message, so they are drawn as texts only (a control character
// shows as "?") and every piece pasted into a link is percent-encoded first.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kotlib/controls/scrollingoutputcontrol.h"
#include "kutils/rectangle.h"
#include "kutils/string.h"

class Font;

// Line kinds the compose window sets; the display conversion sets 6 to 29.
constexpr uint16_t HEADER_LINE_SUBJECT = 0;
constexpr uint16_t HEADER_LINE_DATE = 1;
constexpr uint16_t HEADER_LINE_FROM = 2;
constexpr uint16_t HEADER_LINE_TO = 3;
constexpr uint16_t HEADER_LINE_CC = 4;
constexpr uint16_t HEADER_LINE_GROUPS = 6;      // split at blanks
constexpr uint16_t HEADER_LINE_NEWSGROUPS = 7;  // split at commas
constexpr uint16_t HEADER_LINE_ACCOUNT = 14;
constexpr uint16_t HEADER_LINE_REPLY_TO = 16;

// The marker of a line shown as one link.
constexpr const char* HEADER_LINK_MARKER = "aa";

struct HeaderLine {
  uint16_t nKind = 0;
  String aLabel;
  String aValue;
  String aLinkText;
};

struct HeaderLinkArea {
  Rectangle aRect;
  String aUrl;
  String aDisplayText;  // only for "mailto:" links
};

class MessageHeaderControl : public ScrollingOutputControl {
 public:
  MessageHeaderControl(Window* pParentWindow, const ResourceId& rResId, uint16_t nOption);
  MessageHeaderControl(Window* pParentWindow, uint16_t nWinStyle, uint16_t nOption);
  ~MessageHeaderControl() override;

  void SetLine(uint16_t nLineKind, const String& rText, bool bMakeLinks);
  void Clear();
  int32_t LabelWidth();

  bool IsNews() const { return nNewsFlag != 0; }
  void SetNews(bool bNews) { nNewsFlag = bNews ? 1 : 0; }
  void SetNewsServer(const String& rServer) { aNewsServer = rServer; }
  void SetMailServer(const String& rServer) { aMailServer = rServer; }
  const std::vector<HeaderLine>& GetLines() const { return aLines; }
  const std::vector<HeaderLinkArea>& GetLinkAreas() const { return aLinkAreas; }
  // The HTML options' second font size, in points (10 without the options).
  void SetFontPoints(int32_t nPoints) { nFontPoints = nPoints; }

  // The link text of an address list: per ","-piece its "mailto:" link (empty for a piece
  // without an address) and a ",".
  static String BuildAddressLinks(const String& rText);
  // The text as it may stand in a link: all but letters, digits and "-._~@!$'*+=" encoded.
  static String EncodeLinkPiece(const String& rText);
  // A header text to draw: control characters become "?".
  static String DisplayText(const String& rText);
  // The first and last name of a display name: "Last, First" or "First ... Last".
  static void SplitName(const String& rName, String& rFirst, String& rLast);

  void Paint(const Rectangle& rRect) override;
  void MouseMove(const MouseEvent& rEvent) override;
  void MouseButtonUp(const MouseEvent& rEvent) override;
  void RequestHelp(const HelpEvent& rEvent) override;
  void Command(const CommandEvent& rEvent) override;

  // The area under the point of the control's output, or null.
  const HeaderLinkArea* LinkAreaAt(const Point& rPos) const;
  // What the context menu over the area asks: true when the display text is one address,
  // with the names and the address to add.
  static bool AddressOfArea(const HeaderLinkArea& rArea, String& rFirst, String& rLast,
                            String& rAddress);

 private:
  void InitControl();
  Font MakeFont(bool bBold) const;
  bool IsAddressKind(uint16_t nLineKind) const;

  uint8_t nNewsFlag = 1;
  String aNewsServer;
  String aMailServer;
  std::vector<HeaderLinkArea> aLinkAreas;
  std::vector<HeaderLine> aLines;
  std::vector<String> aLabels;
  int32_t nFontPoints = 10;
};

// Adds a row of the first name, last name and address to the address book; after asking when
// a row of that address and names is there. True when a row was added.
bool AddToAddressBook(const String& rFirst, const String& rLast, const String& rAddress,
                      Window* pParent);
