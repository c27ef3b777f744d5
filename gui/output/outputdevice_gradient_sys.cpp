// The brushes of gradient drawing: one per step, dithered on palette screens.
#include "foundation/foundationdata.h"
#include "foundation/nativeobjects.h"
#include "kutils/taskdata.h"
#include "output/outputdevice.h"
#include "win16.h"

// Keeps one brush at a time selected for the current gradient step: each call builds a brush from
// 16-bit channels, selects it and deletes its predecessor, until EndGradientBrushes puts back the
// brush found at the first call.
void OutputDevice::SelectGradientBrush(int32_t nRed, int32_t nGreen, int32_t nBlue) {
  if (!hDC) return;
  Color aColor;
  aColor.SetRed(static_cast<uint16_t>(nRed));
  aColor.SetGreen(static_cast<uint16_t>(nGreen));
  aColor.SetBlue(static_cast<uint16_t>(nBlue));
  const FoundationData* pData = GetFoundationData();
  uint16_t hBrush = 0;
  // A 256-colour screen shows mixed colours only as dither patterns.
  if (nKind != OUTDEV_PRINTER && !bMetafileTarget && pData && pData->hSystemPaletteMemory)
    hBrush = CreateDitherBrush(aColor);
  if (!hBrush)
    hBrush = win16::CreateSolidBrush(win16::RGB(static_cast<uint8_t>(nRed >> 8),
                                                static_cast<uint8_t>(nGreen >> 8),
                                                static_cast<uint8_t>(nBlue >> 8)));
  if (!hBrush) return;
  const uint16_t hOld = win16::SelectObject(hDC, hBrush);
  // Deleted only now that the new brush has taken its place in the device context, since a GDI
  // object must not be deleted while selected. With no predecessor, hOld is the brush to restore
  // at the end.
  if (hGradientBrush)
    win16::DeleteObject(hGradientBrush);
  else
    hGradientPrevBrush = hOld;
  hGradientBrush = hBrush;
}

void OutputDevice::EndGradientBrushes() {
  if (!hGradientBrush) return;
  if (hDC) win16::SelectObject(hDC, hGradientPrevBrush);
  win16::DeleteObject(hGradientBrush);
  hGradientBrush = 0;
  hGradientPrevBrush = 0;
}
