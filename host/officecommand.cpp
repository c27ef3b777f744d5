/*
 * Runs the office application once on a fresh machine and reports what it leaves behind.
 * RunOfficeCommand parses the options, reads the macro and the step script, makes the session,
 * copies the data folder in, runs the application and copies the folder back. The scripts are read
 * before the session exists, so a bad one ends the run early. Counts of GDI objects and global
 * blocks are taken before the application is made and after the session has ended, and their
 * differences are printed.
 */
#include "officecommand.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "hostsession.h"
#include "mqlib/mqscript.h"
#include "officeapplication.h"
#include "win16.h"

namespace {

constexpr uint32_t kDefaultFeatures = 0x750;

// An empty string means that the option was not given, which is why Parse refuses empty values.
struct OfficeOptions {
  uint32_t nFeatures = kDefaultFeatures;
  std::string aMacro;
  std::string aPicture;
  bool bReport = false;
  std::vector<std::string> aLoad;
  std::string aData;  // a folder of this computer that the machine sees as C:\DATA
  std::string aScript;
  std::string aShots = ".";
  bool bTestFont = false;
};

void PrintOfficeUsage(std::FILE* pOut) {
  std::fputs(
      "usage: knhost office [--features MASK] [--macro FILE] [--data DIR] [-o OUT.png]\n"
      "                     [--script FILE [--shots DIR]] [--test-font]\n"
      "       knhost office [--features MASK] --report [--load chart,image,formula,database]\n"
      "  Starts the office application with the feature bits MASK (0x750 by default: mail,\n"
      "  database, formula, chart and image) and ends it again. With --macro it runs the\n"
      "  macro script FILE (a file of this computer) once the application has started,\n"
      "  printing each \"print\" line; a line that fails, or an \"expect\" that is not met,\n"
      "  ends the run with exit code 1 and a message naming the line. With -o it writes the\n"
      "  screen with the application's main window to OUT.png before the end. With --data the\n"
      "  files of the folder DIR (made when missing) are the machine's folder C:\\DATA during\n"
      "  the run, and what the run left there is written back to DIR at its end. Last it\n"
      "  prints what the machine still holds of the application (GDI objects, DCs, global\n"
      "  blocks). With --report it prints, once the application has started, what the module\n"
      "  bridges hold (slots 23, 25, 26 and 27, the libraries, the document factories with\n"
      "  their filters), and again after loading each module --load names, in that order.\n"
      "  With --script FILE [--shots DIR] it runs the steps of FILE once the application has\n"
      "  started (slot, url, click, type, key, wait, answer and screenshot, as knhost run\n"
      "  has them; a dialog a slot opens is worked by the steps after it), screenshots going\n"
      "  to DIR/001.png, ... (DIR, made when missing, defaults to the current folder).\n"
      "  With --test-font the text is drawn in the built-in test font instead of the\n"
      "  installed fonts, so that pictures are the same on every computer.\n",
      pOut);
}

// Reads digit by digit: "0x750" loses its prefix and goes 7, 7*16+5 = 117, 117*16+0 = 1872. The
// result is written only on success, so a refused text leaves the mask alone.
bool ParseMask(std::string_view a, uint32_t& rMask) {
  if (a.empty()) return false;
  int nBase = 10;
  // A bare "0x" is too short to count as hexadecimal and then fails at the "x". A leading zero
  // alone changes nothing: "010" is ten.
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
    // Tested after each digit, so the value never exceeds 32 bits before the next multiplication
    // and the 64-bit sum cannot overflow, however long the text is.
    if (nValue > 0xFFFFFFFFu) return false;
  }
  rMask = static_cast<uint32_t>(nValue);
  return true;
}

