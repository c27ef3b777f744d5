// WinHelp. No help program runs here: the machine records what help was asked for.
#pragma once

#include <string>
#include <vector>

#include "win16/types.h"

namespace win16 {

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
constexpr UINT HELP_SETINDEX = 0x0005;
constexpr UINT HELP_SETCONTENTS = 0x0005;
constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
constexpr UINT HELP_FORCEFILE = 0x0009;
constexpr UINT HELP_KEY = 0x0101;
constexpr UINT HELP_COMMAND = 0x0102;
constexpr UINT HELP_PARTIALKEY = 0x0105;
constexpr UINT HELP_MULTIKEY = 0x0201;
constexpr UINT HELP_SETWINPOSITION = 0x0203;

// HELP_MULTIKEY's data.
struct MULTIKEYHELP {
  UINT mkSize = 0;
  BYTE mkKeylist = 0;
  char szKeyphrase[1] = {};
};

// dwData is pointer-sized: the key and command forms pass the address of their text.
BOOL WinHelp(HWND hwnd, LPCSTR lpszHelpFile, UINT fuCommand, intptr_t dwData);

// ---- The record, for tests -----------------------------------------------------------------
namespace help {

struct Call {
  HWND hwnd = 0;
  HTASK task = 0;
  std::string file;  // as given; empty for a null name
  UINT command = 0;
  intptr_t data = 0;
  // The text the data points to for HELP_KEY, HELP_PARTIALKEY and HELP_COMMAND, and the key
  // phrase of HELP_MULTIKEY (whose key list character is in keyList).
  std::string text;
  char keyList = 0;
};

const std::vector<Call>& Calls();
void ClearCalls();
// What WinHelp answers from now on (TRUE at first, as when the help program starts).
void SetResult(BOOL result);

}  // namespace help

}  // namespace win16
