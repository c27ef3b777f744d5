/*
 * Runs the system's colour and font dialogs modally and converts between the program's values and
 * the native records. Execute fills a record on the stack, stores the object's address in it and
 * makes the call through a RunFrame. The static hook recovers the object from that record when the
 * native dialog initializes, attaches and places it, and passes messages on to HookMessage. Only a
 * successful native call changes the stored colour or font; otherwise Execute returns the hook
 * result, which is reset to 0 before each call.
 */
#include <algorithm>
#include <cstring>

#include "app/globaldata.h"
#include "controls/colordialog.h"
#include "foundation/mapmode.h"
#include "foundation/nativeobjects.h"
#include "output/printer.h"
#include "win16.h"

namespace {

// The high bytes of the colour's components.
win16::COLORREF RGBOf(const Color& rColor) {
  // The low bytes are lost: a red of 0x12FF goes in as 0x12.
  return win16::RGB(static_cast<uint8_t>(rColor.GetRed() >> 8),
                    static_cast<uint8_t>(rColor.GetGreen() >> 8),
                    static_cast<uint8_t>(rColor.GetBlue() >> 8));
}

}  // namespace

ColorDialog::ColorDialog(Window* pNewParent, uint16_t nNewStyle)
    : SystemDialog(WindowType::ColorDialog, pNewParent, nNewStyle) {}
ColorDialog::ColorDialog(Window* pNewParent, const ResourceId& rNewResId)
    : SystemDialog(WindowType::ColorDialog, pNewParent, rNewResId) {}
ColorDialog::~ColorDialog() = default;

int16_t ColorDialog::Execute() {
  GlobalData* pGlobal = GetGlobalData();
  // The custom colours live in the global data, so without it the dialog is not run.
  if (!pGlobal) return 0;
  RunFrame aFrame(*this);
  win16::CHOOSECOLOR aRecord;
  aRecord.lStructSize = sizeof aRecord;
  aRecord.hwndOwner = aFrame.GetOwner();
  aRecord.rgbResult = RGBOf(aColor);
  // The dialog works directly on the shared array, which outlives this record; that is how the
  // custom colours reach the next colour dialog.
  aRecord.lpCustColors = pGlobal->aCustomColors;
  aRecord.Flags = win16::CC_RGBINIT | win16::CC_FULLOPEN | win16::CC_ENABLEHOOK;
  if (GetHelpId()) aRecord.Flags |= win16::CC_SHOWHELP;
  // The hook is static and gets no object, so the address travels in the record. Both stay valid
  // because the call returns only after the dialog has closed.
  aRecord.lCustData = reinterpret_cast<intptr_t>(this);
  aRecord.lpfnHook = &ColorDialog::Hook;
  SetHookResult(0);
  if (!aFrame.CallNative([&] { return win16::ChooseColor(&aRecord) != 0; }))
    return static_cast<int16_t>(GetHookResult());
  aColor = ColorFromColorRef(aRecord.rgbResult);
  return 1;
}

uint16_t ColorDialog::Hook(uint16_t hNative, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  if (nMsg == win16::WM_INITDIALOG) {
    const auto* pRecord = reinterpret_cast<const win16::CHOOSECOLOR*>(lParam);
    // For WM_INITDIALOG the system passes the address of the record given to ChooseColor, and
    // lCustData holds what Execute stored there. This cast is valid for that message only.
    if (auto* p = pRecord ? reinterpret_cast<ColorDialog*>(pRecord->lCustData) : nullptr) {
      AttachNativeDialog(hNative, *p);
      CenterOnParent(hNative, *p);
      p->AdoptUserWindows(hNative);
    }
  }
  return static_cast<uint16_t>(HookMessage(hNative, nMsg, wParam, lParam));
}

FontDialog::FontDialog(Window* pNewParent, uint16_t nNewStyle)
    : SystemDialog(WindowType::FontDialog, pNewParent, nNewStyle) {}
FontDialog::FontDialog(Window* pNewParent, const ResourceId& rNewResId)
    : SystemDialog(WindowType::FontDialog, pNewParent, rNewResId) {}
FontDialog::~FontDialog() = default;

