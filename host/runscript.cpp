/*
 * Turns the text of a run script into a checked list of steps, or into one message naming the line
 * that is wrong. ReadRunScript loads the file and ParseRunScript walks it line by line: words are
 * split off, the verb is looked up in a table, and CheckStep converts the arguments the table asks
 * for. A ScriptState travels along with the lines, so a step can be refused for what the lines
 * before it did or left out. Nothing is executed here, and parsing stops at the first error.
 * Checks on open documents are therefore only as good as the script text.
 */
#include "runscript.h"

#include "demoviews.h"
#include "hostfile.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <sstream>
#include <string_view>

namespace {

// Scripts are small; a larger file is no script.
constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;

// What a step takes after its name.
enum class Takes : uint8_t {
  // Nothing takes no word, Position two and Box four; Demo takes a kind and any words after it.
  // The others on this line take exactly one word.
  Nothing, Name, Text, Chord, Position, Box, Millis, ButtonId, Demo,
  Call,    // a word and any after it
  Pair,    // two words
  FileAt,  // a file of this computer and a screen position
  Line,    // two screen positions
  // 1 to 65535, the same range as Id; the two differ only in the message a bad value gives.
  Command,  // a menu command's id
  Setting,  // a group, a key and its value
  Grid,    // a database, a table and at most "edit"
  Id,      // a 16-bit id above 0
};

// One row of the verb table. eTakes decides how the arguments are counted and converted, eKind
// which rules about earlier steps apply, so verbs with the same argument shape can still be
// checked differently.
struct StepSpec {
  std::string_view aVerb;
  StepKind eKind;
  Takes eTakes;
};

// Verbs are compared exactly, so "Open" is unknown while "open" is found. The order of rows has no
// meaning, but each verb must be unique: the lookup runs through the whole table and would keep
// the last match.
constexpr StepSpec kSteps[] = {
    {"frame", StepKind::Frame, Takes::Box},
    {"open", StepKind::Open, Takes::Name},
    {"demo", StepKind::Demo, Takes::Demo},
    {"activate", StepKind::Activate, Takes::Name},
    {"close", StepKind::Close, Takes::Name},
    {"minimize", StepKind::Minimize, Takes::Name},
    {"maximize", StepKind::Maximize, Takes::Name},
    {"restore", StepKind::Restore, Takes::Name},
    {"tile", StepKind::Tile, Takes::Nothing},
    {"tile-stacked", StepKind::TileStacked, Takes::Nothing},
    {"tile-side", StepKind::TileSide, Takes::Nothing},
    {"cascade", StepKind::Cascade, Takes::Nothing},
    {"close-all", StepKind::CloseAll, Takes::Nothing},
    {"type", StepKind::Type, Takes::Text},
    {"key", StepKind::Key, Takes::Chord},
    {"move", StepKind::Move, Takes::Position},
    {"down", StepKind::Down, Takes::Position},
    {"up", StepKind::Up, Takes::Position},
    {"click", StepKind::Click, Takes::Position},
    {"wait", StepKind::Wait, Takes::Millis},
    {"answer", StepKind::Answer, Takes::ButtonId},
    {"message", StepKind::Message, Takes::Text},
    {"url", StepKind::Url, Takes::Call},
    {"slot", StepKind::Slot, Takes::Call},
    {"screenshot", StepKind::Screenshot, Takes::Nothing},
    {"quit", StepKind::Quit, Takes::Nothing},
    {"db-register", StepKind::DbRegister, Takes::Pair},
    {"db-open", StepKind::DbOpen, Takes::Call},
    {"clipboard-dump", StepKind::ClipboardDump, Takes::Nothing},
    {"drop", StepKind::Drop, Takes::FileAt},
    {"open-file", StepKind::OpenFile, Takes::Text},
    {"drag", StepKind::Drag, Takes::Line},
    {"explorer", StepKind::Explorer, Takes::Text},
    {"expand", StepKind::Expand, Takes::Text},
    {"select", StepKind::Select, Takes::Text},
    {"menu", StepKind::Menu, Takes::Command},
    {"profile", StepKind::Profile, Takes::Setting},
    {"db-sample", StepKind::DbSample, Takes::Text},
    {"db-grid", StepKind::DbGrid, Takes::Grid},
    {"right-click", StepKind::RightClick, Takes::Position},
    {"db-sql", StepKind::DbSql, Takes::Call},
    {"view", StepKind::View, Takes::Id},
    {"config", StepKind::Config, Takes::Pair},
    {"db-browse", StepKind::DbBrowse, Takes::Pair},
};

// Shared by Usage and CheckDbStep, so a wrong count and a wrong word give the same message.
constexpr const char* kDbOpenUsage =
    "db-open needs the URL of a query or table, or NAME table TABLE browse|design|index or "
    "NAME query QUERY browse|sql|design";
constexpr const char* kDbSqlUsage =
    "db-sql needs the NAME of a database, its \"SELECT ...\" statement and at most a view: "
    "sql, design or browse";

// The views of the database module's documents by the names the steps give them.
struct DbViewName {
  // Part of the key, because "browse" and "design" exist for tables and for queries with different
  // ids: "browse" is 12235 for a table and 12220 for a query.
  bool bTable;
  std::string_view aName;
  int32_t nViewId;
};
constexpr DbViewName kDbViews[] = {
    {false, "browse", 12220}, {false, "sql", 12229},   {false, "design", 12228},
    {true, "browse", 12235},  {true, "design", 12236}, {true, "index", 12237},
};

// The lookup needs both the kind and the name: "index" gives 12237 for a table but 0 for a query.
int32_t DbViewOf(bool bTable, const std::string& rName) {
  for (const DbViewName& r : kDbViews)
    if (r.bTable == bTable && r.aName == rName) return r.nViewId;
  // No row has the id 0, so callers can use it as "no such view".
  return 0;
}

// db-open URL, or db-open NAME table|query OBJECT VIEW; db-sql NAME SQL [VIEW].
bool CheckDbStep(StepKind eKind, const std::vector<std::string>& rArgs, RunStep& rStep,
                 std::string& rWhy) {
  if (eKind == StepKind::DbOpen) {
    // A single argument is taken as a URL. It leaves aNumbers empty, which sets this form apart
    // from the four-word form, where two numbers are stored.
    if (rArgs.size() == 1) return true;
    const bool bTable = rArgs.size() == 4 && rArgs[1] == "table";
    // Any count other than 1 or 4, and any second word other than "table" or "query", ends up as
    // view 0 and is refused below.
    const int32_t nView = rArgs.size() == 4 && (bTable || rArgs[1] == "query")
                              ? DbViewOf(bTable, rArgs[3])
                              : 0;
    // The test for 0 must come first: it is also what guarantees that rArgs[2] exists.
    if (nView == 0 || rArgs[2].empty()) {
      rWhy = kDbOpenUsage;
      return false;
    }
    // First 0 for a table or 1 for a query, then the view id: "db-open NAME table T design" stores
    // {0, 12236}.
    rStep.aNumbers = {bTable ? 0 : 1, nView};
    return true;
  }
  // Without a view the statement opens in the "sql" view, 12229. A third word is looked up among
  // the query views, so "index" is refused; one word or more than three give 0.
  const int32_t nView = rArgs.size() == 2 ? 12229 : rArgs.size() == 3 ? DbViewOf(false, rArgs[2]) : 0;
  if (nView == 0 || rArgs[1].empty()) {
    rWhy = kDbSqlUsage;
    return false;
  }
  rStep.aNumbers = {nView};
  return true;
}

// The virtual keys of Windows that the key step names.
struct KeyName {
  std::string_view aName;
  uint8_t nKey;
};
constexpr KeyName kKeys[] = {
    {"enter", 0x0D}, {"tab", 0x09},  {"escape", 0x1B}, {"back", 0x08},   {"f1", 0x70},
    {"f4", 0x73},    {"f6", 0x75},   {"shift", 0x10},  {"ctrl", 0x11},   {"alt", 0x12},
    {"up", 0x26},    {"down", 0x28}, {"left", 0x25},   {"right", 0x27},  {"home", 0x24},
    {"end", 0x23},   {"pageup", 0x21}, {"pagedown", 0x22},
};

// Ignores ASCII case in the first argument only; the second must already be lower case, as the
// names in kKeys are. Adding 32 turns 'A' (65) into 'a' (97).
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t n = 0; n < a.size(); ++n) {
    const char x = a[n] >= 'A' && a[n] <= 'Z' ? static_cast<char>(a[n] + 32) : a[n];
    if (x != b[n]) return false;
  }
  return true;
}

