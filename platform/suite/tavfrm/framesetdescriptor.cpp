/*
 * Holds a tree of framesets and turns it into a checked binary stream and back. Each set owns its
 * frames, and a frame may own a nested set, so copying, comparing, searching, reading and writing
 * all recurse in the same way. Store checks the whole tree before it writes a byte, and Load
 * builds a separate tree and takes it over only when everything has been read. Both directions
 * share IsFrameAllowed and the same depth and count limits, so a rule changed for one side changes
 * for the other.
 */
#include "tavfrm/framesetdescriptor.h"

#include <algorithm>
#include <new>

#include "kutils/stream.h"

namespace {

constexpr char kTag[4] = {'K', 'N', 'F', 'S'};
constexpr uint16_t kVersion = 1;

bool IsNameAllowed(const String& r) {
  if (r.GetChar(0) == '_') return false;
  // The cast keeps characters above 127 allowed: where char is signed, 0xE4 would be negative and
  // count as a control character, but as unsigned it is 228.
  for (uint16_t n = 0; n < r.Len(); ++n)
    if (static_cast<unsigned char>(r.GetChar(n)) <= ' ' || r.GetChar(n) == 127) return false;
  return true;
}

// Unlike a name, a URL may contain blanks and begin with "_".
bool IsUrlAllowed(const String& r) {
  for (uint16_t n = 0; n < r.Len(); ++n)
    if (static_cast<unsigned char>(r.GetChar(n)) < ' ' || r.GetChar(n) == 127) return false;
  return true;
}

bool IsFrameAllowed(const FrameDescriptor& r) {
  if (r.nSizeKind > FRAME_SIZE_SHARE || r.nSize < 0 || r.nSize > FRAMESET_MAX_SIZE) return false;
  // The general limit above lets a percentage of 101 through, so it is refused here; 101 pixels or
  // 101 shares pass.
  if (r.nSizeKind == FRAME_SIZE_PERCENT && r.nSize > 100) return false;
  if (r.nMarginWidth < 0 || r.nMarginWidth > FRAMESET_MAX_MARGIN || r.nMarginHeight < 0 ||
      r.nMarginHeight > FRAMESET_MAX_MARGIN)
    return false;
  return IsNameAllowed(r.aName) && IsUrlAllowed(r.aUrl);
}

// A text of the stream form: false when its length runs past the stream's end.
bool ReadText(Stream& rStream, String& rText) {
  uint16_t nLen = 0;
  rStream >> nLen;
  // The length is checked against the bytes left before any text is read, so a false length of
  // 60000 in a short stream fails here.
  if (rStream.IsEof() || nLen > rStream.Remaining() || nLen > STRING_MAXLEN) return false;
  rStream.ReadChars(rText, nLen);
  return !rStream.IsEof();
}

void WriteText(Stream& rStream, const String& rText) {
  rStream << rText.Len();
  rStream.Write(rText.GetStr(), rText.Len());
}

std::unique_ptr<FramesetDescriptor> ReadSet(Stream& rStream, uint16_t nDepth) {
  // The outer set has depth 1, so eight sets inside each other are read and a ninth is refused.
  // This also bounds the recursion, whatever the stream holds.
  if (nDepth > FRAMESET_MAX_DEPTH) return nullptr;
  uint8_t nFlag = 0;
  uint16_t nCount = 0;
  rStream >> nFlag >> nCount;
  if (rStream.IsEof() || nFlag > 1 || nCount > FRAMESET_MAX_FRAMES) return nullptr;
  std::unique_ptr<FramesetDescriptor> pSet(new (std::nothrow) FramesetDescriptor(nFlag));
  if (!pSet) return nullptr;
  for (uint16_t n = 0; n < nCount; ++n) {
    std::unique_ptr<FrameDescriptor> pFrame(new (std::nothrow) FrameDescriptor);
    if (!pFrame) return nullptr;
    // The order of the fields must match WriteSet exactly; a field added or moved on one side
    // needs the same change on the other and a new kVersion.
    rStream >> pFrame->nSize >> pFrame->nSizeKind >> pFrame->nValue;
    if (!ReadText(rStream, pFrame->aUrl) || !ReadText(rStream, pFrame->aName)) return nullptr;
    uint8_t bNested = 0;
    rStream >> pFrame->nMarginWidth >> pFrame->nMarginHeight >> bNested;
    // The frame is checked before its nested set is read, so a bad frame ends the reading early.
    // Each early return frees the partial tree through its unique_ptr.
    if (rStream.IsEof() || bNested > 1 || !IsFrameAllowed(*pFrame)) return nullptr;
    if (bNested) {
      std::unique_ptr<FramesetDescriptor> pNested = ReadSet(rStream, nDepth + 1);
      if (!pNested) return nullptr;
      pFrame->SetNested(std::move(pNested));
    }
    if (!pSet->Append(std::move(pFrame))) return nullptr;
  }
  return pSet;
}

void WriteSet(Stream& rStream, const FramesetDescriptor& rSet) {
  rStream << rSet.nFlag << rSet.GetFrameCount();
  for (uint16_t n = 0; n < rSet.GetFrameCount(); ++n) {
    const FrameDescriptor& r = *rSet.GetFrame(n);
    rStream << r.nSize << r.nSizeKind << r.nValue;
    WriteText(rStream, r.aUrl);
    WriteText(rStream, r.aName);
    rStream << r.nMarginWidth << r.nMarginHeight << static_cast<uint8_t>(r.GetNested() ? 1 : 0);
    if (r.GetNested()) WriteSet(rStream, *r.GetNested());
  }
}

// Whether the writer would make a stream the reader takes.
bool IsSetAllowed(const FramesetDescriptor& rSet, uint16_t nDepth) {
  // Applies the limits ReadSet applies, with the depth counted from 1 in the same way, so that
  // Load does not refuse what Store wrote.
  if (nDepth > FRAMESET_MAX_DEPTH || rSet.nFlag > 1 || rSet.GetFrameCount() > FRAMESET_MAX_FRAMES)
    return false;
  for (uint16_t n = 0; n < rSet.GetFrameCount(); ++n) {
    const FrameDescriptor& r = *rSet.GetFrame(n);
    if (!IsFrameAllowed(r) || (r.GetNested() && !IsSetAllowed(*r.GetNested(), nDepth + 1)))
      return false;
  }
  return true;
}

}  // namespace

