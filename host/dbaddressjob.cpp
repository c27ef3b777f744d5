#include "dbaddressjob.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/globaldata.h"
#include "app/systemwindow.h"
#include "core/addressbook.h"
#include "core/tbxmodule.h"
#include "dbsession.h"
#include "inputsteps.h"
#include "runscript.h"
#include "tbelib.h"
#include "win16.h"

namespace {

constexpr const char* kBookUsage =
    "usage: knhost db addressbook [--root ROOT] [--script FILE] -o DIR\n";
constexpr const char* kLookupUsage = "usage: knhost db lookup TEXT 1|2 [--root ROOT]\n";
// The folders of the configuration's defaults that a new address source lies in.
constexpr const char* kFolders[] = {"C:\\KNSUITE\\USER\\BOOKMARK", "C:\\KNSUITE\\USER\\DATABASE"};

struct Options {
  std::string aRoot;
  std::filesystem::path aScript;
  std::filesystem::path aOutputDir;
  std::vector<std::string> aWords;
};

bool ParseOptions(int nArgs, const char* const* ppArgs, Options& rOptions, std::string& rMessage) {
  for (int i = 0; i < nArgs; ++i) {
    const std::string_view a = ppArgs[i];
    if (a == "--script" || a == "-o" || a == "--root") {
      if (i + 1 >= nArgs || ppArgs[i + 1][0] == '\0') {
        rMessage = std::string(a) + " needs a value";
        return false;
      }
      const char* pValue = ppArgs[++i];
      if (a == "--script") rOptions.aScript = pValue;
      if (a == "-o") rOptions.aOutputDir = pValue;
      if (a == "--root") rOptions.aRoot = pValue;
    } else if (a.size() > 1 && a[0] == '-') {
      rMessage = "unknown option \"" + std::string(a) + "\"";
      return false;
    } else {
      rOptions.aWords.emplace_back(a);
    }
  }
  return true;
}

// Handles every message waiting, the input script's among them.
void Pump() {
  while (GetGlobalData() && Application::AnyInput(0xFFFF)) Application::ProcessPendingMessage();
}

bool StartSession(DbSession& rSession, std::string& rMessage) {
  if (!rSession.Start(rMessage)) return false;
  for (const char* pFolder : kFolders)
    if (!DbSession::MakeFolders(pFolder)) {
      rMessage = std::string("cannot make the folder ") + pFolder;
      return false;
    }
  return true;
}

// The script's steps that a window without documents takes: its keys go to the address book.
bool ReadScript(const std::filesystem::path& rPath, RunScript& rScript, std::string& rMessage) {
  std::ifstream aIn(rPath, std::ios::binary);
  if (!aIn) {
    rMessage = "cannot read " + rPath.string();
    return false;
  }
  // A document of the script's own stands for the window, so that keys have a taker; the
  // line numbers of the messages count it.
  const std::string aSource =
      "open addressbook\n" + std::string(std::istreambuf_iterator<char>(aIn), {});
  if (!ParseRunScript(aSource, rScript, rMessage)) {
    rMessage += " (line 1 is the job's own)";
    return false;
  }
  rScript.aSteps.erase(rScript.aSteps.begin());
  for (const RunStep& r : rScript.aSteps) {
    switch (r.eKind) {
      case StepKind::Type:
      case StepKind::Key:
      case StepKind::Click:
      case StepKind::Move:
      case StepKind::Down:
      case StepKind::Up:
      case StepKind::Wait:
      case StepKind::Answer:
      case StepKind::Screenshot: break;
      default:
        rMessage = "line " + std::to_string(r.nLine - 1) + ": \"" + r.aText +
                   "\" is no step of the address book (type, key, click, move, down, up, wait, "
                   "answer, screenshot)";
        return false;
    }
  }
  return true;
}

// The script is UTF-8; the machine types code page 1252, whose letters above 127 the two-byte
// sequences of Latin-1 stand for. Other characters are left out.
std::string TypedText(const std::string& rUtf8) {
  std::string aOut;
  for (size_t n = 0; n < rUtf8.size(); ++n) {
    const auto c = static_cast<unsigned char>(rUtf8[n]);
    if (c < 0x80) {
      aOut += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && n + 1 < rUtf8.size()) {
      const auto d = static_cast<unsigned char>(rUtf8[++n]);
      aOut += static_cast<char>(((c & 0x03) << 6) | (d & 0x3F));
    }
  }
  return aOut;
}

// A text of code page 1252 as UTF-8, for the terminal (its letters of Latin-1).
std::string Utf8Of(const String& rText) {
  std::string aOut;
  for (uint16_t n = 0; n < rText.Len(); ++n) {
    const auto c = static_cast<unsigned char>(rText.GetChar(n));
    if (c < 0x80) {
      aOut += static_cast<char>(c);
    } else {
      aOut += static_cast<char>(0xC0 | (c >> 6));
      aOut += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return aOut;
}

// Feeds one step into the machine and lets it run; false (with why) when it failed.
bool RunStepNow(const RunStep& r, const std::filesystem::path& rOutputDir, int& rShots,
                std::string& rWhy) {
  namespace input = win16::input;
  switch (r.eKind) {
    case StepKind::Type:
      for (char c : TypedText(r.aWord)) {
        const auto ch = static_cast<uint8_t>(c);
        if (ch < 0x80) {
          input::Script({input::Char(ch)});
          continue;
        }
        // A letter that no key of the machine's keyboard types reaches the focus as its
        // character, as a keyboard of that language would send it.
        Pump();
        win16::PostMessage(win16::GetFocus(), win16::WM_CHAR, ch, 1);
      }
      break;
    case StepKind::Key:
    case StepKind::Click:
    case StepKind::Move:
    case StepKind::Down:
    case StepKind::Up:
    case StepKind::Wait:
      static_cast<void>(QueueInputStep(r));
      break;
    case StepKind::Answer: return QueueInputStep(r);
    case StepKind::Screenshot: {
      Pump();
      char aName[16];
      std::snprintf(aName, sizeof aName, "%03d.png", ++rShots);
      if (win16::SaveScreenPng(rOutputDir / aName)) return true;
      rWhy = "cannot write " + (rOutputDir / aName).string();
      return false;
    }
    default: break;
  }
  Pump();
  return true;
}

}  // namespace

int RunDbAddressBookJob(int nArgs, const char* const* ppArgs) {
  Options aOptions;
  std::string aMessage;
  if (!ParseOptions(nArgs, ppArgs, aOptions, aMessage) || !aOptions.aWords.empty() ||
      aOptions.aOutputDir.empty()) {
    if (aMessage.empty()) aMessage = "db addressbook takes no words and needs -o DIR";
    std::fprintf(stderr, "knhost: %s\n%s", aMessage.c_str(), kBookUsage);
    return 2;
  }
  RunScript aScript;
  if (!aOptions.aScript.empty() && !ReadScript(aOptions.aScript, aScript, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(aOptions.aOutputDir, ec);
  if (!std::filesystem::is_directory(aOptions.aOutputDir, ec)) {
    std::fprintf(stderr, "knhost: cannot make the folder %s\n", aOptions.aOutputDir.c_str());
    return 1;
  }
  DbSession aSession(aOptions.aRoot, true);
  if (!StartSession(aSession, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  TbxModule& rModule = aSession.GetModule();
  // The host's window: the address book's frame.
  WorkWindow aFrame(nullptr, WB_APP | WB_MOVEABLE | WB_CLOSEABLE);
  aFrame.SetText(String("knhost"));
  aFrame.SetPositionAndSize(Point(0, 0), Size(640, 480));
  aFrame.Show();
  Application::SetHostValue(aFrame.GetWindowHandle());
  // A first run makes the address source: both of its questions are answered Yes.
  if (TbeDatabase* pKnown = rModule.OpenAddressSource(false, false)) {
    pKnown->Release();
  } else {
    win16::modal::Reply(win16::IDYES);
    win16::modal::Reply(win16::IDYES);
  }
  const bool bOpened = rModule.OpenAddressBook(true, true);
  Pump();
  if (!bOpened) {
    Application::SetHostValue(0);
    std::fprintf(stderr, "knhost: the address book cannot be opened\n");
    return 1;
  }
  int nShots = 0;
  bool bDone = true;
  std::string aWhy;
  if (aScript.aSteps.empty()) {
    RunStep aShot;
    bDone = RunStepNow(aShot, aOptions.aOutputDir, nShots, aWhy);
  }
  for (const RunStep& r : aScript.aSteps) {
    bDone = RunStepNow(r, aOptions.aOutputDir, nShots, aWhy);
    if (!bDone || !rModule.GetAddressBook()) break;
  }
  // Closed as the user closes it, so that its place is kept for the next run.
  if (Window* pBook = rModule.GetAddressBook())
    win16::SendMessage(pBook->GetWindowHandle(), win16::WM_CLOSE, 0, 0);
  Pump();
  Application::SetHostValue(0);
  if (!bDone) {
    std::fprintf(stderr, "knhost: %s\n", aWhy.c_str());
    return 1;
  }
  std::printf("%d screenshot%s in %s\n", nShots, nShots == 1 ? "" : "s",
              aOptions.aOutputDir.c_str());
  return 0;
}

int RunDbLookupJob(int nArgs, const char* const* ppArgs) {
  Options aOptions;
  std::string aMessage;
  if (!ParseOptions(nArgs, ppArgs, aOptions, aMessage) || aOptions.aWords.size() != 2 ||
      (aOptions.aWords[1] != "1" && aOptions.aWords[1] != "2")) {
    if (aMessage.empty())
      aMessage = "db lookup takes a TEXT and the kind 1 (e-mail) or 2 (home page)";
    std::fprintf(stderr, "knhost: %s\n%s", aMessage.c_str(), kLookupUsage);
    return 2;
  }
  DbSession aSession(aOptions.aRoot);
  if (!StartSession(aSession, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  TbxModule& rModule = aSession.GetModule();
  TbeDatabase* pSource = rModule.OpenAddressSource(false, false);
  if (!pSource) {
    std::fprintf(stderr, "knhost: there is no address source (knhost db addressbook makes it)\n");
    return 1;
  }
  pSource->Release();
  String aValue;
  uint16_t nMatched = 0;
  const String aText(TypedText(aOptions.aWords[0]).c_str());
  const uint32_t nCount =
      rModule.LookupAddress(aText, aValue, aOptions.aWords[1] == "1" ? 1 : 2, nMatched);
  std::printf("count: %u\nfield: %u\nvalue: %s\n", nCount, static_cast<unsigned>(nMatched),
              Utf8Of(aValue).c_str());
  return 0;
}
