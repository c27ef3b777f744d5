/*
 * Reads and writes the linguistic settings as one configuration record and applies them to the
 * service held by the item. Load works in two phases: it first reads the whole record into locals,
 * then, once the stream is known to be good, replaces the service's dictionaries and settings.
 * Store writes the same fields in the same order, so a change to one needs the matching change in
 * the other. A few settings live in the item itself, the rest in the service.
 */
#include "services/lingu/linguconfigitem.h"

#include <vector>

#include "app/tlvresid.h"
#include "foundation/resourcestring.h"
#include "kotlib/configmanager.h"
#include "kutils/filesystem.h"
#include "kutils/international.h"
#include "kutils/stream.h"
#include "services/lingu/userdictionaryfile.h"

namespace {

// One dictionary of a record, kept until the whole record is read.
struct StoredDictionary {
  String aName;
  uint16_t nLanguage = 0;
  uint16_t nWordCount = 0;
  // Load takes only the negative bit from this byte.
  uint8_t nFlags = 0;
};

}  // namespace

LinguConfigItem::LinguConfigItem(ConfigManager& rConfig)
    : LinguConfigItem(rConfig.GetPath(LINGU_CONFIG_PATH_DATA),
                      rConfig.GetPath(LINGU_CONFIG_PATH_DICTIONARIES)) {}

LinguConfigItem::LinguConfigItem(const String& rDataDirectory, const String& rDictionaryDirectory)
    : ConfigItem(LINGU_CONFIG_ITEM), aService(rDataDirectory, rDictionaryDirectory) {}

LinguConfigItem::~LinguConfigItem() = default;

void LinguConfigItem::SetOption(uint16_t nWhich, uint8_t n) {
  // The index is masked to 0 or 1, so 2 means the first option and 3 the second; no index leaves
  // the array.
  aOptions[nWhich & 1] = n;
  MarkChanged();
}

int LinguConfigItem::Load(Stream& rStream) {
  StreamFormatSaver aFormat(rStream);
  uint16_t nVersion = 0;
  rStream >> nVersion;
  if (rStream.HasError() || rStream.IsEof() || nVersion < OLDEST_VERSION) return 1;
  uint8_t nHyphenation = 0;
  uint16_t nOptionSet = 0;
  uint16_t nOptionValue = 0;
  uint16_t nLeading = 0;
  uint16_t nTrailing = 0;
  uint16_t nCount = 0;
  rStream >> nHyphenation >> nOptionSet >> nOptionValue >> nLeading >> nTrailing >> nCount;
  // Refused before any entry is read, while the current settings are still untouched.
  if (nCount > MAX_DICTIONARIES) return 1;
  std::vector<StoredDictionary> aStored;
  // The stream is tested in each round, so a record cut short ends the loop early instead of
  // adding up to 1,000 empty entries; the check after the options then rejects it.
  for (uint16_t n = 0; n < nCount && !rStream.HasError() && !rStream.IsEof(); ++n) {
    StoredDictionary a;
    rStream.ReadByteString(a.aName);
    rStream >> a.nLanguage >> a.nWordCount >> a.nFlags;
    aStored.push_back(std::move(a));
  }
  uint16_t nDefaultLanguage = 0;
  rStream >> nDefaultLanguage;
  // Records of versions 343 to 347 end before these bytes, so loading one sets both options to 0.
  uint8_t aNewOptions[2] = {0, 0};
  if (nVersion >= VERSION) rStream >> aNewOptions[0] >> aNewOptions[1];
  // Only a whole record is taken: a damaged one leaves the settings and dictionaries as they are.
  if (rStream.HasError() || rStream.IsEof()) return 1;

  UserDictionaryList& rDictionaries = aService.GetDictionaries();
  rDictionaries.Clear();
  HyphenationRequest& rHyphenation = aService.GetHyphenation();
  // Only the option bit comes from the record and the other flags stay: flags of 0x08 and a stored
  // 0x04 give 0x0C.
  rHyphenation.nFlags = static_cast<uint8_t>((rHyphenation.nFlags & ~HYPHENATION_OPTION) |
                                             ((nHyphenation & HYPHENATION_OPTION) != 0 ? HYPHENATION_OPTION : 0));
  // Store widens this one-byte value to u16, so the cast loses nothing of what it wrote.
  aService.SetOptionSet(static_cast<uint8_t>(nOptionSet));
  aService.SetOptionValue(1, nOptionValue);
  rHyphenation.nLeadingMin = nLeading;
  rHyphenation.nConfiguredTrailingMin = nTrailing;
  for (const StoredDictionary& r : aStored) {
    // An entry whose name is not accepted or whose file is gone is skipped without failing the
    // load; the remaining ones are still added in their stored order.
    if (!UserDictionaryList::IsDictionaryName(r.aName) ||
        !FileExists(LinguService::JoinPath(aService.GetDictionaryDirectory(), r.aName)))
      continue;
    // The index answered here is what ActivateDictionary needs; a stored dictionary was active
    // when it was written.
    const uint16_t nIndex = rDictionaries.AddDictionary(
        r.aName, r.nLanguage, (r.nFlags & DICTIONARY_NEGATIVE) != 0, false, r.nWordCount);
    rDictionaries.ActivateDictionary(nIndex);
  }
  aService.SetDefaultLanguage(nDefaultLanguage);
  aOptions[0] = aNewOptions[0];
  aOptions[1] = aNewOptions[1];
  // Loading is no change of the dictionary list.
  aService.SetFlags(static_cast<uint8_t>(aService.GetFlags() &
                                         ~(LINGU_SETTINGS_LOADED | LINGU_DICTIONARY_LIST_CHANGED)));
  return 0;
}

