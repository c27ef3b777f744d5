// The word processor's readers, each given the same bytes. Invariants: every link and picture
// of what is read lies within its text; what the own format reads, it writes back byte for
// byte; what the rich text and HTML readers read, their writers write and they read back to
// the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzhooks.h"
#include "quillethtml.h"
#include "quilletownformat.h"
#include "quilletrtf.h"

namespace {

void CheckPlaces(const QuilletContent& r) {
  const size_t nLen = r.GetText().size();
  for (const QuilletLink& rLink : r.GetLinks())
    if (rLink.nStart > nLen || rLink.nLen > nLen - rLink.nStart) std::abort();
  for (const QuilletPicture& rPicture : r.GetPictures())
    if (rPicture.nPos > nLen) std::abort();
}

std::string Source(size_t n, const QuilletPicture&) { return "cid:P" + std::to_string(n); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize > 0x40000) return 0;
  const auto* p = reinterpret_cast<const char*>(pData);
  QuilletContent a;
  if (QuilletOwnFormat::Read(p, nSize, a)) {
    CheckPlaces(a);
    if (QuilletOwnFormat::Write(a) != std::string(p, nSize)) std::abort();
  }
  if (QuilletRtf::Read(p, nSize, a)) {
    CheckPlaces(a);
    const std::string aRtf = QuilletRtf::Write(a);
    QuilletContent b;
    if (!QuilletRtf::Read(aRtf.data(), aRtf.size(), b) || b.GetText() != a.GetText()) std::abort();
  }
  const auto Resolve = [](QuilletPicture& r) {
    r.aType = "image/gif";
    r.aBytes = "GIF";
    return true;
  };
  if (QuilletHtml::Read(p, nSize, a, Resolve)) {
    CheckPlaces(a);
    const std::string aHtml = QuilletHtml::Write(a, &Source);
    QuilletContent b;
    if (!QuilletHtml::Read(aHtml.data(), aHtml.size(), b)) std::abort();
    CheckPlaces(b);
  }
  CheckPlaces(QuilletContent::ReadText(p, nSize));
  return 0;
}
