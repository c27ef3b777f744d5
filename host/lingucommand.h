// knhost lingu: the one-shot jobs on text with the linguistic engine, "lingu wrap" and
// "lingu spell", and the data directory they share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class HostSession;
class LinguService;
namespace win16 {
class Machine;
}

// Runs the arguments after "lingu"; answers the exit code (0 done, 1 bad input, 2 usage).
int RunLinguCommand(int nArgs, const char* const* ppArgs);

// The machine's linguistic data directory, filled from Debian's American English dictionary
// (hunspell-en-us) and hyphenation patterns (hyphen-en-us) under 8.3 names with the engine's
// two manifests. False with a message naming what is missing.
constexpr const char* kLinguDataDirectory = "C:\\LINGU";
constexpr const char* kLinguDictionaryDirectory = "C:\\LINGU\\USER";
[[nodiscard]] bool InstallLinguData(const win16::Machine& rMachine, std::string& rMessage);

// A service on the session's machine with its data directory filled and the language
// current; false with a message for the user.
[[nodiscard]] bool OpenLinguService(HostSession& rSession, uint16_t nLanguage,
                                    std::unique_ptr<LinguService>& rService,
                                    std::string& rMessage);

// The arguments of a job: FILE, the language and, for wrap, the width.
struct LinguArguments {
  const char* pFile = nullptr;
  uint16_t nLanguage = 0x0409;
  int nWidth = 0;  // 0: not given
};

// What a job makes of the text (1252) with the language current; printed in UTF-8.
using LinguWork = std::string (*)(LinguService& rService, std::string_view aText,
                                  const LinguArguments& rArguments);

// Runs a job: its --help (pHelp, after the usage line pUsage), its arguments ("--width" when
// bWidth), the file's text and a service on the machine's data directory. Answers the exit
// code (0 done, 1 bad input, 2 usage).
int RunLinguJob(int nArgs, const char* const* ppArgs, bool bWidth, const char* pUsage,
                const char* pHelp, LinguWork pWork);
