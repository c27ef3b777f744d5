#include "file/jofile.h"

#include <fcntl.h>
#include <gsf/gsf.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "file/directorycheck.h"
#include "file/dospath.h"
#include "file/jotext.h"
#include "file/replacefile.h"
#include "jomode.h"
#include "kutils/memorystream.h"
#include "tbeengine.h"

namespace jo {

namespace {

// A database document is one SQLite file; its first bytes say so.
constexpr char kDatabaseHeader[16] = "SQLite format 3";
constexpr const char* kDatabaseStream = "TabrixDocument";
// Bytes copied at a time from a file read into the file written.
constexpr size_t kCopyChunk = 16384;

void Quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void StartGsf() {
  static const bool bStarted = [] {
    gsf_init();
    // A damaged file is refused with its error code; libgsf's remarks on what it found (its
    // failed checks of the file's fields among them) do not go to the program's terminal.
    const auto nLevels =
        static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING |
                                    G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG);
    for (const char* pDomain : {"libgsf", "libgsf:msole"})
      g_log_set_handler(pDomain, nLevels, &Quiet, nullptr);
    return true;
  }();
  (void)bStarted;
}

bool IsDatabaseDocument(int nFd) {
  char aHeader[sizeof kDatabaseHeader];
  return ::pread(nFd, aHeader, sizeof aHeader, 0) == static_cast<ssize_t>(sizeof aHeader) &&
         std::memcmp(aHeader, kDatabaseHeader, sizeof aHeader) == 0;
}

// A stream element that holds the given bytes.
uint32_t AddStream(Element& rInto, const char* pName, const uint8_t* pData, uint32_t nSize) {
  auto* pElement = new (std::nothrow) Element(false);
  if (pElement == nullptr) return ERRCODE_IO_OUTOFMEMORY;
  CountedRef<Element> pHeld(pElement);
  auto* pBytes = new (std::nothrow) Bytes;
  if (pBytes == nullptr) return ERRCODE_IO_OUTOFMEMORY;
  pElement->pBytes = pBytes;
  pElement->aName = pName;
  if (pElement->aName.Len() != std::strlen(pName) || !pBytes->Resize(nSize))
    return ERRCODE_IO_OUTOFMEMORY;
  if (nSize != 0) pBytes->Put(0, pData, nSize);
  rInto.aChildren.push_back(pHeld);
  return ERRCODE_NONE;
}

// The view of a database document: the one stream "TabrixDocument" with one text, the kind of
// its data source, ";" and its title (the kind alone when it has none), in the stored
// character set, which is the system's.
uint32_t ReadDatabase(const String& rName, Element& rRoot) {
  std::string aKind, aTitle;
  if (!TbeReadDocumentInfo(std::string(rName.GetStr(), rName.Len()), aKind, aTitle))
    return ERRCODE_IO_WRONGFORMAT;
  const std::string aText = aTitle.empty() ? aKind : aKind + ";" + aTitle;
  const auto nLen = static_cast<uint16_t>(std::min<size_t>(aText.size(), STRING_MAXLEN));
  const String aStored(aText.data(), nLen);
  MemoryStream aOut;
  aOut.WriteByteString(aStored);
  if (aStored.Len() != nLen || aOut.HasError()) return ERRCODE_IO_OUTOFMEMORY;
  return AddStream(rRoot, kDatabaseStream, aOut.GetBuffer(), aOut.GetEnd());
}

// The elements of a storage read, and of every storage below it, within the limits.
uint32_t ReadChildren(GsfInfile* pStorage, Element& rInto, uint32_t nDepth, uint32_t& rCount) {
  const int nChildren = gsf_infile_num_children(pStorage);
  for (int i = 0; i < nChildren; ++i) {
    if (rCount >= JO_MAX_ELEMENTS) return ERRCODE_IO_WRONGFORMAT;
    GsfInput* pChild = gsf_infile_child_by_index(pStorage, i);
    if (pChild == nullptr) return ERRCODE_IO_WRONGFORMAT;
    const int nGrandChildren =
        GSF_IS_INFILE(pChild) ? gsf_infile_num_children(GSF_INFILE(pChild)) : -1;
    auto* pElement = new (std::nothrow) Element(nGrandChildren >= 0);
    if (pElement == nullptr) {
      g_object_unref(pChild);
      return ERRCODE_IO_OUTOFMEMORY;
    }
    CountedRef<Element> pHeld(pElement);
    pElement->pSource = pChild;
    const gsf_off_t nSize = gsf_input_size(pChild);
    pElement->nSourceSize = nSize > 0 ? static_cast<uint64_t>(nSize) : 0;
    if (!FromUtf8(gsf_input_name(pChild), pElement->aName)) return ERRCODE_IO_OUTOFMEMORY;
    // A name is one element's (letter case ignored); a damaged file's second one is not
    // reached by name, so it is left out.
    if (rInto.Find(pElement->aName) != nullptr) continue;
    rInto.aChildren.push_back(pHeld);
    ++rCount;
    if (pElement->bStorage) {
      if (nDepth + 1 > JO_MAX_DEPTH) return ERRCODE_IO_WRONGFORMAT;
      if (const uint32_t nError = ReadChildren(GSF_INFILE(pChild), *pElement, nDepth + 1, rCount))
        return nError;
    }
  }
  return ERRCODE_NONE;
}

bool WriteStream(GsfOutput* pOut, const Element& rStream) {
  if (rStream.pBytes) {
    const uint32_t nSize = rStream.pBytes->GetSize();
    return nSize == 0 || gsf_output_write(pOut, nSize, rStream.pBytes->GetData());
  }
  if (rStream.pSource == nullptr) return true;
  // libgsf's seek answers true when it fails.
  if (gsf_input_seek(rStream.pSource, 0, G_SEEK_SET)) return false;
  uint8_t aChunk[kCopyChunk];
  for (uint64_t nLeft = rStream.nSourceSize; nLeft != 0;) {
    const size_t nCount = nLeft < kCopyChunk ? static_cast<size_t>(nLeft) : kCopyChunk;
    if (gsf_input_read(rStream.pSource, nCount, aChunk) == nullptr ||
        !gsf_output_write(pOut, nCount, aChunk))
      return false;
    nLeft -= nCount;
  }
  return true;
}

bool WriteChildren(GsfOutfile* pStorage, const Element& rFrom) {
  for (const CountedRef<Element>& pChild : rFrom.aChildren) {
    GsfOutput* pOut =
        gsf_outfile_new_child(pStorage, ToUtf8(pChild->aName).c_str(), pChild->bStorage);
    if (pOut == nullptr) return false;
    bool bOk = pChild->bStorage ? WriteChildren(GSF_OUTFILE(pOut), *pChild)
                                : WriteStream(pOut, *pChild);
    bOk = gsf_output_close(pOut) && bOk;
    g_object_unref(pOut);
    if (!bOk) return false;
  }
  return true;
}

}  // namespace

