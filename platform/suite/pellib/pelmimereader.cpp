/*
 * Turns the bytes of a message into a PelMessage tree by way of GMime. PelStructureScan checks the
 * bytes first, and only what passes is parsed; a Walker then goes through GMime's objects, with
 * Message and Object calling each other for embedded messages, and fills the target on the way.
 * The target must come in empty, because parts are appended and an absent address field is not
 * overwritten. After a failure it may be half filled, and the caller clears or drops it.
 */
#include "pelmimereader.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "pelbufferstream.h"
#include "pelcharset.h"
#include "pelgmime.h"
#include "pelheadervalue.h"
#include "pellimits.h"
#include "pelmessage.h"
#include "pelstructurescan.h"

namespace {

using pel::GRef;

// A text off the wire: UTF-8 into the Windows set, control characters into blanks.
std::string WireAnsi(const char* pUtf8) {
  if (pUtf8 == nullptr) return std::string();
  std::string a = pel::Utf8ToAnsi(pUtf8);
  // A decoded text may hold CR or LF; turned into blanks, they cannot begin a new header line when
  // the field is written out again.
  for (char& c : a)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return a;
}

// A missing charset counts as Latin, which also keeps a null name away from ToAnsi. ISO-8859-1
// differs from Windows-1252 only at 0x80 to 0x9F, where it has control codes, so its bytes can
// stand.
bool IsLatinCharset(const char* pCharset) {
  if (pCharset == nullptr) return true;
  const std::string a = pel::Lower(pCharset);
  return a == "us-ascii" || a == "ascii" || a == "iso-8859-1" || a == "latin1" ||
         a == "iso_8859-1" || a == "windows-1252" || a == "cp1252" || a == "x-cp1252";
}

// A missing list counts as empty. The boundary is left out of a Content-Type because it marks off
// parts in the bytes read, while the tree holds those parts as objects.
void SetParameters(GMimeParamList* pList, pel::HeaderValue& rValue, bool bSkipBoundary) {
  const int n = pList == nullptr ? 0 : g_mime_param_list_length(pList);
  for (int i = 0; i < n; ++i) {
    GMimeParam* pParam = g_mime_param_list_get_parameter_at(pList, i);
    const char* pName = g_mime_param_get_name(pParam);
    // A name that is no token is noise, which no writer could give back.
    if (pName == nullptr || !pel::IsParameterName(pName) ||
        (bSkipBoundary && pel::EqualsNoCase(pName, "boundary")))
      continue;
    rValue.Set(WireAnsi(pName), WireAnsi(g_mime_param_get_value(pParam)));
  }
}

// Lives for one parse, since it counts parts over all levels and remembers a lack of memory. Set
// returns nothing, so its failure waits in eMemory: Object looks at it after the content fields,
// and Parse asks for it at the end, which covers a message without a body object.
class Walker {
 public:
  // What the walk ran into when a text could not be had.
  PelStatus Memory() const { return eMemory; }

  // The body object shares the message's depth: Object gets nDepth unchanged, and only the step
  // into a part or an embedded message adds one.
  PelStatus Message(GMimeMessage* pMessage, PelMessage& rTarget, uint32_t nDepth) {
    GMimeObject* pObject = GMIME_OBJECT(pMessage);
    if (g_mime_header_list_get_count(g_mime_object_get_header_list(pObject)) >
        static_cast<int>(PEL_MAX_FIELDS))
      return PelStatus::TooManyFields;
    Addresses(pMessage, GMIME_ADDRESS_TYPE_FROM, PEL_FROM, rTarget);
    Addresses(pMessage, GMIME_ADDRESS_TYPE_TO, PEL_TO, rTarget);
    Addresses(pMessage, GMIME_ADDRESS_TYPE_CC, PEL_CC, rTarget);
    Addresses(pMessage, GMIME_ADDRESS_TYPE_BCC, PEL_BCC, rTarget);
    Addresses(pMessage, GMIME_ADDRESS_TYPE_REPLY_TO, PEL_REPLY_TO, rTarget);
    Addresses(pMessage, GMIME_ADDRESS_TYPE_SENDER, PEL_SENDER, rTarget);
    Set(rTarget, PEL_SUBJECT, WireAnsi(g_mime_message_get_subject(pMessage)));
    Set(rTarget, PEL_MESSAGE_ID, WireAnsi(g_mime_message_get_message_id(pMessage)));
    for (uint16_t i = 0; i < PEL_FIELD_COUNT; ++i) {
      const auto eField = static_cast<PelField>(i);
      // Fields with handling of their own are skipped, as the loop would overwrite the texts set
      // above.
      if (!Plain(eField)) continue;
      Set(rTarget, eField, WireAnsi(g_mime_object_get_header(pObject, GetFieldInfo(eField).pName)));
    }
    GMimeObject* pBody = g_mime_message_get_mime_part(pMessage);
    if (pBody == nullptr) {
      Set(rTarget, PEL_CONTENT_TYPE, "text/plain");
      return PelStatus::Ok;
    }
    return Object(pBody, rTarget, nDepth);
  }

