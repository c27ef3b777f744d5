/*
 * Walks the arguments once from left to right, filling the command as it goes, so a repeated
 * option overrides the earlier one and a failure leaves what was set before it.
 */
#include "rendercommand.h"

#include <charconv>
#include <string_view>

namespace {

// from_chars stops at the first character that is no digit, so the end is checked too: "640x"
// fails, as do "+640" and an overflowing number. rValue changes only on success.
bool ParseSide(std::string_view aText, int& rValue) {
  int nValue = 0;
  auto [pEnd, eError] = std::from_chars(aText.data(), aText.data() + aText.size(), nValue);
  if (eError != std::errc() || pEnd != aText.data() + aText.size()) return false;
  if (nValue < 1 || nValue > RENDER_MAX_SIDE) return false;
  rValue = nValue;
  return true;
}

// Splits at the first comma, so "640,480,2" fails on its second side, "480,2". A bad height leaves
// rWidth already set.
bool ParseSize(std::string_view aText, int& rWidth, int& rHeight) {
  size_t nComma = aText.find(',');
  if (nComma == std::string_view::npos) return false;
  return ParseSide(aText.substr(0, nComma), rWidth) && ParseSide(aText.substr(nComma + 1), rHeight);
}

}  // namespace

bool ParseRenderCommand(int nArgs, const char* const* ppArgs, RenderCommand& rCommand,
                        std::string& rMessage) {
  bool bInput = false;
  for (int i = 0; i < nArgs; ++i) {
    std::string_view aArg = ppArgs[i];
    if (aArg == "-o" || aArg == "--output") {
      if (i + 1 >= nArgs || *ppArgs[i + 1] == 0) {
        rMessage = "-o needs the name of the picture to write";
        return false;
      }
      rCommand.aOutput = ppArgs[++i];
    } else if (aArg == "--size" || aArg.starts_with("--size=")) {
      std::string_view aValue;
      if (aArg == "--size") {
        if (i + 1 >= nArgs) {
          rMessage = "--size needs a width and a height, as in --size 640,480";
          return false;
        }
        aValue = ppArgs[++i];
      } else {
        // 7 is the length of "--size=".
        aValue = aArg.substr(7);
      }
      if (!ParseSize(aValue, rCommand.nWidth, rCommand.nHeight)) {
        rMessage = "--size takes W,H with each side from 1 to " + std::to_string(RENDER_MAX_SIDE) +
                   ", not \"" + std::string(aValue) + "\"";
        return false;
      }
    } else if (aArg.size() > 1 && aArg[0] == '-') {
      rMessage = "unknown option \"" + std::string(aArg) + "\"";
      return false;
    } else if (bInput) {
      rMessage = "only one file can be rendered at a time";
      return false;
    } else {
      // A lone "-" lands here as a file name; bInput, not the path, marks the file as given, since
      // an empty argument leaves the path empty.
      rCommand.aInput = ppArgs[i];
      bInput = true;
    }
  }
  return true;
}