// A key name: one of the table, a letter or a digit.
bool KeyOf(std::string_view a, uint8_t& rKey) {
  // Names are tried before single characters, and in any case: "Ctrl" and "ctrl" both give 0x11.
  for (const KeyName& k : kKeys)
    if (SameLetters(a, k.aName)) {
      rKey = k.nKey;
      return true;
    }
  if (a.size() == 1 && ((a[0] >= 'a' && a[0] <= 'z') || (a[0] >= 'A' && a[0] <= 'Z'))) {
    // The virtual key of a letter is its upper-case ASCII code, so clearing bit 0x20 makes 'c'
    // (0x63) and 'C' (0x43) the same key. Shift is not implied by a capital; it must be named in
    // the chord.
    rKey = static_cast<uint8_t>(a[0] & ~0x20);
    return true;
  }
  if (a.size() == 1 && a[0] >= '0' && a[0] <= '9') {
    // The virtual keys of the digits equal their ASCII codes, '7' being 0x37.
    rKey = static_cast<uint8_t>(a[0]);
    return true;
  }
  return false;
}

// The words of a line; false when a quote is left open.
bool SplitWords(const std::string& rLine, std::vector<std::string>& rWords) {
  size_t n = 0;
  while (n < rLine.size()) {
    // A carriage return counts as a blank, so scripts with Windows line ends split the same way.
    if (rLine[n] == ' ' || rLine[n] == '\t' || rLine[n] == '\r') {
      ++n;
      continue;
    }
    // A # starts a comment only where a word would begin; in a#b it belongs to the word.
    if (rLine[n] == '#') break;
    std::string aWord;
    // There is no escape for a quote inside quotes. The closing quote ends the word even without a
    // blank after it, so "a"b gives two words, and "" gives one empty word.
    if (rLine[n] == '"') {
      const size_t nEnd = rLine.find('"', n + 1);
      if (nEnd == std::string::npos) return false;
      aWord = rLine.substr(n + 1, nEnd - n - 1);
      n = nEnd + 1;
    } else {
      // A quote in the middle of an unquoted word is an ordinary character: ab"c d" splits into
      // ab"c and d".
      while (n < rLine.size() && rLine[n] != ' ' && rLine[n] != '\t' && rLine[n] != '\r')
        aWord += rLine[n++];
    }
    rWords.push_back(aWord);
  }
  return true;
}

