/*
 * Shows the header fields of a message as rows of a bold label and a value, with addresses,
 * newsgroups and the account drawn as links. SetLine stores a row and its link text; Paint lays
 * the rows out, turns link text into URLs and records a rectangle for each link drawn. The mouse,
 * help and context menu handlers look a position up in those rectangles, so they act on what the
 * last Paint left there. Text from the message passes through DisplayText before it is drawn and
 * through EncodeLinkPiece before it enters a URL, while the stored values stay as they came.
 */
#include "services/mail/messageheadercontrol.h"

#include <algorithm>
#include <cstring>

#include "app/application.h"
#include "app/commandevent.h"
#include "app/helpevent.h"
#include "app/helptextwindow.h"
#include "app/menu.h"
#include "app/mouseevent.h"
#include "app/pointer.h"
#include "app/tlvresid.h"
#include "foundation/brush.h"
#include "foundation/font.h"
#include "foundation/resourcestringarray.h"
#include "kotlib/addressparser.h"
#include "kotlib/stringitem.h"
#include "services/mail/messageids.h"
#include "tavfrm/callmode.h"
#include "tavfrm/frameworkapplication.h"

namespace {

constexpr uint16_t kLabelsId = 16528;
constexpr uint16_t kAddressMenuId = 16526;
constexpr uint16_t kAddToAddressBook = 20;
constexpr uint16_t kWeightNormal = 5;
constexpr uint16_t kWeightBold = 8;
constexpr uint16_t kLinkPointer = 15;
constexpr uint16_t kQuickHelpStyle = 64;
constexpr int32_t kLabelGap = 15;
constexpr int32_t kMargin = 20;
constexpr const char* kFontName = "Times New Roman";

String Trimmed(String aText) {
  aText.EraseLeadingChars(' ').EraseTrailingChars(' ');
  return aText;
}

// The pieces of a text split at the character, each trimmed.
std::vector<String> Pieces(const String& rText, char cSep) {
  std::vector<String> aPieces;
  // GetToken moves nIndex on and sets it to STRING_NOTFOUND after the last piece. Empty pieces are
  // kept, so "a,,b" gives three, and an empty text gives one empty piece.
  for (uint16_t nIndex = 0; nIndex != STRING_NOTFOUND;)
    aPieces.push_back(Trimmed(rText.GetToken(0, cSep, nIndex)));
  return aPieces;
}

// The address of a piece: in angle brackets, before a comment, or the piece with an "@".
String AddressOfPiece(const String& rPiece) {
  const uint16_t nOpen = rPiece.Search('<');
  if (nOpen != STRING_NOTFOUND) {
    const uint16_t nClose = rPiece.Search('>', nOpen);
    return rPiece.Copy(
        static_cast<uint16_t>(nOpen + 1),
        nClose == STRING_NOTFOUND ? STRING_LEN : static_cast<uint16_t>(nClose - nOpen - 1));
  }
  const uint16_t nParen = rPiece.Search('(');
  if (nParen != STRING_NOTFOUND) {
    String aAddress = rPiece.Copy(0, nParen);
    return aAddress.EraseTrailingChars(' ');
  }
  // A bare name without "@" gives an empty address, and so no link.
  return rPiece.Search('@') != STRING_NOTFOUND ? rPiece : String();
}

}  // namespace

MessageHeaderControl::MessageHeaderControl(Window* pParentWindow, const ResourceId& rResId,
                                           uint16_t nNewOption)
    : ScrollingOutputControl(pParentWindow, rResId, nNewOption) {
  InitControl();
}

MessageHeaderControl::MessageHeaderControl(Window* pParentWindow, uint16_t nWinStyle,
                                           uint16_t nNewOption)
    : ScrollingOutputControl(pParentWindow, nWinStyle, nNewOption) {
  InitControl();
}

MessageHeaderControl::~MessageHeaderControl() = default;

