/*
 * Builds the names of the cache's files and moves whole files between disk and memory. WriteAll
 * goes through Replace, which fills a sibling file and swaps it in only once the writer and the
 * closing have succeeded.
 */
#include "tavfrm/messagefiles.h"

#include <cstdio>

#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/stream.h"

String MessageFiles::NumberedPath(const String& rDirectory, uint32_t nNumber,
                                  const char* pExtension) {
  char a[16];
  // 42 becomes "\00000042". The largest 32-bit number has ten digits, which with the backslash and
  // the terminator take 12 of the 16 characters.
  std::snprintf(a, sizeof a, "\\%08u", nNumber);
  return rDirectory + String(a) + String(pExtension);
}

String MessageFiles::IndexPath(const String& rDirectory) { return rDirectory + "\\INDEX.IDX"; }

uint32_t MessageFiles::ReadAll(const String& rPath, uint32_t nMax, std::string& rBytes) {
  rBytes.clear();
  FileStream aFile(rPath, STREAM_READ);
  if (aFile.HasError()) return aFile.GetError();
  const uint32_t nSize = aFile.Seek(STREAM_SEEK_TO_END);
  // Checked before the resize, so an oversized file costs no memory.
  if (nSize > nMax) return ERRCODE_IO_WRONGFORMAT;
  aFile.Seek(0);
  rBytes.resize(nSize);
  if (aFile.Read(rBytes.data(), nSize) != nSize || aFile.HasError()) {
    rBytes.clear();
    return aFile.HasError() ? aFile.GetError() : ERRCODE_IO_CANTREAD;
  }
  return 0;
}

uint32_t MessageFiles::WriteAll(const String& rPath, const std::string& rBytes) {
  return Replace(rPath, [&](Stream& r) {
    return r.Write(rBytes.data(), static_cast<uint32_t>(rBytes.size())) == rBytes.size();
  });
}

uint32_t MessageFiles::Replace(const String& rPath, const std::function<bool(Stream&)>& rWriter) {
  // Beside it under the extension ".NEW", a name that short file names keep.
  const uint16_t nDot = rPath.SearchBackward('.');
  // 00000007.MSG and 00000007.EML both give 00000007.NEW, so replacements of the two must not
  // overlap.
  const String aNew = (nDot == STRING_NOTFOUND ? rPath : rPath.Copy(0, nDot)) + ".NEW";
  uint32_t nError = 0;
  {
    FileStream aFile(aNew, STREAM_WRITE | STREAM_TRUNC);
    if (aFile.HasError()) return aFile.GetError();
    const bool bWritten = rWriter(aFile);
    // Closed before the error is asked for, because the last buffered bytes may fail only now.
    aFile.Close();
    if (!bWritten || aFile.HasError())
      nError = aFile.HasError() ? aFile.GetError() : ERRCODE_IO_CANTWRITE;
  }
  if (nError == 0 && FileExists(rPath) && !RemoveFile(rPath)) nError = ERRCODE_IO_CANTWRITE;
  if (nError == 0 && !RenameFile(aNew, rPath)) nError = ERRCODE_IO_CANTWRITE;
  if (nError != 0) RemoveFile(aNew);
  return nError;
}
