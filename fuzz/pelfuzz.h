// What the message library's fuzz targets share: a walk over every part that reads what a
// caller would, with the reader's limits as invariants, and messages to seed them with.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzzhooks.h"
#include "kutils/memorystream.h"
#include "pellib.h"

namespace pelfuzz {

// Reads every field and body, as the message windows do; aborts past the limits.
inline void Walk(PelMessage& r, uint32_t nDepth, uint32_t& rParts) {
  if (nDepth > PEL_MAX_DEPTH || ++rParts > PEL_MAX_PARTS + 1) std::abort();
  for (uint16_t i = 0; i < PEL_FIELD_COUNT; ++i)
    (void)ExtensionForMimeType(r.GetField(static_cast<PelField>(i)));
  Date aDate;
  Time aTime;
  (void)r.GetDateTime(aDate, aTime);
  if (Stream* p = r.GetBodyStream()) {
    char aChunk[4096];
    p->Seek(0);
    while (p->Read(aChunk, sizeof aChunk) == sizeof aChunk) {
    }
  }
  if (!r.GetFileLocation().IsEmpty()) std::abort();  // nothing read is a local file
  for (uint32_t i = 0; i < r.GetPartCount(); ++i) Walk(*r.GetPart(i), nDepth + 1, rParts);
}

// Walks, copies and writes a message that was read.
inline void Exercise(PelMessage& r) {
  uint32_t nParts = 0;
  Walk(r, 0, nParts);
  if (!r.Copy()) std::abort();
  std::string aBytes;
  if (r.Write(aBytes) == PelStatus::Ok) {
    PelMessage aBack;
    (void)aBack.ReadBytes(reinterpret_cast<const uint8_t*>(aBytes.data()),
                          static_cast<uint32_t>(aBytes.size()));
  }
}

inline std::unique_ptr<PelMessage> Part(const char* pType, const std::string& rBody,
                                        const char* pDisposition = nullptr) {
  auto p = std::make_unique<PelMessage>();
  p->SetField(PEL_CONTENT_TYPE, pType);
  if (pDisposition != nullptr) p->SetField(PEL_CONTENT_DISPOSITION, pDisposition);
  auto pStream = std::make_unique<MemoryStream>();
  pStream->Write(rBody.data(), static_cast<uint32_t>(rBody.size()));
  p->SetBodyStream(std::move(pStream));
  return p;
}

// A message of every kind the library writes: related, alternative and mixed parts, pictures
// with their ids, an attachment with an RFC 2231 name, an embedded message.
inline std::string SampleMessage() {
  auto m = std::make_unique<PelMessage>();
  (void)m->SetMultipart(MULTIPART_MIXED);
  m->SetField(PEL_FROM, "J\xF6rg <j@example.com>");
  m->SetField(PEL_TO, "a@example.org, \"B, C\" <b@example.org>");
  m->SetField(PEL_SUBJECT,
              "Gr\xFC\xDF"
              "e \x80");
  m->SetField(PEL_NEWSGROUPS, "comp.test");
  auto pRelated = std::make_unique<PelMessage>();
  (void)pRelated->SetMultipart(MULTIPART_RELATED);
  auto pAlternative = std::make_unique<PelMessage>();
  (void)pAlternative->SetMultipart(MULTIPART_ALTERNATIVE);
  (void)pAlternative->AddPart(
      Part("text/plain; charset=ISO-8859-1", "caf\xE9\r\n" + std::string(1200, 'x')));
  (void)pAlternative->AddPart(Part("text/html", "<HTML><IMG SRC=\"cid:p@x\"></HTML>"));
  (void)pRelated->AddPart(std::move(pAlternative));
  auto pPicture = Part("image/gif", "GIF89a\x01\x00\x01\x00", "inline;filename=\"p.gif\"");
  pPicture->SetField(PEL_CONTENT_ID, "<p@x>");
  (void)pRelated->AddPart(std::move(pPicture));
  (void)m->AddPart(std::move(pRelated));
  (void)m->AddPart(
      Part("application/zip", std::string("PK\x03\x04\0\0", 6), "filename=\"\xFC.zip\""));
  auto pEmbedded = std::make_unique<PelMessage>();
  pEmbedded->SetField(PEL_CONTENT_TYPE, "message/rfc822");
  auto pInner = Part("text/plain", "inner\r\n");
  pInner->SetField(PEL_SUBJECT, "inner");
  (void)pEmbedded->AddPart(std::move(pInner));
  (void)m->AddPart(std::move(pEmbedded));
  std::string aBytes;
  (void)m->Write(aBytes);
  return aBytes;
}

inline KnFuzzSeed Seed(std::string aName, const std::string& rBytes) {
  return KnFuzzSeed{std::move(aName), std::vector<uint8_t>(rBytes.begin(), rBytes.end())};
}

}  // namespace pelfuzz