void MessageHeaderControl::InitControl() {
  // SetLine uses the line kind as index into these labels, so the order of the resource strings
  // has to follow the HEADER_LINE values.
  const ResourceStringArray aArray{TlvResId(kLabelsId)};
  for (uint16_t n = 0; n < aArray.Count(); ++n) aLabels.push_back(aArray.GetString(n));
  SetBackgroundBrush(Brush(Color(COL_WINDOW), BRUSH_SOLID));
}

// These kinds hold comma-separated addresses. Paint lists the same four in its switch, and a kind
// added here has to be added there too, or its links are built but not drawn.
bool MessageHeaderControl::IsAddressKind(uint16_t nLineKind) const {
  return nLineKind == HEADER_LINE_FROM || nLineKind == HEADER_LINE_TO ||
         nLineKind == HEADER_LINE_CC || nLineKind == HEADER_LINE_REPLY_TO;
}

// Percent-encodes each character that is not a letter, a digit or in kKept; a blank becomes "%20".
// The comma is encoded as well, which lets BuildAddressLinks use it as separator, and so are "/",
// "?" and "&", so a value cannot add structure to the URL.
String MessageHeaderControl::EncodeLinkPiece(const String& rText) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  static constexpr const char* kKept = "-._~@!$'*+=:";
  String aOut;
  for (uint16_t n = 0; n < rText.Len(); ++n) {
    // Unsigned, so that the shift below yields an index from 0 to 15 even for characters above
    // 127.
    const auto c = static_cast<unsigned char>(rText.GetChar(n));
    const bool bKeep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       (c && std::strchr(kKept, c));
    if (bKeep) {
      aOut += static_cast<char>(c);
    } else {
      aOut += '%';
      aOut += kHex[c >> 4];
      aOut += kHex[c & 0x0F];
    }
  }
  return aOut;
}

// Replaces control characters one for one by "?", so a line break or tab within a field cannot
// upset the row. The length stays the same.
String MessageHeaderControl::DisplayText(const String& rText) {
  String aOut = rText;
  for (uint16_t n = 0; n < aOut.Len(); ++n) {
    const auto c = static_cast<unsigned char>(aOut.GetChar(n));
    if (c < 0x20 || c == 0x7F) aOut.SetChar(n, '?');
  }
  return aOut;
}

String MessageHeaderControl::BuildAddressLinks(const String& rText) {
  String aLinks;
  for (uint16_t nIndex = 0; nIndex != STRING_NOTFOUND;) {
    const String aPiece = rText.GetToken(0, ',', nIndex);
    if (!aPiece.IsEmpty()) {
      const String aAddress = Trimmed(AddressOfPiece(aPiece));
      if (!aAddress.IsEmpty()) aLinks += String("mailto:") + EncodeLinkPiece(aAddress);
    }
    aLinks += ',';
  }
  return aLinks;
}

void MessageHeaderControl::SplitName(const String& rName, String& rFirst, String& rLast) {
  rFirst = String();
  rLast = String();
  if (rName.GetTokenCount(',') == 2) {
    // Written last name first; the first name keeps the blank after the comma.
    rLast = rName.GetToken(0, ',');
    rFirst = rName.GetToken(1, ',');
    return;
  }
  // Splits at the last blank: "Ann B. Doe" gives "Ann B." and "Doe". A single word counts as the
  // last name.
  const uint16_t nBlank = rName.SearchBackward(' ');
  if (nBlank == STRING_NOTFOUND) {
    rLast = rName;
    return;
  }
  rFirst = rName.Copy(0, nBlank);
  rLast = rName.Copy(static_cast<uint16_t>(nBlank + 1));
}

