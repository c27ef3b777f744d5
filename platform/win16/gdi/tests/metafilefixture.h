// Metafiles for tests: recording a drawing into a memory metafile and reading its words back,
// and words or bytes written out by hand into a metafile handle.
#pragma once

#include <cstring>
#include <functional>
#include <vector>

#include "gdifixture.h"

using Words = std::vector<win16::WORD>;

// The words of a metafile; the handle is still the metafile afterwards.
inline Words MetaWords(win16::HMETAFILE hmf) {
  const win16::HGLOBAL bits = win16::GetMetaFileBits(hmf);
  EXPECT_EQ(bits, hmf) << "the bits live in the handle's own block";
  Words w(win16::GlobalSize(bits) / 2);
  if (const void* p = win16::GlobalLock(bits)) {
    std::memcpy(w.data(), p, w.size() * 2);
    win16::GlobalUnlock(bits);
  }
  EXPECT_EQ(win16::SetMetaFileBits(bits), hmf);
  return w;
}

// A memory metafile of what `draw` does on a metafile DC.
inline win16::HMETAFILE RecordMetaFile(const std::function<void(win16::HDC)>& draw) {
  const win16::HDC dc = win16::CreateMetaFile(nullptr);
  EXPECT_NE(dc, 0);
  draw(dc);
  return win16::CloseMetaFile(dc);
}

inline Words RecordedWords(const std::function<void(win16::HDC)>& draw) {
  const win16::HMETAFILE hmf = RecordMetaFile(draw);
  Words w = MetaWords(hmf);
  win16::DeleteMetaFile(hmf);
  return w;
}

// A metafile handle holding the given bytes as they are; 0 when SetMetaFileBits refuses them.
inline win16::HMETAFILE MetaFileOf(const std::vector<win16::BYTE>& bytes) {
  const win16::HGLOBAL h =
      win16::GlobalAlloc(win16::GMEM_MOVEABLE, static_cast<win16::DWORD>(bytes.size()));
  if (void* p = win16::GlobalLock(h)) {
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    win16::GlobalUnlock(h);
  }
  const win16::HMETAFILE hmf = win16::SetMetaFileBits(h);
  if (hmf == 0) win16::GlobalFree(h);
  return hmf;
}

inline std::vector<win16::BYTE> BytesOf(const Words& w) {
  std::vector<win16::BYTE> b(w.size() * 2);
  std::memcpy(b.data(), w.data(), b.size());
  return b;
}

// A whole memory metafile of the given records: the header, the records, META_EOF.
inline Words MetaFileWords(const Words& records, win16::WORD objects, win16::DWORD maxRecord) {
  const auto size = static_cast<win16::DWORD>(9 + records.size() + 3);
  Words w = {1,
             9,
             0x300,
             win16::LOWORD(size),
             win16::HIWORD(size),
             objects,
             win16::LOWORD(maxRecord),
             win16::HIWORD(maxRecord),
             0};
  w.insert(w.end(), records.begin(), records.end());
  w.insert(w.end(), {3, 0, 0});
  return w;
}
