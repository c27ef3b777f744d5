#include "officecommand.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "hostsession.h"
#include "mqlib/mqscript.h"
#include "officeapplication.h"
#include "win16.h"

namespace {

constexpr uint32_t kDefaultFeatures = 0x750;

struct OfficeOptions {
  uint32_t nFeatures = kDefaultFeatures;
  std::string aMacro;
  std::string aPicture;
  std::string aScript;
  std::string aShots = ".";
};

void PrintOfficeUsage(std::FILE* pOut) {
  std::fputs(
      "usage: knhost office [--features MASK] [--macro FILE] [-o OUT.png]\n"
      "                     [--script FILE [--shots DIR]]\n"
      "  Starts the office application with the feature bits MASK (0x750 by default: mail,\n"
      "  database, formula, chart and image) and ends it again. With --macro it runs the\n"
      "  macro script FILE (a file of this computer) once the application has started,\n"
      "  printing each \"print\" line; a line that fails, or an \"expect\" that is not met,\n"
      "  ends the run with exit code 1 and a message naming the line. With -o it writes the\n"
      "  screen with the application's main window to OUT.png before the end. Last it prints\n"
      "  what the machine still holds of the application (GDI objects, DCs, global blocks).\n"
      "  With --script FILE [--shots DIR] it runs the steps of FILE once the application has\n"
      "  started (slot, url, click, type, key, wait, answer and screenshot, as knhost run\n"
      "  has them; a dialog a slot opens is worked by the steps after it), screenshots going\n"
      "  to DIR/001.png, ... (DIR, made when missing, defaults to the current folder).\n",
      pOut);
}

bool ParseMask(std::string_view a, uint32_t& rMask) {
  if (a.empty()) return false;
  int nBase = 10;
  if (a.size() > 2 && a[0] == '0' && (a[1] == 'x' || a[1] == 'X')) {
    nBase = 16;
    a.remove_prefix(2);
  }
  uint64_t nValue = 0;
  for (const char c : a) {
    int nDigit = -1;
    if (c >= '0' && c <= '9') nDigit = c - '0';
    if (nBase == 16 && c >= 'a' && c <= 'f') nDigit = c - 'a' + 10;
    if (nBase == 16 && c >= 'A' && c <= 'F') nDigit = c - 'A' + 10;
    if (nDigit < 0) return false;
    nValue = nValue * static_cast<uint64_t>(nBase) + static_cast<uint64_t>(nDigit);
    if (nValue > 0xFFFFFFFFu) return false;
  }
  rMask = static_cast<uint32_t>(nValue);
  return true;
}

bool Parse(int nArgs, const char* const* ppArgs, OfficeOptions& r, std::string& rMessage) {
  for (int i = 0; i < nArgs; ++i) {
    const std::string_view a = ppArgs[i];
    if (a == "--features" || a == "--macro" || a == "-o" || a == "--script" || a == "--shots") {
      if (i + 1 >= nArgs || ppArgs[i + 1][0] == '\0') {
        rMessage = std::string(a) + " needs a value";
        return false;
      }
      const char* pValue = ppArgs[++i];
      if (a == "--features") {
        if (!ParseMask(pValue, r.nFeatures)) {
          rMessage = "--features takes a number (decimal, or hexadecimal after 0x), not \"" +
                     std::string(pValue) + "\"";
          return false;
        }
      } else if (a == "--script" || a == "--shots") {
        (a == "--script" ? r.aScript : r.aShots) = pValue;
      } else {
        (a == "--macro" ? r.aMacro : r.aPicture) = pValue;
      }
    } else {
      rMessage = "unknown argument \"" + std::string(a) + "\"";
      return false;
    }
  }
  return true;
}

struct Census {
  win16::GdiCensus aGdi;
  int64_t nBlocks = 0;
};

Census TakeCensus() { return Census{win16::GetGdiCensus(), int64_t{win16::GlobalBlockCount()}}; }

}  // namespace

int RunOfficeCommand(int nArgs, const char* const* ppArgs) {
  for (int i = 0; i < nArgs; ++i)
    if (std::strcmp(ppArgs[i], "--help") == 0 || std::strcmp(ppArgs[i], "-h") == 0) {
      PrintOfficeUsage(stdout);
      return 0;
    }
  OfficeOptions aOptions;
  std::string aMessage;
  if (!Parse(nArgs, ppArgs, aOptions, aMessage)) {
    std::fprintf(stderr, "knhost office: %s\n", aMessage.c_str());
    PrintOfficeUsage(stderr);
    return 2;
  }
  MqScript aScript;
  if (!aOptions.aMacro.empty()) {
    std::ifstream aFile(aOptions.aMacro, std::ios::binary);
    if (!aFile) {
      std::fprintf(stderr, "knhost office: cannot read %s\n", aOptions.aMacro.c_str());
      return 1;
    }
    const std::string aText((std::istreambuf_iterator<char>(aFile)), std::istreambuf_iterator<char>());
    String aWhy;
    if (!aScript.Read(aText.data(), aText.size(), aWhy)) {
      std::fprintf(stderr, "knhost office: %s: %s\n", aOptions.aMacro.c_str(), aWhy.GetStr());
      return 1;
    }
  }

  RunScript aSteps;
  if (!aOptions.aScript.empty()) {
    if (!ReadOfficeScript(aOptions.aScript, aSteps, aMessage)) {
      std::fprintf(stderr, "knhost office: %s: %s\n", aOptions.aScript.c_str(), aMessage.c_str());
      return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(aOptions.aShots, ec);
  }

  HostSession aSession;
  const Census aBefore = TakeCensus();
  HostOfficeApplication aApp(aOptions.nFeatures, aOptions.aMacro.empty() ? nullptr : &aScript,
                             aOptions.aPicture, [](const std::string& rLine) {
                               std::printf("%s\n", rLine.c_str());
                               std::fflush(stdout);
                             });
  if (!aSession.Start(HostTask{0, false, &aApp})) {
    std::fprintf(stderr, "knhost office: the GUI library did not start\n");
    return 1;
  }
  if (!aOptions.aScript.empty()) aApp.SetSteps(&aSteps, aOptions.aShots);
  aApp.Main(0, 1);
  if (!aOptions.aScript.empty())
    std::printf("knhost office: wrote %d screenshot%s in %s\n", aApp.GetShots(),
                aApp.GetShots() == 1 ? "" : "s", aOptions.aShots.c_str());
  aSession.End();
  const Census aAfter = TakeCensus();
  const win16::GdiCensus& b = aBefore.aGdi;
  const win16::GdiCensus& e = aAfter.aGdi;
  std::printf(
      "knhost office: left behind: %lld pens, %lld brushes, %lld fonts, %lld bitmaps, "
      "%lld palettes, %lld regions, %lld DCs, %lld global blocks\n",
      static_cast<long long>(e.pens - b.pens), static_cast<long long>(e.brushes - b.brushes),
      static_cast<long long>(e.fonts - b.fonts), static_cast<long long>(e.bitmaps - b.bitmaps),
      static_cast<long long>(e.palettes - b.palettes),
      static_cast<long long>(e.regions - b.regions), static_cast<long long>(e.dcs - b.dcs),
      static_cast<long long>(aAfter.nBlocks - aBefore.nBlocks));
  if (aApp.HasFailed()) {
    std::fprintf(stderr, "knhost office: %s\n", aApp.GetFailure().c_str());
    return 1;
  }
  if (!aOptions.aPicture.empty()) std::printf("knhost office: wrote %s\n", aOptions.aPicture.c_str());
  return 0;
}
