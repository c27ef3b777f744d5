/*
 * Reads and writes a file at given offsets through one buffer that holds either bytes read ahead
 * or bytes waiting to be written, with mbDirty telling which. GetData writes waiting bytes out
 * before it reads, and PutData drops bytes read before, so the two uses do not mix. Close,
 * SetBufferSize and FlushData also pass through WriteBuffer, so waiting bytes reach the file
 * before the buffer is given up.
 */
#include "kutils/filestream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "kutils/filesystem.h"

FileStream::FileStream() = default;

FileStream::FileStream(const String& rFileName, uint16_t nMode) { Open(rFileName, nMode); }

FileStream::~FileStream() {
  // Close may still write from the buffer, so it has to run before the buffer is freed.
  Close();
  std::free(mpBuffer);
}

bool FileStream::Open(const String& rFileName, uint16_t nMode) {
  // Waiting bytes belong to the file open until now, so they go out before the descriptor is
  // replaced.
  Close();
  ResetState();
  maFileName = rFileName;
  mnMode = nMode;
  uint32_t nOpenError = ERRCODE_NONE;
  mnFd = GetFileSystem().Open(rFileName, nMode, nOpenError);
  if (mnFd < 0) {
    SetError(nOpenError);
    return false;
  }
  return true;
}

void FileStream::Close() {
  if (mnFd < 0) return;
  WriteBuffer();
  ::close(mnFd);
  mnFd = -1;
  mnBufferLen = 0;
  mbDirty = false;
}

bool FileStream::SetBufferSize(uint32_t nSize) {
  if (nSize == mnBufferCapacity) return true;
  // The old buffer may hold waiting bytes, so it is written before it is freed. GetData or PutData
  // allocates the new one when first needed.
  const bool bWritten = WriteBuffer();
  std::free(mpBuffer);
  mpBuffer = nullptr;
  mnBufferLen = 0;
  mnBufferCapacity = nSize;
  return bWritten;
}

uint32_t FileStream::ReadFile(uint32_t nOffset, void* pData, uint32_t nCount) {
  uint32_t nDone = 0;
  while (nDone < nCount) {
    const ssize_t n = ::pread(mnFd, static_cast<char*>(pData) + nDone, nCount - nDone,
                              static_cast<off_t>(nOffset) + nDone);
    // A signal broke the call off before it moved a byte, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetError(ERRCODE_IO_CANTREAD);
      break;
    }
    // The end of the file gives a short count but sets no error.
    if (n == 0) break;
    nDone += static_cast<uint32_t>(n);
  }
  return nDone;
}

uint32_t FileStream::WriteFile(uint32_t nOffset, const void* pData, uint32_t nCount) {
  uint32_t nDone = 0;
  while (nDone < nCount) {
    const ssize_t n = ::pwrite(mnFd, static_cast<const char*>(pData) + nDone, nCount - nDone,
                               static_cast<off_t>(nOffset) + nDone);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      SetError(ERRCODE_IO_CANTWRITE);
      break;
    }
    nDone += static_cast<uint32_t>(n);
  }
  return nDone;
}

bool FileStream::WriteBuffer() {
  if (!mbDirty) return true;
  // The state is cleared before the write, so bytes that fail to go out are not tried again; the
  // error code and the result report them.
  mbDirty = false;
  const uint32_t nLen = mnBufferLen;
  mnBufferLen = 0;
  return WriteFile(mnBufferStart, mpBuffer, nLen) == nLen;
}

uint32_t FileStream::GetData(uint32_t nOffset, void* pData, uint32_t nCount) {
  if (mnFd < 0 || !(mnMode & STREAM_READ)) {
    SetError(ERRCODE_IO_CANTREAD);
    return 0;
  }
  if (!WriteBuffer()) return 0;
  // Served from the bytes read before.
  if (nOffset >= mnBufferStart &&
      uint64_t{nOffset} + nCount <= uint64_t{mnBufferStart} + mnBufferLen) {
    std::memcpy(pData, mpBuffer + (nOffset - mnBufferStart), nCount);
    return nCount;
  }
  // A request as large as the buffer gains nothing from it and goes straight to the file. With a
  // capacity of 0 that is every request.
  if (nCount >= mnBufferCapacity) return ReadFile(nOffset, pData, nCount);
  if (!mpBuffer && !(mpBuffer = static_cast<uint8_t*>(std::malloc(mnBufferCapacity))))
    return ReadFile(nOffset, pData, nCount);
  mnBufferStart = nOffset;
  mnBufferLen = ReadFile(nOffset, mpBuffer, mnBufferCapacity);
  const uint32_t n = nCount < mnBufferLen ? nCount : mnBufferLen;
  std::memcpy(pData, mpBuffer, n);
  return n;
}

uint32_t FileStream::PutData(uint32_t nOffset, const void* pData, uint32_t nCount) {
  if (mnFd < 0 || !(mnMode & STREAM_WRITE)) {
    SetError(ERRCODE_IO_CANTWRITE);
    return 0;
  }
  // Bytes read before are no longer what the file will hold.
  if (!mbDirty) mnBufferLen = 0;
  // Only a write that starts where the waiting bytes end, and still fits, is appended. With 100
  // bytes waiting from offset 500 and a capacity of 1024, a write at 600 of up to 924 bytes
  // continues them.
  const bool bContinues = mbDirty && nOffset == mnBufferStart + mnBufferLen &&
                          uint64_t{mnBufferLen} + nCount <= mnBufferCapacity;
  if (!bContinues && !WriteBuffer()) return 0;
  if (nCount >= mnBufferCapacity) return WriteFile(nOffset, pData, nCount);
  if (!mpBuffer && !(mpBuffer = static_cast<uint8_t*>(std::malloc(mnBufferCapacity))))
    return WriteFile(nOffset, pData, nCount);
  if (!mbDirty) {
    mnBufferStart = nOffset;
    mnBufferLen = 0;
    mbDirty = true;
  }
  std::memcpy(mpBuffer + mnBufferLen, pData, nCount);
  mnBufferLen += nCount;
  return nCount;
}

uint32_t FileStream::GetSize() {
  if (mnFd < 0) return 0;
  struct stat aStat {};
  uint64_t nSize = ::fstat(mnFd, &aStat) == 0 ? static_cast<uint64_t>(aStat.st_size) : 0;
  // Waiting bytes may reach past the end the file has on disk, and they count towards the size.
  if (mbDirty && uint64_t{mnBufferStart} + mnBufferLen > nSize)
    nSize = uint64_t{mnBufferStart} + mnBufferLen;
  return nSize > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(nSize);
}

void FileStream::FlushData() {
  if (!WriteBuffer()) return;
  // Later reads see the file as it now is.
  mnBufferLen = 0;
}