bool LinguConfigItem::Store(Stream& rStream) {
  StreamFormatSaver aFormat(rStream);
  HyphenationRequest& rHyphenation = aService.GetHyphenation();
  const UserDictionaryList& rDictionaries = aService.GetDictionaries();
  // The count precedes the entries in the record, so the active dictionaries are counted first. It
  // stops at 1,000, the most Load accepts: of 1,200 active ones the first 1,000 are written.
  uint16_t nActive = 0;
  for (uint16_t n = 0; n < rDictionaries.GetCount(); ++n)
    if (rDictionaries.GetEntry(n).IsActive() && nActive < MAX_DICTIONARIES) ++nActive;
  rStream << VERSION << static_cast<uint8_t>(rHyphenation.nFlags & HYPHENATION_OPTION)
          << uint16_t{aService.GetOptionSet()} << aService.GetOptionValue(1)
          << rHyphenation.nLeadingMin << rHyphenation.nConfiguredTrailingMin << nActive;
  uint16_t nWritten = 0;
  for (uint16_t n = 0; n < rDictionaries.GetCount() && nWritten < nActive; ++n) {
    const UserDictionary& r = rDictionaries.GetEntry(n);
    if (!r.IsActive()) continue;
    // An open dictionary knows its current word count; for one without an object the count
    // remembered in the list is written.
    const uint16_t nWords = r.pObject != nullptr ? r.pObject->GetWordCount() : r.nWordCount;
    rStream.WriteByteString(r.aName);
    rStream << r.nLanguage << nWords << static_cast<uint8_t>(r.nFlags & UserDictionary::NEGATIVE);
    ++nWritten;
  }
  rStream << aService.GetDefaultLanguage() << aOptions[0] << aOptions[1];
  return !rStream.HasError();
}

String LinguConfigItem::GetItemName() const { return ResourceString(TlvResId(NAME_ID)); }

void LinguConfigItem::SetDefault() {
  const International aInternational;
  LanguageType eLanguage = aInternational.GetLanguage();
  // A language of 0 counts as not set, and the real language is asked for instead.
  if (eLanguage == 0) eLanguage = aInternational.GetRealLanguage();
  aService.SetDefaultLanguage(static_cast<uint16_t>(eLanguage));
  ConfigItem::SetDefault();
  aOptions[0] = 0;
  aOptions[1] = 0;
}
