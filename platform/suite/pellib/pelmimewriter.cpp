/*
 * Turns a tree of message objects into the bytes of a mail message, with GMime doing the folding
 * and encoding. Write starts GMime, lets a Builder make a GMime tree from the source tree, then
 * prints that tree to memory with CR LF line ends. Inside the Builder, Message sets the headers
 * and hands the body to Object, which picks one of four shapes and adds the content headers;
 * multiparts and embedded messages lead back into Object and Message. Failures travel up as a
 * PelStatus, and a refused header is also named through the caller's field pointer. Unencoded body
 * bytes may be borrowed from the source, so the Builder has to outlive the GMime tree.
 */
#include "pelmimewriter.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string_view>
#include <vector>

#include "kutils/clock.h"
#include "kutils/date.h"
#include "peladdress.h"
#include "pelbufferstream.h"
#include "pelcharset.h"
#include "pelgmime.h"
#include "pelheadervalue.h"
#include "pellimits.h"

namespace {

using pel::GRef;

// Boundaries and message ids: the clock and a counter, never a random source.
std::atomic<uint32_t> gSerial{0};

// The local clock as fourteen digits, zero padded so that the width stays fixed: 5 March 2024,
// 09:07:02 gives 20240305090702.
std::string Stamp() {
  const ClockReading r = ReadClock();
  char a[32];
  std::snprintf(a, sizeof a, "%04u%02u%02u%02u%02u%02u", r.nYear, r.nMonth, r.nDay, r.nHour,
                r.nMinute, r.nSecond);
  return a;
}

// Two calls within one second still differ by the counter, which is atomic so that threads cannot
// draw the same number; the process id, in hex, keeps two running programs apart. For example, the
// first call in process 500 gives 20240305090702.1.1f4.
std::string Unique() {
  char a[48];
  std::snprintf(a, sizeof a, "%s.%u.%x", Stamp().c_str(), ++gSerial,
                static_cast<unsigned>(getpid()));
  return a;
}

// The clock knows no zone: "-0000" says so (RFC 5322, 3.3).
std::string DateNow() {
  // Day and month names are fixed English, as the header demands, so no locale can change them.
  // The table starts on Monday, so the day number has to count from 0 for Monday.
  static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const ClockReading r = ReadClock();
  const Date aDate(r.nDay, r.nMonth, r.nYear);
  // A month outside 1 to 12 would index past the table, so it is printed as January.
  const uint16_t nMonth = r.nMonth >= 1 && r.nMonth <= 12 ? r.nMonth : 1;
  char a[64];
  std::snprintf(a, sizeof a, "%s, %02u %s %04u %02u:%02u:%02u -0000",
                kDays[aDate.GetDayOfWeek() % 7], r.nDay, kMonths[nMonth - 1], r.nYear, r.nHour,
                r.nMinute, r.nSecond);
  return a;
}

// Takes off one enclosing pair only: "<x@y>" gives "x@y", while a lone "<" stays. The result is a
// view into the argument, so the caller's text must outlive it.
std::string_view StripAngles(std::string_view a) {
  a = pel::Trim(a);
  if (a.size() >= 2 && a.front() == '<' && a.back() == '>') a = a.substr(1, a.size() - 2);
  return a;
}

// Line ends become LF (GMime writes CR LF for each); answers what the text needs.
struct TextScan {
  // Set by a byte from 0x80 up; the text then needs a charset beyond ASCII.
  bool b8Bit = false;
  bool bWindows = false;  // 0x80 to 0x9F
  bool bQuote = false;    // quoted-printable rather than 7 bit
};

// Copies the text in runs between line ends and fills rScan on the way. CR LF, a lone CR and a
// lone LF each become one LF: "a\r\nb\rc" gives "a\nb\nc". The new array carries one reference,
// which passes to the caller.
GByteArray* NormaliseText(const std::string& rIn, TextScan& rScan) {
  GByteArray* pOut = g_byte_array_sized_new(static_cast<guint>(rIn.size()));
  std::string aLine;
  size_t nLine = 0;
  const size_t n = rIn.size();
  size_t nStart = 0;
  auto Flush = [&](size_t nEnd, bool bNewline) {
    g_byte_array_append(pOut, reinterpret_cast<const guint8*>(rIn.data() + nStart),
                        static_cast<guint>(nEnd - nStart));
    if (bNewline) g_byte_array_append(pOut, reinterpret_cast<const guint8*>("\n"), 1);
  };
  for (size_t i = 0; i < n; ++i) {
    const auto c = static_cast<uint8_t>(rIn[i]);
    if (c == '\r' || c == '\n') {
      Flush(i, true);
      // The LF of a CR LF pair is skipped here, or it would count as a second, empty line.
      if (c == '\r' && i + 1 < n && rIn[i + 1] == '\n') ++i;
      nStart = i + 1;
      nLine = 0;
      continue;
    }
    // Counts the bytes since the last line end. Mail allows 998 characters on a line, so the 999th
    // forces quoted-printable, which breaks long lines softly.
    if (++nLine > 998) rScan.bQuote = true;
    // In ISO-8859-1 the bytes 0x80 to 0x9F are control codes, while windows-1252 has printable
    // characters such as curly quotes there; a text with one of them must be labelled as the
    // latter.
    if (c >= 0x80) {
      rScan.b8Bit = rScan.bQuote = true;
      if (c < 0xA0) rScan.bWindows = true;
    } else if (c == 0 || (c == '=' && i + 1 < n && rIn[i + 1] == '_')) {
      // "=_" starts every boundary of ours: a text holding it goes encoded, so that no line
      // of it can be taken for one.
      rScan.bQuote = true;
    }
  }
  // The rest after the last line end goes out without a newline, so a text that ended without one
  // still does.
  Flush(n, false);
  return pOut;
}

// Holds what has to last for one write: where to report a refused header, and the borrowed body
// arrays.
class Builder {
 public:
  explicit Builder(PelField* pBad) : pBadField(pBad) {}
  // A copy would release the same array references a second time.
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;
  ~Builder() {
    for (GByteArray* p : aShared) g_byte_array_unref(p);
  }

