/*
 * Converts text tables to columns and rows of raw strings and back, with all settings passed in as
 * TextOptions and no other shared state. ParseText cuts the file into fields, then tries the
 * values of each column through ReadField to choose its type. Raw fields stay in the file's code
 * page; column names become UTF-8 in ParseText and text values in ReadField. FormatText puts raw
 * fields out without converting them, so values must pass through WriteField before they are
 * placed in a row.
 */
#include "textfile/textformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tbe::textfile {

namespace {

// The result is a view into the caller's text and must not outlive it. A carriage return is
// removed at the end but not at the front.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An empty value means the key stood alone, as in "hdr", and switches the setting on. Whatever is
// not listed here, such as "no" or "0", switches it off.
bool Flag(std::string_view value) {
  return value.empty() || EqualNoCase(value, "true") || EqualNoCase(value, "yes") || value == "1";
}

// A value that starts with a digit is read as a code, so "59" gives ';' and "9" gives a tab, not
// the character 9. Zero, codes above 255 and an empty value give 0, which means no character.
char Character(std::string_view value) {
  if (value.empty()) return 0;
  if (IsDigit(value[0])) {
    unsigned n = 0;
    auto r = std::from_chars(value.data(), value.data() + value.size(), n);
    return r.ec == std::errc() && n > 0 && n < 256 ? static_cast<char>(n) : 0;
  }
  return value[0];
}

// Digits of a whole number; a thousands separator stands only between groups of three digits
// (so "31.12.1999" is no number when the point separates thousands).
bool ReadInteger(std::string_view s, char thousands, std::string& digits) {
  digits.clear();
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    // A plus sign is accepted but not copied, because from_chars reads a leading minus and no
    // plus.
    if (s[i] == '-') digits += '-';
    ++i;
  }
  // Counts the digits since the last separator. With '.' as separator, "1.234.567" has groups of
  // 1, 3 and 3 and gives "1234567"; "31.12.1999" stops at its second point because the group
  // before it has 2 digits.
  size_t group = 0;
  bool grouped = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      digits += s[i];
      ++group;
    } else if (thousands != 0 && s[i] == thousands && group > 0 &&
               (grouped ? group == 3 : group <= 3)) {
      grouped = true;
      group = 0;
    } else {
      return false;
    }
  }
  // The last group has no separator after it to check its length, so "1.23" is turned down here.
  return group > 0 && (!grouped || group == 3);
}

// Without a decimal separator in the text the result is an Integer even when fractions are
// allowed; ReadField turns it into a Real for Decimal columns.
bool ParseNumber(std::string_view s, const TextOptions& o, bool allowFraction, TextValue& v) {
  s = Trim(s);
  size_t dot = allowFraction ? s.find(o.cDecimalSep) : std::string_view::npos;
  std::string whole;
  if (!ReadInteger(s.substr(0, dot), o.cThousandsSep, whole)) {
    // The whole part may be missing only when the separator comes first: ".5" goes on as 0.5,
    // while "-.5" and an empty text are refused.
    if (dot != 0 || whole.size() > 1) return false;
    whole = "0";
  }
  if (dot == std::string_view::npos) {
    int64_t n = 0;
    auto r = std::from_chars(whole.data(), whole.data() + whole.size(), n);
    // Whole numbers outside the 64-bit range fail here for both number types, so a column that
    // holds one is not numeric.
    if (r.ec != std::errc()) return false;
    v.eKind = TextValue::Kind::Integer;
    v.nInteger = n;
    return true;
  }
  std::string_view frac = s.substr(dot + 1);
  if (frac.empty() || !std::all_of(frac.begin(), frac.end(), IsDigit)) return false;
  // from_chars expects a point whatever the settings say, so the text is rebuilt: with ',' for
  // decimals and '.' for thousands, "1.234,50" becomes "1234.50".
  std::string text = whole + "." + std::string(frac);
  double d = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), d);
  if (r.ec != std::errc()) return false;
  v.eKind = TextValue::Kind::Real;
  v.fReal = d;
  return true;
}

