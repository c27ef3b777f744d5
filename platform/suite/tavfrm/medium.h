// Medium: where a document is read from or written to: a URL ("file:///C:/DOCS/A.TXT",
// "private:explorer/...") or a DOS file name, opened with a mode of the compound-object
// library (jomode.h): 0x0105 reads and lets others read too, 0x0803 reads, writes and makes
// the file. It hands out the file as a storage (a compound file or a database document) or as
// a plain stream, tells its name, the kind of its URL and the referrer it was opened from,
// and keeps a 32-bit error word.
//
// The error word works as a stream's: its low 30 bits are the error, and a word with the top
// bit set counts as no error. A file opened for reading that is not there sets
// ERRCODE_IO_NOTEXISTS at once, so that a medium made only to test a file answers that. A
// medium of a URL that names no file (a private URL) has no error and neither storage nor
// stream.
//
// Reads of the stream stop at the end of the file: what lies beyond reads as zero bytes with
// the end flag set, so a reader of outside bytes can never read past them.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/countedobject.h"
#include "kutils/string.h"

class FileStream;
class JoStorage;
class Stream;

// The kinds of URL a medium tells apart.
constexpr uint16_t MEDIUM_URL_NONE = 0;  // not a URL the framework knows
constexpr uint16_t MEDIUM_URL_HTTP = 2;  // "http:", "https:"
constexpr uint16_t MEDIUM_URL_FILE = 3;  // "file:" and plain DOS file names
constexpr uint16_t MEDIUM_URL_PRIVATE = 7;  // "private:", the suite's own objects

// The open modes the framework passes.
constexpr uint16_t MEDIUM_MODE_READ = 0x0105;
constexpr uint16_t MEDIUM_MODE_READWRITE = 0x0803;

class Medium {
 public:
  Medium(const String& rUrlOrFile, uint16_t nMode);
  Medium(const Medium&) = delete;
  Medium& operator=(const Medium&) = delete;
  ~Medium();

  // The URL: as given, or the file URL of a DOS file name.
  const String& GetUrl() const { return aUrl; }
  // The DOS file name of a file URL; the URL for any other.
  const String& GetName() const { return aName; }
  uint16_t GetUrlKind() const { return nUrlKind; }
  bool IsFile() const { return nUrlKind == MEDIUM_URL_FILE; }

  uint16_t GetOpenMode() const { return nOpenMode; }
  // Lets go of what is open; storage and stream are opened again with the new mode.
  void SetOpenMode(uint16_t nMode);
  bool IsReadOnly() const;

  uint32_t GetError() const { return nError; }
  // The error proper: the low 30 bits, or 0 when the top bit marks the word as no error.
  uint32_t GetErrorCode() const;
  bool HasError() const { return GetErrorCode() != 0; }
  // Keeps the first real error.
  void SetError(uint32_t nNewError);
  void ResetError() { nError = 0; }

  const String& GetReferrer() const { return aReferrer; }
  void SetReferrer(const String& rReferrer) { aReferrer = rReferrer; }

  // The file's bytes (0 for a medium without a file, or one that is not there).
  uint32_t GetSize() const;
  // Whether the file is a storage: a compound file or a database document, told by its first
  // bytes.
  bool IsStorage();
  // The storage of the file, opened on first use with the medium's mode; null when the file
  // is no storage or cannot be opened so (the error word then says why).
  JoStorage* GetStorage();
  // The file as a stream from its start, for reading; null for a medium without a file.
  Stream* GetInStream();
  // The file as a stream for writing, emptied first; null unless the mode writes.
  Stream* GetOutStream();
  // Ends what is open: the storage (which commits when it is not transacted) and streams.
  void Close();

  // The DOS file name of a file URL ("file:///C:/A%20B/X.TXT" gives "C:\A B\X.TXT"), a plain
  // DOS name as it is; empty for any other text.
  static String FileNameOf(const String& rUrlOrFile);
  // The file URL of a DOS file name.
  static String FileUrlOf(const String& rFileName);
  static uint16_t UrlKindOf(const String& rUrl);

 private:
  String aUrl;
  String aName;
  String aReferrer;
  uint16_t nUrlKind;
  uint16_t nOpenMode;
  uint32_t nError = 0;
  CountedRef<JoStorage> pStorage;
  std::unique_ptr<FileStream> pInStream;
  std::unique_ptr<FileStream> pOutStream;
};
