// The fake printer drivers reading a DEVMODE block from outside (a stored job setup hands one
// back): ExtDeviceMode merges it and CreateIC makes a device of it. Invariants: both succeed,
// and merging the driver's own output again changes nothing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "devmodedrivers.h"
#include "win16.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  using namespace win16;
  using namespace devmode;
  SetUp();
  // The caller's block holds dmSize + dmDriverExtra bytes, as the interface asks.
  std::vector<uint8_t> aBlock(pData, pData + nSize);
  aBlock.resize(std::max(aBlock.size(), sizeof(DEVMODE)));
  auto* pIn = reinterpret_cast<DEVMODE*>(aBlock.data());
  pIn->dmSize = static_cast<UINT>(std::min<size_t>(pIn->dmSize, aBlock.size()));
  pIn->dmDriverExtra =
      static_cast<UINT>(std::min<size_t>(pIn->dmDriverExtra, aBlock.size() - pIn->dmSize));
  for (const Driver& d : kDrivers) {
    const HINSTANCE hModule = LoadLibrary(d.file);
    auto pExtDeviceMode = reinterpret_cast<LPFNDEVMODE>(GetProcAddress(hModule, "EXTDEVICEMODE"));
    const INT nSize2 = pExtDeviceMode(0, hModule, nullptr, d.device, "LPT1:", nullptr, nullptr, 0);
    Check(nSize2 >= static_cast<INT>(sizeof(DEVMODE)));
    std::vector<uint8_t> aOut(static_cast<size_t>(nSize2));
    std::vector<uint8_t> aAgain(static_cast<size_t>(nSize2));
    auto* pOut = reinterpret_cast<DEVMODE*>(aOut.data());
    Check(pExtDeviceMode(0, hModule, pOut, d.device, "LPT1:", pIn, nullptr,
                         DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK);
    Check(pExtDeviceMode(0, hModule, reinterpret_cast<DEVMODE*>(aAgain.data()), d.device,
                         "LPT1:", pOut, nullptr, DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK);
    Check(aOut == aAgain);
    const HDC hIc = CreateIC(d.name, d.device, "LPT1:", pIn);
    Check(hIc != 0 && GetDeviceCaps(hIc, HORZRES) > 0 && GetDeviceCaps(hIc, VERTRES) > 0);
    DeleteDC(hIc);
    FreeLibrary(hModule);
  }
  return 0;
}
