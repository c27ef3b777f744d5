#include "foundation/foundationdata.h"
#include "foundation/icon.h"
#include "win16.h"

using namespace win16;

uint16_t LoadStandardIcon(uint16_t nStandardId) {
  switch (nStandardId) {
    case 0: return LoadIcon(0, IDI_APPLICATION);
    case 1: return LoadIcon(0, IDI_ASTERISK);
    case 2: return LoadIcon(0, IDI_EXCLAMATION);
    case 3: return LoadIcon(0, IDI_HAND);
    case 4: return LoadIcon(0, IDI_QUESTION);
    default: return 0;
  }
}

void LoadNativeIcon(uint16_t hModule, uint16_t nId, bool bCopy, uint16_t& rhIcon,
                    uint16_t& rhSecond) {
  rhIcon = LoadIcon(hModule, MAKEINTRESOURCE(nId));
  rhSecond = rhIcon;
  if (bCopy && rhIcon != 0) {
    const FoundationData* pData = GetFoundationData();
    const HICON hCopy = CopyIcon(pData ? pData->hInstance : 0, rhIcon);
    if (hCopy != 0) rhSecond = hCopy;
  }
}

void DestroyNativeIcon(uint16_t hIcon) {
  if (hIcon != 0) DestroyIcon(hIcon);
}

Size GetIconSizePixel() { return Size(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)); }