void MessageHeaderControl::SetLine(uint16_t nLineKind, const String& rText, bool bMakeLinks) {
  HeaderLine aLine;
  aLine.nKind = nLineKind;
  // A kind beyond the loaded labels gets an empty label instead of reading past the vector.
  aLine.aLabel = nLineKind < aLabels.size() ? aLabels[nLineKind] : String();
  aLine.aValue = rText;
  aLines.push_back(aLine);
  if (!bMakeLinks) return;
  // The first line of the kind gets the links (a kind set twice keeps its first).
  for (HeaderLine& r : aLines) {
    if (r.nKind != nLineKind) continue;
    // Address links can be built now from the value alone. The other kinds get only a marker,
    // because their URLs also need the news flag and the server names, which Paint reads when it
    // draws.
    r.aLinkText =
        IsAddressKind(nLineKind) ? BuildAddressLinks(r.aValue) : String(HEADER_LINK_MARKER);
    break;
  }
  Invalidate();
}

void MessageHeaderControl::Clear() {
  aLines.clear();
  // The areas belong to the rows just removed; left in place, they would keep answering the mouse
  // until the next Paint.
  aLinkAreas.clear();
  Invalidate();
}

Font MessageHeaderControl::MakeFont(bool bBold) const {
  // Points to pixels at the screen's 96 dots per inch.
  const int32_t nPixels = (nFontPoints * 96 + 36) / 72;
  Font aMade(String(kFontName), Size(0, nPixels));
  aMade.SetTransparent(true);
  aMade.SetColor(Color(COL_WINDOWTEXT));
  aMade.SetWeight(bBold ? kWeightBold : kWeightNormal);
  return aMade;
}

int32_t MessageHeaderControl::LabelWidth() {
  const Font aOld = GetFont();
  // Measured in bold because the labels are drawn bold; the control's font is put back afterwards.
  // Rows with an empty value are left out, as Paint does not draw them.
  SetFont(MakeFont(true));
  int32_t nWidest = 0;
  for (const HeaderLine& r : aLines)
    if (!r.aValue.IsEmpty())
      nWidest = std::max(nWidest, GetTextSize(DisplayText(r.aLabel)).Width());
  SetFont(aOld);
  return nWidest + 10;
}

