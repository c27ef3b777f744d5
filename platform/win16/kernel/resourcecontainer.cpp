// The resource container: a directory of typed, numbered resources and their bytes.
#include <cstring>
#include <set>
#include <utility>

#include "win16/kernel.h"

namespace win16 {

namespace {

constexpr BYTE kMagic[4] = {'K', 'N', 'R', 'C'};
constexpr WORD kVersion = 1;
constexpr size_t kHeaderSize = 8;
// The header is 4 magic bytes, a version word and a count word. A directory entry is type and id
// as words, then offset and size as longs, which makes 2 + 2 + 4 + 4 = 12 bytes.
constexpr size_t kEntrySize = 12;

void PutWord(std::vector<BYTE>& out, WORD w) {
  out.push_back(LOBYTE(w));
  out.push_back(HIBYTE(w));
}

void PutLong(std::vector<BYTE>& out, DWORD d) {
  PutWord(out, LOWORD(d));
  PutWord(out, HIWORD(d));
}

// Low byte first, matching PutWord: the bytes 34 12 read as 0x1234. There is no bounds check here,
// so the caller must know that at + 1 lies inside the span.
WORD GetWord(std::span<const BYTE> b, size_t at) {
  return static_cast<WORD>(b[at] | (b[at + 1] << 8));
}

DWORD GetLong(std::span<const BYTE> b, size_t at) {
  return MAKELONG(GetWord(b, at), GetWord(b, at + 2));
}

}  // namespace

std::vector<BYTE> WriteResourceContainer(std::span<const ContainerResource> resources) {
  std::vector<BYTE> out(kMagic, kMagic + 4);
  PutWord(out, kVersion);
  PutWord(out, static_cast<WORD>(resources.size()));
  // The bytes start right behind the directory: with two resources the first offset is 8 + 2 * 12
  // = 32. The second loop must append the data in the same order as the entries, or the offsets
  // would point at the wrong bytes.
  uint64_t offset = kHeaderSize + kEntrySize * resources.size();
  for (const ContainerResource& r : resources) {
    PutWord(out, r.type);
    PutWord(out, r.id);
    PutLong(out, static_cast<DWORD>(offset));
    PutLong(out, static_cast<DWORD>(r.data.size()));
    offset += r.data.size();
  }
  for (const ContainerResource& r : resources) out.insert(out.end(), r.data.begin(), r.data.end());
  return out;
}

bool ReadResourceContainer(std::span<const BYTE> bytes, std::vector<ContainerResource>& out) {
  out.clear();
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0 ||
      GetWord(bytes, 4) != kVersion)
    return false;
  size_t count = GetWord(bytes, 6);
  if (kHeaderSize + kEntrySize * count > bytes.size()) return false;
  std::set<std::pair<WORD, WORD>> seen;
  std::vector<ContainerResource> read;
  read.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    size_t at = kHeaderSize + kEntrySize * i;
    ContainerResource r;
    r.type = GetWord(bytes, at);
    r.id = GetWord(bytes, at + 2);
    uint64_t offset = GetLong(bytes, at + 4);
    uint64_t size = GetLong(bytes, at + 8);
    // Both values come from 32-bit fields, so their 64-bit sum cannot wrap around and slip past
    // the size check. A second entry with the same type and id refuses the whole container.
    if (offset + size > bytes.size() || !seen.insert({r.type, r.id}).second) return false;
    r.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                  bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
    read.push_back(std::move(r));
  }
  // The caller's vector is filled only after each entry has passed, so a refused container leaves
  // it empty, not half read.
  out = std::move(read);
  return true;
}

}  // namespace win16
