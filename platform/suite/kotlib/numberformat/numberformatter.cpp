/*
 * Turns a format key into a parsed code plus the settings to use with it, and hands out keys for
 * codes that are entered. Resolve is the centre: it tries the fixed keys, then keys that hold
 * their format in their own bits, then this object's entry list, and falls back to the General
 * code. PutEntry goes the other way, from a code's text to a key, and has to pack the bits just as
 * Resolve unpacks them. SettingsOf finds or makes the settings of a key's language and keeps them
 * for later calls. The remaining functions convert dates and times to day numbers and back.
 */
#include "kotlib/numberformat/numberformatter.h"

#include <cmath>

namespace {

// Keys that describe their number or currency format: the marker, then the language, the
// flags, the whole digits always shown and the decimals.
constexpr uint32_t kDescribedKey = 0x80000000;
constexpr uint32_t kDescribedCurrency = 0x04000000;
// The bits a described key may use: 0 to 3 the decimals, 4 to 7 the whole digits, 8 red, 9
// thousands, 10 to 25 the language, 26 currency, 31 the marker. Resolve does not take a key with
// other bits set as described. Stored keys rely on this layout, so it has to stay.
constexpr uint32_t kDescribedMask = 0x83FFFFFF | kDescribedCurrency;
constexpr uint32_t kDescribedThousands = 0x200;
constexpr uint32_t kDescribedRed = 0x100;
// Keys of the codes entered in this run.
constexpr uint32_t kEntryKey = 0x40000000;

struct Builtin {
  uint32_t nKey;
  uint16_t nKind;
  const char* pCode;  // null: made from the settings
};

const Builtin kBuiltins[] = {
    {NUMBERKEY_GENERAL, NUMBERFORMAT_NUMBER, "General"},
    {NUMBERKEY_INTEGER, NUMBERFORMAT_NUMBER, "0"},
    {NUMBERKEY_DECIMAL, NUMBERFORMAT_NUMBER, "0.00"},
    {NUMBERKEY_THOUSANDS, NUMBERFORMAT_NUMBER, "#,##0"},
    {NUMBERKEY_THOUSANDS_DEC, NUMBERFORMAT_NUMBER, "#,##0.00"},
    {NUMBERKEY_CURRENCY, NUMBERFORMAT_CURRENCY, nullptr},
    {NUMBERKEY_DATE, NUMBERFORMAT_DATE, nullptr},
    {NUMBERKEY_ISO_DATE, NUMBERFORMAT_DATE, "YYYY-MM-DD"},
    {NUMBERKEY_TIME, NUMBERFORMAT_TIME, nullptr},
    {NUMBERKEY_ISO_TIME, NUMBERFORMAT_TIME, "HH:MM:SS"},
    {NUMBERKEY_DATETIME, NUMBERFORMAT_DATETIME, nullptr},
    {NUMBERKEY_ISO_DATETIME, NUMBERFORMAT_DATETIME, "YYYY-MM-DD HH:MM:SS"},
    {NUMBERKEY_LOGICAL, NUMBERFORMAT_LOGICAL, "BOOLEAN"},
    {NUMBERKEY_TEXT, NUMBERFORMAT_TEXT, "@"},
};

const Builtin* FindBuiltin(uint32_t nKey) {
  for (const Builtin& r : kBuiltins)
    if (r.nKey == nKey) return &r;
  return nullptr;
}

bool IsOwnLanguage(LanguageType e, const International& rSettings) {
  return e == LANGUAGE_SYSTEM || e == LANGUAGE_DONTKNOW || e == rSettings.GetLanguage() ||
         e == rSettings.GetRealLanguage();
}

NumberFormatCode CodeOf(const String& rText) {
  NumberFormatCode aCode;
  (void)aCode.Parse(rText);  // the codes made here are all codes
  return aCode;
}

// DateToNumber subtracts this and NumberToDate adds it back, so both have to use the same value.
const int32_t kDayZero = Date(30, 12, 1899).GetDayNumber();

}  // namespace