// The message for a wrong number of arguments. It follows eTakes, with exceptions by verb or kind
// where one argument shape serves steps of different meaning; a new verb of the shape Call or Pair
// needs its own case here, or it gets the text of another step.
std::string Usage(const StepSpec& r) {
  if (r.eKind == StepKind::DbSample) return "db-sample needs the DIR to write the tables into";
  const std::string aVerb = "\"" + std::string(r.aVerb) + "\"";
  switch (r.eTakes) {
    case Takes::Nothing: return aVerb + " takes no arguments";
    case Takes::Name: return aVerb + " needs the NAME of a document";
    case Takes::Text: return aVerb + " needs one TEXT (in double quotes when it has blanks)";
    case Takes::Chord: return aVerb + " needs one key NAME, modifiers joined with + (ctrl+f6)";
    case Takes::Position: return aVerb + " needs a screen position X Y";
    case Takes::Box: return aVerb + " needs X Y WIDTH HEIGHT";
    case Takes::Line: return aVerb + " needs the screen positions X1 Y1 and X2 Y2";
    case Takes::Millis: return aVerb + " needs the milliseconds to wait";
    case Takes::ButtonId: return aVerb + " needs the button id of the answer (1 = OK)";
    case Takes::Demo: return aVerb + " needs a KIND of demo and its numbers";
    case Takes::FileAt: return aVerb + " needs a FILE and a screen position X Y";
    case Takes::Call:
      if (r.aVerb == "url") return "url needs a URL and at most a TARGET frame";
      if (r.aVerb == "db-open") return kDbOpenUsage;
      if (r.aVerb == "db-sql") return kDbSqlUsage;
      return aVerb + " needs the NAME of a slot and its arguments";
    case Takes::Pair:
      if (r.eKind == StepKind::DbBrowse)
        return aVerb + " needs the NAME of a database and one of its stored QUERYs";
      return r.eKind == StepKind::Config
                 ? aVerb + " needs the KEY (a number) of a configuration entry and its VALUE"
                 : aVerb + " needs the NAME of a database and the DIR of its files";
    case Takes::Command: return aVerb + " needs the ID of a command of the entry's menu";
    case Takes::Setting: return aVerb + " needs a GROUP, a KEY and its VALUE";
    case Takes::Grid:
      return aVerb + " needs the NAME of a database, one of its TABLEs and at most \"edit\"";
    case Takes::Id: return aVerb + " needs an ID of 1 to 65535";
  }
  return aVerb;
}

