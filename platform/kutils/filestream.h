// FileStream: a stream over a file of the library's file system (filesystem.h), with a buffer
// that collects reads and writes.
#pragma once

#include <cstdint>

#include "kutils/stream.h"
#include "kutils/string.h"

constexpr uint32_t FILESTREAM_DEFAULT_BUFFER = 1024;

class FileStream final : public Stream {
 public:
  FileStream();
  // Opens at once; a failure shows in the error code (ERRCODE_IO_NOTEXISTS, ...ACCESSDENIED).
  FileStream(const String& rFileName, uint16_t nMode);
  ~FileStream() override;

  // A file opened for writing is made when missing; STREAM_TRUNC empties it.
  bool Open(const String& rFileName, uint16_t nMode);
  // Writes what the buffer holds, then closes.
  void Close();
  bool IsOpen() const { return mnFd >= 0; }
  const String& GetFileName() const { return maFileName; }
  uint16_t GetMode() const { return mnMode; }

  // 0 reads and writes the file directly. Changing it writes the buffer first.
  bool SetBufferSize(uint32_t nSize);
  uint32_t GetBufferSize() const { return mnBufferCapacity; }

 protected:
  uint32_t GetData(uint32_t nPos, void* pData, uint32_t nCount) override;
  uint32_t PutData(uint32_t nPos, const void* pData, uint32_t nCount) override;
  uint32_t GetSize() override;
  bool CanSeekPastEnd() const override { return true; }
  void FlushData() override;

 private:
  bool WriteBuffer();
  uint32_t ReadFile(uint32_t nPos, void* pData, uint32_t nCount);
  uint32_t WriteFile(uint32_t nPos, const void* pData, uint32_t nCount);

  String maFileName;
  int mnFd = -1;
  uint16_t mnMode = 0;
  // The buffer holds the file's bytes from mnBufferStart on, or bytes written there that the
  // file does not have yet (dirty).
  uint8_t* mpBuffer = nullptr;
  uint32_t mnBufferCapacity = FILESTREAM_DEFAULT_BUFFER;
  uint32_t mnBufferStart = 0;
  uint32_t mnBufferLen = 0;
  bool mbDirty = false;
};