int16_t FontDialog::Execute() {
  win16::CHOOSEFONT aRecord;
  aRecord.lStructSize = sizeof aRecord;
  if (pPrinter) {
    // A printer without a device name, or one whose device context cannot be had, ends the call
    // with 0 before any dialog opens. AcquireDC is tried only when no context is held yet.
    if (pPrinter->GetDeviceName().IsEmpty() || !(pPrinter->HasDC() || pPrinter->AcquireDC()))
      return 0;
    aRecord.hDC = pPrinter->GetDC();
    aRecord.Flags = win16::CF_PRINTERFONTS | win16::CF_ENABLEHOOK | win16::CF_EFFECTS;
  } else {
    aRecord.Flags = win16::CF_SCREENFONTS | win16::CF_ENABLEHOOK | win16::CF_EFFECTS;
  }
  RunFrame aFrame(*this);
  aRecord.hwndOwner = aFrame.GetOwner();
  win16::LOGFONT aLog;
  char aStyle[win16::LF_FACESIZE] = {};
  aRecord.lpLogFont = &aLog;
  // The style name goes both ways: the buffer proposes a style and receives the chosen one, so it
  // must live until the result is read.
  aRecord.lpszStyle = aStyle;
  aRecord.Flags |= win16::CF_USESTYLE;
  // The size counts in tenths of a point: as points on the dialog's device, a tenth of it.
  const MapMode aPoints(MAP_POINT);
  // A default font is not proposed, which leaves the dialog to its own initial choice.
  if (!(aFont == Font())) {
    aRecord.Flags |= win16::CF_INITTOLOGFONTSTRUCT;
    const Size aPixels = LogicToPixel(aFont.GetSize(), aPoints);
    // The negative sign asks for character height instead of cell height. A 12 point font has the
    // size 120; taken as points at 96 dots per inch that is 160 pixels, and dividing by -10 gives
    // -16.
    aLog.lfHeight = static_cast<win16::INT>(aPixels.Height() / -10);
    aLog.lfWidth = static_cast<win16::INT>(aPixels.Width() / 10);
    std::strncpy(aLog.lfFaceName, aFont.GetName().GetStr(), win16::LF_FACESIZE - 1);
    // Copies at most 31 characters, so the last byte of the zeroed buffer remains as the
    // terminator.
    std::strncpy(aStyle, aFont.GetStyleName().GetStr(), win16::LF_FACESIZE - 1);
    aLog.lfCharSet = CharSetToWindows(aFont.GetCharSet(), aFont.GetName());
    aLog.lfPitchAndFamily =
        static_cast<uint8_t>(PitchToWindows(aFont.GetPitch()) | FamilyToWindows(aFont.GetFamily()));
    aLog.lfWeight = static_cast<win16::INT>(WeightToWindows(aFont.GetWeight()));
    aLog.lfItalic = aFont.GetItalic() ? 1 : 0;
    aLog.lfUnderline = aFont.GetUnderline() ? 1 : 0;
    aLog.lfStrikeOut = aFont.GetStrikeout() ? 1 : 0;
  }
  aRecord.rgbColors = RGBOf(aFont.GetColor());
  if (bFixedOnly) aRecord.Flags |= win16::CF_FIXEDPITCHONLY;
  if (GetHelpId()) aRecord.Flags |= win16::CF_SHOWHELP;
  aRecord.lCustData = reinterpret_cast<intptr_t>(this);
  aRecord.lpfnHook = &FontDialog::Hook;
  SetHookResult(0);
  if (!aFrame.CallNative([&] { return win16::ChooseFont(&aRecord) != 0; }))
    return static_cast<int16_t>(GetHookResult());
  // Starts from the old font so that attributes the dialog does not offer survive, and replaces
  // aFont only once everything is converted.
  Font aNew = aFont;
  aNew.SetName(
      String(aLog.lfFaceName, static_cast<uint16_t>(strnlen(aLog.lfFaceName, win16::LF_FACESIZE))));
  aNew.SetStyleName(String(aStyle, static_cast<uint16_t>(strnlen(aStyle, sizeof aStyle))));
  // The width back as it went in; the height is the point size the dialog names.
  const Size aWidth = PixelToLogic(Size(int32_t{aLog.lfWidth} * 10, 0), aPoints);
  // iPointSize is already in tenths of a point, so 12 points come back as 120 without the rounding
  // that a trip through pixels would bring.
  aNew.SetSize(Size(aWidth.Width(), aRecord.iPointSize));
  aNew.SetCharSet(CharSetFromWindows(aLog.lfCharSet));
  aNew.SetFamily(FamilyFromWindows(aLog.lfPitchAndFamily));
  aNew.SetPitch(PitchFromWindows(aLog.lfPitchAndFamily));
  aNew.SetWeight(WeightFromWindows(aLog.lfWeight));
  aNew.SetItalic(aLog.lfItalic ? 2 : 0);
  aNew.SetUnderline(aLog.lfUnderline ? FONTLINE_SINGLE : FONTLINE_NONE);
  aNew.SetStrikeout(aLog.lfStrikeOut ? FONTLINE_SINGLE : FONTLINE_NONE);
  aNew.SetColor(ColorFromColorRef(aRecord.rgbColors));
  aFont = aNew;
  return 1;
}

uint16_t FontDialog::Hook(uint16_t hNative, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  if (nMsg == win16::WM_INITDIALOG) {
    const auto* pRecord = reinterpret_cast<const win16::CHOOSEFONT*>(lParam);
    if (auto* p = pRecord ? reinterpret_cast<FontDialog*>(pRecord->lCustData) : nullptr) {
      AttachNativeDialog(hNative, *p);
      CenterOnParent(hNative, *p);
      // Names the native buttons to the placement; the last argument is the Help button when it is
      // shown, and Cancel otherwise.
      p->PlaceUserWindows(hNative, {win16::IDOK, win16::IDCANCEL, win16::psh15},
                          (pRecord->Flags & win16::CF_SHOWHELP) ? win16::psh15 : win16::IDCANCEL);
    }
  }
  return static_cast<uint16_t>(HookMessage(hNative, nMsg, wParam, lParam));
}
