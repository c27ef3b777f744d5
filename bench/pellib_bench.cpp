// The message library beside GMime alone, in one run: a 10 MiB multipart (texts of the
// Windows set with long lines, an HTML text, binary attachments, an alternative nested in it)
// parsed into message objects with decoded bodies and written again, beside GMime doing the
// same work by itself: parsing, decoding every part, building a new message of the decoded
// bodies (quoted-printable texts, base64 attachments) and writing it. "vs_gmime" is the
// library's time over GMime's: the processor time of this thread, the median of each side's
// iterations. "vs_gmime_raw" sets it beside a bare parse and write of GMime's, which neither
// decodes nor encodes anything.
#include <benchmark/benchmark.h>
#include <gmime/gmime.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kutils/memorystream.h"
#include "pellib.h"
#include "threadtime.h"

namespace {

std::unique_ptr<PelMessage> Part(const char* pType, const std::string& rBody,
                                 const char* pDisposition = nullptr) {
  auto p = std::make_unique<PelMessage>();
  p->SetField(PEL_CONTENT_TYPE, pType);
  if (pDisposition != nullptr) p->SetField(PEL_CONTENT_DISPOSITION, pDisposition);
  auto pStream = std::make_unique<MemoryStream>(static_cast<uint32_t>(rBody.size() + 1), 64);
  pStream->Write(rBody.data(), static_cast<uint32_t>(rBody.size()));
  p->SetBodyStream(std::move(pStream));
  return p;
}

// About 10 MiB on the wire.
std::string Sample() {
  std::string aText;
  while (aText.size() < (2u << 20))
    aText +=
        "Gr\xFC\xDF"
        "e aus K\xF6ln, der Preis ist 10 \x80, eine Zeile wie viele andere.\r\n";
  std::string aHtml;
  while (aHtml.size() < (1u << 20)) aHtml += "<P>Absatz mit <B>fett</B> und &amp; Zeichen</P>\r\n";
  std::string aBinary(2u << 20, '\0');
  uint32_t n = 12345;
  for (char& c : aBinary) c = static_cast<char>((n = n * 1103515245u + 12345u) >> 24);
  auto m = std::make_unique<PelMessage>();
  (void)m->SetMultipart(MULTIPART_MIXED);
  m->SetField(PEL_FROM, "J\xF6rg <j@example.com>");
  m->SetField(PEL_TO, "a@example.org");
  m->SetField(PEL_SUBJECT, "Gro\xDF");
  auto a = std::make_unique<PelMessage>();
  (void)a->SetMultipart(MULTIPART_ALTERNATIVE);
  (void)a->AddPart(Part("text/plain; charset=ISO-8859-1", aText));
  (void)a->AddPart(Part("text/html", aHtml));
  (void)m->AddPart(std::move(a));
  for (const char* pName : {"filename=\"a.bin\"", "filename=\"b.zip\"", "filename=\"c.pdf\""})
    (void)m->AddPart(Part("application/octet-stream", aBinary, pName));
  std::string aBytes;
  (void)m->Write(aBytes);
  return aBytes;
}

// GMime by itself: every leaf decoded, then a new tree of the decoded bodies written.
GMimeObject* Rebuild(GMimeObject* pObject) {
  if (GMIME_IS_MULTIPART(pObject)) {
    GMimeContentType* pType = g_mime_object_get_content_type(pObject);
    GMimeMultipart* pNew =
        g_mime_multipart_new_with_subtype(g_mime_content_type_get_media_subtype(pType));
    const int n = g_mime_multipart_get_count(GMIME_MULTIPART(pObject));
    for (int i = 0; i < n; ++i) {
      GMimeObject* pPart = Rebuild(g_mime_multipart_get_part(GMIME_MULTIPART(pObject), i));
      g_mime_multipart_add(pNew, pPart);
      g_object_unref(pPart);
    }
    return GMIME_OBJECT(pNew);
  }
  GMimeContentType* pType = g_mime_object_get_content_type(pObject);
  GMimeStream* pDecoded = g_mime_stream_mem_new();
  g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(GMIME_PART(pObject)), pDecoded);
  g_mime_stream_reset(pDecoded);
  GMimePart* pNew = g_mime_part_new_with_type(g_mime_content_type_get_media_type(pType),
                                              g_mime_content_type_get_media_subtype(pType));
  GMimeDataWrapper* pWrapper =
      g_mime_data_wrapper_new_with_stream(pDecoded, GMIME_CONTENT_ENCODING_DEFAULT);
  g_mime_part_set_content(pNew, pWrapper);
  const bool bText = g_mime_content_type_is_type(pType, "text", "*");
  g_mime_part_set_content_encoding(
      pNew, bText ? GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE : GMIME_CONTENT_ENCODING_BASE64);
  g_object_unref(pWrapper);
  g_object_unref(pDecoded);
  return GMIME_OBJECT(pNew);
}

