// The linguistic service's tests: a fresh machine per test, the engine's small data written
// into its drive C:, the engine's log read as data, and the global blocks counted.
#pragma once

#include <gtest/gtest.h>
#include <strings.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hmmwdata.h"
#include "services/lingu/linguservice.h"
#include "modules/hmmw/hmmw.h"
#include "win16.h"

namespace lingutest {

constexpr const char* kDataDirectory = "C:\\LINGU";
constexpr const char* kDictionaryDirectory = "C:\\DICT";

// A folder of the host for one test, removed with it.
struct HostFolder {
  std::filesystem::path aPath;
  HostFolder() {
    std::string aPattern = (std::filesystem::temp_directory_path() / "lingutest-XXXXXX").string();
    if (mkdtemp(aPattern.data()) != nullptr) aPath = aPattern;
  }
  ~HostFolder() {
    std::error_code ec;
    std::filesystem::remove_all(aPath, ec);
  }
};

class LinguTest : public testing::Test {
 protected:
  explicit LinguTest(win16::MachineConfig aConfig = {})
      : aMachine(std::move(aConfig)), nBlocks(win16::GlobalBlockCount()) {}
  ~LinguTest() override {
    if (hEngine >= 32) win16::FreeLibrary(hEngine);
  }
  void TearDown() override {
    EXPECT_EQ(win16::GlobalBlockCount(), nBlocks) << "global blocks left behind";
  }

  // The tiny language under the table's file names of a language ("gr" for German).
  void WriteLanguage(const std::string& rPrefix,
                     std::string_view aPatterns = hmmwtest::kUtf8Patterns) {
    hmmwtest::LanguageFiles aFiles;
    aFiles.aSpelling = rPrefix + "_spl.dat";
    aFiles.aHyphenation = rPrefix + "_hyp.dat";
    aFiles.aStem = rPrefix;
    aFiles.aPatterns = aPatterns;
    hmmwtest::WriteLanguage(aMachine, aFiles);
  }

  static std::unique_ptr<LinguService> NewService() {
    auto p = std::make_unique<LinguService>(kDataDirectory, kDictionaryDirectory);
    p->SetDefaultLanguage(0x0409);
    return p;
  }

  // The engine's log; the engine stays loaded for the test from the first look on.
  const std::vector<win16::hmmw::EngineCall>& EngineLog() {
    if (hEngine < 32) hEngine = win16::LoadLibrary("hmmw.dll");
    auto* pLog =
        reinterpret_cast<win16::hmmw::CallLogEntry*>(win16::GetProcAddress(hEngine, "HMMWCALLLOG"));
    static const std::vector<win16::hmmw::EngineCall> kNone;
    return pLog == nullptr ? kNone : *pLog();
  }
  // The calls of one entry and operation since the mark.
  std::vector<win16::hmmw::EngineCall> Calls(size_t nMark, const char* pEntry,
                                             int nOperation = -1) {
    std::vector<win16::hmmw::EngineCall> a;
    const auto& rLog = EngineLog();
    for (size_t n = nMark; n < rLog.size(); ++n)
      if (rLog[n].entry == pEntry && (nOperation < 0 || rLog[n].operation == nOperation))
        a.push_back(rLog[n]);
    return a;
  }
  size_t Mark() { return EngineLog().size(); }

  // How often "hmmw.dll" was looked for (the test's own look at the log too), or how often
  // that failed.
  size_t EngineLoads(bool bFailedOnly) const {
    size_t n = 0;
    for (const win16::LoadRecord& r : aMachine.LoadLog())
      if (strcasecmp(r.name.c_str(), "hmmw.dll") == 0 && (!bFailedOnly || r.result < 32)) ++n;
    return n;
  }

  win16::Machine aMachine;

 private:
  win16::DWORD nBlocks;
  win16::HINSTANCE hEngine = 0;
};

}  // namespace lingutest
