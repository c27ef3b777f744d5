/*
 * Turns a device that moves bytes at a given offset into a sequential stream of numbers, pairs and
 * strings. Read and Write are the two paths to GetData and PutData: they advance the position by
 * what the device really moved and record a shortfall, as the end mark for reads and as an error
 * code for writes. Numbers go through them byte by byte in the stream's number format, and strings
 * build on numbers, raw reads and Remaining. Callers therefore check the state after a run of
 * operations rather than after each one.
 */
#include "kutils/stream.h"

#include <algorithm>
#include <cstring>

Stream::Stream() = default;

Stream::~Stream() = default;

// The number format and the compression word stay as the caller set them; only position, error and
// end mark start afresh.
void Stream::ResetState() {
  nPos = 0;
  nError = ERRCODE_NONE;
  bEof = false;
}

namespace {

// A code with bit 31 set is a warning; otherwise the code without its two flag bits decides.
bool IsError(uint32_t nCode) {
  // For example 525 is an error, while 0x8000020D (bit 31 set) and 0x40000000 (flag bit only) are
  // not.
  return (nCode & ERRCODE_WARNING_MASK) == 0 && (nCode & ERRCODE_CODE_MASK) != 0;
}

}  // namespace

bool Stream::HasError() const { return IsError(nError); }

void Stream::SetError(uint32_t nNewError) {
  if (nNewError == ERRCODE_NONE) return;
  // After a warning, 525 takes its place; after 525, a later 0x1003 is dropped, and so is a second
  // warning after a first.
  if (nError == ERRCODE_NONE || (!IsError(nError) && IsError(nNewError))) nError = nNewError;
}

void Stream::ResetError() {
  nError = ERRCODE_NONE;
  bEof = false;
}

// Caps a count so that adding it to nPos cannot wrap round to the start: at position 0xFFFFFFF0 a
// request for 32 bytes becomes 15.
uint32_t Stream::RoomFor(uint32_t nCount) const {
  // Positions are 32-bit: nothing lies beyond the last one.
  const uint32_t nRoom = 0xFFFFFFFFu - nPos;
  return nCount < nRoom ? nCount : nRoom;
}

uint32_t Stream::Read(void* pData, uint32_t nCount) {
  if (nCount == 0) return 0;
  const uint32_t nAsked = RoomFor(nCount);
  const uint32_t nGot = nAsked ? GetData(nPos, pData, nAsked) : 0;
  nPos += nGot;
  // Compared with nCount, not nAsked, so that a request cut by RoomFor also counts as meeting the
  // end.
  if (nGot < nCount) {
    // The zero fill gives ReadNumber defined bytes to assemble even when the data ran out.
    std::memset(static_cast<char*>(pData) + nGot, 0, nCount - nGot);
    bEof = true;
  }
  return nGot;
}

uint32_t Stream::Write(const void* pData, uint32_t nCount) {
  if (nCount == 0) return 0;
  const uint32_t nAsked = RoomFor(nCount);
  const uint32_t nPut = nAsked ? PutData(nPos, pData, nAsked) : 0;
  nPos += nPut;
  // SetError keeps a real error that is already there, so a more exact code set during PutData
  // survives this one.
  if (nPut < nCount) SetError(ERRCODE_IO_CANTWRITE);
  return nPut;
}

uint32_t Stream::GetEndPos() { return GetSize(); }

uint32_t Stream::Seek(uint32_t nNewPos) {
  const uint32_t nEnd = GetSize();
  // The sentinel is tested by itself because a device that can seek past its end would otherwise
  // take 0xFFFFFFFF as a plain position.
  if (nNewPos == STREAM_SEEK_TO_END || (nNewPos > nEnd && !CanSeekPastEnd())) nNewPos = nEnd;
  nPos = nNewPos;
  // Only the end mark goes; an error code outlasts a seek.
  bEof = false;
  return nPos;
}

uint32_t Stream::SeekRel(int32_t nOffset) {
  // The sum is taken in 64 bits so that both ends can be checked: position 10 with offset -20
  // gives -10 and goes to 0.
  const int64_t nNewPos = static_cast<int64_t>(nPos) + nOffset;
  if (nNewPos < 0) return Seek(0);
  if (nNewPos >= int64_t{STREAM_SEEK_TO_END}) return Seek(STREAM_SEEK_TO_END);
  return Seek(static_cast<uint32_t>(nNewPos));
}

uint32_t Stream::Remaining() {
  const uint32_t nEnd = GetSize();
  // The position may lie beyond the end after a seek on a device that allows it; the plain
  // difference would then wrap.
  return nPos < nEnd ? nEnd - nPos : 0;
}

void Stream::Flush() { FlushData(); }

// Builds the value by shifts, so the host's byte order plays no part: the bytes 34 12 (hex) give
// 0x1234 in little-endian format and 0x3412 in any other.
template <typename T>
Stream& Stream::ReadNumber(T& r) {
  uint8_t aBytes[sizeof(T)];
  Read(aBytes, sizeof aBytes);
  uint32_t nValue = 0;
  for (size_t i = 0; i < sizeof(T); ++i) {
    const size_t nShift = IsSwapped() ? 8 * (sizeof(T) - 1 - i) : 8 * i;
    nValue |= static_cast<uint32_t>(aBytes[i]) << nShift;
  }
  // Unsigned to signed keeps the bit pattern (two's complement).
  r = static_cast<T>(nValue);
  return *this;
}

