// Profile (INI) files through the stand-in's profile functions, as the library and the
// suite read their configuration: the input is a file of the Windows folder; its sections,
// their keys and the keys' values are listed and read whole, into short buffers and as
// numbers; then a value is written, read back and taken away again. Invariants: a value read
// into a short buffer is the start of the whole value; a written value reads back as written
// and leaves every other value as it was; a removed one reads as the default.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fuzzsession.h"
#include "profilefile.h"
#include "win16.h"

namespace {

using namespace profilefile;

// Enough of each to reach every path; a file of thousands costs no more coverage.
constexpr size_t kSectionsUsed = 12;
constexpr size_t kKeysUsed = 12;
constexpr win16::INT kBuffer = 2048;

std::vector<std::string> List(const char* pSection) {
  std::vector<char> aBuffer(kBuffer);
  const win16::INT n =
      win16::GetPrivateProfileString(pSection, nullptr, "", aBuffer.data(), kBuffer, kName);
  std::vector<std::string> aNames;
  for (int i = 0; i < n;) {
    const std::string aName(aBuffer.data() + i);
    aNames.push_back(aName);
    i += static_cast<int>(aName.size()) + 1;
  }
  return aNames;
}

std::string Value(const std::string& rSection, const std::string& rKey,
                  win16::INT nSize = kBuffer) {
  std::vector<char> aBuffer(static_cast<size_t>(nSize));
  win16::GetPrivateProfileString(rSection.c_str(), rKey.c_str(), "(none)", aBuffer.data(), nSize,
                                 kName);
  return std::string(aBuffer.data(), strnlen(aBuffer.data(), aBuffer.size()));
}

// Names are found ignoring the case of letters.
bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  knfuzz::Session();
  if (!Put(std::vector<uint8_t>(pData, pData + nSize)))
    knfuzz::Broken("the file cannot be written");

  std::vector<std::pair<std::string, std::string>> aSeen;  // key (section and key), value
  const std::vector<std::string> aSections = List(nullptr);
  for (size_t s = 0; s < aSections.size() && s < kSectionsUsed; ++s) {
    const std::string& rSection = aSections[s];
    const std::vector<std::string> aKeys = List(rSection.c_str());
    for (size_t k = 0; k < aKeys.size() && k < kKeysUsed; ++k) {
      const std::string aWhole = Value(rSection, aKeys[k]);
      for (const win16::INT nShort : {win16::INT{1}, win16::INT{2}, win16::INT{5}}) {
        const std::string aShort = Value(rSection, aKeys[k], nShort);
        if (aWhole.compare(0, aShort.size(), aShort) != 0)
          knfuzz::Broken("a value read short is not the start of the value");
      }
      (void)win16::GetPrivateProfileInt(rSection.c_str(), aKeys[k].c_str(), -7, kName);
      aSeen.emplace_back(rSection + "\n" + aKeys[k], aWhole);
    }
  }

  if (!win16::WritePrivateProfileString("Fuzz", "FuzzKey", "v=1; x", kName))
    knfuzz::Broken("a value cannot be written");
  if (Value("Fuzz", "FuzzKey") != "v=1; x") knfuzz::Broken("a written value reads otherwise");
  for (const auto& [rWhere, rValue] : aSeen) {
    const size_t nBreak = rWhere.find('\n');
    const std::string aSection = rWhere.substr(0, nBreak), aKey = rWhere.substr(nBreak + 1);
    if (SameName(aSection, "Fuzz") && SameName(aKey, "FuzzKey")) continue;
    if (Value(aSection, aKey) != rValue) knfuzz::Broken("writing a value changed another");
  }
  win16::WritePrivateProfileString("Fuzz", "FuzzKey", nullptr, kName);
  if (Value("Fuzz", "FuzzKey") != "(none)") knfuzz::Broken("a removed value is still read");
  win16::WritePrivateProfileString("Fuzz", nullptr, nullptr, kName);
  return 0;
}