// The exact number of words for the shapes with a fixed count. Demo, Call and Grid accept a
// varying number and are tested in CheckStep before this is asked, so the default of 1 does not
// apply to them.
size_t ArgumentCount(Takes e) {
  switch (e) {
    case Takes::Nothing: return 0;
    case Takes::Position: return 2;
    case Takes::Box:
    case Takes::Line: return 4;
    case Takes::Pair: return 2;
    case Takes::FileAt:
    case Takes::Setting: return 3;
    default: return 1;
  }
}

// A number of the step in [nLow, nHigh]; false with the range in the message.
bool Number(const std::string& r, int32_t nLow, int32_t nHigh, const std::string& rRange,
            int32_t& rValue, std::string& rWhy) {
  // Parsed wider than the result, so that a value such as 70000 can be compared with the limits
  // before it is narrowed.
  long long n = 0;
  const auto [pEnd, eError] = std::from_chars(r.data(), r.data() + r.size(), n);
  // The whole word must be consumed: "12x" stops at the x and is refused. from_chars also takes no
  // leading blank or plus sign, so "+5" is not a number here.
  if (r.empty() || pEnd != r.data() + r.size() || eError == std::errc::invalid_argument) {
    rWhy = "\"" + r + "\" is not a number";
    return false;
  }
  // A number too long even for long long leaves n at 0, which could lie inside the range, so the
  // error code has to be tested as well.
  if (eError == std::errc::result_out_of_range || n < nLow || n > nHigh) {
    rWhy = rRange;
    return false;
  }
  rValue = static_cast<int32_t>(n);
  return true;
}

// What the steps before a step leave behind, for the checks of the steps after it.
struct ScriptState {
  // Set by the "mdi" line; the arranging steps and close-all depend on it.
  bool bMDI = false;
  bool bOffice = false;  // the office application's windows take keys without a document
  // Lines count from 1, so 0 means that no quit has been seen.
  int nQuitLine = 0;
  // Answers not yet used up by a message step.
  int nAnswers = 0;
  // Names of documents that may be open at this point. A name leaves the set only through close or
  // close-all.
  std::set<std::string> aOpen;
};

