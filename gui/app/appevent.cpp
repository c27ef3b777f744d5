/*
 * Turns the text of a DDE execute command into a command number and a list of file names, and a
 * program path into a DDE service name. ParseExecuteCommand reads the word and the bracket, then
 * lets ReadArgument append one name at a time.
 */
#include "app/appevent.h"

#include <cctype>
#include <initializer_list>

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

const char* SkipSpaces(const char* p) {
  while (*p && IsSpace(*p)) ++p;
  return p;
}

// One argument of an execute command, up to a blank, ')' or ','; then the blanks and one ','
// after it.
const char* ReadArgument(const char* p, String& rList) {
  p = SkipSpaces(p);
  while (*p && !IsSpace(*p) && *p != ')' && *p != ',') {
    // Outside quotes a backslash only protects the next character: C:\a gives C:a.
    if (*p == '\\') {
      if (p[1]) ++p;
      rList += *p++;
    } else if (*p == '"') {
      ++p;
      while (*p && *p != '"') {
        if (*p == '\\' && (p[1] == '"' || p[1] == '\\'))
          ++p;
        else if (*p == '\\' && p[1])
          rList += *p++;
        rList += *p++;
      }
      if (*p == '"') ++p;
    } else {
      rList += *p++;
    }
  }
  p = SkipSpaces(p);
  if (*p == ',') ++p;
  return p;
}

}  // namespace

uint16_t ParseExecuteCommand(const char* pCommand, String& rList) {
  rList = String();
  if (!pCommand) return 0;
  const char* p = SkipSpaces(pCommand);
  const char* pWord = p;
  while (*p && IsLetter(*p)) ++p;
  const String aWord(pWord, static_cast<uint16_t>(p - pWord));
  p = SkipSpaces(p);
  uint16_t nCommand = 0;
  if (aWord == String("Open"))
    nCommand = 1;
  else if (aWord == String("Print"))
    nCommand = 2;
  if (!nCommand || *p != '(') return 0;
  ++p;
  for (;;) {
    p = ReadArgument(p, rList);
    if (!*p || *p == ')') break;
    rList += '\n';
  }
  // Without the closing ')' the result is 0 although rList may already hold names.
  return *p == ')' ? nCommand : 0;
}

String ServiceNameOfProgram(const String& rProgram) {
  String aName = rProgram;
  // C:\BIN\APP.EXE becomes APP.EXE here and APP below; the colon step serves C:APP.EXE.
  for (const char c : {'/', '\\'}) {
    const uint16_t n = aName.SearchBackward(c);
    if (n != STRING_NOTFOUND) aName.Erase(0, static_cast<uint16_t>(n + 1));
  }
  uint16_t n = aName.Search(':');
  if (n != STRING_NOTFOUND) aName.Erase(0, static_cast<uint16_t>(n + 1));
  n = aName.Search('.');
  if (n != STRING_NOTFOUND) aName.Erase(n);
  return aName;
}
