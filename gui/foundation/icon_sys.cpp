/*
 * Carries out the icon layer's calls with the Win16 API, where a handle of 0 means no icon.
 */
#include "foundation/foundationdata.h"
#include "foundation/icon.h"
#include "win16.h"

uint16_t LoadStandardIcon(uint16_t nStandardId) {
  switch (nStandardId) {
    case 0: return win16::LoadIcon(0, win16::IDI_APPLICATION);
    case 1: return win16::LoadIcon(0, win16::IDI_ASTERISK);
    case 2: return win16::LoadIcon(0, win16::IDI_EXCLAMATION);
    case 3: return win16::LoadIcon(0, win16::IDI_HAND);
    case 4: return win16::LoadIcon(0, win16::IDI_QUESTION);
    // The standard "none", id 5, ends here together with any id beyond it.
    default: return 0;
  }
}

uint16_t CopyNativeIcon(uint16_t hIcon) {
  const FoundationData* pData = GetFoundationData();
  return hIcon ? win16::CopyIcon(pData ? pData->hInstance : 0, hIcon) : 0;
}

void LoadNativeIcon(uint16_t hModule, uint16_t nId, bool bCopy, uint16_t& rhIcon,
                    uint16_t& rhSecond) {
  rhIcon = win16::LoadIcon(hModule, win16::MAKEINTRESOURCE(nId));
  // Both handles start out equal and stay so when the copy fails; whoever destroys them compares
  // the two to avoid destroying one icon twice.
  rhSecond = rhIcon;
  if (bCopy && rhIcon != 0) {
    const win16::HICON hCopy = CopyNativeIcon(rhIcon);
    if (hCopy != 0) rhSecond = hCopy;
  }
}

void DestroyNativeIcon(uint16_t hIcon) {
  if (hIcon != 0) win16::DestroyIcon(hIcon);
}

Size GetIconSizePixel() {
  return Size(win16::GetSystemMetrics(win16::SM_CXICON), win16::GetSystemMetrics(win16::SM_CYICON));
}