// Defined here because FramesetDescriptor is still incomplete where the header defines this class,
// and deleting the nested set needs the complete type.
FrameDescriptor::~FrameDescriptor() = default;

void FrameDescriptor::SetNested(std::unique_ptr<FramesetDescriptor> pSet) {
  pNested = std::move(pSet);
}

std::unique_ptr<FrameDescriptor> FrameDescriptor::Clone() const {
  std::unique_ptr<FrameDescriptor> p(new (std::nothrow) FrameDescriptor);
  if (!p) return nullptr;
  p->nSize = nSize;
  p->nSizeKind = nSizeKind;
  p->nValue = nValue;
  p->aUrl = aUrl;
  p->aName = aName;
  p->nMarginWidth = nMarginWidth;
  p->nMarginHeight = nMarginHeight;
  if (pNested) {
    p->pNested = pNested->Clone();
    // A copy without its nested set would pass for a plain frame, so the whole copy fails instead.
    if (!p->pNested) return nullptr;
  }
  return p;
}

bool FrameDescriptor::operator==(const FrameDescriptor& r) const {
  if (nSize != r.nSize || nSizeKind != r.nSizeKind || nValue != r.nValue || aUrl != r.aUrl ||
      aName != r.aName || nMarginWidth != r.nMarginWidth || nMarginHeight != r.nMarginHeight)
    return false;
  // When either side has no nested set, the frames are equal only if both have none; past this
  // line both pointers can be followed.
  if (!pNested || !r.pNested) return !pNested && !r.pNested;
  return *pNested == *r.pNested;
}

