/*
 * Runs one-shot text jobs with the linguistic engine. RunLinguCommand picks the job by its first
 * word, and the job comes back to RunLinguJob with its usage text and a work function. RunLinguJob
 * then parses the arguments, reads the file, fills the machine's data directory, opens the service
 * and prints what the work function returns. Text is UTF-8 outside and ANSI, one byte a character,
 * between reading and printing.
 */
#include "lingucommand.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "hostsession.h"
#include "services/lingu/linguservice.h"
#include "linguspelljob.h"
#include "linguwrapjob.h"
#include "pelcharset.h"
#include "renderjob.h"
#include "win16.h"

namespace {

void PrintLinguUsage(std::FILE* pOut) {
  std::fputs(
      "usage: knhost lingu wrap FILE --width N [--language 0x0409]\n"
      "  Prints the text of FILE (UTF-8) wrapped at N columns; a word that crosses the edge is\n"
      "  broken with a hyphen where the language's hyphenation allows.\n"
      "\n"
      "usage: knhost lingu spell FILE [--language 0x0409]\n"
      "  Prints each word of FILE that the language's dictionary does not know, once, with\n"
      "  the words it suggests instead.\n"
      "\n"
      "  The linguistic data are Debian's American English dictionary and hyphenation patterns\n"
      "  (hunspell-en-us, hyphen-en-us), used for 0x0409 and 0x0809.\n",
      pOut);
}

bool IsHelp(const char* p) { return std::strcmp(p, "--help") == 0 || std::strcmp(p, "-h") == 0; }

// What the data directory is made of: each file under its 8.3 name.
struct DataFile {
  // The source on the host, the name in the machine's folder, and the Debian package that the
  // error message names.
  const char* pHost;
  const char* pName;
  const char* pPackage;
};
constexpr DataFile kDataFiles[] = {
    {"/usr/share/hunspell/en_US.aff", "EN_US.AFF", "hunspell-en-us"},
    {"/usr/share/hunspell/en_US.dic", "EN_US.DIC", "hunspell-en-us"},
    {"/usr/share/hyphen/hyph_en_US.dic", "HYPH_EN.DIC", "hyphen-en-us"},
};

}  // namespace

// The folder lies under the machine's root as c/LINGU, which the machine's programs see as
// C:\LINGU. Its files are written again on each call, so existing copies are replaced. The
// manifests refer to the copied files by their 8.3 names, so those names must agree with
// kDataFiles.
bool InstallLinguData(const win16::Machine& rMachine, std::string& rMessage) {
  const std::filesystem::path aFolder = rMachine.Root() / "c" / "LINGU";
  std::error_code ec;
  std::filesystem::create_directories(aFolder, ec);
  for (const DataFile& r : kDataFiles) {
    std::filesystem::copy_file(r.pHost, aFolder / r.pName,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      rMessage = std::string("the linguistic data \"") + r.pHost + "\" cannot be read (Debian's " +
                 r.pPackage + ")";
      return false;
    }
  }
  std::ofstream(aFolder / "EN_SPL.DAT", std::ios::binary) << "aff=EN_US.AFF\r\ndic=EN_US.DIC\r\n";
  std::ofstream aPatterns(aFolder / "EN_HYP.DAT", std::ios::binary);
  aPatterns << "patterns=HYPH_EN.DIC\r\n";
  if (!aPatterns) {
    rMessage = "the linguistic data directory cannot be written";
    return false;
  }
  return true;
}

// The data must be in place before the service is made on the directory. When the language is
// refused, rService still holds the service, so callers must go by the result and not by the
// pointer.
bool OpenLinguService(HostSession& rSession, uint16_t nLanguage,
                      std::unique_ptr<LinguService>& rService, std::string& rMessage) {
  if (!InstallLinguData(rSession.GetMachine(), rMessage)) return false;
  rService = std::make_unique<LinguService>(kLinguDataDirectory, kLinguDictionaryDirectory);
  // LINGU_LANGUAGE_NONE is refused even if activating it succeeds, because a job needs a real
  // language.
  if (rService->ActivateLanguage(nLanguage) && nLanguage != LINGU_LANGUAGE_NONE) return true;
  // Room for "0x", four hex digits and the terminator, which is 7 of the 8 bytes.
  char aLanguage[8];
  std::snprintf(aLanguage, sizeof aLanguage, "0x%04X", nLanguage);
  rMessage = std::string("the language ") + aLanguage +
             " has no linguistic data here (only American English, 0x0409 and 0x0809)";
  return false;
}

