// The linguistic engine that the hmmw target and its seeds go through: one machine with the
// engine loaded for the whole process, and two languages open on small data, one with its
// patterns in ISO 8859-1 and one in UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hmmwdata.h"
#include "modules/hmmw/blockfields.h"
#include "modules/hmmw/hmmw.h"
#include "win16.h"

namespace hmmwfuzz {

using namespace win16::hmmw;

struct Engine {
  win16::Machine machine;
  win16::HINSTANCE module = 0;
  ICsplEntry* language = nullptr;
  std::vector<uint8_t> latin1;
  std::vector<uint8_t> utf8;

  // A block asking to open the manifests rSpelling and rHyphenation of C:\LINGU.
  static std::vector<uint8_t> OpenBlock(const std::string& rSpelling,
                                        const std::string& rHyphenation) {
    std::vector<uint8_t> a(LANG_BLOCK_SIZE, 0);
    WriteU16(a.data(), LANG_OPERATION, OP_OPEN);
    WriteText(a.data(), LANG_DIRECTORY, LANG_DIRECTORY_WIDTH, "C:\\LINGU\\");
    WriteText(a.data(), LANG_DIRECTORY_AGAIN, LANG_DIRECTORY_WIDTH, "C:\\LINGU\\");
    WriteText(a.data(), LANG_SPELLING_FILE, LANG_FILE_WIDTH, rSpelling);
    WriteText(a.data(), LANG_HYPHENATION_FILE, LANG_FILE_WIDTH, rHyphenation);
    return a;
  }

  Engine() {
    hmmwtest::LanguageFiles aFiles;
    aFiles.aSpelling = "L1_SPL.DAT";
    aFiles.aHyphenation = "L1_HYP.DAT";
    aFiles.aStem = "L1";
    aFiles.aPatterns = hmmwtest::kLatin1Patterns;
    hmmwtest::WriteLanguage(machine, aFiles);
    aFiles.aSpelling = "U8_SPL.DAT";
    aFiles.aHyphenation = "U8_HYP.DAT";
    aFiles.aStem = "U8";
    aFiles.aPatterns = hmmwtest::kUtf8Patterns;
    hmmwtest::WriteLanguage(machine, aFiles);
    module = win16::LoadLibrary("hmmw.dll");
    language = reinterpret_cast<ICsplEntry*>(win16::GetProcAddress(module, "ICspl"));
    latin1 = OpenBlock("L1_SPL.DAT", "L1_HYP.DAT");
    utf8 = OpenBlock("U8_SPL.DAT", "U8_HYP.DAT");
    if (language == nullptr || language(1, latin1.data()) != RESULT_OK ||
        language(1, utf8.data()) != RESULT_OK)
      language = nullptr;
  }
};

// The one engine of the process, made on first use.
inline Engine& Get() {
  static Engine engine;
  return engine;
}

}  // namespace hmmwfuzz