// Fills the options from left to right; an option given twice keeps its last value, except --load,
// whose names add up.
bool Parse(int nArgs, const char* const* ppArgs, OfficeOptions& r, std::string& rMessage) {
  for (int i = 0; i < nArgs; ++i) {
    const std::string_view a = ppArgs[i];
    if (a == "--report") {
      r.bReport = true;
    } else if (a == "--test-font") {
      r.bTestFont = true;
    } else if (a == "--features" || a == "--macro" || a == "--data" || a == "-o" ||
               a == "--load" || a == "--script" || a == "--shots") {
      // Also guards the read of the next argument, which exists only when i + 1 is below nArgs.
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
      } else if (a == "--load") {
        std::string_view aList = pValue;
        // Cuts one name off the front each round: "chart,image" gives "chart" and leaves "image",
        // which has no comma, so it is taken whole and the list ends. An empty name in the middle,
        // as in "chart,,image", is refused, while a single trailing comma is accepted. Order and
        // repeats are kept.
        while (!aList.empty()) {
          const size_t nComma = aList.find(',');
          const std::string_view aName = aList.substr(0, nComma);
          if (aName != "chart" && aName != "image" && aName != "formula" && aName != "database") {
            rMessage = "--load takes chart, image, formula and database, not \"" +
                       std::string(aName) + "\"";
            return false;
          }
          r.aLoad.emplace_back(aName);
          aList = nComma == std::string_view::npos ? std::string_view() : aList.substr(nComma + 1);
        }
      } else if (a == "--script" || a == "--shots") {
        (a == "--script" ? r.aScript : r.aShots) = pValue;
      } else {
        (a == "--macro" ? r.aMacro : a == "--data" ? r.aData : r.aPicture) = pValue;
      }
    } else {
      rMessage = "unknown argument \"" + std::string(a) + "\"";
      return false;
    }
  }
  // The combinations are checked after the loop, so the order in which the options were given does
  // not matter.
  if (!r.aLoad.empty() && !r.bReport) {
    rMessage = "--load goes with --report";
    return false;
  }
  if (r.bReport && (!r.aMacro.empty() || !r.aPicture.empty())) {
    rMessage = "--report goes without --macro and -o";
    return false;
  }
  return true;
}

// Plain totals at one moment; a single census says little, and only the difference of two is
// printed.
struct Census {
  win16::GdiCensus aGdi;
  int64_t nBlocks = 0;
};

// Copies the plain files of one folder into another (made when missing); false when one cannot
// be copied.
bool CopyFiles(const std::filesystem::path& rFrom, const std::filesystem::path& rTo,
               std::string& rMessage) {
  std::error_code ec;
  std::filesystem::create_directories(rTo, ec);
  // When the folder cannot be opened, the iterator equals its end, the loop is skipped and the
  // error is reported after it.
  for (const auto& r : std::filesystem::directory_iterator(rFrom, ec)) {
    // Subfolders and their contents are not copied, in either direction.
    if (!r.is_regular_file()) continue;
    // Overwriting is needed for the way back, where the files copied in at the start already exist
    // in the target.
    std::filesystem::copy_file(r.path(), rTo / r.path().filename(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      rMessage = "cannot copy " + r.path().string() + " to " + rTo.string();
      return false;
    }
  }
  if (ec) rMessage = "cannot read the folder " + rFrom.string();
  return !ec;
}

Census TakeCensus() { return Census{win16::GetGdiCensus(), int64_t{win16::GlobalBlockCount()}}; }

}  // namespace