  // Depth counts from 0, so containers at depths 0 to 31 pass and one at 32 is refused, while a
  // leaf at depth 32 is still read.
  PelStatus Object(GMimeObject* pObject, PelMessage& rTarget, uint32_t nDepth) {
    // The 33rd container within containers is one too many.
    if ((GMIME_IS_MULTIPART(pObject) || GMIME_IS_MESSAGE_PART(pObject)) && nDepth >= PEL_MAX_DEPTH)
      return PelStatus::TooDeep;
    if (g_mime_header_list_get_count(g_mime_object_get_header_list(pObject)) >
        static_cast<int>(PEL_MAX_FIELDS))
      return PelStatus::TooManyFields;
    // Must come before any AddPart: the target accepts parts only once its Content-Type says
    // multipart/ or message/.
    const bool bText = ContentFields(pObject, rTarget);
    if (eMemory != PelStatus::Ok) return eMemory;
    if (GMIME_IS_MULTIPART(pObject)) {
      GMimeMultipart* pMultipart = GMIME_MULTIPART(pObject);
      const int n = g_mime_multipart_get_count(pMultipart);
      for (int i = 0; i < n; ++i) {
        std::unique_ptr<PelMessage> pPart = NewPart();
        if (!pPart) return eNewPart;
        const PelStatus e = Object(g_mime_multipart_get_part(pMultipart, i), *pPart, nDepth + 1);
        if (e != PelStatus::Ok) return e;
        if (!rTarget.AddPart(std::move(pPart))) return PelStatus::TooManyParts;
      }
      return PelStatus::Ok;
    }
    if (GMIME_IS_MESSAGE_PART(pObject)) {
      GMimeMessage* pEmbedded = g_mime_message_part_get_message(GMIME_MESSAGE_PART(pObject));
      // A message part that holds no message is no error; it stays without a child.
      if (pEmbedded == nullptr) return PelStatus::Ok;
      std::unique_ptr<PelMessage> pPart = NewPart();
      if (!pPart) return eNewPart;
      const PelStatus e = Message(pEmbedded, *pPart, nDepth + 1);
      if (e != PelStatus::Ok) return e;
      if (!rTarget.AddPart(std::move(pPart))) return PelStatus::TooManyParts;
      return PelStatus::Ok;
    }
    if (GMIME_IS_PART(pObject)) return Content(GMIME_PART(pObject), bText, rTarget);
    return PelStatus::Ok;
  }

 private:
  // Counts before it allocates, so the 1,001st part of the whole tree is refused, whereas
  // AddPart's own limit looks at a single container. eNewPart tells the caller which of the two
  // reasons gave null.
  std::unique_ptr<PelMessage> NewPart() {
    eNewPart = PelStatus::TooManyParts;
    if (++nParts > PEL_MAX_PARTS) return nullptr;
    eNewPart = PelStatus::NoMemory;
    return std::unique_ptr<PelMessage>(new (std::nothrow) PelMessage);
  }

  // The fields read through the header list as they stand.
  static bool Plain(PelField e) {
    switch (GetFieldInfo(e).eKind) {
      case PelFieldKind::Address:
      case PelFieldKind::Parameter: return false;
      default: return e != PEL_SUBJECT && e != PEL_MESSAGE_ID && e != PEL_CONTENT_ID;
    }
  }

  // A text kept only when it could be had whole.
  void Set(PelMessage& rTarget, PelField eField, std::string_view aAnsi) {
    const String aText = pel::ToString(aAnsi);
    // A text cut at STRING_MAXLEN counts as whole; only one shorter than that is taken for a lack
    // of memory.
    if (aText.Len() != (aAnsi.size() < STRING_MAXLEN ? aAnsi.size() : STRING_MAXLEN))
      eMemory = PelStatus::NoMemory;
    rTarget.SetField(eField, aText);
  }