// Reads exactly count numbers of one to four digits, which keeps each at 9999 or less and int from
// overflowing. The widths let callers tell "99" from "0099". The arrays need room for count
// entries and may be partly filled when the result is false.
bool SplitNumbers(std::string_view s, char sep, int count, int* parts, int* widths) {
  int n = 0;
  size_t i = 0;
  while (n < count) {
    size_t start = i;
    int value = 0;
    while (i < s.size() && IsDigit(s[i]) && i - start < 4) value = value * 10 + (s[i++] - '0');
    if (i == start) return false;
    parts[n] = value;
    widths[n] = static_cast<int>(i - start);
    ++n;
    if (n < count) {
      if (i >= s.size() || s[i] != sep) return false;
      ++i;
    }
  }
  return i == s.size();
}

bool ParseDate(std::string_view s, const TextOptions& o, std::string& iso) {
  int p[3], w[3];
  // A date separator of 0 turns date reading off.
  if (o.cDateSep == 0 || !SplitNumbers(Trim(s), o.cDateSep, 3, p, w)) return false;
  std::string order = UpperAscii(o.aDateOrder);
  int day = 0, month = 0, year = 0, yearWidth = 0;
  for (int i = 0; i < 3 && i < static_cast<int>(order.size()); ++i) {
    if (order[static_cast<size_t>(i)] == 'D') day = p[i];
    if (order[static_cast<size_t>(i)] == 'M') month = p[i];
    if (order[static_cast<size_t>(i)] == 'Y') year = p[i], yearWidth = w[i];
  }
  // Years of one or two digits fall between 1950 and 2049: "49" gives 2049 and "50" gives 1950.
  // The width decides, not the value, so "0049" stays the year 49.
  if (yearWidth <= 2) year += year < 50 ? 2000 : 1900;
  if (yearWidth == 3 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  char buf[40];  // room for any int, though the checks above bound month and day
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  iso = buf;
  return true;
}

bool ParseTime(std::string_view s, const TextOptions& o, std::string& out) {
  s = Trim(s);
  int p[3] = {0, 0, 0}, w[3];
  bool three = SplitNumbers(s, o.cTimeSep, 3, p, w);
  // Seconds are optional. When the text has just two parts the first attempt leaves p[2] at 0, so
  // "9:05" becomes "09:05:00"; the minutes need two digits, so "9:5" is no time.
  if (!three && !SplitNumbers(s, o.cTimeSep, 2, p, w)) return false;
  if (p[0] > 23 || p[1] > 59 || p[2] > 59 || w[1] != 2) return false;
  char buf[40];  // room for any int, though the checks above keep each part to two digits
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p[0], p[1], p[2]);
  out = buf;
  return true;
}

bool ParseDateTime(std::string_view s, const TextOptions& o, std::string& out) {
  s = Trim(s);
  // The first blank parts date from time; further blanks are trimmed by the two readers.
  size_t blank = s.find(' ');
  if (blank == std::string_view::npos) return false;
  std::string date, time;
  if (!ParseDate(s.substr(0, blank), o, date) || !ParseTime(s.substr(blank + 1), o, time))
    return false;
  out = date + " " + time;
  return true;
}

