// The printer dialogs over the system's common print dialog: PrinterSetupDialog edits the
// printer's setup, PrintDialog asks for the range and the copies of a print job and may open
// the setup from there. Both keep the printer (not owned) and hand it the chosen setup.
#pragma once

#include <cstdint>

#include "app/systemdialog.h"
#include "kutils/link.h"
#include "kutils/string.h"

class Printer;

constexpr uint16_t PRINTDIALOG_ALL = 0;
constexpr uint16_t PRINTDIALOG_SELECTION = 1;
constexpr uint16_t PRINTDIALOG_RANGE = 2;
constexpr uint16_t PRINTDIALOG_RANGETEXT = 3;
// The edit that takes the place of the page fields in range-text mode.
constexpr uint16_t PRINTDIALOG_RANGEEDIT = 1164;

class PrinterSetupDialog : public SystemDialog {
 public:
  PrinterSetupDialog(Window* pNewParent, uint16_t nNewStyle);
  PrinterSetupDialog(Window* pNewParent, const ResourceId& rNewResId);
  ~PrinterSetupDialog() override;

  // 0 without a printer, while it prints, without its device or its device context.
  int16_t Execute() override;
  void SetPrinter(Printer* pNewPrinter) { pPrinter = pNewPrinter; }
  Printer* GetPrinter() const { return pPrinter; }

  static uint16_t SetupHook(uint16_t hNative, uint16_t nMsg, uint16_t wParam, intptr_t lParam);

 private:
  Printer* pPrinter = nullptr;
};

class PrintDialog : public SystemDialog {
 public:
  PrintDialog(Window* pNewParent, uint16_t nNewStyle);
  PrintDialog(Window* pNewParent, const ResourceId& rNewResId);
  ~PrintDialog() override;

  int16_t Execute() override;
  // Asks the accept handler with the dialog's values in place; true without one.
  virtual bool AcceptPrint();

  void SetPrinter(Printer* pNewPrinter) { pPrinter = pNewPrinter; }
  Printer* GetPrinter() const { return pPrinter; }
  // Lays out the setup that the print dialog opens.
  void SetSetupDialog(PrinterSetupDialog* pDialog) { pSetupDialog = pDialog; }
  PrinterSetupDialog* GetSetupDialog() const { return pSetupDialog; }

  void SetRangeKind(uint16_t nNewKind) { nRangeKind = nNewKind; }
  uint16_t GetRangeKind() const { return nRangeKind; }
  void SetRange(const String& rRange) { aRange = rRange; }
  const String& GetRange() const { return aRange; }
  void SetRangeText(const String& rText) { aRangeText = rText; }
  const String& GetRangeText() const { return aRangeText; }
  void SetCopyCount(uint16_t nCount) { nCopies = nCount; }
  uint16_t GetCopyCount() const { return nCopies; }
  void SetFirstPage(uint16_t nPage) { nFirstPage = nPage; }
  uint16_t GetFirstPage() const { return nFirstPage; }
  void SetLastPage(uint16_t nPage) { nLastPage = nPage; }
  uint16_t GetLastPage() const { return nLastPage; }
  void SetMinPage(uint16_t nPage) { nMinPage = nPage; }
  uint16_t GetMinPage() const { return nMinPage; }
  // 0: no limit.
  void SetMaxPage(uint16_t nPage) { nMaxPage = nPage; }
  uint16_t GetMaxPage() const { return nMaxPage; }
  void EnableSelection(bool b) { bSelection = b ? 1 : 0; }
  bool IsSelectionEnabled() const { return bSelection != 0; }
  void EnablePageNumbers(bool b) { bPageNumbers = b ? 1 : 0; }
  bool IsPageNumbersEnabled() const { return bPageNumbers != 0; }
  // The range is typed as a text in one edit instead of the from and to fields.
  void EnableRangeText(bool b) { bRangeTextMode = b ? 1 : 0; }
  bool IsRangeTextEnabled() const { return bRangeTextMode != 0; }
  void EnableCollate(bool b) { bCollateAllowed = b ? 1 : 0; }
  bool IsCollateEnabled() const { return bCollateAllowed != 0; }
  void SetCollate(bool b) { bCollate = b ? 1 : 0; }
  bool IsCollate() const { return bCollate != 0; }
  void SetAcceptHdl(const Link& rLink) { aAcceptHdl = rLink; }
  const Link& GetAcceptHdl() const { return aAcceptHdl; }

  static uint16_t PrintHook(uint16_t hNative, uint16_t nMsg, uint16_t wParam, intptr_t lParam);

 private:
  void InitRangeText(uint16_t hNative);
  bool CheckOnOK(uint16_t hNative);
  void SetPageRange(uint16_t nFirst, uint16_t nLast);

  String aRangeText;
  String aTypedRange;  // the range edit's text when OK was accepted
  PrinterSetupDialog* pSetupDialog = nullptr;
  Printer* pPrinter = nullptr;
  String aRange;
  uint16_t nCopies = 1;
  uint16_t nFirstPage = 0;
  uint16_t nLastPage = 0;
  uint16_t nMinPage = 1;
  uint16_t nMaxPage = 0xFFFF;
  uint16_t nRangeKind = PRINTDIALOG_ALL;
  uint8_t bSelection = 0;
  uint8_t bPageNumbers = 0;
  uint8_t bRangeTextMode = 0;
  uint8_t bCollateAllowed = 0;
  uint8_t bCollate = 0;
  uint8_t bRangeEditMade = 0;
  Link aAcceptHdl;
};
