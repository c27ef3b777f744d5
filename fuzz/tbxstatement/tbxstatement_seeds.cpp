// Seeds: the statement forms the analysis tells apart.
#include <string>
#include <vector>

#include "fuzzhooks.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  // The DELETE and UPDATE have conditions but are no selects, so they reach the target's check
  // that such a statement reports no filter or ordering.
  const char* const kStatements[] = {
      "SELECT NAME, AGE FROM PEOPLE WHERE AGE > 3 OR NAME LIKE 'A%' ORDER BY NAME DESC",
      "SELECT a.NAME, b.AGE FROM PEOPLE a, PEOPLE b WHERE a.AGE = b.AGE AND b.NAME IS NULL",
      "SELECT * FROM cat.sch.PEOPLE WHERE AGE IN (SELECT AGE FROM P WHERE AGE < :low)",
      "SELECT NAME FROM PEOPLE UNION SELECT NAME FROM OTHER ORDER BY 1",
      "SELECT DISTINCT NAME, COUNT(*) FROM P GROUP BY NAME HAVING COUNT(*) > 1",
      "SELECT * FROM A INNER JOIN B ON A.ID = B.ID WHERE A.D = #1998-01-01# AND B.X = ?",
      "DELETE FROM PEOPLE WHERE AGE > 3",
      "UPDATE PEOPLE SET AGE = 1 WHERE NAME = 'x'",
  };
  std::vector<KnFuzzSeed> aSeeds;
  int n = 0;
  for (const char* p : kStatements) {
    // The string's range leaves out the literal's terminating zero, so the seed is the statement
    // alone, which the target parses from its first byte.
    const std::string aText(p);
    aSeeds.push_back(KnFuzzSeed{"statement" + std::to_string(n++) + ".sql",
                                std::vector<uint8_t>(aText.begin(), aText.end())});
  }
  return aSeeds;
}
