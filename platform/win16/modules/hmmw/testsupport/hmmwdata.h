// Data of the linguistic engine for tests: small dictionaries and pattern files written into a
// machine's drive C: with the two manifests that name them.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "win16.h"

namespace hmmwtest {

// A file of drive C:, given by its path below C:\ ("LINGU\\EN_SPL.DAT").
inline void WriteDosFile(const win16::Machine& rMachine, std::string_view aPath,
                         std::string_view aBytes) {
  std::filesystem::path aHost = rMachine.Root() / "c";
  size_t nStart = 0;
  while (nStart <= aPath.size()) {
    const size_t nEnd = aPath.find('\\', nStart);
    aHost /= std::string(aPath.substr(nStart, nEnd - nStart));
    if (nEnd == std::string_view::npos) break;
    nStart = nEnd + 1;
  }
  std::filesystem::create_directories(aHost.parent_path());
  std::ofstream(aHost, std::ios::binary) << aBytes;
}

// A dictionary of a few words, in UTF-8, whose TRY line lets Hunspell offer "the" for "teh".
constexpr std::string_view kAffix = "SET UTF-8\nTRY esianrtolcdugmfphbyvkw\n";
constexpr std::string_view kWords = "5\nthe\nhyphenation\nword\nschiff\nM\xC3\xBC" "ller\n";
// Patterns in ISO 8859-1: a break before every "b" and between the two letters of "ff",
// where the break spells "ff" as "ff-f"; a break after every u-umlaut.
constexpr std::string_view kLatin1Patterns = "ISO8859-1\n1b\nf1f/ff=f,1,2\n\xFC" "1\n";
// The same in UTF-8.
constexpr std::string_view kUtf8Patterns = "UTF-8\n1b\nf1f/ff=f,1,2\n\xC3\xBC" "1\n";

struct LanguageFiles {
  std::string aDirectory = "LINGU";  // below C:\, without a separator at the end
  std::string aSpelling = "EN_SPL.DAT";
  std::string aHyphenation = "EN_HYP.DAT";
  std::string_view aAffix = kAffix;
  std::string_view aWords = kWords;
  std::string_view aPatterns = kUtf8Patterns;
  std::string aStem = "TINY";  // the data files' names: TINY.AFF, TINY.DIC, TINY.PAT
};

// The manifests and the files they name.
inline void WriteLanguage(const win16::Machine& rMachine, const LanguageFiles& r) {
  const std::string aDir = r.aDirectory + "\\";
  WriteDosFile(rMachine, aDir + r.aSpelling, "aff=" + r.aStem + ".AFF\r\ndic=" + r.aStem + ".DIC\r\n");
  WriteDosFile(rMachine, aDir + r.aHyphenation, "patterns=" + r.aStem + ".PAT\r\n");
  WriteDosFile(rMachine, aDir + r.aStem + ".AFF", r.aAffix);
  WriteDosFile(rMachine, aDir + r.aStem + ".DIC", r.aWords);
  WriteDosFile(rMachine, aDir + r.aStem + ".PAT", r.aPatterns);
}

}  // namespace hmmwtest