// Lays out all rows anew, whatever rectangle is asked for, because the link areas and the total
// size come out of the same pass. Positions are reckoned from the top of the whole content, and
// the scroll offset is subtracted only when drawing.
void MessageHeaderControl::Paint(const Rectangle& rRect) {
  (void)rRect;
  const Font aNormal = MakeFont(false);
  const Font aBold = MakeFont(true);
  Font aLink = aNormal;
  aLink.SetColor(Color(COL_BLUE));
  aLink.SetUnderline(1);
  const int32_t nLabelWidth = LabelWidth();
  const Point aShift = GetScrollOffset();
  const int32_t nValueX = nLabelWidth + kLabelGap;
  const int32_t nRight = aShift.X() + GetViewSize().Width();
  aLinkAreas.clear();

  int32_t nAtY = 0;
  int32_t nWidest = 0;
  for (const HeaderLine& rLine : aLines) {
    if (rLine.aValue.IsEmpty()) continue;
    SetFont(aBold);
    const String aLabel = DisplayText(rLine.aLabel);
    const int32_t nLineHeight = GetTextSize(String("X")).Height();
    // Right-aligns the label: with a label width of 90, a label of 60 starts at 30.
    DrawText(Point(nLabelWidth - GetTextSize(aLabel).Width() - aShift.X(), nAtY - aShift.Y()),
             aLabel);
    int32_t nAtX = nValueX;
    // A piece drawn at nAtX; the pieces of a list wrap to a new row where one does not fit.
    auto Draw = [&](const String& rPiece, const String& rUrl, const Font& rFont, bool bFirst) {
      const String aText = DisplayText(rPiece);
      SetFont(rUrl.IsEmpty() ? rFont : aLink);
      const Size aSize = GetTextSize(aText);
      // With values starting at 100 and the right edge at 400, a piece of 80 at 350 would end at
      // 430 and moves to the next row. A piece already at the row's start stays there even if it
      // is too wide, since another row would not help.
      if (!bFirst && nAtX > nValueX && nAtX + aSize.Width() > nRight) {
        nAtX = nValueX;
        nAtY += nLineHeight;
      }
      const Point aAt(nAtX - aShift.X(), nAtY - aShift.Y());
      DrawText(aAt, aText);
      if (!rUrl.IsEmpty()) {
        HeaderLinkArea aArea;
        // The rectangle is stored as drawn, with the scroll offset taken off, so it compares
        // directly with mouse positions.
        aArea.aRect = Rectangle(aAt, aSize);
        aArea.aUrl = rUrl;
        // Only mail links keep their text, which is how AddressOfArea tells them from other links.
        // It is the unaltered piece, as it will be parsed for name and address.
        if (rUrl.Copy(0, 7).Equals("mailto:")) aArea.aDisplayText = rPiece;
        aLinkAreas.push_back(aArea);
      }
      nAtX += aSize.Width();
      nWidest = std::max(nWidest, nAtX);
    };
    auto DrawList = [&](const std::vector<String>& rPieces, auto&& rLinkOf) {
      for (size_t n = 0; n < rPieces.size(); ++n) {
        Draw(rPieces[n], rLinkOf(n), aNormal, n == 0);
        // Passing true for bFirst keeps the comma from wrapping, so it stays behind the piece it
        // follows.
        if (n + 1 < rPieces.size()) Draw(String(", "), String(), aNormal, true);
      }
    };
    const bool bNewsLinks = !rLine.aLinkText.IsEmpty() && nNewsFlag;
    switch (rLine.nKind) {
      case HEADER_LINE_SUBJECT: Draw(rLine.aValue, String(), aBold, true); break;
      case HEADER_LINE_FROM:
      case HEADER_LINE_TO:
      case HEADER_LINE_CC:
      case HEADER_LINE_REPLY_TO: {
        const std::vector<String> aLinks = Pieces(rLine.aLinkText, ',');
        DrawList(Pieces(rLine.aValue, ','),
                 [&](size_t n) { return n < aLinks.size() ? aLinks[n] : String(); });
        break;
      }
      case HEADER_LINE_GROUPS:
      case HEADER_LINE_NEWSGROUPS: {
        std::vector<String> aGroups =
            Pieces(rLine.aValue, rLine.nKind == HEADER_LINE_GROUPS ? ' ' : ',');
        // Empty groups can be dropped here because each link is made from the group itself;
        // address pieces must stay, as their links are matched by position.
        std::erase_if(aGroups, [](const String& r) { return r.IsEmpty(); });
        DrawList(aGroups, [&](size_t n) {
          return bNewsLinks ? String("news://") + EncodeLinkPiece(aNewsServer) + String("/") +
                                  EncodeLinkPiece(aGroups[n])
                            : String();
        });
        break;
      }
      case HEADER_LINE_ACCOUNT: {
        String aUrl;
        if (!rLine.aLinkText.IsEmpty())
          aUrl = (nNewsFlag ? String("news://") + EncodeLinkPiece(aNewsServer)
                            : String("pop3://") + EncodeLinkPiece(aMailServer)) +
                 String("/") + EncodeLinkPiece(rLine.aValue);
        Draw(rLine.aValue, aUrl, aNormal, true);
        break;
      }
      default: Draw(rLine.aValue, String(), aNormal, true); break;
    }
    nAtY += nLineHeight;
  }
  // Set at the end, since the widest row and the number of wrapped rows are known only after
  // drawing.
  SetTotalSize(Size(nWidest + kMargin, nAtY + kMargin));
}

// The pointer is into aLinkAreas and holds only until the next Paint or Clear.
const HeaderLinkArea* MessageHeaderControl::LinkAreaAt(const Point& rPos) const {
  for (const HeaderLinkArea& r : aLinkAreas)
    if (r.aRect.IsInside(rPos)) return &r;
  return nullptr;
}