// Fills the step's values from its words and checks them against what came before.
bool CheckStep(const StepSpec& rSpec, const std::vector<std::string>& rArgs, ScriptState& rState,
               RunStep& rStep, std::string& rWhy) {
  const bool bWordsAfter = rSpec.eTakes == Takes::Demo || rSpec.eTakes == Takes::Call;
  const bool bGrid = rSpec.eTakes == Takes::Grid;
  // The count is settled first, because everything below indexes rArgs without testing its size
  // again. Grid accepts two words, or three when the last is exactly "edit".
  if (bWordsAfter ? rArgs.empty()
      : bGrid     ? rArgs.size() < 2 || rArgs.size() > 3 || (rArgs.size() == 3 && rArgs[2] != "edit")
                  : rArgs.size() != ArgumentCount(rSpec.eTakes)) {
    rWhy = Usage(rSpec);
    return false;
  }
  constexpr int32_t kShort = 32767;
  const std::string aCoordinates = "positions go from -32768 to 32767";
  // Converts nCount words from nFrom on and appends them to aNumbers in script order. The caller
  // must have made sure that the words exist.
  auto Numbers = [&](size_t nFrom, size_t nCount, int32_t nLow, int32_t nHigh,
                     const std::string& rRange) {
    for (size_t n = nFrom; n < nFrom + nCount; ++n) {
      int32_t nValue = 0;
      if (!Number(rArgs[n], nLow, nHigh, rRange, nValue, rWhy)) return false;
      rStep.aNumbers.push_back(nValue);
    }
    return true;
  };
  switch (rSpec.eTakes) {
    case Takes::Nothing: break;
    case Takes::Name:
    case Takes::Text: rStep.aWord = rArgs[0]; break;
    case Takes::Chord: {
      const std::string& rChord = rArgs[0];
      size_t nStart = 0;
      // The loop runs while nStart is at most the size, not below it, so an empty name is seen and
      // refused: "ctrl+" fails on the part after the plus, and "" fails at once. For "ctrl+f6" the
      // keys become 0x11 and 0x75, in the order written.
      while (nStart <= rChord.size()) {
        size_t nEnd = rChord.find('+', nStart);
        if (nEnd == std::string::npos) nEnd = rChord.size();
        uint8_t nKey = 0;
        const std::string aName = rChord.substr(nStart, nEnd - nStart);
        if (!KeyOf(aName, nKey)) {
          rWhy = "unknown key \"" + aName +
                 "\" (keys are enter, tab, escape, back, f1, f4, f6, shift, ctrl, alt, up, "
                 "down, left, right, home, end, pageup, pagedown, a letter or a digit)";
          return false;
        }
        rStep.aKeys.push_back(nKey);
        nStart = nEnd + 1;
      }
      break;
    }
    case Takes::Position:
      if (!Numbers(0, 2, -32768, kShort, aCoordinates)) return false;
      break;
    case Takes::Line:
      if (!Numbers(0, 4, -32768, kShort, aCoordinates)) return false;
      break;
    case Takes::Box:
      // Position and size are converted separately as only the position may be zero or negative;
      // aNumbers ends up as X, Y, width, height.
      if (!Numbers(0, 2, -32768, kShort, aCoordinates) ||
          !Numbers(2, 2, 1, kShort, "frame takes a width and a height of 1 to 32767 pixels"))
        return false;
      break;
    case Takes::Millis:
      if (!Numbers(0, 1, 0, kShort, "wait takes 0 to 32767 ms")) return false;
      break;
    case Takes::ButtonId:
      if (!Numbers(0, 1, 1, kShort, "answer takes a button id of 1 to 32767")) return false;
      break;
    case Takes::Command:
      if (!Numbers(0, 1, 1, 65535, "menu takes a command id of 1 to 65535")) return false;
      break;
    case Takes::Id:
      if (!Numbers(0, 1, 1, 65535, Usage(rSpec))) return false;
      break;
    case Takes::Demo:
      if (!CheckDemoArguments(rArgs, rWhy)) return false;
      // A demo document is named after its kind.
      rStep.aWord = rArgs[0];
      // The kind stays in aArgs as its first element, unlike the Call, Pair and Setting steps,
      // whose aArgs start after the first word.
      rStep.aArgs = rArgs;
      break;
    case Takes::FileAt: {
      std::error_code ec;
      // Checked while the script is read, so a file that an earlier step would create must already
      // exist. With the error code, a path that cannot be examined counts as no file instead of
      // throwing.
      if (!std::filesystem::is_regular_file(rArgs[0], ec)) {
        rWhy = "there is no file \"" + rArgs[0] + "\" to drop";
        return false;
      }
      rStep.aWord = rArgs[0];
      if (!Numbers(1, 2, -32768, kShort, aCoordinates)) return false;
      break;
    }
    case Takes::Grid:
      // The document is named after its table.
      rStep.aWord = rArgs[1];
      // All the words are kept: database, table and, if given, "edit".
      rStep.aArgs = rArgs;
      break;
    case Takes::Call:
    case Takes::Pair:
    case Takes::Setting:
      // Call sets no upper limit of its own, so the limit of a URL and one target frame is
      // enforced here.
      if (rSpec.eKind == StepKind::Url && rArgs.size() > 2) {
        rWhy = Usage(rSpec);
        return false;
      }
      rStep.aWord = rArgs[0];
      // The first word is in aWord and is not repeated here: for "db-browse NAME QUERY", aWord is
      // the database and aArgs[0] the query.
      rStep.aArgs.assign(rArgs.begin() + 1, rArgs.end());
      if ((rSpec.eKind == StepKind::DbOpen || rSpec.eKind == StepKind::DbSql) &&
          !CheckDbStep(rSpec.eKind, rArgs, rStep, rWhy))
        return false;
      break;
  }

  // What the steps before it left.
  const bool bNamed = rSpec.eTakes == Takes::Name;
  // Steps that return from this switch skip the test for a known window below. Open takes a Name
  // too and has to return here, since its document is not in the set before it runs.
  switch (rSpec.eKind) {
    case StepKind::Open:
    case StepKind::Demo:
    case StepKind::DbOpen:
    case StepKind::DbGrid:
    case StepKind::DbSql:
      // Whether one of that name is open already only the run can tell: a key or a click may
      // have closed it.
      rState.aOpen.insert(rStep.aWord);
      return true;
    case StepKind::DbBrowse:
      // The document is named after its query.
      rState.aOpen.insert(rStep.aArgs[0]);
      return true;
    case StepKind::Tile:
    case StepKind::TileStacked:
    case StepKind::TileSide:
    case StepKind::Cascade:
    case StepKind::CloseAll:
      if (!rState.bMDI) {
        rWhy = "needs an MDI frame (\"mdi\" at the top of the script)";
        return false;
      }
      if (rSpec.eKind == StepKind::CloseAll) rState.aOpen.clear();
      return true;
    case StepKind::Type:
    case StepKind::Key:
      // This proves only that a document was opened and not closed by a step; one closed by a key
      // or a click still counts as open. The office mode is exempt.
      if (rState.aOpen.empty() && !rState.bOffice) {
        rWhy = "no document is open to take the keys";
        return false;
      }
      return true;
    case StepKind::Answer: ++rState.nAnswers; return true;
    case StepKind::Message:
      // Answers must come before the box they serve, and each message uses up one: two answers and
      // one message leave one for a later message. Answers left over at the end of the script are
      // accepted.
      if (rState.nAnswers == 0) {
        rWhy = "the message box needs an answer (\"answer ID\" before it)";
        return false;
      }
      --rState.nAnswers;
      return true;
    case StepKind::Quit: rState.nQuitLine = rStep.nLine; return true;
    default: break;
  }
  // Reached with a name by activate, close, minimize, maximize and restore, which need a document
  // that an earlier step opened.
  if (bNamed && rState.aOpen.count(rStep.aWord) == 0) {
    rWhy = "there is no window \"" + rStep.aWord + "\"";
    return false;
  }
  // Removed only after the test above, so closing the same name twice in a row is refused at the
  // second close.
  if (rSpec.eKind == StepKind::Close) rState.aOpen.erase(rStep.aWord);
  return true;
}

}  // namespace