namespace {

bool ReadLinguText(const char* pPath, std::string& rText, std::string& rMessage) {
  std::vector<uint8_t> aBytes;
  if (!ReadPictureFile(pPath, aBytes, rMessage)) return false;
  rText = pel::Utf8ToAnsi(
      std::string_view(reinterpret_cast<const char*>(aBytes.data()), aBytes.size()));
  return true;
}

// Signs are refused first because strtoul would accept "-1" and wrap it to a huge value. Base 0
// takes 0x0409 as hex, 1033 as decimal and a leading zero as octal, so "010" is 8. Overflow yields
// ULONG_MAX, which fails the test against nMax, and trailing characters fail the test of pEnd.
bool ParseNumber(const char* pText, unsigned long nMax, unsigned long& rValue) {
  if (pText == nullptr || *pText == '\0' || *pText == '-' || *pText == '+') return false;
  char* pEnd = nullptr;
  rValue = std::strtoul(pText, &pEnd, 0);
  return *pEnd == '\0' && rValue <= nMax;
}

bool ParseArguments(int nArgs, const char* const* ppArgs, bool bWidth, LinguArguments& rArguments,
                    std::string& rMessage) {
  for (int i = 0; i < nArgs; ++i) {
    const char* p = ppArgs[i];
    unsigned long n = 0;
    if (std::strcmp(p, "--language") == 0) {
      // The increment moves on to the option's value, and its bound is tested before the value is
      // read. A repeated option overwrites the earlier one.
      if (++i >= nArgs || !ParseNumber(ppArgs[i], 0xFFFF, n)) {
        rMessage = "--language wants a LANGID such as 0x0409";
        return false;
      }
      rArguments.nLanguage = static_cast<uint16_t>(n);
    } else if (bWidth && std::strcmp(p, "--width") == 0) {
      // Two columns are the least that hold one letter and its hyphen.
      if (++i >= nArgs || !ParseNumber(ppArgs[i], 10000, n) || n < 2) {
        rMessage = "--width wants a number of columns from 2 to 10000";
        return false;
      }
      // A parsed width is at least 2, so 0 can still mean "not given" in the check after the loop.
      rArguments.nWidth = static_cast<int>(n);
    } else if (p[0] == '-' || rArguments.pFile != nullptr) {
      // Refuses unknown options, "--width" for a job without it, and a second FILE.
      rMessage = std::string("\"") + p + "\" is not understood";
      return false;
    } else {
      rArguments.pFile = p;
    }
  }
  if (rArguments.pFile == nullptr) {
    rMessage = "no FILE given";
    return false;
  }
  if (bWidth && rArguments.nWidth == 0) {
    rMessage = "--width N is needed";
    return false;
  }
  return true;
}

}  // namespace

int RunLinguJob(int nArgs, const char* const* ppArgs, bool bWidth, const char* pUsage,
                const char* pHelp, LinguWork pWork) {
  // Help counts only as the sole argument; next to others it is refused as an unknown option.
  if (nArgs == 1 && IsHelp(ppArgs[0])) {
    std::printf("%s\n%s", pUsage, pHelp);
    return 0;
  }
  LinguArguments aArguments;
  std::string aMessage;
  if (!ParseArguments(nArgs, ppArgs, bWidth, aArguments, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n%s\n", aMessage.c_str(), pUsage);
    return 2;
  }
  std::string aText;
  if (!ReadLinguText(aArguments.pFile, aText, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  // Made only after the arguments and the file have proved usable, so simple mistakes cost no
  // machine. Being declared before pService, it is destroyed after the service.
  HostSession aSession;
  std::unique_ptr<LinguService> pService;
  if (!OpenLinguService(aSession, aArguments.nLanguage, pService, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  std::fputs(pel::AnsiToUtf8(pWork(*pService, aText, aArguments)).c_str(), stdout);
  return 0;
}

int RunLinguCommand(int nArgs, const char* const* ppArgs) {
  if (nArgs >= 1 && IsHelp(ppArgs[0])) {
    PrintLinguUsage(stdout);
    return 0;
  }
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "wrap") == 0)
    return RunLinguWrapJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "spell") == 0)
    return RunLinguSpellJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1) std::fprintf(stderr, "knhost: unknown lingu job \"%s\"\n", ppArgs[0]);
  PrintLinguUsage(stderr);
  return 2;
}