void MessageHeaderControl::MouseMove(const MouseEvent& rEvent) {
  SetPointer(Pointer(LinkAreaAt(rEvent.aPos) ? kLinkPointer : POINTER_ARROW));
  ScrollingOutputControl::MouseMove(rEvent);
}

void MessageHeaderControl::MouseButtonUp(const MouseEvent& rEvent) {
  if (!HasFocus()) GrabFocus();
  const HeaderLinkArea* pArea = LinkAreaAt(rEvent.aPos);
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if ((rEvent.nCode & MOUSE_LEFT) && pArea && !pArea->aUrl.IsEmpty() && pApp) {
    const StringItem aUrl(ITEM_OPEN_URL, pArea->aUrl);
    (void)pApp->GetDispatcher().Execute(SLOT_OPEN_URL, CALLMODE_LATER, {&aUrl});
    return;
  }
  ScrollingOutputControl::MouseButtonUp(rEvent);
}

void MessageHeaderControl::RequestHelp(const HelpEvent& rEvent) {
  // Help positions arrive in screen coordinates, while the areas are in those of the control.
  const HeaderLinkArea* pArea = LinkAreaAt(ScreenToOutput(rEvent.aPos));
  if (!pArea) {
    ScrollingOutputControl::RequestHelp(rEvent);
    return;
  }
  const Rectangle aScreen(OutputToScreen(pArea->aRect.TopLeft()),
                          OutputToScreen(pArea->aRect.BottomRight()));
  if (rEvent.nMode & HELPMODE_BALLOON) {
    // A balloon shows the address as written in the header, or the URL for a link without such
    // text; quick help shows the URL itself, so the target can be read before a click.
    String aText = pArea->aDisplayText;
    if (aText.IsEmpty()) {
      aText = pArea->aUrl;
      aText.EraseAllChars('~');
    }
    ShowBalloon(pArea->aRect.IsEmpty() ? aScreen.TopLeft() : aScreen.Center(), DisplayText(aText));
  } else if (rEvent.nMode & HELPMODE_QUICK) {
    ShowQuickHelp(aScreen, DisplayText(pArea->aUrl), String(), kQuickHelpStyle);
  } else {
    ScrollingOutputControl::RequestHelp(rEvent);
  }
}

// Succeeds only for a mail link whose text parses to exactly one address; otherwise the three
// outputs are left as they were. A parsed entry holds the name, a tab and the address.
bool MessageHeaderControl::AddressOfArea(const HeaderLinkArea& rArea, String& rFirst, String& rLast,
                                         String& rAddress) {
  if (rArea.aDisplayText.IsEmpty()) return false;
  const std::vector<String> aEntries = AddressParser::Parse(rArea.aDisplayText);
  if (aEntries.size() != 1) return false;
  String aName = aEntries[0].GetToken(0, '\t');
  rAddress = aEntries[0].GetToken(1, '\t');
  // An entry whose name merely repeats the address has no real name, so both name fields come out
  // empty.
  if (aName == rAddress) aName = String();
  SplitName(aName, rFirst, rLast);
  return true;
}

void MessageHeaderControl::Command(const CommandEvent& rEvent) {
  const HeaderLinkArea* pArea =
      rEvent.nCommand == COMMAND_CONTEXTMENU ? LinkAreaAt(rEvent.aPos) : nullptr;
  String aFirst;
  String aLast;
  String aAddress;
  // Other commands, and context menus away from a mail link, go to the base class. Names and
  // address are copied into locals here, so they no longer depend on the area while the menu is
  // open.
  if (!pArea || !AddressOfArea(*pArea, aFirst, aLast, aAddress)) {
    ScrollingOutputControl::Command(rEvent);
    return;
  }
  PopupMenu aMenu{TlvResId(kAddressMenuId)};
  if (aMenu.Execute(OutputToScreen(rEvent.aPos)) == kAddToAddressBook)
    (void)AddToAddressBook(aFirst, aLast, aAddress, GetParent());
}