bool IsValidName(const String& rName) {
  if (rName.IsEmpty() || rName.Len() > JO_MAX_NAME) return false;
  for (char c : {'/', '\\', ':', '!'})
    if (rName.Search(c) != STRING_NOTFOUND) return false;
  return true;
}

uint32_t File::Open(const String& rName, uint16_t nMode, uint16_t nVersion, bool bTransacted,
                    CountedRef<File>& rpFile) {
  rpFile.Reset();
  StartGsf();
  HostPath aPath;
  if (!ResolveDosPath(rName, aPath)) return ERRCODE_IO_NOTEXISTS;
  if (aPath.bDirectory) return ERRCODE_IO_ACCESSDENIED;

  auto* pNew = new (std::nothrow) File;
  if (pNew == nullptr) return ERRCODE_IO_OUTOFMEMORY;
  CountedRef<File> pFile(pNew);
  pFile->pRoot = new (std::nothrow) Element(true);
  if (!pFile->pRoot) return ERRCODE_IO_OUTOFMEMORY;
  pFile->aHost = aPath.aHost;
  pFile->nVersion = nVersion == JO_VERSION_4 ? JO_VERSION_4 : JO_VERSION_3;
  pFile->bTransacted = bTransacted;
  const bool bWrite = (nMode & JO_MODE_WRITING) != 0;
  // Written files are renamed into their folder, so the folder must take them.
  const bool bCanWrite =
      !aPath.bReadOnly && ::access(aPath.aHost.parent_path().c_str(), W_OK) == 0 &&
      (!aPath.bExists || ::access(aPath.aHost.c_str(), W_OK) == 0);

  if (!aPath.bExists) {
    if (!bWrite || (nMode & JO_MODE_NOCREATE) != 0) return ERRCODE_IO_NOTEXISTS;
    if (!bCanWrite) return ERRCODE_IO_ACCESSDENIED;
    // A new file is one that commit must write.
    pFile->bWritable = pFile->bModified = true;
    rpFile = pFile;
    return ERRCODE_NONE;
  }

  const int nFd = ::open(aPath.aHost.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (nFd < 0) return errno == ENOENT ? ERRCODE_IO_NOTEXISTS : ERRCODE_IO_ACCESSDENIED;
  if (IsDatabaseDocument(nFd)) {
    ::close(nFd);
    // Database documents are only read through this library; the engine alone writes them.
    if (bWrite) return ERRCODE_IO_ACCESSDENIED;
    if (const uint32_t nError = ReadDatabase(rName, *pFile->pRoot)) return nError;
    rpFile = pFile;
    return ERRCODE_NONE;
  }
  if (bWrite && !bCanWrite) {
    ::close(nFd);
    return ERRCODE_IO_ACCESSDENIED;
  }
  pFile->bWritable = bWrite;
  if ((nMode & (JO_MODE_CREATE | JO_MODE_TRUNC)) != 0) {
    // What is there now gives way to a new storage when it is committed.
    ::close(nFd);
    pFile->bModified = true;
    rpFile = pFile;
    return ERRCODE_NONE;
  }
  if (!IsDirectoryWithinLimit(nFd)) {
    ::close(nFd);
    return ERRCODE_IO_WRONGFORMAT;
  }
  FILE* pStdio = ::fdopen(nFd, "rb");
  if (pStdio == nullptr) {
    ::close(nFd);
    return ERRCODE_IO_CANTREAD;
  }
  GsfInput* pInput = gsf_input_stdio_new_FILE(aPath.aHost.c_str(), pStdio, FALSE);
  if (pInput == nullptr) {
    std::fclose(pStdio);
    return ERRCODE_IO_CANTREAD;
  }
  const uint32_t nError = pFile->Read(pInput);
  g_object_unref(pInput);
  if (nError != ERRCODE_NONE) return nError;
  rpFile = pFile;
  return ERRCODE_NONE;
}

uint32_t File::Read(GsfInput* pInput) {
  GError* pError = nullptr;
  pInfile = gsf_infile_msole_new(pInput, &pError);
  g_clear_error(&pError);
  if (pInfile == nullptr) return ERRCODE_IO_WRONGFORMAT;
  return ReadChildren(pInfile, *pRoot, 0, nElements);
}

File::~File() {
  // A storage that is not transacted keeps its changes when it goes.
  if (!bTransacted && bModified) (void)Commit();
  pRoot.Reset();
  if (pInfile != nullptr) g_object_unref(pInfile);
}

uint32_t File::Commit() {
  if (!bWritable || !bModified) return ERRCODE_NONE;
  GsfOutput* pMemory = gsf_output_memory_new();
  GsfOutfile* pOle =
      gsf_outfile_msole_new_full(pMemory, nVersion == JO_VERSION_4 ? 4096 : 512, 64);
  bool bOk = pOle != nullptr && WriteChildren(pOle, *pRoot);
  if (pOle != nullptr) {
    bOk = gsf_output_close(GSF_OUTPUT(pOle)) && bOk;
    g_object_unref(pOle);
  }
  bOk = bOk && ReplaceFile(aHost, gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(pMemory)),
                           static_cast<size_t>(gsf_output_size(pMemory)));
  g_object_unref(pMemory);
  if (!bOk) return ERRCODE_IO_CANTWRITE;
  bModified = false;
  return ERRCODE_NONE;
}

}  // namespace jo
