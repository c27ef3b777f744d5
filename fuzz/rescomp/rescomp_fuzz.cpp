// The resource compiler's input, a resource source: it compiles or fails. Invariants: a
// failure names its line ("N: message") and gives no container; a compiled container reads
// as the machine's loader reads it and writes back to the same bytes.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler.h"
#include "fuzzsession.h"
#include "win16.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string_view aSource(reinterpret_cast<const char*>(pData), nSize);
  std::vector<uint8_t> aContainer;
  std::string aError;
  if (!rescomp::Compile(aSource, aContainer, aError)) {
    size_t nDigits = 0;
    while (nDigits < aError.size() && std::isdigit(static_cast<unsigned char>(aError[nDigits])))
      ++nDigits;
    if (nDigits == 0 || aError.compare(nDigits, 2, ": ") != 0 || !aContainer.empty())
      knfuzz::Broken("a failure names no line");
    return 0;
  }
  std::vector<win16::ContainerResource> aResources;
  if (!win16::ReadResourceContainer(aContainer, aResources))
    knfuzz::Broken("a compiled container does not read");
  if (win16::WriteResourceContainer(aResources) != aContainer)
    knfuzz::Broken("a compiled container reads back otherwise");
  return 0;
}
