// What the compound-file target's entry and seeds share: one machine per process with the
// folder C:\FUZZ, and the description of everything a storage shows.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "jolib.h"
#include "win16/machine.h"

namespace jofuzz {

class Files {
 public:
  static Files& Get() {
    static Files aFiles;
    return aFiles;
  }
  // Writes a file of C:\FUZZ (a name in upper case).
  void Write(const char* pName, const uint8_t* pData, size_t nSize) {
    std::ofstream(maFolder / pName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
  }
  std::vector<uint8_t> Read(const char* pName) const {
    std::ifstream aIn(maFolder / pName, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(aIn), {});
  }

 private:
  Files() : mpMachine(std::make_unique<win16::Machine>()) {
    maFolder = mpMachine->Root() / "c" / "FUZZ";
    std::filesystem::create_directories(maFolder);
  }
  std::unique_ptr<win16::Machine> mpMachine;
  std::filesystem::path maFolder;
};

inline std::string Text(const String& rText) { return std::string(rText.GetStr(), rText.Len()); }

// Every element below a storage, one line each (sorted, so that the order libgsf gives does
// not count): its path, and for a stream its size, its bytes and its first text.
inline void Describe(JoStorage& rStorage, const std::string& rPath,
                     std::vector<std::string>& rLines) {
  for (const JoElementInfo& rInfo : rStorage.GetElements()) {
    const std::string aPath = rPath + "/" + Text(rInfo.aName);
    if (rInfo.bStorage) {
      CountedRef<JoStorage> pInner = rStorage.OpenStorage(rInfo.aName, 0x0105);
      rLines.push_back(aPath + " storage " + std::to_string(pInner->GetError()));
      if (!pInner->HasError()) Describe(*pInner, aPath, rLines);
      continue;
    }
    CountedRef<JoStream> pStream = rStorage.OpenStream(rInfo.aName, 0x0105);
    std::string aBytes(pStream->GetEndPos(), '\0');
    aBytes.resize(pStream->Read(aBytes.data(), static_cast<uint32_t>(aBytes.size())));
    pStream->Seek(0);
    String aText;
    const bool bText = pStream->ReadText(aText);
    rLines.push_back(aPath + " " + std::to_string(rInfo.nSize) + " " +
                     std::to_string(pStream->GetError()) + " " + aBytes + " " +
                     (bText ? Text(aText) : "-"));
  }
  std::sort(rLines.begin(), rLines.end());
}

}  // namespace jofuzz
