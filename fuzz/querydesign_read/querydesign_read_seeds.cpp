// Seeds: the statement shapes the design reader tells apart.
#include <string>
#include <vector>

#include "fuzzhooks.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  // The texts draw on the tables A, B and C that the entry's design knows. The one running from ID
  // = 1 to ID = 7 has seven alternatives, one more than the design's six criteria rows.
  const char* const kStatements[] = {
      "SELECT \"A\".\"X\" FROM \"A\" \"A\",\"B\" \"B\" WHERE (\"A\".\"ID\" = \"B\".\"ID\") AND "
      "((\"B\".\"Z\"= 5) OR (\"B\".\"Z\"= 7)) ORDER BY \"A\".\"X\" ASC",
      "SELECT * FROM A, B, C",
      "SELECT X, q.Y FROM A q, B WHERE X = 1 OR q.Y > 2 OR B.ID = q.ID ORDER BY Z DESC, 1",
      "SELECT ID FROM A WHERE ID = 1 OR ID = 2 OR ID = 3 OR ID = 4 OR ID = 5 OR ID = 6 OR ID = 7",
      "SELECT DISTINCT A.ID FROM A, B WHERE A.ID < B.ID AND (X = 'a' OR X LIKE 'b%') GROUP BY A.ID",
      "SELECT * FROM A INNER JOIN B ON A.ID = B.ID WHERE A.X IS NULL",
      "SELECT A.* FROM cat.sch.A, sch.B b WHERE (A.ID = b.ID AND b.X = A.X) AND ((A.Y IN (1, 2)))",
      "SELECT ID FROM A UNION SELECT ID FROM B",
  };
  std::vector<KnFuzzSeed> aSeeds;
  int n = 0;
  // The eight texts become statement0.sql to statement7.sql; one put in the middle renames those
  // after it.
  for (const char* p : kStatements)
    aSeeds.push_back(KnFuzzTextSeed(("statement" + std::to_string(n++) + ".sql").c_str(), p));
  return aSeeds;
}
