/*
 * Turns a comma-separated address text into mailboxes in one pass. ParseMailboxList refuses
 * control characters, then pulls tokens from the Lexer and gathers them until a comma or the end
 * of the text. Entry splits the gathered tokens into name and address, and AddrSpec checks the
 * address and writes it afresh from its tokens. Blanks and comments do not become tokens, but the
 * Lexer remembers the last comment as a fallback name, so it has to be cleared between entries.
 */
#include "peladdress.h"

#include <cstdint>
#include <cstring>

namespace pel {

namespace {

// Bytes from 0x80 up count as atom characters so that display names can hold them unquoted;
// AddrSpec refuses them in addresses through IsAscii.
bool IsAtext(char ch) {
  const auto c = static_cast<uint8_t>(ch);
  if (c >= 0x80) return true;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // strchr also matches the terminating zero, so a NUL has to be ruled out first.
  return c != 0 && std::strchr("!#$%&'*+-/=?^_`{|}~", c) != nullptr;
}

bool IsAscii(std::string_view a) {
  for (char c : a)
    if (static_cast<uint8_t>(c) >= 0x80) return false;
  return true;
}

enum class Tok { Atom, Quoted, Literal, Special, End };

struct Token {
  Tok eKind = Tok::End;
  std::string aText;  // an atom, the inside of a quoted string, a literal with its brackets
  char cSpecial = 0;
};

// Splits a text into the tokens of RFC 5322, keeping the last comment seen.
class Lexer {
 public:
  explicit Lexer(std::string_view a) : aText(a) {}

  // False means malformed text; reaching the end is a success that leaves rTok at Tok::End.
  bool Next(Token& rTok) {
    rTok = Token();
    for (;;) {
      while (nPos < aText.size() && (aText[nPos] == ' ' || aText[nPos] == '\t')) ++nPos;
      if (nPos >= aText.size()) return true;
      if (aText[nPos] != '(') break;
      if (!Comment()) return false;
    }
    const char c = aText[nPos];
    if (c == '"') return QuotedString(rTok);
    if (c == '[') return DomainLiteral(rTok);
    if (IsAtext(c)) {
      const size_t nStart = nPos;
      while (nPos < aText.size() && IsAtext(aText[nPos])) ++nPos;
      rTok.eKind = Tok::Atom;
      rTok.aText.assign(aText.substr(nStart, nPos - nStart));
      return true;
    }
    if (std::strchr(")<>:;@\\,.]", c) == nullptr) return false;
    rTok.eKind = Tok::Special;
    rTok.cSpecial = c;
    ++nPos;
    return true;
  }
  const std::string& LastComment() const { return aComment; }
  void ForgetComment() { aComment.clear(); }

 private:
  // Entered with nPos on the opening parenthesis. Only the outermost pair is dropped: "(a (b) c)"
  // is kept as "a (b) c". A backslash adds the next character as it is, so an escaped parenthesis
  // does not change the depth.
  bool Comment() {
    int nDepth = 0;
    std::string aInside;
    while (nPos < aText.size()) {
      const char c = aText[nPos++];
      if (c == '\\') {
        if (nPos >= aText.size()) return false;
        aInside += aText[nPos++];
      } else if (c == '(') {
        if (nDepth++ > 0) aInside += c;
      } else if (c == ')') {
        if (--nDepth == 0) {
          aComment = aInside;
          return true;
        }
        aInside += c;
      } else {
        aInside += c;
      }
    }
    return false;
  }
  // Stores the text without its quotes and with backslash pairs resolved; AddrSpec has to put both
  // back.
  bool QuotedString(Token& rTok) {
    ++nPos;
    while (nPos < aText.size()) {
      const char c = aText[nPos++];
      if (c == '"') {
        rTok.eKind = Tok::Quoted;
        return true;
      }
      if (c == '\\') {
        if (nPos >= aText.size()) return false;
        rTok.aText += aText[nPos++];
      } else {
        rTok.aText += c;
      }
    }
    return false;
  }
  bool DomainLiteral(Token& rTok) {
    const size_t nEnd = aText.find(']', nPos);
    if (nEnd == std::string_view::npos) return false;
    rTok.eKind = Tok::Literal;
    rTok.aText.assign(aText.substr(nPos, nEnd + 1 - nPos));
    // The search starts at 1 to pass over the opening bracket; a second one, or a backslash, makes
    // the literal malformed.
    if (rTok.aText.find_first_of("[\\", 1) != std::string::npos) return false;
    nPos = nEnd + 1;
    return true;
  }