  // Builds one message, the outermost or an embedded one. With bTop a missing Date and Message-ID
  // are made up; an embedded message is left without them, since it is reproduced rather than
  // sent. rOut is set only on success.
  PelStatus Message(PelMessage& rSource, bool bTop, GRef<GMimeMessage>& rOut) {
    GRef<GMimeMessage> pMessage(g_mime_message_new(TRUE));
    GMimeObject* pObject = GMIME_OBJECT(pMessage.Get());
    static const std::pair<PelField, GMimeAddressType> kAddresses[] = {
        {PEL_FROM, GMIME_ADDRESS_TYPE_FROM},
        {PEL_SENDER, GMIME_ADDRESS_TYPE_SENDER},
        {PEL_REPLY_TO, GMIME_ADDRESS_TYPE_REPLY_TO},
        {PEL_TO, GMIME_ADDRESS_TYPE_TO},
        {PEL_CC, GMIME_ADDRESS_TYPE_CC},
        {PEL_BCC, GMIME_ADDRESS_TYPE_BCC}};
    // A list that does not parse stops the whole write, with its field reported. This holds for
    // Bcc too, even if the options later hide it.
    for (const auto& [eField, eType] : kAddresses) {
      std::vector<pel::Mailbox> aBoxes;
      const PelStatus e = pel::ParseMailboxList(pel::View(rSource.GetField(eField)), aBoxes);
      if (e != PelStatus::Ok) return Refuse(e, eField);
      for (const pel::Mailbox& r : aBoxes) {
        const std::string aName = pel::AnsiToUtf8(r.aName);
        g_mime_message_add_mailbox(pMessage.Get(), eType, aName.empty() ? nullptr : aName.c_str(),
                                   r.aAddress.c_str());
      }
    }
    std::string aText;
    if (!Value(rSource, PEL_SUBJECT, aText)) return Refuse(PelStatus::BadHeader, PEL_SUBJECT);
    if (!aText.empty()) g_mime_message_set_subject(pMessage.Get(), aText.c_str(), nullptr);
    if (!Value(rSource, PEL_DATE, aText)) return Refuse(PelStatus::BadHeader, PEL_DATE);
    if (aText.empty() && bTop) aText = DateNow();
    if (!aText.empty()) g_mime_object_set_header(pObject, "Date", aText.c_str(), nullptr);
    if (!Value(rSource, PEL_MESSAGE_ID, aText)) return Refuse(PelStatus::BadHeader, PEL_MESSAGE_ID);
    // GMime puts the angle brackets round an id itself, so the source's own pair has to go first.
    std::string aId(StripAngles(aText));
    if (aId.empty() && bTop) aId = Unique() + "@" + DomainOf(rSource);
    if (!aId.empty()) g_mime_message_set_message_id(pMessage.Get(), aId.c_str());
    // Writes the remaining one-value headers. The field table decides which are written at all,
    // and IsPlain leaves out those set elsewhere.
    for (uint16_t i = 0; i < PEL_FIELD_COUNT; ++i) {
      const auto eField = static_cast<PelField>(i);
      const PelFieldInfo& rInfo = GetFieldInfo(eField);
      if (!rInfo.bWritten || !IsPlain(eField)) continue;
      if (!Value(rSource, eField, aText)) return Refuse(PelStatus::BadHeader, eField);
      if (!aText.empty()) g_mime_object_set_header(pObject, rInfo.pName, aText.c_str(), nullptr);
    }
    GRef<GMimeObject> pBody;
    const PelStatus e = Object(rSource, 0, pBody);
    if (e != PelStatus::Ok) return e;
    g_mime_message_set_mime_part(pMessage.Get(), pBody.Get());
    rOut = std::move(pMessage);
    return PelStatus::Ok;
  }