// The fields of one record that starts at `at`; `at` moves past its line end.
std::vector<std::optional<std::string>> SplitDelimited(std::string_view file, size_t& at,
                                                       const TextOptions& o) {
  std::vector<std::optional<std::string>> fields;
  std::string field;
  // inQuotes is true between the delimiters; wasQuoted stays set until the field ends, and then
  // the text is kept untrimmed and is not null even when empty. With the default settings, a;
  // "b;c" ;;"" gives a, b;c, null and an empty text.
  bool quoted = false, wasQuoted = false, inQuotes = false;
  for (;;) {
    if (at >= file.size()) break;
    char c = file[at];
    // Separators and line breaks are data in here, so a record can span several lines. A delimiter
    // that is never closed takes in the rest of the file.
    if (inQuotes) {
      ++at;
      if (c == o.cStringDelim) {
        // A doubled delimiter stands for one character of the text and does not end it.
        if (at < file.size() && file[at] == o.cStringDelim) {
          field += c;
          ++at;
        } else {
          inQuotes = false;
        }
      } else {
        field += c;
      }
      continue;
    }
    // Tested before at moves on, so that the line end is still there for the code after the loop
    // to consume.
    if (c == '\n' || c == '\r') break;
    ++at;
    if (c == o.cFieldSep) {
      if (wasQuoted)
        fields.emplace_back(field);
      else if (Trim(field).empty())
        fields.emplace_back(std::nullopt);
      else
        fields.emplace_back(std::string(Trim(field)));
      field.clear();
      wasQuoted = quoted = false;
      continue;
    }
    // A delimiter opens quoted text only at the start of a field, after blanks at most; in a"b it
    // is an ordinary character.
    if (o.cStringDelim != 0 && c == o.cStringDelim && Trim(field).empty() && !quoted) {
      field.clear();
      inQuotes = quoted = wasQuoted = true;
      continue;
    }
    // Characters between the closing delimiter and the next separator are dropped.
    if (!wasQuoted) field += c;
  }
  // The last field has no separator after it and is added here, so even an empty line yields one
  // null field, which ParseText uses to recognize it.
  if (wasQuoted)
    fields.emplace_back(field);
  else if (Trim(field).empty())
    fields.emplace_back(std::nullopt);
  else
    fields.emplace_back(std::string(Trim(field)));
  // CR LF counts as one line end, and either character alone also ends a record.
  if (at < file.size() && file[at] == '\r') ++at;
  if (at < file.size() && file[at] == '\n') ++at;
  return fields;
}

std::string_view NextLine(std::string_view file, size_t& at) {
  size_t end = file.find('\n', at);
  if (end == std::string_view::npos) end = file.size();
  std::string_view line = file.substr(at, end - at);
  // After a last line without a line break, at is one past the file's size. Callers must compare
  // it with the size before the next call, because substr throws on a start beyond the end.
  at = end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// A column starts at each character that follows a blank, so "ID   NAME" gives 0 and 5. A line
// with nothing in it still gives one column at 0.
std::vector<uint32_t> FixedStarts(std::string_view line) {
  std::vector<uint32_t> starts;
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] != ' ' && (i == 0 || line[i - 1] == ' '))
      starts.push_back(static_cast<uint32_t>(i));
  if (starts.empty()) starts.push_back(0);
  return starts;
}

// Blanks at either end count because SplitDelimited trims fields that are not quoted, and they
// would be lost on reading.
bool NeedsQuotes(std::string_view s, const TextOptions& o) {
  return s.find(o.cFieldSep) != std::string_view::npos ||
         (o.cStringDelim != 0 && s.find(o.cStringDelim) != std::string_view::npos) ||
         s.find_first_of("\r\n") != std::string_view::npos ||
         (!s.empty() && (s.front() == ' ' || s.back() == ' '));
}

std::string Quote(std::string_view s, const TextOptions& o) {
  if (o.cStringDelim == 0 || !NeedsQuotes(s, o)) return std::string(s);
  std::string out(1, o.cStringDelim);
  for (char c : s) {
    out += c;
    if (c == o.cStringDelim) out += c;
  }
  out += o.cStringDelim;
  return out;
}

}  // namespace

