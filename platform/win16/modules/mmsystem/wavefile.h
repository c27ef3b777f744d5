// Wave files: the RIFF "WAVE" form, read strictly. Every chunk must lie within the RIFF size,
// the RIFF size within the file, the format before the data, each once; a PCM format must be
// consistent (block alignment and byte rate from its channels, bits and rate).
#pragma once

#include <span>
#include <string>

#include "win16.h"

namespace win16::mm {

struct WaveInfo {
  WORD formatTag = 0;
  WORD channels = 0;
  DWORD samplesPerSec = 0;
  DWORD avgBytesPerSec = 0;
  WORD blockAlign = 0;
  WORD bitsPerSample = 0;
  DWORD dataBytes = 0;

  // Positions and times: a byte offset in the data and milliseconds.
  DWORD BytesToMs(DWORD bytes) const;  // to the nearest millisecond
  DWORD MsToBytes(DWORD ms) const;     // whole blocks, at most the data
  DWORD LengthMs() const { return BytesToMs(dataBytes); }
};

// 0, or the MCI error: MCIERR_FILE_NOT_FOUND, MCIERR_FILE_READ, MCIERR_INVALID_FILE. The file
// is found as OpenFile finds it; `path` gets its full DOS path.
MCIERROR ReadWaveFile(LPCSTR name, WaveInfo& info, std::string& path);
// A wave image in memory, of the bytes given.
MCIERROR ReadWaveImage(std::span<const BYTE> bytes, WaveInfo& info);

}  // namespace win16::mm