NumberFormatter::NumberFormatter(LanguageType eLanguage) : aInternational(eLanguage) {}

NumberFormatter::NumberFormatter(const International& rInternational)
    : aInternational(rInternational) {}

NumberFormatter::~NumberFormatter() = default;

void NumberFormatter::ChangeInternational(const International& rInternational) {
  aInternational = rInternational;
  // SettingsOf makes these again on their next use. aEntries stays, because an entry key is an
  // index into it. A Resolved must not be kept across this call, since its settings pointer may
  // lead into aLanguages.
  aLanguages.clear();
}

uint32_t NumberFormatter::GetStandardFormat(uint16_t nKind) {
  switch (nKind) {
    case NUMBERFORMAT_TEXT: return NUMBERKEY_TEXT;
    case NUMBERFORMAT_DATETIME: return NUMBERKEY_DATETIME;
    case NUMBERFORMAT_DATE: return NUMBERKEY_DATE;
    case NUMBERFORMAT_TIME: return NUMBERKEY_TIME;
    case NUMBERFORMAT_LOGICAL: return NUMBERKEY_LOGICAL;
    case NUMBERFORMAT_CURRENCY: return NUMBERKEY_CURRENCY;
    default: return NUMBERKEY_GENERAL;
  }
}

String NumberFormatter::GenerateFormatCode(LanguageType, bool bThousands, bool bRed,
                                           uint16_t nDecimals, uint16_t nLeadingZeros) {
  return NumberFormatCode::MakeNumberCode(bThousands, bRed, nDecimals, nLeadingZeros);
}

NumberFormatCode NumberFormatter::StandardCode(uint32_t nKey,
                                               const International& rSettings) const {
  const Builtin* p = FindBuiltin(nKey);
  if (!p) return NumberFormatCode();
  if (p->pCode) return CodeOf(p->pCode);
  switch (nKey) {
    case NUMBERKEY_CURRENCY:
      return CodeOf(
          NumberFormatCode::MakeNumberCode(true, false, rSettings.GetCurrDigits(), 1, true));
    case NUMBERKEY_DATE: return CodeOf(NumberFormatCode::MakeDateCode(rSettings));
    case NUMBERKEY_TIME: return CodeOf(NumberFormatCode::MakeTimeCode(rSettings));
    // NUMBERKEY_DATETIME is the one fixed key without a code text that is left here; another such
    // key would need its own case.
    default:
      return CodeOf(NumberFormatCode::MakeDateCode(rSettings) + " " +
                    NumberFormatCode::MakeTimeCode(rSettings));
  }
}

const International& NumberFormatter::SettingsOf(LanguageType eLanguage) const {
  if (IsOwnLanguage(eLanguage, aInternational)) return aInternational;
  for (const auto& p : aLanguages)
    if (p->GetLanguage() == eLanguage) return *p;
  auto p = std::make_unique<International>(eLanguage);
  // The settings are held by pointer so that references handed out earlier stay good when the
  // vector grows.
  aLanguages.push_back(std::move(p));
  return *aLanguages.back();
}

NumberFormatter::Resolved NumberFormatter::Resolve(uint32_t nKey) const {
  if (FindBuiltin(nKey)) return Resolved{StandardCode(nKey, aInternational), &aInternational};
  if ((nKey & kDescribedKey) && (nKey & ~kDescribedMask) == 0) {
    const auto eLanguage = static_cast<LanguageType>((nKey >> 10) & 0xFFFF);
    const auto nLeading = static_cast<uint16_t>((nKey >> 4) & 0xF);
    const auto nDecimals = static_cast<uint16_t>(nKey & 0xF);
    return Resolved{CodeOf(NumberFormatCode::MakeNumberCode(
                        (nKey & kDescribedThousands) != 0, (nKey & kDescribedRed) != 0, nDecimals,
                        nLeading, (nKey & kDescribedCurrency) != 0)),
                    &SettingsOf(eLanguage)};
  }
  if (nKey >= kEntryKey && nKey - kEntryKey < aEntries.size()) {
    const Entry& r = aEntries[nKey - kEntryKey];
    return Resolved{r.aCode, &SettingsOf(r.eLanguage)};
  }
  return Resolved{NumberFormatCode(), &aInternational};
}

