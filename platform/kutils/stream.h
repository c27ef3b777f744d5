// Stream: a byte sequence with a position, read and written as bytes, 8-, 16- and 32-bit
// numbers, pairs and strings.
//
// Numbers follow the stream's number format: NUMBERFORMAT_INT_LITTLEENDIAN (0xFFFF), the byte
// order of memory, or any other value for big-endian. Readers and writers of a format switch it
// for their run and put the caller's back on every exit (StreamFormatSaver).
//
// The error code is 0 while all is well; a code with bit 31 set is a warning, and a code whose
// low 30 bits are 0 is a flag only: both count as no error. SetError keeps the first code: it
// sets one only while there is none, except that a real error replaces a code that counts as no
// error (else a failure after a warning would read as success). A read beyond the end reads
// what there is, zero-fills the rest and sets the end flag (IsEof) but no error code: each
// format reader that meets the end reports its own code (525 for unreadable data), which an
// earlier code would otherwise hide.
#pragma once

#include <cstdint>

#include "kutils/string.h"

constexpr uint16_t NUMBERFORMAT_INT_BIGENDIAN = 0x0000;
constexpr uint16_t NUMBERFORMAT_INT_LITTLEENDIAN = 0xFFFF;

// The compression word: COMPRESSMODE_FULL asks colours and polygons for their compact forms.
constexpr uint16_t COMPRESSMODE_NONE = 0x0000;
constexpr uint16_t COMPRESSMODE_FULL = 0xFFFF;

constexpr uint32_t STREAM_SEEK_TO_END = 0xFFFFFFFF;

// Open modes of the streams over files and memory.
constexpr uint16_t STREAM_READ = 0x0001;
constexpr uint16_t STREAM_WRITE = 0x0002;
constexpr uint16_t STREAM_READWRITE = STREAM_READ | STREAM_WRITE;
constexpr uint16_t STREAM_TRUNC = 0x0004;  // a file opened for writing starts empty

constexpr uint32_t ERRCODE_NONE = 0;
constexpr uint32_t ERRCODE_WARNING_MASK = 0x80000000;
// Bits 30 and 31 are flags; the rest is the code proper.
constexpr uint32_t ERRCODE_CODE_MASK = 0x3FFFFFFF;

// Set by the streams themselves.
constexpr uint32_t ERRCODE_IO_CANTREAD = 0x1002;   // not open for reading, or the file failed
constexpr uint32_t ERRCODE_IO_CANTWRITE = 0x1003;  // not open for writing, or the file failed
constexpr uint32_t ERRCODE_IO_CANTSEEK = 0x1004;
constexpr uint32_t ERRCODE_IO_NOTEXISTS = 0x1005;     // the file cannot be opened
constexpr uint32_t ERRCODE_IO_OUTOFMEMORY = 0x1006;   // a memory stream cannot grow
constexpr uint32_t ERRCODE_IO_ACCESSDENIED = 0x1007;  // the file may not be opened so
// Set by the readers and writers of the library's formats.
constexpr uint32_t ERRCODE_IO_WRONGFORMAT = 525;  // unreadable data
constexpr uint32_t ERRCODE_IO_NOPICTURE = 2074;   // writing an empty bitmap
constexpr uint32_t ERRCODE_IO_NOMEMORY = 2321;    // memory for the data cannot be had

class Stream {
 public:
  Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  virtual ~Stream();

  // Bytes; the answer is the count moved.
  uint32_t Read(void* pData, uint32_t nCount);
  uint32_t Write(const void* pData, uint32_t nCount);

  // Position STREAM_SEEK_TO_END goes to the end. A memory stream cannot seek beyond its end
  // (it stops there); a file can (writing there extends it). Answers the new position.
  uint32_t Seek(uint32_t nPos);
  uint32_t SeekRel(int32_t nOffset);
  uint32_t Tell() const { return nPos; }
  // Bytes from the position to the end.
  uint32_t Remaining();
  uint32_t GetEndPos();
  void Flush();
  bool IsEof() const { return bEof; }

