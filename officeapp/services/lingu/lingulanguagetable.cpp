/*
 * Looks languages up by a linear search over one constant table. A record's place is also the
 * index under which the service keeps the open language's block, so rows and COUNT must change
 * together. Record 0 doubles as the answer for what the table lacks.
 */
#include "services/lingu/lingulanguagetable.h"

namespace {

// Norwegian (Bokmal) shares Finnish's engine number; the engine tells them by their files.
constexpr LinguLanguage kLanguages[LinguLanguageTable::COUNT] = {
    {LINGU_LANGUAGE_NONE, "", "", "", 0, 0x80},
    {0x0407, "gr_spl.dat", "gr_hyp.dat", "gr_the.dat", 6, 0x80},   // German (Germany)
    {0x0807, "gr_spl.dat", "gr_hyp.dat", "gr_the.dat", 6, 0x40},   // German (Switzerland)
    {0x0409, "en_spl.dat", "en_hyp.dat", "en_the.dat", 16, 0x80},  // English (United States)
    {0x0809, "en_spl.dat", "en_hyp.dat", "en_the.dat", 16, 0x20},  // English (United Kingdom)
    {0x040C, "fr_spl.dat", "fr_hyp.dat", "fr_the.dat", 5, 0x40},   // French
    {0x0410, "it_spl.dat", "it_hyp.dat", "it_the.dat", 9, 0x80},   // Italian
    {0x040A, "sp_spl.dat", "sp_hyp.dat", "sp_the.dat", 8, 0x80},   // Spanish
    {0x0816, "pg_spl.dat", "pg_hyp.dat", "pg_the.dat", 12, 0x80},  // Portuguese (Portugal)
    {0x0406, "dm_spl.dat", "dm_hyp.dat", "dm_the.dat", 10, 0x80},  // Danish
    {0x0413, "du_spl.dat", "du_hyp.dat", "du_the.dat", 11, 0x80},  // Dutch
    {0x041D, "sw_spl.dat", "sw_hyp.dat", "sw_the.dat", 7, 0x80},   // Swedish
    {0x040B, "fl_spl.dat", "fl_hyp.dat", "fl_the.dat", 14, 0x80},  // Finnish
    {0x0414, "nw_spl.dat", "nw_hyp.dat", "nw_the.dat", 14, 0x80},  // Norwegian (Bokmal)
    {0x0814, "nw_spl.dat", "nw_hyp.dat", "nw_the.dat", 13, 0x80},  // Norwegian (Nynorsk)
};

}  // namespace

// An index of 15 or more gives record 0, so the reference is valid for any argument.
const LinguLanguage& LinguLanguageTable::GetRecord(uint16_t nIndex) {
  return kLanguages[nIndex < COUNT ? nIndex : 0];
}

// LANGID 0x0807 gives 2. An answer of 0 means either LINGU_LANGUAGE_NONE or an unknown language;
// FindRecord tells the two apart.
uint16_t LinguLanguageTable::LanguageIndex(uint16_t nLanguage) {
  for (uint16_t n = 0; n < COUNT; ++n)
    if (kLanguages[n].nLanguage == nLanguage) return n;
  return 0;
}

const LinguLanguage* LinguLanguageTable::FindRecord(uint16_t nLanguage) {
  for (const LinguLanguage& r : kLanguages)
    if (r.nLanguage == nLanguage) return &r;
  return nullptr;
}

// 0x0407 and 0x0807 both give 6, so the number alone does not identify a language.
uint16_t LinguLanguageTable::EngineNumber(uint16_t nLanguage) {
  const LinguLanguage* p = FindRecord(nLanguage);
  return p == nullptr ? kLanguages[0].nEngineNumber : p->nEngineNumber;
}
