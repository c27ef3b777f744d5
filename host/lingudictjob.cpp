/*
 * Lists or edits the user dictionaries of a machine through its linguistic settings. The arguments
 * are checked first, then a session is made and the settings are opened on it. A list is only
 * printed. An add or remove changes the dictionary object, saves its file and then stores the
 * settings.
 */
#include "lingudictjob.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hostsession.h"
#include "lingucommand.h"
#include "pelcharset.h"
#include "services/lingu/linguconfigitem.h"
#include "services/lingu/linguservice.h"

namespace {

// pRoot points into the argument array and stays null without --root; that null is passed on to
// MakeLinguSession.
struct DictArguments {
  std::vector<std::string> aWords;  // the job's, NAME and WORD
  const char* pRoot = nullptr;
  bool bNegative = false;
};

// Options may stand before, between or after the words. How many words are right depends on the
// job, so the caller counts them.
bool ParseDictArguments(int nArgs, const char* const* ppArgs, bool bNegativeAllowed,
                        DictArguments& r, std::string& rMessage) {
  for (int i = 0; i < nArgs; ++i) {
    const char* p = ppArgs[i];
    if (std::strcmp(p, "--root") == 0) {
      if (++i >= nArgs || ppArgs[i][0] == '\0') {
        rMessage = "--root wants a folder";
        return false;
      }
      r.pRoot = ppArgs[i];
    } else if (bNegativeAllowed && std::strcmp(p, "--negative") == 0) {
      r.bNegative = true;
    } else if (p[0] == '-') {
      rMessage = std::string("\"") + p + "\" is not understood";
      return false;
    } else {
      r.aWords.emplace_back(p);
    }
  }
  return true;
}

std::string Utf8(const String& r) { return pel::AnsiToUtf8(std::string(r.GetStr(), r.Len())); }

// Each dictionary gives a headline such as "mine.dic: language 0x0409, 3 words, active", followed
// by its words, indented one to a line.
std::string DescribeDictionaries(UserDictionaryList& rList) {
  std::string aOut;
  for (uint16_t n = 0; n < rList.GetCount(); ++n) {
    const UserDictionary& r = rList.GetEntry(n);
    char aLine[96];
    // The object's own count is used when there is one, otherwise the count kept in the list
    // entry.
    std::snprintf(aLine, sizeof aLine, " language 0x%04X, %u words%s%s\n", r.nLanguage,
                  unsigned{rList.GetObject(n) ? rList.GetObject(n)->GetWordCount() : r.nWordCount},
                  r.IsActive() ? ", active" : "", r.IsNegative() ? ", negative" : "");
    aOut += Utf8(r.aName) + ":" + aLine;
    DictionaryObject* pObject = rList.GetObject(n);
    // Without an object, or when the listing cannot start, the headline stands alone.
    if (pObject == nullptr || !pObject->StartListing()) continue;
    // An empty word marks the end of the listing, which EndListing then closes.
    for (String aWord = pObject->NextWord(); !aWord.IsEmpty(); aWord = pObject->NextWord())
      aOut += "  " + Utf8(aWord) + "\n";
    (void)pObject->EndListing();
  }
  return aOut;
}

// Adds or removes the word; false with a message.
bool ChangeWord(LinguConfigItem& rItem, bool bAdd, const DictArguments& rArguments,
                std::string& rMessage) {
  UserDictionaryList& rList = rItem.GetService().GetDictionaries();
  const String aName(rArguments.aWords[0].c_str());
  const String aWord(pel::Utf8ToAnsi(rArguments.aWords[1]).c_str());
  uint16_t nIndex = rList.Find(aName);
  // Only an add makes a missing dictionary. The negative flag is used just here, so it has no
  // effect on a dictionary that already exists.
  if (nIndex == USER_DICTIONARY_NONE && bAdd)
    nIndex = rList.AddDictionary(aName, LINGU_LANGUAGE_NONE, rArguments.bNegative, false, 0);
  // For an add this means that AddDictionary gave no entry; for a remove, that the name was not
  // found.
  if (nIndex == USER_DICTIONARY_NONE) {
    rMessage = bAdd ? "\"" + rArguments.aWords[0] + "\" is not a dictionary name (8.3, no folder)"
                    : "there is no dictionary \"" + rArguments.aWords[0] + "\"";
    return false;
  }
  if (bAdd && rList.HasCreateFailed()) {
    rMessage = "the dictionary \"" + rArguments.aWords[0] + "\" cannot be made";
    return false;
  }
  rList.ActivateDictionary(nIndex);
  DictionaryObject* p = rList.GetObject(nIndex);
  if (p == nullptr) {
    rMessage = "the dictionary \"" + rArguments.aWords[0] + "\" cannot be opened";
    return false;
  }
  // Only one of the two calls runs: bAdd decides which, and either one's failure ends the job
  // before anything is saved.
  if (bAdd ? !p->AddWord(aWord, true) : !p->RemoveWord(aWord)) {
    rMessage = bAdd ? "the word cannot be added" : "the word is not in the dictionary";
    return false;
  }
  // The change is made on the object first, and the job succeeds only once the object is saved
  // too.
  if (!p->Save()) {
    rMessage = p->IsFileKept() ? "the dictionary's file could not be read whole, so it is kept "
                                 "as it is"
                               : "the dictionary cannot be written";
    return false;
  }
  return true;
}

}  // namespace

int RunLinguDictJob(int nArgs, const char* const* ppArgs) {
  const bool bList = nArgs >= 1 && std::strcmp(ppArgs[0], "list") == 0;
  const bool bAdd = nArgs >= 1 && std::strcmp(ppArgs[0], "add") == 0;
  const bool bRemove = nArgs >= 1 && std::strcmp(ppArgs[0], "remove") == 0;
  if (nArgs >= 1 && (std::strcmp(ppArgs[0], "--help") == 0 || std::strcmp(ppArgs[0], "-h") == 0)) {
    std::fputs(LINGU_DICT_USAGE, stdout);
    return 0;
  }
  DictArguments aArguments;
  std::string aMessage;
  // The order matters: the arguments are parsed only after a known job word is found, so nArgs is
  // at least 1 and ppArgs + 1 is valid. A list takes no words, while add and remove take exactly
  // NAME and WORD.
  if (!(bList || bAdd || bRemove) ||
      !ParseDictArguments(nArgs - 1, ppArgs + 1, bAdd, aArguments, aMessage) ||
      aArguments.aWords.size() != (bList ? 0u : 2u)) {
    // The parser leaves the message empty when the job word is unknown or the number of words is
    // wrong.
    if (aMessage.empty()) aMessage = nArgs >= 1 ? "the job's arguments are not understood" : "no job given";
    std::fprintf(stderr, "knhost: %s\n%s", aMessage.c_str(), LINGU_DICT_USAGE);
    return 2;
  }
  // Declared before pItem, so the settings item is destroyed while the session still exists.
  std::unique_ptr<HostSession> pSession = MakeLinguSession(aArguments.pRoot);
  std::unique_ptr<LinguConfigItem> pItem;
  if (!OpenLinguSettings(*pSession, LINGU_LANGUAGE_NONE, pItem, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  if (bList) {
    std::fputs(DescribeDictionaries(pItem->GetService().GetDictionaries()).c_str(), stdout);
    return 0;
  }
  // The settings are stored only if the word was changed and its dictionary saved.
  if (!ChangeWord(*pItem, bAdd, aArguments, aMessage) || !StoreLinguSettings(*pItem, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  return 0;
}