void ApplyOption(TextOptions& o, std::string_view key, std::string_view value) {
  if (EqualNoCase(key, "hdr"))
    o.bHeader = Flag(value);
  else if (EqualNoCase(key, "fix"))
    o.bFixed = Flag(value);
  else if (EqualNoCase(key, "del"))
    o.cFieldSep = Character(value);
  else if (EqualNoCase(key, "str"))
    o.cStringDelim = Character(value);
  else if (EqualNoCase(key, "decdel"))
    o.cDecimalSep = Character(value);
  else if (EqualNoCase(key, "thodel"))
    o.cThousandsSep = Character(value);
  else if (EqualNoCase(key, "datedir"))
    o.aDateOrder = UpperAscii(value);
  else if (EqualNoCase(key, "datesep"))
    o.cDateSep = Character(value);
  else if (EqualNoCase(key, "datezero"))
    o.bDateZero = Flag(value);
  else if (EqualNoCase(key, "datefour"))
    o.bDateFour = Flag(value);
  else if (EqualNoCase(key, "timedel"))
    o.cTimeSep = Character(value);
  else if (EqualNoCase(key, "charset"))
    o.eCodePage = CodePageOfCharset(value);
  else if (EqualNoCase(key, "ext"))
    o.aExt = std::string(value);
  // These two cannot be absent, so a 0 from Character falls back to the default. The other
  // characters may stay 0.
  if (o.cFieldSep == 0) o.cFieldSep = ';';
  if (o.cDecimalSep == 0) o.cDecimalSep = '.';
}

bool ReadField(const std::string& raw, TextType type, const TextOptions& o, TextValue& v) {
  // The old value is cleared first, but after a failure the kind may already be set to Text, so
  // use the value only when the result is true.
  v = TextValue();
  switch (type) {
    case TextType::Integer: return ParseNumber(raw, o, false, v);
    case TextType::Decimal:
      if (!ParseNumber(raw, o, true, v)) return false;
      // A whole number such as "5" becomes 5.0, so that all values of a Decimal column have the
      // same kind.
      if (v.eKind == TextValue::Kind::Integer) {
        v.eKind = TextValue::Kind::Real;
        v.fReal = static_cast<double>(v.nInteger);
      }
      return true;
    case TextType::Date: v.eKind = TextValue::Kind::Text; return ParseDate(raw, o, v.aText);
    case TextType::Time: v.eKind = TextValue::Kind::Text; return ParseTime(raw, o, v.aText);
    case TextType::DateTime: v.eKind = TextValue::Kind::Text; return ParseDateTime(raw, o, v.aText);
    case TextType::Text:
      v.eKind = TextValue::Kind::Text;
      v.aText = ToUtf8(raw, o.eCodePage);
      return true;
  }
  return false;
}

