/*
 * Fills a PRINTDLG record from the printer and the dialog's members, runs the system's PrintDlg on
 * it and stores the outcome only after success. The record's custom data points to a DialogPair on
 * the stack of Execute, from which the hooks learn their objects at WM_INITDIALOG. Each hook then
 * keeps its native handle in the global data until WM_DESTROY and answers 0 for other windows. On
 * OK the print hook shows the typed values to the accept handler and puts the old ones back;
 * Execute takes the final ones from the record and from aTypedRange.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "app/globaldata.h"
#include "controls/printdialog.h"
#include "output/printer.h"
#include "win16.h"

namespace {

// Both the edit's typing limit and, with one more for the terminator, the buffer that reads it on
// OK; the two must stay equal or a long text is cut.
constexpr uint16_t kRangeTextMax = 1024;
constexpr uint32_t kRangeEditStyle = 0x50810080;  // child, visible, border, tab stop, auto scroll

// The custom data of both hooks: the print dialog (null for the setup alone) and the setup.
struct DialogPair {
  PrintDialog* pPrint;
  PrinterSetupDialog* pSetup;
};

// A printer the dialogs may ask about: idle, with its device and a device context.
bool IsUsable(Printer* p) {
  // The order matters: AcquireDC has an effect, so it is tried last, for a printer that passed the
  // other tests and has no device context yet.
  return p && !p->IsPrinting() && !p->IsJobActive() && !p->GetDeviceName().IsEmpty() &&
         (p->HasDC() || p->AcquireDC());
}

// For a PrintDlg that returned false. It frees the handles as they stand in the record after the
// call; on success both go to SetFromDialogData instead.
void FreeBlocks(win16::PRINTDLG& r) {
  if (r.hDevMode) win16::GlobalFree(r.hDevMode);
  if (r.hDevNames) win16::GlobalFree(r.hDevNames);
  r.hDevMode = r.hDevNames = 0;
}

// The copies field of the device mode block; false for a block too small for one.
template <class F>
bool WithDevMode(uint16_t hDevMode, F aUse) {
  // Works on a local copy and writes it back only when aUse returns true. The result says that
  // aUse ran, not that it changed something. Bytes beyond sizeof(DEVMODE), where drivers keep
  // private data, stay untouched.
  if (!hDevMode || win16::GlobalSize(hDevMode) < sizeof(win16::DEVMODE)) return false;
  auto* p = static_cast<uint8_t*>(win16::GlobalLock(hDevMode));
  if (!p) return false;
  win16::DEVMODE aMode;
  std::memcpy(&aMode, p, sizeof aMode);
  if (aUse(aMode)) std::memcpy(p, &aMode, sizeof aMode);
  win16::GlobalUnlock(hDevMode);
  return true;
}

// The success flag tells a typed 0 from an empty or unreadable field; only the latter gives
// nOtherwise.
uint16_t NumberOf(uint16_t hNative, uint16_t nId, uint16_t nOtherwise) {
  win16::BOOL bOK = win16::FALSE;
  const uint16_t n = win16::GetDlgItemInt(hNative, nId, &bOK, win16::FALSE);
  return bOK ? n : nOtherwise;
}

String RangeOf(uint16_t nFirst, uint16_t nLast) {
  return String((std::to_string(nFirst) + "-" + std::to_string(nLast)).c_str());
}

// The common dialog shows 0xFFFF as an empty page field, so an unset page 0 becomes 0xFFFF, and a
// page of 0xFFFF moves down to 0xFFFE to stay visible. Page 12 stays 12.
uint16_t ToNativePage(uint16_t n) {
  if (n == 0xFFFF) return 0xFFFE;
  return n == 0 ? 0xFFFF : n;
}

// rPair is passed on by address, so it must live until PrintDlg has returned. The two new blocks
// belong to the record until they are freed or handed to the printer.
win16::PRINTDLG NewRecord(Printer& rPrinter, uint16_t hOwner, DialogPair& rPair) {
  win16::PRINTDLG r;
  r.lStructSize = sizeof r;
  r.hwndOwner = hOwner;
  r.hDevMode = rPrinter.CreateDevMode();
  r.hDevNames = rPrinter.CreateDevNames();
  r.lCustData = reinterpret_cast<intptr_t>(&rPair);
  return r;
}

// The user windows of a printer dialog: below the help button when it shows, else below the
// options button.
void PlaceUser(SystemDialog& rDialog, uint16_t hNative, uint32_t nFlags) {
  rDialog.PlaceUserWindows(hNative, {win16::IDOK, win16::IDCANCEL, win16::psh1, win16::psh15},
                           (nFlags & win16::PD_SHOWHELP) ? win16::psh15 : win16::psh1);
}

}  // namespace

PrinterSetupDialog::PrinterSetupDialog(Window* pNewParent, uint16_t nNewStyle)
    : SystemDialog(WindowType::PrinterSetupDialog, pNewParent, nNewStyle) {}
PrinterSetupDialog::PrinterSetupDialog(Window* pNewParent, const ResourceId& rNewResId)
    : SystemDialog(WindowType::PrinterSetupDialog, pNewParent, rNewResId) {}
PrinterSetupDialog::~PrinterSetupDialog() = default;

int16_t PrinterSetupDialog::Execute() {
  if (!IsUsable(pPrinter)) return 0;
  RunFrame aFrame(*this);
  DialogPair aPair{nullptr, this};
  win16::PRINTDLG aRecord = NewRecord(*pPrinter, aFrame.GetOwner(), aPair);
  aRecord.Flags = win16::PD_PRINTSETUP | win16::PD_ENABLESETUPHOOK;
  if (GetHelpId()) aRecord.Flags |= win16::PD_SHOWHELP;
  aRecord.lpfnSetupHook = &PrinterSetupDialog::SetupHook;
  // Cleared first, because a false return from PrintDlg answers with whatever was set during the
  // run; without that, 0 remains.
  SetHookResult(0);
  if (!aFrame.CallNative([&] { return win16::PrintDlg(&aRecord) != 0; })) {
    FreeBlocks(aRecord);
    return static_cast<int16_t>(GetHookResult());
  }
  pPrinter->SetFromDialogData(aRecord.hDevNames, aRecord.hDevMode);
  return 1;
}

// Serves the setup dialog run alone and the one opened from a print dialog; pPrint in the pair
// tells them apart. Messages that arrive before WM_INITDIALOG find no matching handle and get 0.
uint16_t PrinterSetupDialog::SetupHook(uint16_t hNative, uint16_t nMsg, uint16_t wParam,
                                       intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return 0;
  if (nMsg == win16::WM_INITDIALOG) {
    const auto* pRecord = reinterpret_cast<const win16::PRINTDLG*>(lParam);
    const auto* pPair = pRecord ? reinterpret_cast<const DialogPair*>(pRecord->lCustData) : nullptr;
    if (!pPair || !pPair->pSetup) return 1;
    pGlobal->hSetupHookDialog = hNative;
    AttachNativeDialog(hNative, *pPair->pSetup);
    // Over a print dialog the setup stays where the system puts it.
    if (!pPair->pPrint) CenterOnParent(hNative, *pPair->pSetup);
    PlaceUser(*pPair->pSetup, hNative, pRecord->Flags);
    return static_cast<uint16_t>(HookMessage(hNative, nMsg, wParam, lParam));
  }
  if (hNative != pGlobal->hSetupHookDialog) return 0;
  if (nMsg == win16::WM_DESTROY) pGlobal->hSetupHookDialog = 0;
  return static_cast<uint16_t>(HookMessage(hNative, nMsg, wParam, lParam));
}

PrintDialog::PrintDialog(Window* pNewParent, uint16_t nNewStyle)
    : SystemDialog(WindowType::PrintDialog, pNewParent, nNewStyle) {}
PrintDialog::PrintDialog(Window* pNewParent, const ResourceId& rNewResId)
    : SystemDialog(WindowType::PrintDialog, pNewParent, rNewResId) {}
PrintDialog::~PrintDialog() = default;

bool PrintDialog::AcceptPrint() { return !aAcceptHdl.IsSet() || aAcceptHdl.Call(this) != 0; }

// Keeps the text form in step with the numbers: 2 and 5 give "2-5". SetFirstPage and SetLastPage
// alone leave aRange as it was.
void PrintDialog::SetPageRange(uint16_t nFirst, uint16_t nLast) {
  nFirstPage = nFirst;
  nLastPage = nLast;
  aRange = RangeOf(nFirst, nLast);
}

int16_t PrintDialog::Execute() {
  if (!IsUsable(pPrinter)) return 0;
  RunFrame aFrame(*this);
  DialogPair aPair{this, pSetupDialog};
  win16::PRINTDLG aRecord = NewRecord(*pPrinter, aFrame.GetOwner(), aPair);
  uint32_t nFlags = win16::PD_ENABLEPRINTHOOK;
  aRecord.lpfnPrintHook = &PrintDialog::PrintHook;
  if (pSetupDialog) {
    nFlags |= win16::PD_ENABLESETUPHOOK;
    aRecord.lpfnSetupHook = &PrinterSetupDialog::SetupHook;
  }
  if (pPrinter->IsPrintToFile()) nFlags |= win16::PD_PRINTTOFILE;
  uint16_t nFirst = nFirstPage, nLast = nLastPage;
  if (bPageNumbers || bRangeTextMode) {
    // The page fields will be hidden behind the range edit, so they get 1 instead of the members,
    // whose default 0 would leave them empty.
    if (bRangeTextMode) nFirst = nLast = 1;
    if (nRangeKind == PRINTDIALOG_RANGE || nRangeKind == PRINTDIALOG_RANGETEXT)
      nFlags |= win16::PD_PAGENUMS;
  } else {
    nFlags |= win16::PD_NOPAGENUMS;
  }
  // A selection kind without bSelection sets neither PD_SELECTION nor PD_PAGENUMS, so the dialog
  // starts on all pages.
  if (!bSelection)
    nFlags |= win16::PD_NOSELECTION;
  else if (nRangeKind == PRINTDIALOG_SELECTION)
    nFlags |= win16::PD_SELECTION;
  if (bCollate) nFlags |= win16::PD_COLLATE;
  if (GetHelpId()) nFlags |= win16::PD_SHOWHELP;
  aRecord.Flags = nFlags;
  aRecord.nFromPage = ToNativePage(nFirst);
  aRecord.nToPage = ToNativePage(nLast);
  // A maximum of 0 lifts both limits: nMinPage is ignored too and the range is 1 to 0xFFFF.
  aRecord.nMinPage = nMaxPage ? nMinPage : 1;
  aRecord.nMaxPage = nMaxPage ? nMaxPage : 0xFFFF;
  aRecord.nCopies = nCopies;
  // The dialog can take its starting count from the device mode instead of nCopies, so both carry
  // the same number.
  WithDevMode(aRecord.hDevMode, [&](win16::DEVMODE& r) {
    r.dmCopies = static_cast<win16::INT>(nCopies);
    return true;
  });
  bRangeEditMade = 0;
  aTypedRange = aRangeText;
  SetHookResult(0);
  if (!aFrame.CallNative([&] { return win16::PrintDlg(&aRecord) != 0; })) {
    FreeBlocks(aRecord);
    return static_cast<int16_t>(GetHookResult());
  }
  // PD_ALLPAGES is no bit of its own, so all pages is recognized by the absence of both other
  // flags.
  const uint32_t nDone = aRecord.Flags;
  if (nDone & win16::PD_SELECTION) {
    nRangeKind = PRINTDIALOG_SELECTION;
  } else if (!(nDone & win16::PD_PAGENUMS)) {
    nRangeKind = PRINTDIALOG_ALL;
  } else if (bRangeTextMode) {
    nRangeKind = PRINTDIALOG_RANGETEXT;
    // The edit is gone once PrintDlg has returned and CheckOnOK has restored aRangeText, so the
    // text comes from the copy made at OK.
    aRangeText = aTypedRange;
    aRange = aRangeText;
  } else {
    nRangeKind = PRINTDIALOG_RANGE;
    SetPageRange(aRecord.nFromPage, aRecord.nToPage);
  }
  // Copies the driver was asked for come back as copies of the job; the driver makes one.
  bool bDriverCopies = false;
  // With DM_COPIES set and dmCopies 3, nCopies becomes 3 and the block goes back with 1; otherwise
  // three job copies would print as nine. This must precede SetFromDialogData, which gets the
  // block.
  WithDevMode(aRecord.hDevMode, [&](win16::DEVMODE& r) {
    if (!(r.dmFields & win16::DM_COPIES) || r.dmCopies <= 1) return false;
    nCopies = static_cast<uint16_t>(r.dmCopies);
    r.dmCopies = 1;
    bDriverCopies = true;
    return true;
  });
  if (!bDriverCopies) nCopies = aRecord.nCopies;
  if (bCollateAllowed) bCollate = (nDone & win16::PD_COLLATE) ? 1 : 0;
  pPrinter->SetFromDialogData(aRecord.hDevNames, aRecord.hDevMode);
  pPrinter->SetPrintToFile((nDone & win16::PD_PRINTTOFILE) != 0);
  return 1;
}

void PrintDialog::InitRangeText(uint16_t hNative) {
  NativeItemRect aFromLabel, aFrom, aTo;
  // All three rectangles are needed before anything is hidden; if one is missing, the dialog keeps
  // its own page fields.
  if (!GetNativeItemRect(hNative, win16::stc2, aFromLabel) ||
      !GetNativeItemRect(hNative, win16::edt1, aFrom) ||
      !GetNativeItemRect(hNative, win16::edt2, aTo))
    return;
  for (const uint16_t nId : {win16::stc2, win16::edt1, win16::stc3, win16::edt2})
    win16::ShowWindow(win16::GetDlgItem(hNative, nId), win16::SW_HIDE);
  GlobalData* pGlobal = GetGlobalData();
  // Spans from the label's left edge to the right edge of the second field, at the first field's
  // top and height: a label at 10 and a right edge at 200 give a width of 190.
  const uint16_t hEdit = win16::CreateWindowEx(
      0, "EDIT", "", kRangeEditStyle, static_cast<win16::INT>(aFromLabel.nLeft),
      static_cast<win16::INT>(aFrom.nTop), static_cast<win16::INT>(aTo.nRight - aFromLabel.nLeft),
      static_cast<win16::INT>(aFrom.Height()), hNative, PRINTDIALOG_RANGEEDIT,
      pGlobal ? pGlobal->aFoundation.hInstance : 0, nullptr);
  if (!hEdit) return;
  win16::SendMessage(hEdit, win16::WM_SETFONT,
                     static_cast<uint16_t>(
                         win16::SendDlgItemMessage(hNative, win16::edt1, win16::WM_GETFONT, 0, 0)),
                     0);
  win16::SendMessage(hEdit, win16::EM_LIMITTEXT, kRangeTextMax, 0);
  win16::SetWindowText(hEdit, aRangeText.GetStr());
  // Set only after the text is filled in, since SetWindowText raises EN_CHANGE and PrintHook would
  // take it for typing and switch to the page range button.
  bRangeEditMade = 1;
  // Collate copies.
  if (!bCollateAllowed) win16::EnableWindow(win16::GetDlgItem(hNative, win16::chx2), win16::FALSE);
}

// OK: the dialog's values in place for the accept handler, then the old ones back.
bool PrintDialog::CheckOnOK(uint16_t hNative) {
  // The accept handler reads the dialog through its getters, so the members must hold the typed
  // values during the call. Restoring them keeps a refused OK or a later cancel from changing the
  // object.
  const String aOldText = aRangeText, aOldRange = aRange;
  const uint16_t nOldKind = nRangeKind, nOldCopies = nCopies, nOldFirst = nFirstPage,
                 nOldLast = nLastPage;
  const uint8_t bOldCollate = bCollate;
  if (win16::GetDlgItem(hNative, PRINTDIALOG_RANGEEDIT)) {
    char aText[kRangeTextMax + 1] = {};
    win16::GetDlgItemText(hNative, PRINTDIALOG_RANGEEDIT, aText, sizeof aText);
    aRangeText = aText;
  }
  if (win16::IsDlgButtonChecked(hNative, win16::rad1)) {
    nRangeKind = PRINTDIALOG_ALL;
  } else if (win16::IsDlgButtonChecked(hNative, win16::rad2)) {
    nRangeKind = PRINTDIALOG_SELECTION;
  } else if (bRangeTextMode) {
    nRangeKind = PRINTDIALOG_RANGETEXT;
    aRange = aRangeText;
  } else {
    nRangeKind = PRINTDIALOG_RANGE;
    // An unreadable page counts as 0: with 4 typed and the second field empty, the handler sees 4,
    // 0 and "4-0".
    SetPageRange(NumberOf(hNative, win16::edt1, 0), NumberOf(hNative, win16::edt2, 0));
  }
  nCopies = NumberOf(hNative, win16::edt3, 1);
  if (bCollateAllowed) bCollate = win16::IsDlgButtonChecked(hNative, win16::chx2) ? 1 : 0;
  const bool bAccept = AcceptPrint();
  // Taken after the handler and before the restore, so a range text the handler itself sets
  // survives, while its changes to the other saved members are undone.
  aTypedRange = aRangeText;
  aRangeText = aOldText;
  aRange = aOldRange;
  nRangeKind = nOldKind;
  nCopies = nOldCopies;
  nFirstPage = nOldFirst;
  nLastPage = nOldLast;
  bCollate = bOldCollate;
  return bAccept;
}

uint16_t PrintDialog::PrintHook(uint16_t hNative, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return 0;
  if (nMsg == win16::WM_INITDIALOG) {
    const auto* pRecord = reinterpret_cast<const win16::PRINTDLG*>(lParam);
    const auto* pPair = pRecord ? reinterpret_cast<const DialogPair*>(pRecord->lCustData) : nullptr;
    if (!pPair || !pPair->pPrint) return 1;
    PrintDialog& r = *pPair->pPrint;
    pGlobal->hPrintHookDialog = hNative;
    AttachNativeDialog(hNative, r);
    CenterOnParent(hNative, r);
    PlaceUser(r, hNative, pRecord->Flags);
    if (r.bRangeTextMode) r.InitRangeText(hNative);
    return static_cast<uint16_t>(HookMessage(hNative, nMsg, wParam, lParam));
  }
  // Only the print dialog itself: the dialogs it opens have their own hooks.
  if (hNative != pGlobal->hPrintHookDialog) return 0;
  auto* p = static_cast<PrintDialog*>(FromNativeDialog(hNative));
  if (nMsg == win16::WM_DESTROY) pGlobal->hPrintHookDialog = 0;
  if (p && nMsg == win16::WM_COMMAND) {
    // In a 16-bit WM_COMMAND the notification code is the high word of lParam and wParam is the
    // control's id.
    const auto nCode = static_cast<uint16_t>((lParam >> 16) & 0xFFFF);
    // 0 lets the system go on with OK; 1 swallows the message, so a refusal leaves the dialog
    // open.
    if (wParam == win16::IDOK) return p->CheckOnOK(hNative) ? 0 : 1;
    const uint16_t hEdit = win16::GetDlgItem(hNative, PRINTDIALOG_RANGEEDIT);
    // Focus sent to a hidden page field goes to the range edit instead, with its text selected;
    // 0x7FFF lies beyond the longest text the edit takes.
    if (p->bRangeTextMode && hEdit && (wParam == win16::edt1 || wParam == win16::edt2) &&
        nCode == win16::EN_SETFOCUS) {
      win16::SetFocus(hEdit);
      win16::SendMessage(hEdit, win16::EM_SETSEL, 0, win16::MAKELPARAM(0, 0x7FFF));
      return 1;
    }
    // Typing a range selects the page range button, which CheckOnOK and the system read on OK.
    if (wParam == PRINTDIALOG_RANGEEDIT && nCode == win16::EN_CHANGE && p->bRangeEditMade) {
      win16::CheckRadioButton(hNative, win16::rad1, win16::rad3, win16::rad3);
      return 0;
    }
  }
  return static_cast<uint16_t>(HookMessage(hNative, nMsg, wParam, lParam));
}
