// NumberFormatter: writes numbers as texts and reads texts as numbers by format keys, in the
// conventions of international settings (separators, date order, currency, month names).
// Format codes are described in numberformatcode.h.
//
// Keys:
// - The standard formats of the kinds and a few others are fixed keys (the NUMBERKEY_ values);
//   the standard date, time, date-time and currency formats follow the formatter's settings.
//   Key 0 is the standard number format ("General"); a text with it is shown as it is.
// - A number or currency code entered for a language gets a key that describes it: such keys
//   mean the same format in every run, so that a key stored with a column keeps its format.
// - Any other code entered gets a key of this formatter's own, for this run.
// - A key the formatter does not know (from an older file, say) formats and reads as key 0.
//
// Dates and times are day numbers: the whole days since 30 December 1899 (day 0, so that
// 1 January 1900 is day 2) and the time as the fraction of the day. Before that day the days
// count down and the fraction still counts up: -0.25 is 29 December 1899, 18:00. Only the years
// 1 to 9999 are dates.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kotlib/numberformat/numberformatcode.h"
#include "kutils/date.h"
#include "kutils/international.h"
#include "kutils/string.h"
#include "kutils/time.h"

class Color;

// A language that stands for none in particular: the formatter's settings apply.
constexpr LanguageType LANGUAGE_DONTKNOW = 0x03FF;

constexpr uint32_t NUMBERKEY_GENERAL = 0;        // "General", the standard number format
constexpr uint32_t NUMBERKEY_INTEGER = 1;        // "0"
constexpr uint32_t NUMBERKEY_DECIMAL = 2;        // "0.00"
constexpr uint32_t NUMBERKEY_THOUSANDS = 3;      // "#,##0"
constexpr uint32_t NUMBERKEY_THOUSANDS_DEC = 4;  // "#,##0.00"
constexpr uint32_t NUMBERKEY_CURRENCY = 10;      // the settings' currency, its decimals
constexpr uint32_t NUMBERKEY_DATE = 20;          // the settings' short date
constexpr uint32_t NUMBERKEY_ISO_DATE = 21;      // "YYYY-MM-DD", the database's date text
constexpr uint32_t NUMBERKEY_TIME = 30;          // "HH:MM:SS" with the settings' separator
constexpr uint32_t NUMBERKEY_ISO_TIME = 31;      // "HH:MM:SS", the database's time text
constexpr uint32_t NUMBERKEY_DATETIME = 40;      // the short date and the time
constexpr uint32_t NUMBERKEY_ISO_DATETIME = 41;  // "YYYY-MM-DD HH:MM:SS", the database's
constexpr uint32_t NUMBERKEY_LOGICAL = 50;       // "BOOLEAN"
constexpr uint32_t NUMBERKEY_TEXT = 60;          // "@"

class NumberFormatter {
 public:
  // For the settings of a language (0: the system's), or for given settings.
  explicit NumberFormatter(LanguageType eLanguage = LANGUAGE_SYSTEM);
  explicit NumberFormatter(const International& rInternational);
  NumberFormatter(const NumberFormatter&) = delete;
  NumberFormatter& operator=(const NumberFormatter&) = delete;
  ~NumberFormatter();

  // Takes the settings anew (the application's may have changed); keys keep their meaning.
  void ChangeInternational(const International& rInternational);
  const International& GetInternational() const { return aInternational; }

  // The key of a kind's standard format; NUMBERKEY_GENERAL for an unknown kind.
  static uint32_t GetStandardFormat(uint16_t nKind);
  // The code of a number format: thousands grouped or not, negatives red or not, the decimals
  // and the whole digits always shown (each at most 15). The language is the code's: codes are
  // spelled the same in all.
  static String GenerateFormatCode(LanguageType eLanguage, bool bThousands, bool bRed,
                                   uint16_t nDecimals, uint16_t nLeadingZeros);
  // Enters a code for a language and answers its key; false when the text is no code.
  [[nodiscard]] bool PutEntry(const String& rCode, uint32_t& rKey,
                              LanguageType eLanguage = LANGUAGE_DONTKNOW);

  // The kind of a key's format (NUMBERFORMAT_...), its code and its language.
  uint16_t GetType(uint32_t nKey) const;
  String GetFormatCode(uint32_t nKey) const;
  LanguageType GetLanguage(uint32_t nKey) const;
  bool IsTextFormat(uint32_t nKey) const { return GetType(nKey) == NUMBERFORMAT_TEXT; }

  // The text of a number; ppColor (when given) receives the colour the text is to be shown
  // in, null for the usual one.
  void GetOutputString(double fNumber, uint32_t nKey, String& rOut,
                       const Color** ppColor = nullptr) const;
  // The text of a text: as it is (text formats show it as they hold it).
  void GetOutputString(const String& rText, uint32_t nKey, String& rOut,
                       const Color** ppColor = nullptr) const;
  // The text a user edits the number in: no grouping, no currency symbol, every decimal the
  // number has (at least those of a currency format), four-digit years.
  void GetInputLineString(double fNumber, uint32_t nKey, String& rOut) const;
  // Reads a text as a number for a key: true with the number, false when the text is no
  // number for that format (empty, trailing characters, beyond the range of a double, a date
  // outside the years 1 to 9999).
  [[nodiscard]] bool ParseNumber(const String& rText, uint32_t nKey, double& rNumber) const;

  // The day numbers of dates and times (see above).
  static double DateToNumber(const Date& rDate);
  // False (and the zero date) for a number outside the years 1 to 9999.
  static bool NumberToDate(double fNumber, Date& rDate);
  static double TimeToNumber(const Time& rTime);

 private:
  struct Entry {
    NumberFormatCode aCode;
    LanguageType eLanguage = LANGUAGE_DONTKNOW;
  };
  // A key's format, with the settings it is written in.
  struct Resolved {
    NumberFormatCode aCode;
    const International* pSettings;
  };

  Resolved Resolve(uint32_t nKey) const;
  const International& SettingsOf(LanguageType eLanguage) const;
  NumberFormatCode StandardCode(uint32_t nKey, const International& rSettings) const;

  String WriteNumber(double fNumber, const NumberFormatCode& rCode,
                     const International& rSettings) const;
  String WriteDateTime(double fNumber, const NumberFormatCode& rCode,
                       const International& rSettings) const;
  [[nodiscard]] bool ReadPlain(const String& rText, const International& rSettings,
                               double& rNumber) const;
  [[nodiscard]] bool ReadCurrency(const String& rText, const International& rSettings,
                                  double& rNumber) const;
  [[nodiscard]] bool ReadDateTime(const String& rText, const NumberFormatCode& rCode,
                                  const International& rSettings, double& rNumber) const;

  International aInternational;
  std::vector<Entry> aEntries;
  // Settings of the other languages keys were entered for, made on first use.
  mutable std::vector<std::unique_ptr<International>> aLanguages;
};