FramesetDescriptor::~FramesetDescriptor() = default;

FrameDescriptor* FramesetDescriptor::GetFrame(uint16_t nPos) const {
  return nPos < aFrames.size() ? aFrames[nPos].get() : nullptr;
}

FrameDescriptor* FramesetDescriptor::Append(std::unique_ptr<FrameDescriptor> pFrame) {
  if (!pFrame) return nullptr;
  aFrames.push_back(std::move(pFrame));
  return aFrames.back().get();
}

FrameDescriptor* FramesetDescriptor::AppendNew() {
  return Append(std::unique_ptr<FrameDescriptor>(new (std::nothrow) FrameDescriptor));
}

// Searches depth first in frame order: a frame's own name is tested before its nested set, and
// that set before the next frame. Frames without a name are passed over, so an empty rName finds
// nothing.
FrameDescriptor* FramesetDescriptor::FindFrame(const String& rName) const {
  for (const auto& p : aFrames) {
    if (!p->aName.IsEmpty() && p->aName.EqualsIgnoreCase(rName)) return p.get();
    if (p->GetNested())
      if (FrameDescriptor* pFound = p->GetNested()->FindFrame(rName)) return pFound;
  }
  return nullptr;
}

uint16_t FramesetDescriptor::GetDepth() const {
  // Stays 0 when no frame holds a set, which gives depth 1; a set holding one plain nested set
  // gives 2.
  uint16_t nDeepest = 0;
  for (const auto& p : aFrames)
    if (p->GetNested()) nDeepest = std::max(nDeepest, p->GetNested()->GetDepth());
  return static_cast<uint16_t>(nDeepest + 1);
}

std::unique_ptr<FramesetDescriptor> FramesetDescriptor::Clone() const {
  std::unique_ptr<FramesetDescriptor> p(new (std::nothrow) FramesetDescriptor(nFlag));
  if (!p) return nullptr;
  // Append returns null for a null frame, so a frame that could not be copied makes the whole copy
  // fail.
  for (const auto& pFrame : aFrames)
    if (!p->Append(pFrame->Clone())) return nullptr;
  return p;
}

bool FramesetDescriptor::operator==(const FramesetDescriptor& r) const {
  if (nFlag != r.nFlag || aFrames.size() != r.aFrames.size()) return false;
  for (size_t n = 0; n < aFrames.size(); ++n)
    if (!(*aFrames[n] == *r.aFrames[n])) return false;
  return true;
}

bool FramesetDescriptor::Store(Stream& rStream) const {
  // Checking first means that a refused layout leaves only the error on the stream and no partial
  // data.
  if (!IsSetAllowed(*this, 1)) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return false;
  }
  StreamFormatSaver aFormat(rStream);
  rStream.Write(kTag, sizeof kTag);
  rStream << kVersion;
  WriteSet(rStream, *this);
  return !rStream.HasError();
}

bool FramesetDescriptor::Load(Stream& rStream) {
  StreamFormatSaver aFormat(rStream);
  char aTag[4] = {};
  uint16_t nVersion = 0;
  rStream.Read(aTag, sizeof aTag);
  rStream >> nVersion;
  std::unique_ptr<FramesetDescriptor> pRead;
  if (!rStream.IsEof() && !rStream.HasError() && std::equal(aTag, aTag + 4, kTag) &&
      nVersion == kVersion)
    pRead = ReadSet(rStream, 1);
  // The outer set is the whole stream.
  if (!pRead || rStream.IsEof() || rStream.HasError() || rStream.Remaining() != 0) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return false;
  }
  // Reached only after the whole stream was accepted; until here this descriptor is untouched, so
  // a failed Load keeps the old layout. The old frames are destroyed by the move.
  nFlag = pRead->nFlag;
  aFrames = std::move(pRead->aFrames);
  return true;
}
