// The compound-file readers: the bytes are a file opened as a storage, every element is walked
// and read (each stream whole and as a text), and its title is read. A file that opens for
// writing is written again by us and must read back as it was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "jolibfuzz.h"

namespace {

std::vector<std::string> ReadAll(const char* pFile) {
  std::vector<std::string> aLines;
  JoStorage aStorage(pFile, 0x0405, 4, true);
  if (aStorage.HasError()) return {"error " + std::to_string(aStorage.GetError())};
  jofuzz::Describe(aStorage, "", aLines);
  JoDocumentInfo aInfo;
  aLines.push_back(aInfo.Load(aStorage) ? "title " + jofuzz::Text(aInfo.GetTitle()) : "no title");
  return aLines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  jofuzz::Files& rFiles = jofuzz::Files::Get();
  rFiles.Write("IN.CFB", pData, nSize);
  const std::vector<std::string> aRead = ReadAll("C:\\FUZZ\\IN.CFB");
  if (aRead.size() == 1 && aRead[0] == "error 0") std::abort();  // a refusal gives its code

  bool bWritten = false;
  {
    JoStorage aStorage("C:\\FUZZ\\IN.CFB", JO_MODE_READ | JO_MODE_WRITE);
    if (aStorage.HasError()) return 0;
    // Something new, so that there is a change to write.
    CountedRef<JoStream> pMark = aStorage.OpenStream("~", 0x0803);
    bWritten = pMark->Commit() && aStorage.Commit();
  }
  if (!bWritten) {
    // A failed write leaves the file as it was.
    if (rFiles.Read("IN.CFB") != std::vector<uint8_t>(pData, pData + nSize)) std::abort();
    return 0;
  }
  std::vector<std::string> aAgain = ReadAll("C:\\FUZZ\\IN.CFB");
  std::erase(aAgain, "/~ 0 " + std::to_string(ERRCODE_IO_WRONGFORMAT) + "  -");
  if (aAgain != aRead) std::abort();
  return 0;
}