// Expects an empty rScript: steps are appended, and modes or steps already in it would make a mode
// line fail. After a failure it still holds the steps read before the bad line.
bool ParseRunScript(const std::string& rSource, RunScript& rScript, std::string& rMessage) {
  std::istringstream aIn(rSource);
  std::string aLine;
  int nLine = 0;
  ScriptState aState;
  while (std::getline(aIn, aLine)) {
    // Counted before blank and comment lines are skipped, so the number matches the line in an
    // editor.
    ++nLine;
    std::vector<std::string> aWords;
    if (!SplitWords(aLine, aWords)) {
      rMessage = "line " + std::to_string(nLine) + ": a quote is not closed";
      return false;
    }
    if (aWords.empty()) continue;
    if (aWords[0] == "mdi" || aWords[0] == "office") {
      const std::string aMode = aWords[0];
      if (aWords.size() != 1) {
        rMessage = "line " + std::to_string(nLine) + ": \"" + aMode + "\" takes no arguments";
        return false;
      }
      // At most one mode line is allowed, and no step before it; repeating "mdi" fails just as
      // "mdi" followed by "office" does. Blank and comment lines may precede it.
      if (!rScript.aSteps.empty() || rScript.bMDIMode || rScript.bOfficeMode) {
        rMessage = "line " + std::to_string(nLine) + ": \"" + aMode +
                   "\" must come before the other steps, alone";
        return false;
      }
      if (aMode == "mdi")
        rScript.bMDIMode = aState.bMDI = true;
      else
        rScript.bOfficeMode = aState.bOffice = true;
      continue;
    }
    RunStep aStep;
    // Must be set before CheckStep, which copies it into nQuitLine for a quit step.
    aStep.nLine = nLine;
    aStep.aText = aLine.substr(0, aLine.find('#'));
    while (!aStep.aText.empty() &&
           (aStep.aText.back() == ' ' || aStep.aText.back() == '\r' || aStep.aText.back() == '\t'))
      aStep.aText.pop_back();
    const std::string aAt = "line " + std::to_string(nLine) + " (" + aStep.aText + "): ";
    // Tested before the verb is looked up, so even an unknown word after quit gets this message.
    if (aState.nQuitLine != 0) {
      rMessage =
          aAt + "no step may follow \"quit\" (line " + std::to_string(aState.nQuitLine) + ")";
      return false;
    }
    const StepSpec* pSpec = nullptr;
    for (const StepSpec& r : kSteps)
      if (r.aVerb == aWords[0]) pSpec = &r;
    if (!pSpec) {
      rMessage = aAt + "unknown step \"" + aWords[0] + "\"";
      return false;
    }
    aStep.eKind = pSpec->eKind;
    std::string aWhy;
    // The verb is dropped, so CheckStep's argument 0 is the first word after it.
    if (!CheckStep(*pSpec, std::vector<std::string>(aWords.begin() + 1, aWords.end()), aState,
                   aStep, aWhy)) {
      rMessage = aAt + aWhy;
      return false;
    }
    // The step is stored only once all its checks have passed.
    rScript.aSteps.push_back(std::move(aStep));
  }
  return true;
}

bool ReadRunScript(const std::filesystem::path& rPath, RunScript& rScript, std::string& rMessage) {
  std::vector<uint8_t> aBytes;
  std::string aWhy;
  if (!ReadHostFile(rPath, kMaxScriptBytes, aBytes, aWhy)) {
    rMessage = "cannot read the script " + rPath.string() + ": " + aWhy;
    return false;
  }
  // The bytes are passed on unchanged, with no conversion of their encoding.
  return ParseRunScript(std::string(aBytes.begin(), aBytes.end()), rScript, rMessage);
}