int RunOfficeCommand(int nArgs, const char* const* ppArgs) {
  // Searched ahead of the parsing, so help is given even beside arguments that Parse would refuse.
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
  // Declared before the application, which keeps only a pointer to it, so the script is still
  // there when the macro runs.
  MqScript aScript;
  if (!aOptions.aMacro.empty()) {
    std::ifstream aFile(aOptions.aMacro, std::ios::binary);
    if (!aFile) {
      std::fprintf(stderr, "knhost office: cannot read %s\n", aOptions.aMacro.c_str());
      return 1;
    }
    // The file is opened in binary, so the script gets its bytes with the line ends as they are.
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

  // With --test-font the session is made with false, otherwise with true.
  HostSession aSession(!aOptions.bTestFont);
  // The folder the machine sees as C:\DATA: the machine's names are its files' in upper case.
  const std::filesystem::path aMachineData = aSession.GetMachine().Root() / "c" / "DATA";
  {
    // As an installed suite has it: the user's bookmark folder, where the database module
    // keeps the bookmarks of the data sources it registers.
    std::error_code ec;
    std::filesystem::create_directories(
        aSession.GetMachine().Root() / "c" / "KNSUITE" / "USER" / "BOOKMARK", ec);
  }
  if (!aOptions.aData.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(aOptions.aData, ec);
    // The files go in before the library starts, so the application finds them from its first
    // moment.
    if (ec || !CopyFiles(aOptions.aData, aMachineData, aMessage)) {
      // An empty message means that making the folder failed, since CopyFiles sets a text when it
      // fails. The string built here lives until fprintf has returned, so its pointer stays valid
      // for the call.
      std::fprintf(stderr, "knhost office: %s\n",
                   aMessage.empty() ? ("cannot make the folder " + aOptions.aData).c_str()
                                    : aMessage.c_str());
      return 1;
    }
  }
  // Taken after the session is made and before the application, so what the machine itself already
  // holds does not count as left behind.
  const Census aBefore = TakeCensus();
  HostOfficeApplication aApp(aOptions.nFeatures, aOptions.aMacro.empty() ? nullptr : &aScript,
                             aOptions.aPicture, [](const std::string& rLine) {
                               std::printf("%s\n", rLine.c_str());
                               // Flushed line by line, so the output so far is there even if the
                               // run stops midway, and it keeps its place among the lines on
                               // stderr.
                               std::fflush(stdout);
                             });
  // Stores the request only; the report is printed from the application's Finish.
  if (aOptions.bReport) aApp.SetReport(aOptions.aLoad);
  if (!aSession.Start(HostTask{0, false, &aApp})) {
    std::fprintf(stderr, "knhost office: the GUI library did not start\n");
    return 1;
  }
  if (!aOptions.aScript.empty()) aApp.SetSteps(&aSteps, aOptions.aShots);
  aApp.Main(0, 1);
  if (!aOptions.aScript.empty())
    std::printf("knhost office: wrote %d screenshot%s in %s\n", aApp.GetShots(),
                aApp.GetShots() == 1 ? "" : "s", aOptions.aShots.c_str());
  // Ends the session before the copy back and the second census, so both see the state after the
  // library has gone.
  aSession.End();
  // Runs after a failed macro too, since that failure is looked at only further down. Files are
  // added or replaced, never removed: one the run deleted from C:\DATA stays in DIR.
  if (!aOptions.aData.empty() && !CopyFiles(aMachineData, aOptions.aData, aMessage)) {
    std::fprintf(stderr, "knhost office: %s\n", aMessage.c_str());
    return 1;
  }
  const Census aAfter = TakeCensus();
  const win16::GdiCensus& b = aBefore.aGdi;
  const win16::GdiCensus& e = aAfter.aGdi;
  // Each number is after minus before: 12 pens against 10 prints 2, and zero means nothing more is
  // held than at the start. The casts match %lld whatever integer type the fields have.
  std::printf(
      "knhost office: left behind: %lld pens, %lld brushes, %lld fonts, %lld bitmaps, "
      "%lld palettes, %lld regions, %lld DCs, %lld global blocks\n",
      static_cast<long long>(e.pens - b.pens), static_cast<long long>(e.brushes - b.brushes),
      static_cast<long long>(e.fonts - b.fonts), static_cast<long long>(e.bitmaps - b.bitmaps),
      static_cast<long long>(e.palettes - b.palettes),
      static_cast<long long>(e.regions - b.regions), static_cast<long long>(e.dcs - b.dcs),
      static_cast<long long>(aAfter.nBlocks - aBefore.nBlocks));
  // Tested last, so a failing run still gives its census and its data folder. A picture that could
  // not be written is a failure too, so the line below appears only for one that was.
  if (aApp.HasFailed()) {
    std::fprintf(stderr, "knhost office: %s\n", aApp.GetFailure().c_str());
    return 1;
  }
  if (!aOptions.aPicture.empty()) std::printf("knhost office: wrote %s\n", aOptions.aPicture.c_str());
  return 0;
}