 private:
  // Subject, Date and Message-ID are already set by Message, and the two content fields belong to
  // the body object, where ContentFields puts them; writing them here again would put them in the
  // wrong place or replace prepared values. Kinds other than Token and Text need parsing and so
  // are not plain.
  static bool IsPlain(PelField e) {
    switch (e) {
      case PEL_SUBJECT:
      case PEL_DATE:
      case PEL_MESSAGE_ID:
      case PEL_CONTENT_ID:
      case PEL_CONTENT_DESCRIPTION: return false;
      default: {
        const PelFieldKind eKind = GetFieldInfo(e).eKind;
        return eKind == PelFieldKind::Token || eKind == PelFieldKind::Text;
      }
    }
  }

  // Parameter names go into the header as they are, so one that is not a valid name makes the
  // whole header unfit.
  static bool HasParameterNames(const pel::HeaderValue& rValue) {
    for (const auto& r : rValue.aParameters)
      if (!pel::IsParameterName(r.first)) return false;
    return true;
  }

  // Records the field and passes the status through, so a caller can refuse in one return.
  // Failures that concern no header, such as ReadFailed, leave the caller's field untouched.
  PelStatus Refuse(PelStatus e, PelField eField) {
    if (pBadField != nullptr) *pBadField = eField;
    return e;
  }

