// Seeds of the engine's SQL functions: each with the arguments the renderer gives it and with
// the edges of its arguments.
#include <cstring>

#include "fuzzhooks.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  // The target puts SELECT in front of each text, so the commas make several columns of one
  // statement. The euro sign takes three bytes and the u umlaut two, which sets character
  // positions apart from byte positions. Repeating 'x' 2000000 times asks for more than the
  // target's length limit of 1 << 20, or 1048576, and -8589934592 does not fit into 32 bits.
  const char* const aExpressions[] = {
      "tbe_ascii('\xe2\x82\xac'), tbe_char(128), tbe_char(-1), tbe_soundex('Ashcraft')",
      "tbe_difference('Robert', 'Rupert'), tbe_insert('M\xc3\xbcller', 2, 4, 'XY')",
      "tbe_locate('l', 'M\xc3\xbcller', 4), tbe_locate('', ''), tbe_repeat('ab', 3)",
      "tbe_right('abc', 9223372036854775807), tbe_space(-5), tbe_repeat('x', 2000000)",
      "tbe_atan2(0, 1), tbe_rand(7), tbe_rand(), tbe_round(2.567, 2), tbe_round(-15, -1)",
      "tbe_truncate(0.29, 2), tbe_truncate(-9223372036854775808, -18), tbe_round(1e308, -400)",
      "tbe_dayname(strftime('%w', '2024-03-15')), tbe_monthname('12'), tbe_week('2024-01-07')",
      "tbe_timestampadd('SQL_TSI_MONTH', 1, '2024-01-31 00:00:00.000')",
      "tbe_timestampadd('SQL_TSI_WEEK', -8589934592, '0000-01-01 00:00:00.000')",
      "tbe_timestampdiff('SQL_TSI_FRAC_SECOND', '0000-01-01', '9999-12-31 23:59:59.999')",
      "tbe_timestampdiff('SQL_TSI_YEAR', '2020-03-15', '2024-03-14'), tbe_database(), tbe_user()",
  };
  std::vector<KnFuzzSeed> aSeeds;
  int n = 0;
  for (const char* p : aExpressions) {
    const auto* pBytes = reinterpret_cast<const uint8_t*>(p);
    // Counting up before use makes the first name expression-1.sql; strlen leaves the closing zero
    // out of the seed.
    aSeeds.push_back({"expression-" + std::to_string(++n) + ".sql",
                      std::vector<uint8_t>(pBytes, pBytes + std::strlen(p))});
  }
  return aSeeds;
}