  void Addresses(GMimeMessage* pMessage, GMimeAddressType eType, PelField eField,
                 PelMessage& rTarget) {
    InternetAddressList* pList = g_mime_message_get_addresses(pMessage, eType);
    if (pList == nullptr || internet_address_list_length(pList) == 0) return;
    char* pText = internet_address_list_to_string(pList, nullptr, FALSE);
    Set(rTarget, eField, WireAnsi(pText));
    g_free(pText);
  }

  // Content-Type, -Disposition, -ID and -Description; answers whether it is a text part.
  bool ContentFields(GMimeObject* pObject, PelMessage& rTarget) {
    GMimeContentType* pType = g_mime_object_get_content_type(pObject);
    pel::HeaderValue aType;
    bool bText = false;
    if (pType != nullptr) {
      const char* pMedia = g_mime_content_type_get_media_type(pType);
      const char* pSub = g_mime_content_type_get_media_subtype(pType);
      aType.aValue = pel::Lower(WireAnsi(pMedia)) + "/" + pel::Lower(WireAnsi(pSub));
      SetParameters(g_mime_content_type_get_parameters(pType), aType, true);
      bText = GMIME_IS_PART(pObject) && pMedia != nullptr && pel::EqualsNoCase(pMedia, "text");
      // From here on the target names the Windows set, so Content looks up the charset the bytes
      // came in from GMime's object and not from the target.
      if (bText) aType.Set("charset", "windows-1252");
    }
    Set(rTarget, PEL_CONTENT_TYPE, pel::RenderHeaderValue(aType));
    GMimeContentDisposition* pDisposition = g_mime_object_get_content_disposition(pObject);
    if (pDisposition != nullptr) {
      pel::HeaderValue aDisposition;
      aDisposition.aValue =
          pel::Lower(WireAnsi(g_mime_content_disposition_get_disposition(pDisposition)));
      SetParameters(g_mime_content_disposition_get_parameters(pDisposition), aDisposition, false);
      Set(rTarget, PEL_CONTENT_DISPOSITION, pel::RenderHeaderValue(aDisposition));
    }
    const char* pId = g_mime_object_get_content_id(pObject);
    // GMime hands out the id without its angle brackets.
    if (pId != nullptr) Set(rTarget, PEL_CONTENT_ID, "<" + WireAnsi(pId) + ">");
    Set(rTarget, PEL_CONTENT_DESCRIPTION,
        WireAnsi(g_mime_object_get_header(pObject, "Content-Description")));
    // For a message's top body the loop in Message may have set this field already; the part's own
    // header fills it only when it is empty.
    if (rTarget.GetField(PEL_TRANSFER_ENCODING).IsEmpty())
      Set(rTarget, PEL_TRANSFER_ENCODING,
          WireAnsi(g_mime_object_get_header(pObject, "Content-Transfer-Encoding")));
    return bText;
  }

  static PelStatus Content(GMimePart* pPart, bool bText, PelMessage& rTarget) {
    GMimeDataWrapper* pWrapper = g_mime_part_get_content(pPart);
    if (pWrapper == nullptr) return PelStatus::Ok;
    GRef<GMimeStream> pMemory(g_mime_stream_mem_new());
    // Writing through the data wrapper undoes the transfer encoding, so pMemory receives the
    // decoded bytes.
    if (g_mime_data_wrapper_write_to_stream(pWrapper, pMemory.Get()) < 0)
      return PelStatus::ReadFailed;
    // The bytes become ours: a stream that owns its array empties it when it goes.
    GMimeStreamMem* pMem = GMIME_STREAM_MEM(pMemory.Get());
    g_mime_stream_mem_set_owner(pMem, FALSE);
    GByteArray* pBytes = g_mime_stream_mem_get_byte_array(pMem);
    const char* pCharset = g_mime_object_get_content_type_parameter(GMIME_OBJECT(pPart), "charset");
    if (bText && !IsLatinCharset(pCharset)) {
      GByteArray* pAnsi = ToAnsi(pBytes, pCharset);
      // ToAnsi returns a reference of its own even when it gives the same array back, so dropping
      // the old one leaves pBytes with a live array in both cases.
      g_byte_array_unref(pBytes);
      pBytes = pAnsi;
    }
    std::unique_ptr<Stream> pStream(new (std::nothrow) PelBufferStream(pBytes));
    if (!pStream) {
      // The stream was never built, so the array is still ours to release.
      g_byte_array_unref(pBytes);
      return PelStatus::NoMemory;
    }
    rTarget.SetBodyStream(std::move(pStream));
    return PelStatus::Ok;
  }

