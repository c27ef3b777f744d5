// Seeds of the DEVMODE target: each driver's own block, as it gives it with its defaults and
// after a merge that turns the page and asks for copies.
#include <cstdint>
#include <string>
#include <vector>

#include "devmodedrivers.h"
#include "fuzzhooks.h"
#include "win16.h"

// Asks each driver for its block size, takes its defaults, then hands an altered copy back to be
// merged, which gives up to two seeds a driver. Each call depends on the one before, and a failed
// one only costs that driver its remaining seeds.
std::vector<KnFuzzSeed> KnFuzzSeeds() {
  using namespace win16;
  using namespace devmode;
  SetUp();
  std::vector<KnFuzzSeed> aSeeds;
  for (const Driver& d : kDrivers) {
    const HINSTANCE hModule = LoadLibrary(d.file);
    auto pExtDeviceMode = reinterpret_cast<LPFNDEVMODE>(GetProcAddress(hModule, "EXTDEVICEMODE"));
    if (pExtDeviceMode == nullptr) continue;
    // With no output block and mode 0 the driver returns the bytes it needs, its private data
    // included, so the buffers are sized by this and not by sizeof(DEVMODE).
    const INT nSize = pExtDeviceMode(0, hModule, nullptr, d.device, "LPT1:", nullptr, nullptr, 0);
    if (nSize < static_cast<INT>(sizeof(DEVMODE))) continue;
    std::vector<uint8_t> aDefaults(static_cast<size_t>(nSize));
    auto* pDefaults = reinterpret_cast<DEVMODE*>(aDefaults.data());
    if (pExtDeviceMode(0, hModule, pDefaults, d.device, "LPT1:", nullptr, nullptr, DM_OUT_BUFFER) !=
        IDOK)
      continue;
    aSeeds.push_back(KnFuzzSeed{std::string(d.file) + "-defaults", aDefaults});
    std::vector<uint8_t> aChange = aDefaults;
    auto* pChange = reinterpret_cast<DEVMODE*>(aChange.data());
    // dmFields tells the driver which members of the input to take, so just these two override its
    // own settings.
    pChange->dmFields = DM_ORIENTATION | DM_COPIES;
    pChange->dmOrientation = DMORIENT_LANDSCAPE;
    pChange->dmCopies = 3;
    std::vector<uint8_t> aMerged(static_cast<size_t>(nSize));
    if (pExtDeviceMode(0, hModule, reinterpret_cast<DEVMODE*>(aMerged.data()), d.device,
                       "LPT1:", pChange, nullptr, DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK)
      aSeeds.push_back(KnFuzzSeed{std::string(d.file) + "-landscape-copies", aMerged});
    FreeLibrary(hModule);
  }
  return aSeeds;
}
