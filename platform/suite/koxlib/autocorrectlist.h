// AutoCorrectList: the GUI-extension library's autocorrect list: a flag word (twelve options,
// 0x001 to 0x800), two characters, a replacement table of word, replacement and text-only
// mark, and two word lists. The table and the lists live in a file of its own
// (AutoCorrectFile), read when the list is made (a missing or unreadable file gives an empty
// list) and written again after each change of the table and on Save; the flags and the two
// characters are kept by whoever owns the list (a configuration item).
//
// This plain list cannot make formatted replacements: PutFormatted takes the selection's text
// and stores it as a text entry. A richer list (RichAutoCorrectList) keeps them formatted.
#pragma once

#include <cstdint>
#include <vector>

#include "koxlib/autocorrectfile.h"
#include "kutils/string.h"

class DocumentShell;

class AutoCorrectList {
 public:
  explicit AutoCorrectList(const String& rFileName);
  AutoCorrectList(const AutoCorrectList&) = delete;
  AutoCorrectList& operator=(const AutoCorrectList&) = delete;
  virtual ~AutoCorrectList();

  const String& GetFileName() const { return aFileName; }
  uint32_t GetFlags() const { return nFlags; }
  void SetFlagWord(uint32_t nNewFlags) { nFlags = nNewFlags; }
  // Sets (bOn) or clears the flags of the mask.
  void SetFlags(uint32_t nMask, bool bOn);
  bool IsFlag(uint32_t nFlag) const { return (nFlags & nFlag) != 0; }
  uint8_t GetChar(uint16_t nWhich) const { return nWhich == 2 ? nChar2 : nChar1; }
  void SetChar(uint16_t nWhich, uint8_t c) { (nWhich == 2 ? nChar2 : nChar1) = c; }

  const std::vector<AutoCorrectEntry>& GetEntries() const { return aContent.aEntries; }
  // The entry of the word; null when none.
  const AutoCorrectEntry* Find(const String& rWord) const;
  // A text-only entry (replacing one of the same word); false when the word or the
  // replacement does not fit (1 to 30, at most 255 characters), the table is full or the file
  // could not be written.
  [[nodiscard]] bool PutText(const String& rWord, const String& rReplacement);
  // An entry whose replacement is the selection of the document's current view; false when
  // the document has no view current or the selection is empty, and as PutText.
  [[nodiscard]] virtual bool PutFormatted(const String& rWord, DocumentShell* pDocument);
  // False when the word has no entry (or the file could not be written).
  [[nodiscard]] bool Delete(const String& rWord);

  // Word list 1 or 2 to read; null for another number.
  const AutoCorrectWordList* GetWordList(uint16_t nList) const;
  // Word list 1 or 2 to change (then Save); null for another number.
  AutoCorrectWordList* ChangeWordList(uint16_t nList);
  // Writes the file; false when it could not.
  [[nodiscard]] bool Save();

 protected:
  // The selection of the document's current view; empty when there is none.
  static String SelectionOf(DocumentShell* pDocument);
  [[nodiscard]] bool Put(const String& rWord, const String& rReplacement, bool bTextOnly);

 private:
  String aFileName;
  uint32_t nFlags = 0;
  uint8_t nChar1 = 0;
  uint8_t nChar2 = 0;
  AutoCorrectContent aContent;
};
