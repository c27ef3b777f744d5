#include "runscript.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Scripts are small; a larger file is no script.
constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;

// The words of a line; false when a quote is left open.
bool SplitWords(const std::string& rLine, std::vector<std::string>& rWords) {
  size_t n = 0;
  while (n < rLine.size()) {
    if (rLine[n] == ' ' || rLine[n] == '\t' || rLine[n] == '\r') {
      ++n;
      continue;
    }
    if (rLine[n] == '#') break;
    std::string aWord;
    if (rLine[n] == '"') {
      const size_t nEnd = rLine.find('"', n + 1);
      if (nEnd == std::string::npos) return false;
      aWord = rLine.substr(n + 1, nEnd - n - 1);
      n = nEnd + 1;
    } else {
      while (n < rLine.size() && rLine[n] != ' ' && rLine[n] != '\t' && rLine[n] != '\r')
        aWord += rLine[n++];
    }
    rWords.push_back(aWord);
  }
  return true;
}

}  // namespace

bool ParseRunScript(const std::string& rSource, RunScript& rScript, std::string& rMessage) {
  std::istringstream aIn(rSource);
  std::string aLine;
  int nLine = 0;
  while (std::getline(aIn, aLine)) {
    ++nLine;
    std::vector<std::string> aWords;
    if (!SplitWords(aLine, aWords)) {
      rMessage = "line " + std::to_string(nLine) + ": a quote is not closed";
      return false;
    }
    if (aWords.empty()) continue;
    if (aWords[0] == "mdi") {
      if (!rScript.aSteps.empty()) {
        rMessage = "line " + std::to_string(nLine) + ": \"mdi\" must come before the other steps";
        return false;
      }
      rScript.bMDIMode = true;
      continue;
    }
    RunStep aStep;
    aStep.nLine = nLine;
    const size_t nComment = aLine.find('#');
    aStep.aText = aLine.substr(0, nComment);
    while (!aStep.aText.empty() && (aStep.aText.back() == ' ' || aStep.aText.back() == '\r'))
      aStep.aText.pop_back();
    aStep.aVerb = aWords[0];
    aStep.aArgs.assign(aWords.begin() + 1, aWords.end());
    rScript.aSteps.push_back(std::move(aStep));
  }
  return true;
}

bool ReadRunScript(const std::filesystem::path& rPath, RunScript& rScript, std::string& rMessage) {
  std::error_code ec;
  const std::uintmax_t nSize = std::filesystem::file_size(rPath, ec);
  if (ec || !std::filesystem::is_regular_file(rPath, ec)) {
    rMessage = "cannot read the script " + rPath.string();
    return false;
  }
  if (nSize > kMaxScriptBytes) {
    rMessage = "the script " + rPath.string() + " is too large";
    return false;
  }
  std::ifstream aFile(rPath, std::ios::binary);
  const std::string aSource((std::istreambuf_iterator<char>(aFile)),
                            std::istreambuf_iterator<char>());
  if (!aFile && !aFile.eof()) {
    rMessage = "cannot read the script " + rPath.string();
    return false;
  }
  return ParseRunScript(aSource, rScript, rMessage);
}
