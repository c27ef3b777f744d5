// UserDictionaryList: the linguistic service's user dictionaries: the entries found in the
// dictionary directory or named by the stored settings, which of them are active, and the
// engine's list of the open active ones (at most 20, in list order).
//
// Names are plain file names of the dictionary directory: a name with a drive, a separator or
// ".." in it, or longer than 8.3, names no dictionary, so that nothing outside the directory
// is opened, made or deleted.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/string.h"
#include "services/lingu/userdictionary.h"

class LinguService;

constexpr uint16_t USER_DICTIONARY_NONE = 0xFFFF;

class UserDictionaryList {
 public:
  static constexpr const char* STANDARD = "standard.dic";
  static constexpr const char* SUPPLIED = "mervane.dic";
  static constexpr uint16_t MAX_NAME_LENGTH = 12;

  explicit UserDictionaryList(LinguService& rOwner) : rService(rOwner) {}
  UserDictionaryList(const UserDictionaryList&) = delete;
  UserDictionaryList& operator=(const UserDictionaryList&) = delete;
  // Saves what changed, then closes every dictionary.
  ~UserDictionaryList();

  // Appends an inactive entry for each dictionary file of the directory not listed yet.
  void ScanDictionaries();
  // True only when it made and activated a new "standard.dic" while nothing was active.
  bool ChooseDefaultDictionary();
  // Once: the default dictionary, then every active entry opened and handed to the engine.
  void LoadUserDictionaries();

  // The index of the entry of that name (an existing one as it is); USER_DICTIONARY_NONE for a
  // name that names no dictionary. Unless bDontCreate, a missing file is made empty.
  uint16_t AddDictionary(const String& rName, uint16_t nLanguage, bool bNegative,
                         bool bDontCreate, uint16_t nWordCount);
  // Removes the entry and deletes its file; false when the file was not deleted.
  bool DeleteDictionary(uint16_t nIndex);
  void ActivateDictionary(uint16_t nIndex);
  void DeactivateDictionary(uint16_t nIndex);
  // Every entry deactivated and removed, from the last to the first; the files stay.
  void Clear();
  // True when every open dictionary that changed could be written.
  bool SaveAll();

  // True for a tagged ".dic" file, with its language and flags.
  [[nodiscard]] static bool ReadDictionaryHeader(const String& rFile, uint16_t& rLanguage,
                                                 uint8_t& rFlags);
  static bool IsDictionaryName(const String& rName);

  uint16_t GetCount() const { return static_cast<uint16_t>(aEntries.size()); }
  const UserDictionary& GetEntry(uint16_t nIndex) const { return aEntries[nIndex]; }
  // USER_DICTIONARY_NONE when no entry has the name (compared without regard to case).
  uint16_t Find(const String& rName) const;
  // The open object of an entry, null while it is not open.
  DictionaryObject* GetObject(uint16_t nIndex) const;
  // Whether making a file of AddDictionary failed the last time.
  bool HasCreateFailed() const { return bCreateFailed; }

 private:
  String FileOf(const String& rName) const;
  void OpenEntry(UserDictionary& rEntry);
  void RebuildEngineList();
  void ClearWordCache();

  LinguService& rService;
  std::vector<UserDictionary> aEntries;
  bool bCreateFailed = false;
};