  // Only a view, so the text must outlive the Lexer.
  std::string_view aText;
  size_t nPos = 0;
  std::string aComment;
};

bool IsSpecial(const Token& r, char c) { return r.eKind == Tok::Special && r.cSpecial == c; }

// local-part "@" domain from tokens [nFrom, nTo).
bool AddrSpec(const std::vector<Token>& rToks, size_t nFrom, size_t nTo, std::string& rOut) {
  // An "@" inside a quoted string belongs to that token, so only a bare one divides the address.
  size_t nAt = nTo;
  for (size_t i = nFrom; i < nTo; ++i)
    if (IsSpecial(rToks[i], '@')) {
      nAt = i;
      break;
    }
  if (nAt == nTo || nAt == nFrom || nAt + 1 == nTo) return false;
  rOut.clear();
  // The local part: one quoted string, or atoms joined by single dots.
  if (rToks[nFrom].eKind == Tok::Quoted && nAt == nFrom + 1) {
    const std::string& rLocal = rToks[nFrom].aText;
    if (!IsAscii(rLocal)) return false;
    rOut += '"';
    for (char c : rLocal) {
      // The lexer resolved the escapes, so quotes and backslashes need a new one to stay inside
      // the quoted local part.
      if (c == '"' || c == '\\') rOut += '\\';
      rOut += c;
    }
    rOut += '"';
  } else {
    for (size_t i = nFrom; i < nAt; ++i) {
      // Even offsets must be atoms and odd ones dots: "a.b" is atom 0, dot 1, atom 2, while "a..b"
      // fails at offset 2.
      const bool bAtom = (i - nFrom) % 2 == 0;
      if (bAtom ? rToks[i].eKind != Tok::Atom || !IsAscii(rToks[i].aText)
                : !IsSpecial(rToks[i], '.'))
        return false;
      rOut += bAtom ? rToks[i].aText : ".";
    }
    // An even count means a dot came last, as in "a.@x" with its two local tokens.
    if ((nAt - nFrom) % 2 == 0) return false;
  }
  rOut += '@';
  if (rToks[nAt + 1].eKind == Tok::Literal && nAt + 2 == nTo) {
    if (!IsAscii(rToks[nAt + 1].aText)) return false;
    rOut += rToks[nAt + 1].aText;
    return true;
  }
  for (size_t i = nAt + 1; i < nTo; ++i) {
    const bool bAtom = (i - nAt - 1) % 2 == 0;
    if (bAtom ? rToks[i].eKind != Tok::Atom || !IsAscii(rToks[i].aText) : !IsSpecial(rToks[i], '.'))
      return false;
    rOut += bAtom ? rToks[i].aText : ".";
  }
  return (nTo - nAt - 1) % 2 == 1;
}

// One entry's tokens into a mailbox.
bool Entry(const std::vector<Token>& rToks, const std::string& rComment, Mailbox& rOut) {
  size_t nOpen = rToks.size();
  for (size_t i = 0; i < rToks.size(); ++i)
    if (IsSpecial(rToks[i], '<')) {
      nOpen = i;
      break;
    }
  rOut = Mailbox();
  // Without an angle bracket all tokens must form the address, and the comment serves as the name:
  // "joe@x (Joe)" gives the name "Joe".
  if (nOpen == rToks.size()) {
    if (!AddrSpec(rToks, 0, rToks.size(), rOut.aAddress)) return false;
    rOut.aName = rComment;
    return true;
  }
  // name-addr: a phrase (words, and the dots of the obsolete form), then the address in angle brackets.
  if (rToks.size() < nOpen + 3 || !IsSpecial(rToks.back(), '>')) return false;
  for (size_t i = 0; i < nOpen; ++i) {
    const Token& r = rToks[i];
    // The colon of a group ends up here and is refused.
    if (r.eKind != Tok::Atom && r.eKind != Tok::Quoted && !IsSpecial(r, '.')) return false;
    // Words are joined by one blank but a dot sticks to the word before it, so the tokens J, dot,
    // Smith give "J. Smith".
    if (!rOut.aName.empty() && !IsSpecial(r, '.')) rOut.aName += ' ';
    rOut.aName += r.eKind == Tok::Special ? std::string(".") : r.aText;
  }
  if (rOut.aName.empty()) rOut.aName = rComment;
  return AddrSpec(rToks, nOpen + 1, rToks.size() - 1, rOut.aAddress);
}

// The longest path SMTP carries (RFC 5321, 4.5.3.1.3), its angle brackets aside.
constexpr size_t kMaxAddrSpec = 254;

}  // namespace

bool HasControlChars(std::string_view aText) {
  for (char ch : aText) {
    const auto c = static_cast<uint8_t>(ch);
    if ((c < 0x20 && c != '\t') || c == 0x7F) return true;
  }
  return false;
}

// On BadAddress the mailboxes before the bad entry remain in rOut, so the status must be looked at
// before the list is used.
PelStatus ParseMailboxList(std::string_view aText, std::vector<Mailbox>& rOut) {
  rOut.clear();
  if (HasControlChars(aText)) return PelStatus::BadHeader;
  Lexer aLexer(aText);
  std::vector<Token> aEntry;
  for (;;) {
    Token aTok;
    if (!aLexer.Next(aTok)) return PelStatus::BadAddress;
    if (aTok.eKind == Tok::End || IsSpecial(aTok, ',')) {
      if (!aEntry.empty()) {
        Mailbox aBox;
        // A comment behind the address is already known here, because the lexer passed it on its
        // way to the comma or the end.
        if (!Entry(aEntry, aLexer.LastComment(), aBox) || aBox.aAddress.size() > kMaxAddrSpec)
          return PelStatus::BadAddress;
        rOut.push_back(std::move(aBox));
      }
      aEntry.clear();
      // Otherwise this entry's comment would name a later one that has none.
      aLexer.ForgetComment();
      if (aTok.eKind == Tok::End) return PelStatus::Ok;
      continue;
    }
    aEntry.push_back(std::move(aTok));
  }
}

}  // namespace pel