  // A text of another character set into the Windows set; the bytes as they stand when the
  // set is unknown.
  static GByteArray* ToAnsi(GByteArray* pBytes, const char* pCharset) {
    std::string aAnsi;
    const char* pData = reinterpret_cast<const char*>(pBytes->data);
    if (pel::EqualsNoCase(pCharset, "utf-8") || pel::EqualsNoCase(pCharset, "utf8")) {
      aAnsi = pel::Utf8ToAnsi(std::string_view(pData, pBytes->len));
    } else {
      iconv_t cd = g_mime_iconv_open("UTF-8", pCharset);
      if (cd == reinterpret_cast<iconv_t>(-1)) return g_byte_array_ref(pBytes);
      char* pUtf8 = g_mime_iconv_strndup(cd, pData, pBytes->len);
      g_mime_iconv_close(cd);
      if (pUtf8 == nullptr) return g_byte_array_ref(pBytes);
      aAnsi = pel::Utf8ToAnsi(pUtf8);
      g_free(pUtf8);
    }
    GByteArray* pOut = g_byte_array_sized_new(static_cast<guint>(aAnsi.size()));
    g_byte_array_append(pOut, reinterpret_cast<const guint8*>(aAnsi.data()),
                        static_cast<guint>(aAnsi.size()));
    return pOut;
  }

  uint32_t nParts = 0;
  PelStatus eNewPart = PelStatus::Ok;
  PelStatus eMemory = PelStatus::Ok;
};

GMimeParserOptions* NewParserOptions() {
  GMimeParserOptions* pOptions = g_mime_parser_options_new();
  // Raw 8-bit headers are UTF-8 when they decode as such, else the Windows set.
  static const char* kFallback[] = {"UTF-8", "windows-1252", nullptr};
  g_mime_parser_options_set_fallback_charsets(pOptions, kFallback);
  g_mime_parser_options_set_allow_addresses_without_domain(pOptions, FALSE);
  return pOptions;
}

PelStatus Parse(std::string_view aBytes, PelMessage& rTarget) {
  // No bytes hold no header (and the parser's stream takes no empty buffer).
  if (aBytes.empty()) return PelStatus::NotAMessage;
  pel::StartGMime();
  GRef<GMimeStream> pStream(g_mime_stream_mem_new_with_buffer(aBytes.data(), aBytes.size()));
  GRef<GMimeParser> pParser(g_mime_parser_new_with_stream(pStream.Get()));
  // The bytes start with the header itself, without the "From " line that separates messages in an
  // mbox file.
  g_mime_parser_set_format(pParser.Get(), GMIME_FORMAT_MESSAGE);
  GMimeParserOptions* pOptions = NewParserOptions();
  GRef<GMimeMessage> pMessage(g_mime_parser_construct_message(pParser.Get(), pOptions));
  PelStatus eStatus = PelStatus::NotAMessage;
  if (pMessage) {
    Walker aWalker;
    eStatus = aWalker.Message(pMessage.Get(), rTarget, 0);
    if (eStatus == PelStatus::Ok) eStatus = aWalker.Memory();
  }
  g_mime_parser_options_free(pOptions);
  return eStatus;
}

}  // namespace

// The order matters: the size limit bounds what the scan goes through, and the scan runs before
// GMime builds its tree, while the Walker's limits apply only afterwards.
PelStatus PelMimeReader::Read(std::string_view aBytes, PelMessage& rTarget) {
  if (aBytes.size() > PEL_MAX_MESSAGE) return PelStatus::TooLarge;
  const PelStatus eScan = PelStructureScan::Check(aBytes);
  if (eScan != PelStatus::Ok) return eScan;
  return Parse(aBytes, rTarget);
}

PelStatus PelMimeReader::ReadHeader(std::string_view aHeader, PelMessage& rTarget) {
  std::string aBlock(aHeader);
  // Ends a last line that has no line end and supplies the empty line that closes the header.
  aBlock += "\r\n\r\n";
  const PelStatus eScan = PelStructureScan::Check(aBlock);
  if (eScan != PelStatus::Ok) return eScan;
  // The fields come out as from a whole message, Content-Type included, which ReadNewsHeader then
  // uses to decide whether the body needs the full reader.
  const PelStatus e = Parse(aBlock, rTarget);
  // The body is not there yet: what the header alone made of it goes.
  rTarget.pBody.reset();
  rTarget.aParts.clear();
  return e;
}
