/*
 * Reads the description of a RIFF wave from a file or from memory and converts between its data
 * bytes and milliseconds. Both readers hand Parse a size and a function that fetches bytes at an
 * offset, so the same checks apply to either source. Parse walks the chunks and records the format
 * and the length of the data, without loading the sound itself.
 */
#include "modules/mmsystem/wavefile.h"

#include <cstring>
#include <functional>

namespace win16::mm {

namespace {

constexpr WORD kPcm = 1;

// Built byte by byte, lowest first, the value depends on neither the alignment nor the byte order
// of the host. The casts keep the top byte from being shifted into the sign of an int.
DWORD Dword(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
         (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}
WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// Reads `n` bytes at an offset; false when they cannot be read.
using ReadAt = std::function<bool(DWORD offset, BYTE* out, DWORD n)>;

MCIERROR Parse(DWORD size, const ReadAt& read, WaveInfo& info) {
  info = WaveInfo();
  BYTE head[16];
  if (size < 12) return MCIERR_INVALID_FILE;
  if (!read(0, head, 12)) return MCIERR_FILE_READ;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
    return MCIERR_INVALID_FILE;
  // The stored size leaves out the first 8 bytes: a 44-byte file holds 36. The sum is taken in 64
  // bits so that a huge size cannot wrap to a small one. Bytes after this end are ignored.
  const uint64_t end = 8 + static_cast<uint64_t>(Dword(head + 4));
  if (end < 12 || end > size) return MCIERR_INVALID_FILE;
  bool format = false, data = false;
  uint64_t at = 12;
  while (at < end) {
    if (end - at < 8) return MCIERR_INVALID_FILE;
    if (!read(static_cast<DWORD>(at), head, 8)) return MCIERR_FILE_READ;
    const DWORD length = Dword(head + 4);
    const uint64_t body = at + 8;
    // Comparing with what remains, before the body is touched, keeps every chunk inside the RIFF
    // block.
    if (length > end - body) return MCIERR_INVALID_FILE;
    if (std::memcmp(head, "fmt ", 4) == 0) {
      // The format must appear once and before the data. A longer format chunk is accepted, but
      // only its first 16 bytes are read.
      if (format || data || length < 16) return MCIERR_INVALID_FILE;
      if (!read(static_cast<DWORD>(body), head, 16)) return MCIERR_FILE_READ;
      info.formatTag = Word(head);
      info.channels = Word(head + 2);
      info.samplesPerSec = Dword(head + 4);
      info.avgBytesPerSec = Dword(head + 8);
      info.blockAlign = Word(head + 12);
      info.bitsPerSample = Word(head + 14);
      format = true;
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (!format || data) return MCIERR_INVALID_FILE;
      info.dataBytes = length;
      data = true;
    }
    // Chunks are padded to an even length; only the last may do without its pad byte.
    at = body + length + (length & 1);
    // An odd last chunk without its pad byte puts the next offset at end + 1, which is allowed and
    // ends the loop.
    if (at > end && at != end + 1) return MCIERR_INVALID_FILE;
  }
  if (!format || !data) return MCIERR_INVALID_FILE;
  // Other code divides by these values, so zeros are refused for every format, not just PCM.
  if (info.channels == 0 || info.samplesPerSec == 0 || info.avgBytesPerSec == 0 ||
      info.blockAlign == 0)
    return MCIERR_INVALID_FILE;
  // For PCM the fields must agree: 16-bit stereo needs a blockAlign of 4, and at 22050 samples per
  // second 88200 bytes per second.
  if (info.formatTag == kPcm) {
    if (info.bitsPerSample != 8 && info.bitsPerSample != 16) return MCIERR_INVALID_FILE;
    if (info.blockAlign != info.channels * (info.bitsPerSample / 8)) return MCIERR_INVALID_FILE;
    if (static_cast<uint64_t>(info.avgBytesPerSec) !=
        static_cast<uint64_t>(info.samplesPerSec) * info.blockAlign)
      return MCIERR_INVALID_FILE;
  }
  return 0;
}

}  // namespace

// At 22050 bytes per second with one-byte blocks, 1 ms becomes 22 bytes; those are 0.998 ms, which
// rounding brings back to 1 where cutting off would give 0.
DWORD WaveInfo::BytesToMs(DWORD bytes) const {
  if (avgBytesPerSec == 0) return 0;
  // To the nearest millisecond, so that a time given in milliseconds comes back as it went.
  return static_cast<DWORD>((static_cast<uint64_t>(bytes) * 1000 + avgBytesPerSec / 2) /
                            avgBytesPerSec);
}

// The result is cut to a whole block and never exceeds the data. The product is formed in 64 bits,
// as it can outgrow a DWORD.
DWORD WaveInfo::MsToBytes(DWORD ms) const {
  uint64_t bytes = static_cast<uint64_t>(ms) * avgBytesPerSec / 1000;
  if (blockAlign != 0) bytes -= bytes % blockAlign;
  return static_cast<DWORD>(std::min<uint64_t>(bytes, dataBytes));
}

MCIERROR ReadWaveFile(LPCSTR name, WaveInfo& info, std::string& path) {
  path.clear();
  if (name == nullptr || name[0] == '\0') return MCIERR_FILE_NOT_FOUND;
  OFSTRUCT ofs;
  HFILE file = OpenFile(name, &ofs, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return MCIERR_FILE_NOT_FOUND;
  // The path is set before parsing, so it is also filled in when the file opens but proves
  // invalid.
  path = ofs.szPathName;
  LONG size = _llseek(file, 0, FILE_END);
  MCIERROR error = MCIERR_FILE_READ;
  if (size >= 0) {
    // Each read seeks to its own offset first, and a short read counts as a failure.
    error = Parse(
        static_cast<DWORD>(size),
        [file](DWORD offset, BYTE* out, DWORD n) {
          return _llseek(file, static_cast<LONG>(offset), FILE_BEGIN) ==
                     static_cast<LONG>(offset) &&
                 _hread(file, out, static_cast<LONG>(n)) == static_cast<LONG>(n);
        },
        info);
  }
  _lclose(file);
  return error;
}

MCIERROR ReadWaveImage(std::span<const BYTE> bytes, WaveInfo& info) {
  if (bytes.size() > 0xFFFFFFFFu) return MCIERR_INVALID_FILE;
  return Parse(
      static_cast<DWORD>(bytes.size()),
      [bytes](DWORD offset, BYTE* out, DWORD n) {
        // Subtracting after the first test avoids a sum of offset and n that could wrap.
        if (offset > bytes.size() || n > bytes.size() - offset) return false;
        std::memcpy(out, bytes.data() + offset, n);
        return true;
      },
      info);
}

}  // namespace win16::mm
