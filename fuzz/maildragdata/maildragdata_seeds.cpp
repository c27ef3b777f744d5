// Seeds of the drag data target: the texts the database browser drags, with their zero byte.
#include <string>
#include <vector>

#include "fuzzhooks.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  using namespace std::string_literals;
  return {
      KnFuzzTextSeed("rows.bin", "Contacts\vCustomers\vSELECT * FROM Customers\v1\v3\0"s),
      KnFuzzTextSeed("all.bin", "Contacts\vCustomers\vSELECT * FROM Customers\0"s),
      KnFuzzTextSeed("empty-command.bin", "Contacts\vCustomers\v\v2\0"s),
      KnFuzzTextSeed("cell.bin", "Contacts\vCustomers\vCity\vBerlin\0"s),
      KnFuzzTextSeed("empty-cell.bin", "Contacts\vCustomers\vCity\v\0"s),
  };
}
