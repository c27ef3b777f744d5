/*
 * Carries whole byte vectors to and from one fixed file, opened and closed within each call.
 */
#include "profilefile.h"

#include "win16.h"

namespace profilefile {

bool Put(const std::vector<uint8_t>& rBytes) {
  const win16::HFILE hFile = win16::_lcreat(kPath, 0);
  if (hFile == win16::HFILE_ERROR) return false;
  const auto nSize = static_cast<win16::LONG>(rBytes.size());
  const bool bWritten = win16::_hwrite(hFile, rBytes.data(), nSize) == nSize;
  // The close stands first in the condition, so the handle is released even after a short write.
  return win16::_lclose(hFile) != win16::HFILE_ERROR && bWritten;
}

bool Get(std::vector<uint8_t>& rBytes) {
  const win16::HFILE hFile = win16::_lopen(kPath, static_cast<win16::INT>(win16::OF_READ));
  if (hFile == win16::HFILE_ERROR) return false;
  rBytes.clear();
  uint8_t aChunk[4096];
  win16::LONG n = 0;
  while ((n = win16::_hread(hFile, aChunk, sizeof aChunk)) > 0)
    rBytes.insert(rBytes.end(), aChunk, aChunk + n);
  win16::_lclose(hFile);
  // Zero is the end of the file; a negative count is a failed read.
  return n == 0;
}

}  // namespace profilefile
