// Helpers of the library's tests: a machine of its own per test with the folder C:\DATA, and
// the files and texts the tests look at.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "jolib.h"
#include "win16/machine.h"

inline std::ostream& operator<<(std::ostream& rOut, const String& rText) {
  return rOut << std::string(rText.GetStr(), rText.Len());
}

namespace jotest {

inline std::string ReadHostFile(const std::filesystem::path& rPath) {
  std::ifstream aIn(rPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(aIn), std::istreambuf_iterator<char>());
}

inline void WriteHostFile(const std::filesystem::path& rPath, const std::string& rBytes) {
  std::filesystem::create_directories(rPath.parent_path());
  std::ofstream(rPath, std::ios::binary) << rBytes;
}

// A fixture of the tests' sources.
inline std::filesystem::path Fixture(const std::string& rName) {
  return std::filesystem::path(JO_FIXTURES) / rName;
}

class MachineTest : public ::testing::Test {
 protected:
  MachineTest() : pMachine(std::make_unique<win16::Machine>()) {
    std::filesystem::create_directories(Host("data"));
  }
  // A file below C:\ on the host ("data/a.cfb" is C:\DATA\A.CFB).
  std::filesystem::path Host(const std::string& rRelative) const {
    return pMachine->Root() / "c" / rRelative;
  }
  // The host files of C:\DATA, by name.
  std::vector<std::string> DataFiles() const {
    std::vector<std::string> aNames;
    for (const auto& rEntry : std::filesystem::directory_iterator(Host("data")))
      aNames.push_back(rEntry.path().filename().string());
    std::sort(aNames.begin(), aNames.end());
    return aNames;
  }

 private:
  std::unique_ptr<win16::Machine> pMachine;
};

// A storage's elements as "name" for streams (with their size) and "name/" for storages,
// one after the other: "A:3 B/ ".
inline std::string Elements(const JoStorage& rStorage) {
  std::string aOut;
  for (const JoElementInfo& rInfo : rStorage.GetElements()) {
    aOut += std::string(rInfo.aName.GetStr(), rInfo.aName.Len());
    aOut += rInfo.bStorage ? "/ " : ":" + std::to_string(rInfo.nSize) + " ";
  }
  return aOut;
}

// A stream's bytes, read to its end, or "error N" when it has one.
inline std::string StreamBytes(JoStorage& rStorage, const String& rName) {
  CountedRef<JoStream> pStream = rStorage.OpenStream(rName, JO_MODE_READ);
  if (!pStream) return "no memory";
  if (pStream->HasError()) return "error " + std::to_string(pStream->GetError());
  std::string aBytes(pStream->GetEndPos(), '\0');
  aBytes.resize(pStream->Read(aBytes.data(), static_cast<uint32_t>(aBytes.size())));
  return aBytes;
}

// Writes a stream (made when missing, emptied when there) and hands it to the storage.
inline bool PutStream(JoStorage& rStorage, const String& rName, const std::string& rBytes) {
  CountedRef<JoStream> pStream = rStorage.OpenStream(rName, JO_MODE_WRITE | JO_MODE_CREATE);
  return pStream && !pStream->HasError() &&
         pStream->Write(rBytes.data(), static_cast<uint32_t>(rBytes.size())) == rBytes.size() &&
         pStream->Commit();
}

}  // namespace jotest