GMimeMessage* Parse(const std::string& rBytes) {
  GMimeStream* pIn = g_mime_stream_mem_new_with_buffer(rBytes.data(), rBytes.size());
  GMimeParser* pParser = g_mime_parser_new_with_stream(pIn);
  GMimeMessage* pMessage = g_mime_parser_construct_message(pParser, nullptr);
  g_object_unref(pParser);
  g_object_unref(pIn);
  return pMessage;
}

size_t WriteOut(GMimeMessage* pMessage, GMimeFormatOptions* pFormat) {
  GMimeStream* pOut = g_mime_stream_mem_new();
  g_mime_object_write_to_stream(GMIME_OBJECT(pMessage), pFormat, pOut);
  const size_t n = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(pOut))->len;
  g_object_unref(pOut);
  return n;
}

void BM_ReadAndWriteBesideGMime(benchmark::State& rState) {
  g_mime_init();
  const std::string aBytes = Sample();
  GMimeFormatOptions* pFormat = g_mime_format_options_new();
  g_mime_format_options_set_newline_format(pFormat, GMIME_NEWLINE_FORMAT_DOS);
  std::vector<double> aOurs, aPeer, aRaw;
  for (auto _ : rState) {
    double fStart = ThreadSeconds();
    {
      PelMessage aMessage;
      std::string aOut;
      if (aMessage.ReadBytes(reinterpret_cast<const uint8_t*>(aBytes.data()),
                             static_cast<uint32_t>(aBytes.size())) != PelStatus::Ok ||
          aMessage.Write(aOut) != PelStatus::Ok) {
        rState.SkipWithError("the library did not read or write the sample");
        break;
      }
      benchmark::DoNotOptimize(aOut.size());
    }
    aOurs.push_back(ThreadSeconds() - fStart);

    fStart = ThreadSeconds();
    {
      GMimeMessage* pMessage = Parse(aBytes);
      GMimeMessage* pNew = g_mime_message_new(TRUE);
      g_mime_object_set_header(GMIME_OBJECT(pNew), "Subject", g_mime_message_get_subject(pMessage),
                               nullptr);
      GMimeObject* pBody = Rebuild(g_mime_message_get_mime_part(pMessage));
      g_mime_message_set_mime_part(pNew, pBody);
      g_object_unref(pBody);
      benchmark::DoNotOptimize(WriteOut(pNew, pFormat));
      g_object_unref(pNew);
      g_object_unref(pMessage);
    }
    aPeer.push_back(ThreadSeconds() - fStart);

    fStart = ThreadSeconds();
    {
      GMimeMessage* pMessage = Parse(aBytes);
      benchmark::DoNotOptimize(WriteOut(pMessage, pFormat));
      g_object_unref(pMessage);
    }
    aRaw.push_back(ThreadSeconds() - fStart);
  }
  g_mime_format_options_free(pFormat);
  rState.counters["MiB"] = static_cast<double>(aBytes.size()) / (1 << 20);
  rState.counters["vs_gmime"] = Median(aOurs) / Median(aPeer);
  rState.counters["vs_gmime_raw"] = Median(aOurs) / Median(aRaw);
}
BENCHMARK(BM_ReadAndWriteBesideGMime)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