void ParseText(std::string_view file, const TextOptions& o, std::vector<TextColumn>& columns,
               std::vector<TextRow>& rows) {
  columns.clear();
  rows.clear();
  size_t at = 0;
  std::vector<std::string> names;
  std::vector<uint32_t> starts;
  if (o.bFixed) {
    // The first line sets the column starts even when it holds data. It is read through peek, so
    // without a header at is still 0 and the line is read again as a row.
    size_t peek = 0;
    std::string_view first = NextLine(file, peek);
    starts = FixedStarts(first);
    if (o.bHeader) {
      for (size_t i = 0; i < starts.size(); ++i) {
        size_t end = i + 1 < starts.size() ? starts[i + 1] : first.size();
        names.emplace_back(Trim(first.substr(starts[i], end - starts[i])));
      }
      at = peek;
    }
    while (at < file.size()) {
      std::string_view line = NextLine(file, at);
      if (Trim(line).empty()) continue;
      TextRow row;
      for (size_t i = 0; i < starts.size(); ++i) {
        // Lines may be shorter than the first one; limiting both ends to the line's size keeps
        // substr from throwing and leaves the missing fields null. The last column takes the rest
        // of a longer line.
        size_t begin = std::min<size_t>(starts[i], line.size());
        size_t end =
            i + 1 < starts.size() ? std::min<size_t>(starts[i + 1], line.size()) : line.size();
        std::string_view f = Trim(line.substr(begin, end - begin));
        row.emplace_back(f.empty() ? std::nullopt : std::optional<std::string>(std::string(f)));
      }
      rows.push_back(std::move(row));
    }
  } else {
    if (o.bHeader && at < file.size()) {
      for (auto& f : SplitDelimited(file, at, o)) names.push_back(f.value_or(""));
    }
    while (at < file.size()) {
      size_t before = at;
      TextRow row = SplitDelimited(file, at, o);
      // Guarantees progress, so the loop ends even if no character was consumed.
      if (at == before) ++at;
      if (row.size() == 1 && !row[0]) continue;  // an empty line
      rows.push_back(std::move(row));
    }
  }
  size_t count = names.size();
  for (const TextRow& r : rows) count = std::max(count, r.size());
  // Short rows are filled with nulls to the widest row or the header, so r[i] below is valid for
  // every row and column.
  for (TextRow& r : rows) r.resize(count);
  for (size_t i = 0; i < count; ++i) {
    TextColumn c;
    std::string name = i < names.size() ? ToUtf8(names[i], o.eCodePage) : std::string();
    // Columns without a name are numbered from 1: F1, F2. A repeated name gets its own position as
    // suffix, and case is ignored: after "a", a second column "A" becomes "A_2".
    if (name.empty()) name = "F" + std::to_string(i + 1);
    for (size_t k = 0; k < columns.size(); ++k)
      if (EqualNoCase(columns[k].aName, name)) name += "_" + std::to_string(i + 1);
    c.aName = name;
    c.nStart = i < starts.size() ? starts[i] : 0;
    // Each type stays possible until a value fails to read as it, and is not tried again after
    // that. Nulls rule nothing out, and v is just scratch space for the attempts.
    bool canInt = true, canDec = true, canDate = true, canTime = true, canStamp = true;
    bool any = false;
    TextValue v;
    for (const TextRow& r : rows) {
      if (!r[i]) continue;
      const std::string& raw = *r[i];
      c.nWidth = std::max<uint32_t>(c.nWidth, static_cast<uint32_t>(raw.size()));
      any = true;
      canInt = canInt && ReadField(raw, TextType::Integer, o, v);
      canDec = canDec && ReadField(raw, TextType::Decimal, o, v);
      canDate = canDate && ReadField(raw, TextType::Date, o, v);
      canTime = canTime && ReadField(raw, TextType::Time, o, v);
      canStamp = canStamp && ReadField(raw, TextType::DateTime, o, v);
    }
    // Integer comes before Decimal because whole numbers read as both: 1 and 2 give Integer, 1 and
    // 2.5 give Decimal. A date has no time part and a date with time is no date, so a column
    // mixing them becomes Text, as does one without values.
    c.eType = !any       ? TextType::Text
              : canInt   ? TextType::Integer
              : canDec   ? TextType::Decimal
              : canStamp ? TextType::DateTime
              : canDate  ? TextType::Date
              : canTime  ? TextType::Time
                         : TextType::Text;
    columns.push_back(std::move(c));
  }
}

