// MessageFiles: the files of the message cache's folder: the names of the numbered files (a
// record "NNNNNNNN.MSG", the bytes of a message as they came or went "NNNNNNNN.EML") and of a
// folder's index, and their whole reading and writing. A file is replaced by writing a new
// one beside it first ("NAME.NEW"), so that a failed write leaves the old one as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kutils/string.h"

class Stream;

class MessageFiles {
 public:
  static constexpr const char* kRecord = ".MSG";
  static constexpr const char* kReceived = ".EML";

  static String NumberedPath(const String& rDirectory, uint32_t nNumber, const char* pExtension);
  static String IndexPath(const String& rDirectory);
  // The file's bytes; 0 or the error code (ERRCODE_IO_WRONGFORMAT for a file beyond nMax).
  static uint32_t ReadAll(const String& rPath, uint32_t nMax, std::string& rBytes);
  static uint32_t WriteAll(const String& rPath, const std::string& rBytes);
  // Writes the file anew through the writer (false from it, or a stream error, keeps the old
  // file); 0 or the error code.
  static uint32_t Replace(const String& rPath, const std::function<bool(Stream&)>& rWriter);
};