// Mirrors ReadNumber. Widening a negative number extends its sign, and only the low sizeof(T)
// bytes are written: -2 as 16 bits becomes FE FF in little-endian format.
template <typename T>
Stream& Stream::WriteNumber(T n) {
  const auto nValue = static_cast<uint32_t>(n);
  uint8_t aBytes[sizeof(T)];
  for (size_t i = 0; i < sizeof(T); ++i) {
    const size_t nShift = IsSwapped() ? 8 * (sizeof(T) - 1 - i) : 8 * i;
    aBytes[i] = static_cast<uint8_t>(nValue >> nShift);
  }
  Write(aBytes, sizeof aBytes);
  return *this;
}

Stream& Stream::operator>>(int8_t& r) { return ReadNumber(r); }
Stream& Stream::operator>>(uint8_t& r) { return ReadNumber(r); }
Stream& Stream::operator>>(char& r) { return ReadNumber(r); }
Stream& Stream::operator>>(int16_t& r) { return ReadNumber(r); }
Stream& Stream::operator>>(uint16_t& r) { return ReadNumber(r); }
Stream& Stream::operator>>(int32_t& r) { return ReadNumber(r); }
Stream& Stream::operator>>(uint32_t& r) { return ReadNumber(r); }
Stream& Stream::operator<<(int8_t n) { return WriteNumber(n); }
Stream& Stream::operator<<(uint8_t n) { return WriteNumber(n); }
Stream& Stream::operator<<(char c) { return WriteNumber(c); }
Stream& Stream::operator<<(int16_t n) { return WriteNumber(n); }
Stream& Stream::operator<<(uint16_t n) { return WriteNumber(n); }
Stream& Stream::operator<<(int32_t n) { return WriteNumber(n); }
Stream& Stream::operator<<(uint32_t n) { return WriteNumber(n); }

Stream& Stream::ReadPair(int32_t& rFirst, int32_t& rSecond) { return *this >> rFirst >> rSecond; }

Stream& Stream::WritePair(int32_t nFirst, int32_t nSecond) { return *this << nFirst << nSecond; }

Stream& Stream::ReadByteString(String& rStr) {
  uint16_t nLen = 0;
  *this >> nLen;
  rStr = String();
  // An error set earlier also stops here, with the length word already consumed and the string
  // empty.
  if (nLen == 0 || HasError()) return *this;
  if (nLen > Remaining()) {
    // Do not take a length from damaged data as a size to allocate.
    bEof = true;
    return *this;
  }
  return ReadChars(rStr, nLen);
}

Stream& Stream::WriteByteString(const String& rStr) {
  *this << rStr.Len();
  Write(rStr.GetStr(), rStr.Len());
  return *this;
}

Stream& Stream::ReadChars(String& rStr, uint32_t nCount) {
  rStr = String();
  // With nCount 70000, 65534 characters are kept and the other 4466 are skipped below.
  const uint32_t nKeep = nCount < STRING_MAXLEN ? nCount : STRING_MAXLEN;
  const uint32_t nAvailable = Remaining();
  // Allocate no more than the stream can give.
  const auto nTake = static_cast<uint16_t>(nKeep < nAvailable ? nKeep : nAvailable);
  if (nTake) {
    if (char* p = rStr.AllocBuffer(nTake)) {
      Read(p, nTake);
    } else {
      // Nothing has been read at this point, so the position still stands at the first character.
      SetError(ERRCODE_IO_OUTOFMEMORY);
      return *this;
    }
  }
  if (nTake < nKeep) {
    bEof = true;
    return *this;
  }
  // The characters beyond what a string holds are consumed, not kept.
  const uint32_t nSkip = nCount - nKeep;
  if (nSkip > Remaining()) {
    // Seek clears the end mark, so it has to be set after the call.
    Seek(STREAM_SEEK_TO_END);
    bEof = true;
  } else if (nSkip) {
    Seek(Tell() + nSkip);
  }
  return *this;
}

Stream& Stream::ReadCString(String& rStr) {
  rStr = String();
  char aChunk[256];
  uint16_t nChunk = 0;
  uint32_t nRead = 0;
  for (;;) {
    char c = 0;
    // The end of the stream closes the text as a zero byte does, but Read has then set the end
    // mark; the characters so far are kept.
    if (Read(&c, 1) != 1 || c == 0) break;
    aChunk[nChunk++] = c;
    ++nRead;
    // Collecting 256 characters at a time spares a new block and a full copy for each single one.
    if (nChunk == sizeof aChunk) {
      rStr.Append(aChunk, nChunk);
      nChunk = 0;
    }
  }
  rStr.Append(aChunk, nChunk);
  // A text that lacked the memory to grow is not the one read.
  if (rStr.Len() != std::min<uint32_t>(nRead, STRING_MAXLEN)) {
    rStr = String();
    SetError(ERRCODE_IO_OUTOFMEMORY);
  }
  return *this;
}