std::string WriteField(const TextValue& v, TextType type, const TextOptions& o) {
  if (v.eKind == TextValue::Kind::Null) return {};
  if (v.eKind == TextValue::Kind::Integer && type != TextType::Text) {
    if (type == TextType::Decimal) {
      TextValue r = v;
      r.eKind = TextValue::Kind::Real;
      r.fReal = static_cast<double>(v.nInteger);
      return WriteField(r, type, o);
    }
    return std::to_string(v.nInteger);
  }
  if (v.eKind == TextValue::Kind::Real) {
    char buf[64];
    // to_chars gives the shortest text that reads back as the same double, always with a point,
    // which is then replaced by the file's separator. No thousands separators are written.
    auto r = std::to_chars(buf, buf + sizeof buf, v.fReal);
    std::string s(buf, r.ptr);
    std::replace(s.begin(), s.end(), '.', o.cDecimalSep);
    return s;
  }
  std::string text = v.eKind == TextValue::Kind::Integer ? std::to_string(v.nInteger) : v.aText;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // sscanf alone would also take "20-1-2"; the length and the dash at index 4 demand a four-digit
  // year and the full ten characters.
  bool hasDate = std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day) == 3 &&
                 text.size() >= 10 && text[4] == '-';
  bool hasTime = false;
  if (type == TextType::Time)
    hasTime = std::sscanf(text.c_str(), "%2d:%2d:%2d", &hour, &minute, &second) >= 2;
  else if (hasDate && text.size() > 11)
    hasTime = std::sscanf(text.c_str() + 11, "%2d:%2d:%2d", &hour, &minute, &second) >= 2;
  // Builds the parts in the order of the setting, and a letter other than Y or D stands for the
  // month. With the default options 2020-01-02 becomes "2.1.20".
  auto dateText = [&] {
    std::string parts[3];
    std::string order = UpperAscii(o.aDateOrder);
    char buf[8];
    for (size_t i = 0; i < 3 && i < order.size(); ++i) {
      if (order[i] == 'Y')
        std::snprintf(buf, sizeof buf, o.bDateFour ? "%04d" : "%02d",
                      o.bDateFour ? year : year % 100);
      else
        std::snprintf(buf, sizeof buf, o.bDateZero ? "%02d" : "%d", order[i] == 'D' ? day : month);
      parts[i] = buf;
    }
    return parts[0] + o.cDateSep + parts[1] + o.cDateSep + parts[2];
  };
  auto timeText = [&] {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%c%02d%c%02d", hour, o.cTimeSep, minute, o.cTimeSep,
                  second);
    return std::string(buf);
  };
  if (type == TextType::Date && hasDate) return dateText();
  if (type == TextType::DateTime && hasDate) return dateText() + (hasTime ? " " + timeText() : "");
  if (type == TextType::Time && hasTime) return timeText();
  // Text that does not have the form its type asks for also arrives here and is written as it
  // stands, not dropped.
  return FromUtf8(text, o.eCodePage);
}

std::string FormatText(const std::vector<TextColumn>& columns, const std::vector<TextRow>& rows,
                       const TextOptions& o) {
  std::string out;
  std::vector<size_t> widths;
  for (size_t i = 0; i < columns.size(); ++i) {
    // Measured after conversion, because padding counts bytes in the file's code page, where a
    // name can be shorter than in UTF-8.
    size_t w = FromUtf8(columns[i].aName, o.eCodePage).size();
    for (const TextRow& r : rows)
      if (i < r.size() && r[i]) w = std::max(w, r[i]->size());
    widths.push_back(w);
  }
  auto line = [&](const std::vector<std::optional<std::string>>& fields) {
    // Runs over the columns and not the fields, so a short row gets empty fields and surplus
    // fields are left out.
    for (size_t i = 0; i < columns.size(); ++i) {
      std::string f = i < fields.size() && fields[i] ? *fields[i] : std::string();
      if (o.bFixed) {
        // One blank more than the widest value keeps neighbouring columns apart; the last column
        // needs no padding.
        if (i + 1 < columns.size()) f.resize(widths[i] + 1, ' ');
      } else {
        if (i != 0) out += o.cFieldSep;
        f = Quote(f, o);
      }
      out += f;
    }
    if (o.bFixed)
      while (!out.empty() && out.back() == ' ') out.pop_back();
    out += "\r\n";
  };
  if (o.bHeader) {
    std::vector<std::optional<std::string>> names;
    for (const TextColumn& c : columns) names.emplace_back(FromUtf8(c.aName, o.eCodePage));
    line(names);
  }
  for (const TextRow& r : rows) line(r);
  return out;
}

}  // namespace tbe::textfile