  // The field's value in UTF-8: false when a token or parameter header holds a control
  // character, or a word too long for a header line (a token cannot be folded); in an
  // unstructured text each control character becomes a blank.
  static bool Value(PelMessage& rSource, PelField eField, std::string& rOut) {
    // The checks run on the untrimmed ANSI text, so a line break at the end of a token also
    // refuses it; let through, a line break could start a header of its own.
    std::string aAnsi(pel::View(rSource.GetField(eField)));
    if (GetFieldInfo(eField).eKind != PelFieldKind::Text) {
      if (pel::HasControlChars(aAnsi)) return false;
      // Parameters GMime continues over lines (RFC 2231); a token it cannot.
      if (GetFieldInfo(eField).eKind == PelFieldKind::Token && LongestWord(aAnsi) > kMaxWord)
        return false;
    } else {
      // Replaced one for one, so a CR LF inside a subject becomes two blanks.
      for (char& c : aAnsi)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    rOut = pel::AnsiToUtf8(pel::Trim(aAnsi));
    return true;
  }

  // Room for a word on a header line of at most 998 characters, with the header's name.
  static constexpr size_t kMaxWord = 900;

  // Blanks and tabs end a run, as a header line can be folded there: "ab cdef" gives 4.
  static size_t LongestWord(std::string_view a) {
    size_t nLongest = 0;
    size_t nRun = 0;
    for (char c : a) {
      nRun = c == ' ' || c == '\t' ? 0 : nRun + 1;
      if (nRun > nLongest) nLongest = nRun;
    }
    return nLongest;
  }

  // The part after the last "@" of the first From mailbox, for the right side of a new message id.
  // An unreadable or empty From, or a bracketed address literal, gives "localhost".
  static std::string DomainOf(PelMessage& rSource) {
    std::vector<pel::Mailbox> aBoxes;
    if (pel::ParseMailboxList(pel::View(rSource.GetField(PEL_FROM)), aBoxes) == PelStatus::Ok &&
        !aBoxes.empty()) {
      const std::string& rAddress = aBoxes.front().aAddress;
      const size_t nAt = rAddress.rfind('@');
      if (nAt != std::string::npos && rAddress[nAt + 1] != '[') return rAddress.substr(nAt + 1);
    }
    return "localhost";
  }

  // Builds the object for one node, trying the shapes in order. A "message/" type with exactly one
  // part is an embedded message; other nodes with parts, or a "multipart/" type, become
  // multiparts; a "message/" type with only a body has its bytes parsed; the rest are leaves. So
  // "message/rfc822" with two parts ends up as a multipart.
  PelStatus Object(PelMessage& rSource, uint32_t nDepth, GRef<GMimeObject>& rOut) {
    if (nDepth > PEL_MAX_DEPTH) return Refuse(PelStatus::TooDeep, PEL_CONTENT_TYPE);
    std::string aTypeText;
    if (!Value(rSource, PEL_CONTENT_TYPE, aTypeText))
      return Refuse(PelStatus::BadHeader, PEL_CONTENT_TYPE);
    pel::HeaderValue aType = pel::ParseHeaderValue(aTypeText);
    if (!HasParameterNames(aType)) return Refuse(PelStatus::BadHeader, PEL_CONTENT_TYPE);
    // Multipart sets a fresh boundary, and the text scan relies on its "=_" start, so a boundary
    // from the source must not be carried along.
    aType.Remove("boundary");
    std::string aMime = pel::Lower(pel::Trim(aType.aValue));
    const uint32_t nParts = rSource.GetPartCount();
    PelStatus e = PelStatus::Ok;
    // "message/" has eight characters, so substr(8) leaves the subtype: "message/rfc822" gives
    // "rfc822".
    if (nParts == 1 && pel::StartsNoCase(aMime, "message/")) {
      e = Embedded(*rSource.GetPart(0), aMime.substr(8), rOut);
    } else if (nParts > 0 || pel::StartsNoCase(aMime, "multipart/")) {
      e = Multipart(rSource, aMime, aType, nDepth, rOut);
    } else if (pel::StartsNoCase(aMime, "message/") && rSource.GetBodyStream() != nullptr) {
      e = RawEmbedded(rSource, aMime.substr(8), rOut);
    } else {
      e = Leaf(rSource, aMime, aType, rOut);
    }
    if (e != PelStatus::Ok) return e;
    // Runs last because it needs the finished object. For an embedded message the fields go on the
    // part that wraps it, not on the inner message.
    return ContentFields(rSource, rOut.Get());
  }

  PelStatus Embedded(PelMessage& rInner, const std::string& rSub, GRef<GMimeObject>& rOut) {
    GRef<GMimeMessage> pInner;
    const PelStatus e = Message(rInner, false, pInner);
    if (e != PelStatus::Ok) return e;
    rOut.Reset(GMIME_OBJECT(g_mime_message_part_new_with_message(
        rSub.empty() ? "rfc822" : rSub.c_str(), pInner.Get())));
    return PelStatus::Ok;
  }

  // A "message/" part that holds its message as bytes: read, then written as the others.
  PelStatus RawEmbedded(PelMessage& rSource, const std::string& rSub, GRef<GMimeObject>& rOut) {
    std::string aBytes;
    if (!PelMimeWriter::ReadAll(*rSource.GetBodyStream(), aBytes)) return PelStatus::ReadFailed;
    // aInner goes when this method returns, while the GMime tree made from it lives on. That works
    // because a borrowed body array has its own reference in aShared and other bodies are copied.
    PelMessage aInner;
    if (aInner.ReadBytes(reinterpret_cast<const uint8_t*>(aBytes.data()),
                         static_cast<uint32_t>(aBytes.size())) != PelStatus::Ok) {
      // Bytes that do not parse as a message are still sent, as a base64 attachment type. Leaf can
      // read the stream again because ReadAll works from the start and restores the position.
      pel::HeaderValue aType;
      aType.aValue = "application/octet-stream";
      return Leaf(rSource, aType.aValue, aType, rOut);
    }
    return Embedded(aInner, rSub, rOut);
  }

  // A node that has parts but no "multipart/" type, or one with an empty subtype, becomes
  // "multipart/mixed".
  PelStatus Multipart(PelMessage& rSource, const std::string& rMime, pel::HeaderValue& rType,
                      uint32_t nDepth, GRef<GMimeObject>& rOut) {
    const std::string aSub =
        pel::StartsNoCase(rMime, "multipart/") && rMime.size() > 10 ? rMime.substr(10) : "mixed";
    GRef<GMimeMultipart> pMultipart(g_mime_multipart_new_with_subtype(aSub.c_str()));
    const uint32_t n = rSource.GetPartCount();
    // The root's type names the first part (RFC 2387).
    if (aSub == "related" && rType.Find("type") == nullptr && n > 0) {
      const pel::HeaderValue aFirst =
          pel::ParseHeaderValue(pel::View(rSource.GetPart(0)->GetField(PEL_CONTENT_TYPE)));
      const std::string aFirstType = pel::Lower(pel::Trim(aFirst.aValue));
      if (aFirstType.find('/') != std::string::npos) rType.Set("type", aFirstType);
    }
    GMimeContentType* pType = g_mime_object_get_content_type(GMIME_OBJECT(pMultipart.Get()));
    for (const auto& [rName, rValue] : rType.aParameters)
      g_mime_content_type_set_parameter(pType, rName.c_str(), rValue.c_str());
    // "=_" can occur in neither base64 nor quoted-printable output, so such a boundary cannot
    // match an encoded line. The serial inside Unique gives nested multiparts different
    // boundaries.
    g_mime_multipart_set_boundary(pMultipart.Get(), ("=_Pel_" + Unique()).c_str());
    for (uint32_t i = 0; i < n; ++i) {
      GRef<GMimeObject> pPart;
      const PelStatus e = Object(*rSource.GetPart(i), nDepth + 1, pPart);
      if (e != PelStatus::Ok) return e;
      g_mime_multipart_add(pMultipart.Get(), pPart.Get());
    }
    rOut = GRef<GMimeObject>::Share(GMIME_OBJECT(pMultipart.Get()));
    return PelStatus::Ok;
  }

  // Builds a part without children. A missing type, or a bare "text", means "text/plain"; another
  // word without a slash is taken as a subtype, so "pdf" becomes "application/pdf".
  PelStatus Leaf(PelMessage& rSource, std::string aMime, pel::HeaderValue& rType,
                 GRef<GMimeObject>& rOut) {
    if (aMime.empty() || aMime == "text") aMime = "text/plain";
    if (aMime.find('/') == std::string::npos) aMime = "application/" + aMime;
    const size_t nSlash = aMime.find('/');
    const std::string aMedia = aMime.substr(0, nSlash);
    const std::string aSub = aMime.substr(nSlash + 1);
    GRef<GMimePart> pPart(g_mime_part_new_with_type(aMedia.c_str(), aSub.c_str()));
    std::string aBytes;
    Stream* pBody = rSource.GetBodyStream();
    GByteArray* pArray = nullptr;
    bool bShared = false;
    // A buffer stream lends its array, so a large attachment is not copied. The reference taken
    // here must end up in aShared or be dropped; a return added in between would leak it.
    if (auto* pShared = dynamic_cast<PelBufferStream*>(pBody)) {
      pArray = g_byte_array_ref(pShared->GetArray());
      bShared = true;
    } else {
      if (pBody != nullptr && !PelMimeWriter::ReadAll(*pBody, aBytes)) return PelStatus::ReadFailed;
    }
    GMimeContentEncoding eEncoding = GMIME_CONTENT_ENCODING_BASE64;
    // Text has its line ends rewritten, so it works on a copy and gives a borrowed array back at
    // once. The array from NormaliseText is new, hence bShared is cleared.
    if (aMedia == "text") {
      TextScan aScan;
      if (pArray != nullptr) {
        aBytes.assign(reinterpret_cast<const char*>(pArray->data), pArray->len);
        g_byte_array_unref(pArray);
        bShared = false;
      }
      pArray = NormaliseText(aBytes, aScan);
      eEncoding =
          aScan.bQuote ? GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE : GMIME_CONTENT_ENCODING_7BIT;
      const std::string* pGiven = rType.Find("charset");
      const std::string aGiven = pGiven != nullptr ? pel::Lower(*pGiven) : std::string();
      // The bytes outrank the given charset. A byte from 0x80 to 0x9F means windows-1252; other
      // high bytes keep a given windows-1252 and otherwise become ISO-8859-1, so 0xE4 under
      // "utf-8" is relabelled. Pure ASCII keeps the labels that contain ASCII, or none at all, and
      // any other, such as "utf-16", becomes us-ascii.
      if (aScan.bWindows)
        rType.Set("charset", "windows-1252");
      else if (aScan.b8Bit)
        rType.Set("charset", aGiven == "windows-1252" ? "windows-1252" : "ISO-8859-1");
      else if (!aGiven.empty() && aGiven != "us-ascii" && aGiven != "iso-8859-1" &&
               aGiven != "windows-1252" && aGiven != "utf-8")
        rType.Set("charset", "us-ascii");
    } else if (pArray == nullptr) {
      pArray = g_byte_array_sized_new(static_cast<guint>(aBytes.size()));
      g_byte_array_append(pArray, reinterpret_cast<const guint8*>(aBytes.data()),
                          static_cast<guint>(aBytes.size()));
    }
    GMimeContentType* pType = g_mime_object_get_content_type(GMIME_OBJECT(pPart.Get()));
    // Has to follow the charset choice, which edits these same parameters.
    for (const auto& [rName, rValue] : rType.aParameters)
      g_mime_content_type_set_parameter(pType, rName.c_str(), rValue.c_str());
    GRef<GMimeStream> pStream(g_mime_stream_mem_new_with_byte_array(pArray));
    if (bShared) {
      // A stream that owns its array empties it when it goes: the message's body must stay.
      g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(pStream.Get()), FALSE);
      aShared.push_back(pArray);
    }
    // The wrapper's encoding describes the bytes as they lie in the stream, which are plain; the
    // part's own encoding, set below, is the one applied on writing.
    GRef<GMimeDataWrapper> pWrapper(
        g_mime_data_wrapper_new_with_stream(pStream.Get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(pPart.Get(), pWrapper.Get());
    g_mime_part_set_content_encoding(pPart.Get(), eEncoding);
    rOut = GRef<GMimeObject>::Share(GMIME_OBJECT(pPart.Get()));
    return PelStatus::Ok;
  }

  // Adds disposition, id and description to an object of any shape. The second disposition field
  // counts only when the first is empty, and a refusal names the one that was used.
  PelStatus ContentFields(PelMessage& rSource, GMimeObject* pObject) {
    PelField eDisposition = PEL_CONTENT_DISPOSITION;
    if (rSource.GetField(eDisposition).IsEmpty()) eDisposition = PEL_SECOND_DISPOSITION;
    std::string aText;
    if (!Value(rSource, eDisposition, aText)) return Refuse(PelStatus::BadHeader, eDisposition);
    if (!aText.empty()) {
      pel::HeaderValue aValue = pel::ParseHeaderValue(aText);
      if (!HasParameterNames(aValue)) return Refuse(PelStatus::BadHeader, eDisposition);
      // A kind holding a blank, a quote or a slash cannot be a disposition word; "application/pdf"
      // in that place becomes "attachment".
      std::string aKind = pel::Lower(pel::Trim(aValue.aValue));
      // A disposition without its type is an attachment.
      if (aKind.empty() || aKind.find_first_of(" \t\"/") != std::string::npos) aKind = "attachment";
      GRef<GMimeContentDisposition> pDisposition(g_mime_content_disposition_new());
      g_mime_content_disposition_set_disposition(pDisposition.Get(), aKind.c_str());
      for (const auto& [rName, rValue] : aValue.aParameters)
        g_mime_content_disposition_set_parameter(pDisposition.Get(), rName.c_str(), rValue.c_str());
      g_mime_object_set_content_disposition(pObject, pDisposition.Get());
    }
    if (!Value(rSource, PEL_CONTENT_ID, aText)) return Refuse(PelStatus::BadHeader, PEL_CONTENT_ID);
    const std::string aId(StripAngles(aText));
    if (!aId.empty()) g_mime_object_set_content_id(pObject, aId.c_str());
    if (!Value(rSource, PEL_CONTENT_DESCRIPTION, aText))
      return Refuse(PelStatus::BadHeader, PEL_CONTENT_DESCRIPTION);
    if (!aText.empty())
      g_mime_object_set_header(pObject, "Content-Description", aText.c_str(), nullptr);
    return PelStatus::Ok;
  }

  // The caller's, and may be null when it does not want to know the field.
  PelField* pBadField;
  // The bodies GMime's streams read without owning them, released after the message.
  std::vector<GByteArray*> aShared;
};

}  // namespace

// Reads the whole stream whatever its position, and puts the position back on success and failure
// alike. False means the stream is larger than PEL_MAX_MESSAGE, gave fewer bytes than announced,
// or reports an error; rBytes may then hold partial data.
bool PelMimeWriter::ReadAll(Stream& rStream, std::string& rBytes) {
  const uint32_t nOld = rStream.Tell();
  rStream.Seek(0);
  const uint32_t nSize = rStream.Remaining();
  if (nSize > PEL_MAX_MESSAGE) {
    rStream.Seek(nOld);
    return false;
  }
  rBytes.resize(nSize);
  const uint32_t nRead = rStream.Read(rBytes.data(), nSize);
  const bool bGood = nRead == nSize && !rStream.HasError();
  rStream.Seek(nOld);
  return bGood;
}

// rBytes is replaced only on success; on failure it keeps its old content.
PelStatus PelMimeWriter::Write(PelMessage& rMessage, const PelWriteOptions& rOptions,
                               std::string& rBytes, PelField* pBadField) {
  pel::StartGMime();
  // Declared before pMessage so that it is destroyed after it: the GMime streams must be gone
  // before the Builder releases the arrays they read.
  Builder aBuilder(pBadField);
  GRef<GMimeMessage> pMessage;
  const PelStatus e = aBuilder.Message(rMessage, true, pMessage);
  if (e != PelStatus::Ok) return e;
  GMimeFormatOptions* pFormat = g_mime_format_options_new();
  g_mime_format_options_set_newline_format(pFormat, GMIME_NEWLINE_FORMAT_DOS);
  g_mime_format_options_set_param_encoding_method(pFormat, GMIME_PARAM_ENCODING_METHOD_RFC2231);
  // Hides the header in the output only; the source message keeps its Bcc.
  if (rOptions.bOmitBcc) g_mime_format_options_add_hidden_header(pFormat, "Bcc");
  GRef<GMimeStream> pOut(g_mime_stream_mem_new());
  const ssize_t n =
      g_mime_object_write_to_stream(GMIME_OBJECT(pMessage.Get()), pFormat, pOut.Get());
  // Freed before the result is tested, so the failure return does not leak it.
  g_mime_format_options_free(pFormat);
  if (n < 0) return PelStatus::WriteFailed;
  // The array belongs to the stream, so its bytes are copied out before pOut goes.
  GByteArray* pBytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(pOut.Get()));
  rBytes.assign(reinterpret_cast<const char*>(pBytes->data), pBytes->len);
  return PelStatus::Ok;
}