bool NumberFormatter::PutEntry(const String& rCode, uint32_t& rKey, LanguageType eLanguage) {
  NumberFormatCode aCode;
  if (!aCode.Parse(rCode)) return false;
  if (IsOwnLanguage(eLanguage, aInternational)) {
    for (const Builtin& r : kBuiltins) {
      // Formats made from the settings are passed over, because their code changes with the
      // settings while an entered code has to stay as it was typed.
      if (r.pCode && StandardCode(r.nKey, aInternational) == aCode) {
        rKey = r.nKey;
        return true;
      }
    }
  }
  const uint16_t nKind = aCode.GetKind();
  if (!aCode.IsGeneral() && (nKind == NUMBERFORMAT_NUMBER || nKind == NUMBERFORMAT_CURRENCY)) {
    // "[RED]#,##0.000" for language 0x0407 gives 0x80000000 + 0x101C00 + 0x200 + 0x100 + 0x10 + 3
    // = 0x80101F13. Whole digits and decimals have four bits each, which the limit of 15 fits.
    rKey = kDescribedKey | (uint32_t{eLanguage} << 10) |
           (nKind == NUMBERFORMAT_CURRENCY ? kDescribedCurrency : 0) |
           (aCode.HasThousands() ? kDescribedThousands : 0) | (aCode.IsRed() ? kDescribedRed : 0) |
           (uint32_t{aCode.GetLeading()} << 4) | aCode.GetDecimals();
    return true;
  }
  // An equal code for the same language gets its old key back, so entering it repeatedly does not
  // grow the list.
  for (size_t n = 0; n < aEntries.size(); ++n) {
    if (aEntries[n].aCode == aCode && aEntries[n].eLanguage == eLanguage) {
      rKey = kEntryKey + static_cast<uint32_t>(n);
      return true;
    }
  }
  aEntries.push_back(Entry{aCode, eLanguage});
  rKey = kEntryKey + static_cast<uint32_t>(aEntries.size() - 1);
  return true;
}

uint16_t NumberFormatter::GetType(uint32_t nKey) const { return Resolve(nKey).aCode.GetKind(); }

String NumberFormatter::GetFormatCode(uint32_t nKey) const { return Resolve(nKey).aCode.GetCode(); }

LanguageType NumberFormatter::GetLanguage(uint32_t nKey) const {
  return Resolve(nKey).pSettings->GetRealLanguage();
}

double NumberFormatter::DateToNumber(const Date& rDate) {
  // An invalid date gives 0, the same number as 30 December 1899; a caller that must tell them
  // apart has to check the date first.
  return rDate.IsValid() ? double(rDate.GetDayNumber() - kDayZero) : 0;
}

bool NumberFormatter::NumberToDate(double fNumber, Date& rDate) {
  rDate = Date(uint32_t{0});
  if (!std::isfinite(fNumber)) return false;
  const double fDay = std::floor(fNumber);
  // Keeps the cast to an integer within range. The limits lie well outside the years 1 to 9999, so
  // the exact check is left to IsValid.
  if (fDay < -1e7 || fDay > 1e7) return false;
  rDate = Date::FromDayNumber(static_cast<int64_t>(fDay) + kDayZero);
  return rDate.IsValid();
}

double NumberFormatter::TimeToNumber(const Time& rTime) {
  // A day has 8640000 hundredths of a second, so 6:00 is 2160000 / 8640000 = 0.25.
  return static_cast<double>(rTime.GetTotal100Sec()) / 8640000.0;
}