  uint16_t GetNumberFormat() const { return nNumberFormat; }
  void SetNumberFormat(uint16_t nFormat) { nNumberFormat = nFormat; }
  uint16_t GetCompressMode() const { return nCompressMode; }
  void SetCompressMode(uint16_t nMode) { nCompressMode = nMode; }

  uint32_t GetError() const { return nError; }
  // True for a real error: a warning or 0 is none.
  bool HasError() const;
  void SetError(uint32_t nError);
  // Clears the error code and the end mark.
  void ResetError();

  Stream& operator>>(int8_t& r);
  Stream& operator>>(uint8_t& r);
  Stream& operator>>(char& r);
  Stream& operator>>(int16_t& r);
  Stream& operator>>(uint16_t& r);
  Stream& operator>>(int32_t& r);
  Stream& operator>>(uint32_t& r);
  Stream& operator<<(int8_t n);
  Stream& operator<<(uint8_t n);
  Stream& operator<<(char c);
  Stream& operator<<(int16_t n);
  Stream& operator<<(uint16_t n);
  Stream& operator<<(int32_t n);
  Stream& operator<<(uint32_t n);

  // Two signed 32-bit numbers (x then y, width then height).
  Stream& ReadPair(int32_t& rFirst, int32_t& rSecond);
  Stream& WritePair(int32_t nFirst, int32_t nSecond);

  // A string as a 16-bit length and its characters. A length beyond what the stream holds
  // reads nothing and sets the end flag; the string is then empty.
  Stream& ReadByteString(String& rStr);
  Stream& WriteByteString(const String& rStr);
  Stream& operator>>(String& rStr) { return ReadByteString(rStr); }
  Stream& operator<<(const String& rStr) { return WriteByteString(rStr); }
  // nCount characters without a length (at most STRING_MAXLEN kept, all nCount consumed).
  Stream& ReadChars(String& rStr, uint32_t nCount);
  // Characters up to a zero byte, which is consumed and not kept.
  Stream& ReadCString(String& rStr);

 protected:
  // The device underneath: move bytes at the position given, answer the count moved.
  virtual uint32_t GetData(uint32_t nOffset, void* pData, uint32_t nCount) = 0;
  virtual uint32_t PutData(uint32_t nOffset, const void* pData, uint32_t nCount) = 0;
  // The end position.
  virtual uint32_t GetSize() = 0;
  // May a seek go beyond the end?
  virtual bool CanSeekPastEnd() const { return false; }
  virtual void FlushData() {}
  // For derived streams that take a new device (file opened, buffer replaced).
  void ResetState();
  bool IsSwapped() const { return nNumberFormat != NUMBERFORMAT_INT_LITTLEENDIAN; }

 private:
  uint32_t RoomFor(uint32_t nCount) const;
  template <typename T>
  Stream& ReadNumber(T& r);
  template <typename T>
  Stream& WriteNumber(T n);

  uint32_t nPos = 0;
  uint32_t nError = ERRCODE_NONE;
  uint16_t nNumberFormat = NUMBERFORMAT_INT_LITTLEENDIAN;
  uint16_t nCompressMode = COMPRESSMODE_NONE;
  bool bEof = false;
};

// Sets a stream's number format for a scope and puts the old one back at its end.
class StreamFormatSaver {
 public:
  explicit StreamFormatSaver(Stream& rNewStream, uint16_t nFormat = NUMBERFORMAT_INT_LITTLEENDIAN)
      : rStream(rNewStream), nOldFormat(rNewStream.GetNumberFormat()) {
    rNewStream.SetNumberFormat(nFormat);
  }
  StreamFormatSaver(const StreamFormatSaver&) = delete;
  StreamFormatSaver& operator=(const StreamFormatSaver&) = delete;
  ~StreamFormatSaver() { rStream.SetNumberFormat(nOldFormat); }

 private:
  Stream& rStream;
  uint16_t nOldFormat;
};
