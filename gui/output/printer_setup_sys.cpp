// A printer's traffic with its driver: the driver file bound for each access, the default
// settings, the setup dialog, applying settings (ResetDC), the capabilities, the translation
// between the setting fields and the driver's DEVMODE block, and the blocks of the print
// dialogs.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "kutils/list.h"
#include "output/printer.h"
#include "output/printerqueues.h"
#include "output/printsupport.h"
#include "win16.h"

namespace {

// dmFields of the settings the printer writes: orientation, paper size, length, width, quality.
constexpr win16::DWORD kWrittenFields = 0x040F;
// As an unsigned number a failure is larger than any count, so tests such as n > 1 must rule it
// out separately.
constexpr win16::DWORD kCapsFailed = 0xFFFFFFFF;

// By PaperFormat.
constexpr win16::INT aPaperSizes[] = {
    win16::DMPAPER_A3,    win16::DMPAPER_A4,      win16::DMPAPER_A5,
    win16::DMPAPER_B4,    win16::DMPAPER_B5,      win16::DMPAPER_LETTER,
    win16::DMPAPER_LEGAL, win16::DMPAPER_TABLOID, win16::DMPAPER_USER,
};

// The driver file, loaded for one access and freed on every way out of it.
class BoundDriver {
 public:
  // Binds the driver by file name: a driver named ABC is loaded from ABC.drv. With an empty name
  // or a failed load hModule stays 0 and the object tests false.
  explicit BoundDriver(const String& rDriver) {
    if (rDriver.IsEmpty()) return;
    String aFile = rDriver;
    aFile += ".drv";
    const win16::HINSTANCE h = win16::LoadLibrary(aFile.GetStr());
    // Printer drivers count as loaded from 33 on.
    if (h < 33) return;
    hModule = h;
    // Either entry point may be missing and is null then. Callers test pExtDeviceMode themselves,
    // while Caps tests pDeviceCaps.
    pExtDeviceMode =
        reinterpret_cast<win16::LPFNDEVMODE>(win16::GetProcAddress(h, "EXTDEVICEMODE"));
    pDeviceCaps =
        reinterpret_cast<win16::LPFNDEVCAPS>(win16::GetProcAddress(h, "DEVICECAPABILITIES"));
  }
  // The two function pointers point into the module and are dead after this, so they must not
  // outlive the object.
  ~BoundDriver() {
    if (hModule) win16::FreeLibrary(hModule);
  }
  // A copy would free the same module twice.
  BoundDriver(const BoundDriver&) = delete;
  BoundDriver& operator=(const BoundDriver&) = delete;

  explicit operator bool() const { return hModule != 0; }
  // A capability's answer; kCapsFailed without DEVICECAPABILITIES.
  win16::DWORD Caps(const String& rDevice, const String& rPort, win16::WORD nIndex,
                    char* pOut = nullptr) const {
    if (!pDeviceCaps) return kCapsFailed;
    return pDeviceCaps(rDevice.GetStr(), rPort.GetStr(), nIndex, pOut, nullptr);
  }
  // The driver's bin codes.
  std::vector<win16::WORD> Bins(const String& rDevice, const String& rPort) const {
    // Asked without a buffer the driver answers the number of bins; the second call fills a buffer
    // of that size. If the two answers differ, the list is dropped and the printer counts as
    // having no bins.
    const win16::DWORD nCount = Caps(rDevice, rPort, win16::DC_BINS);
    if (nCount == kCapsFailed || nCount == 0 || nCount > 0x7FFF) return {};
    std::vector<win16::WORD> aBins(nCount);
    if (Caps(rDevice, rPort, win16::DC_BINS, reinterpret_cast<char*>(aBins.data())) != nCount)
      return {};
    return aBins;
  }

  win16::HINSTANCE hModule = 0;
  win16::LPFNDEVMODE pExtDeviceMode = nullptr;
  win16::LPFNDEVCAPS pDeviceCaps = nullptr;
};

// The DEVMODE part of a driver block of a record, null when the block is too short for it.
win16::DEVMODE* DevModeOf(uint8_t* pRecord) {
  // The pointer leads into the record and is valid only as long as the record is.
  if (GetJobSetupRecordSize(pRecord) < JOBSETUP_HEADER_SIZE + sizeof(win16::DEVMODE))
    return nullptr;
  return reinterpret_cast<win16::DEVMODE*>(pRecord + JOBSETUP_HEADER_SIZE);
}

const win16::DEVMODE* DevModeOf(const JobSetup& rJobSetup) {
  if (rJobSetup.GetDriverDataSize() < sizeof(win16::DEVMODE)) return nullptr;
  return reinterpret_cast<const win16::DEVMODE*>(rJobSetup.GetDriverData());
}

// A text of a block read within its bytes: from the offset to the first zero or the end.
String BlockText(const uint8_t* pBlock, size_t nSize, size_t nOffset) {
  // The offset comes from the block and may point anywhere. In a block of 40 bytes, offset 8 reads
  // at most 32 characters and offset 40 gives an empty text.
  if (nOffset >= nSize) return String();
  const char* p = reinterpret_cast<const char*>(pBlock + nOffset);
  const size_t nMax = std::min<size_t>(nSize - nOffset, STRING_MAXLEN);
  return String(p, static_cast<uint16_t>(strnlen(p, nMax)));
}

}  // namespace

// ---- Default settings, applying, reading back ------------------------------------------------

bool Printer::MakeDefaultJobSetup() {
  // Each failure clears the names, which makes ApplyJobSetup refuse later on. The job setup itself
  // is left as it was.
  const auto fail = [this] {
    aPrinterName = aDeviceName = aPortName = aDriverName = String();
    return false;
  };
  if (aDeviceName.IsEmpty()) return fail();
  BoundDriver aDriver(aDriverName);
  if (!aDriver) return fail();
  uint32_t nSize = JOBSETUP_MIN_SIZE;
  if (aDriver.pExtDeviceMode) {
    // With mode 0 and no output block the driver answers the size of its DEVMODE, its private part
    // included. A block of 200 bytes thus makes a record of the header plus 200.
    const win16::INT nBlock = aDriver.pExtDeviceMode(
        0, aDriver.hModule, nullptr, aDeviceName.GetStr(), aPortName.GetStr(), nullptr, nullptr, 0);
    // A 16-bit size always leaves room for the header in the record's 16-bit size.
    if (nBlock <= 0) return fail();
    nSize = JOBSETUP_HEADER_SIZE + static_cast<uint32_t>(nBlock);
  }
  JobSetupRecord pRecord = NewJobSetupRecord(static_cast<uint16_t>(nSize));
  if (!pRecord) return fail();
  // The record carries the names of its queue, so that SetJobSetup can later tell whether a setup
  // belongs to this printer's device and driver.
  PutJobSetupName(pRecord.get(), JOBSETUP_QUEUENAME_POS, JOBSETUP_QUEUENAME_SIZE, aPrinterName);
  PutJobSetupName(pRecord.get(), JOBSETUP_DEVICENAME_POS, JOBSETUP_NAME_SIZE, aDeviceName);
  PutJobSetupName(pRecord.get(), JOBSETUP_PORTNAME_POS, JOBSETUP_NAME_SIZE, aPortName);
  PutJobSetupName(pRecord.get(), JOBSETUP_DRIVERNAME_POS, JOBSETUP_NAME_SIZE, aDriverName);
  // A driver without EXTDEVICEMODE has no block to fill; the record then holds just the names.
  if (!aDriver.pExtDeviceMode) {
    if (!aJobSetup.SetData(std::move(pRecord))) return fail();
    ReadSettings();
    return true;
  }
  // The driver writes straight into the record, which is therefore handed to aJobSetup only after
  // the call. DM_OUT_BUFFER alone asks for the driver's current defaults.
  auto* pBlock = reinterpret_cast<win16::DEVMODE*>(pRecord.get() + JOBSETUP_HEADER_SIZE);
  const win16::INT nResult =
      aDriver.pExtDeviceMode(0, aDriver.hModule, pBlock, aDeviceName.GetStr(), aPortName.GetStr(),
                             nullptr, nullptr, win16::DM_OUT_BUFFER);
  // A failed call leaves nothing of the record it was filling.
  if (nResult < 0 || !aJobSetup.SetData(std::move(pRecord))) return fail();
  ReadSettings();
  return true;
}

// Puts the job setup before the driver and, once it is accepted, brings the DC, the resolution and
// the setting fields in line with it. On failure it returns before changing any of them, which the
// callers' restoring of old values relies on.
bool Printer::ApplyJobSetup(bool bDialog) {
  if (aDeviceName.IsEmpty() || aDriverName.IsEmpty() || !aJobSetup.HasDriverData()) return false;
  JobSetupRecord pCopy;
  {
    // This block ends the driver's binding before the DC is worked on; ReadSettings below binds
    // the driver anew. The record outlives the block in pCopy.
    BoundDriver aDriver(aDriverName);
    if (!aDriver || !aDriver.pExtDeviceMode) return false;
    const win16::HWND hParent = GetPrintDialogParent();
    // The driver works on a copy, so a cancelled dialog or a refusal leaves aJobSetup untouched.
    pCopy = aJobSetup.CopyData();
    if (!pCopy) return false;
    auto* pBlock = reinterpret_cast<win16::DEVMODE*>(pCopy.get() + JOBSETUP_HEADER_SIZE);
    // The dialog starts from the current settings and writes the user's choice back into the same
    // block. Without it the driver is only given the settings and no output is asked for.
    const win16::WORD nMode = bDialog
                                  ? win16::DM_IN_BUFFER | win16::DM_IN_PROMPT | win16::DM_OUT_BUFFER
                                  : win16::DM_IN_BUFFER;
    EnterPrintModalState();
    const win16::INT nResult =
        aDriver.pExtDeviceMode(hParent, aDriver.hModule, pBlock, aDeviceName.GetStr(),
                               aPortName.GetStr(), pBlock, nullptr, nMode);
    LeavePrintModalState();
    // The dialog answers IDOK only when the user confirmed; anything else keeps the old.
    if (bDialog ? nResult != win16::IDOK : nResult < 0) return false;
  }
  if (!aJobSetup.SetData(std::move(pCopy))) return false;
  if (hDC) {
    // In a job the DC holds the open document and cannot be given up, so ResetDC changes it in
    // place, with the drawing objects taken out meanwhile. Outside a job the DC is released, and
    // the next one is opened with the new settings.
    if (bJobActive) {
      DeselectObjects();
      win16::ResetDC(hDC, reinterpret_cast<const win16::DEVMODE*>(aJobSetup.GetDriverData()));
      ReselectObjects();
    } else {
      ReleaseDC();
    }
  }
  // This also acquires a DC again when the old one was released, and ReadSettings then measures
  // the page on it.
  RereadResolution();
  ReadSettings();
  return true;
}

void Printer::RereadResolution() {
  if (!hDC && !AcquireDC()) return;
  ChangeResolution(GetDeviceDPI(hDC));
}

// Carries the setting fields into the DEVMODE block, the reverse of ReadSettings. It changes only
// the record; the driver learns of it through ApplyJobSetup.
void Printer::WriteSettings() {
  if (!aJobSetup.HasDriverData()) return;
  JobSetupRecord pCopy = aJobSetup.CopyData();
  win16::DEVMODE* pDm = DevModeOf(pCopy.get());
  if (!pDm) return;
  // dmFields tells the driver which members to heed. The bits are added, so those the driver set
  // itself remain.
  pDm->dmFields |= kWrittenFields;
  pDm->dmCopies = static_cast<win16::INT>(nCopyCount);
  // With a nonzero dmYResolution, dmPrintQuality holds a horizontal resolution in dots per inch
  // and must not be overwritten. Otherwise quality 1 becomes draft, and leaving draft becomes
  // high, while another value such as medium is kept.
  if (pDm->dmYResolution == 0) {
    if (nQuality == 1)
      pDm->dmPrintQuality = win16::DMRES_DRAFT;
    else if (pDm->dmPrintQuality == win16::DMRES_DRAFT)
      pDm->dmPrintQuality = win16::DMRES_HIGH;
  }
  pDm->dmOrientation = bLandscape ? win16::DMORIENT_LANDSCAPE : win16::DMORIENT_PORTRAIT;
  pDm->dmPaperSize = aPaperSizes[ePaper <= PAPER_USER ? ePaper : uint16_t{PAPER_USER}];
  // Length and width override the paper size when set, so they are zero for the standard formats.
  pDm->dmPaperLength = 0;
  pDm->dmPaperWidth = 0;
  if (ePaper == PAPER_USER) {
    // DEVMODE counts in tenths of a millimetre: a sheet of 210 by 297 mm is 2100 wide and 2970
    // long. The clamp keeps larger values within a 16-bit int, at 32767.
    const Size aTenths = PixelToLogic(aPaperSizePixel, MapMode(MAP_10TH_MM));
    pDm->dmPaperLength = static_cast<win16::INT>(std::clamp<int32_t>(aTenths.Height(), 0, 0x7FFF));
    pDm->dmPaperWidth = static_cast<win16::INT>(std::clamp<int32_t>(aTenths.Width(), 0, 0x7FFF));
  }
  BoundDriver aDriver(aDriverName);
  if (aDriver.pDeviceCaps) {
    const std::vector<win16::WORD> aBins = aDriver.Bins(aDeviceName, aPortName);
    // nPaperBin is an index, while the driver wants its own code: with bin codes 1 and 4, index 1
    // writes 4. An index outside the list leaves the source as it was.
    if (nPaperBin < aBins.size()) pDm->dmDefaultSource = static_cast<win16::INT>(aBins[nPaperBin]);
  }
  static_cast<void>(aJobSetup.SetData(std::move(pCopy)));
}

// Fills the setting fields from the DEVMODE block and the page measures from the DC. The paper
// starts as PAPER_USER, which remains when no standard size matches.
void Printer::ReadSettings() {
  ePaper = PAPER_USER;
  if (const win16::DEVMODE* pDm = DevModeOf(aJobSetup)) {
    // When the driver does not make the copies, the count is the printer's own and the block must
    // not overwrite it. A count of zero or below is read as 1.
    if (bDriverCopies) nCopyCount = static_cast<uint16_t>(pDm->dmCopies > 0 ? pDm->dmCopies : 1);
    nQuality = pDm->dmPrintQuality == win16::DMRES_DRAFT ? 1 : 0;
    bLandscape = pDm->dmOrientation != win16::DMORIENT_PORTRAIT ? 1 : 0;
    BoundDriver aDriver(aDriverName);
    const std::vector<win16::WORD> aBins = aDriver.Bins(aDeviceName, aPortName);
    // Without a driver or its bin list this is 0, and SetPaperBin then refuses every index.
    nBinCount = static_cast<uint16_t>(aBins.size());
    nPaperBin = 0;
    // The reverse of the lookup in WriteSettings: with codes 1, 4 and 7, a source of 4 gives index
    // 1. A code not in the list leaves index 0.
    for (size_t n = 0; n < aBins.size(); ++n)
      if (aBins[n] == static_cast<win16::WORD>(pDm->dmDefaultSource)) {
        nPaperBin = static_cast<uint16_t>(n);
        break;
      }
    for (uint16_t n = 0; n < PAPER_USER; ++n)
      if (aPaperSizes[n] == pDm->dmPaperSize) ePaper = n;
  }
  // Cleared first, so that without a DC the measures are empty and not those of earlier settings.
  aPaperSizePixel = Size();
  aPageOffset = Point();
  aOutputSizePixel = Size();
  if (!hDC && !AcquireDC()) return;
  // A driver need not know an escape, so support is asked for first, by passing the escape's
  // number as input. When either step fails the caller keeps its zero value.
  const auto query = [this](win16::INT nEscape, win16::POINT& rOut) {
    const win16::INT nAsk = nEscape;
    if (win16::Escape(hDC, win16::QUERYESCSUPPORT, sizeof nAsk,
                      reinterpret_cast<const char*>(&nAsk), nullptr) <= 0)
      return false;
    return win16::Escape(hDC, nEscape, 0, nullptr, &rOut) > 0;
  };
  win16::POINT aPoint{};
  if (query(win16::GETPHYSPAGESIZE, aPoint)) aPaperSizePixel = Size(aPoint.x, aPoint.y);
  aPoint = win16::POINT{};
  if (query(win16::GETPRINTINGOFFSET, aPoint)) aPageOffset = Point(aPoint.x, aPoint.y);
  // This is the printable area, whereas aPaperSizePixel is the whole sheet and aPageOffset is
  // where printing begins on it.
  aOutputSizePixel =
      Size(win16::GetDeviceCaps(hDC, win16::HORZRES), win16::GetDeviceCaps(hDC, win16::VERTRES));
}

// ---- Settings -----------------------------------------------------------------------------------

template <class Change>
bool Printer::CommitSetting(Change aChange) {
  // The old values are saved before the change runs, since the change and WriteSettings alter both
  // the fields and the record. A new setting that a change may touch has to be saved and restored
  // here as well.
  const JobSetup aOldJobSetup = aJobSetup;
  const uint16_t nOldPaper = ePaper, nOldQuality = nQuality, nOldLandscape = bLandscape;
  const uint16_t nOldBin = nPaperBin, nOldCopies = nCopyCount;
  const uint8_t bOldCollate = bCollate, bOldDriverCopies = bDriverCopies;
  const Size aOldPaperSize = aPaperSizePixel;
  // The order is fixed: the change sets fields, WriteSettings carries them into the record, and
  // ApplyJobSetup gives the record to the driver and reads the fields back. After success the
  // fields thus show what the record holds.
  aChange();
  WriteSettings();
  if (!ApplyJobSetup(false)) {
    aJobSetup = aOldJobSetup;
    ePaper = nOldPaper;
    nQuality = nOldQuality;
    bLandscape = nOldLandscape;
    nPaperBin = nOldBin;
    nCopyCount = nOldCopies;
    bCollate = bOldCollate;
    bDriverCopies = bOldDriverCopies;
    aPaperSizePixel = aOldPaperSize;
    return false;
  }
  // Each change replaces the one before, so the next page queued carries the latest setup with all
  // changes in it.
  if (bJobActive && nQueueMode) pPageJobSetup.reset(new (std::nothrow) JobSetup(aJobSetup));
  return true;
}

bool Printer::Setup() {
  if (IsBusy()) return false;
  return ApplyJobSetup(true);
}

bool Printer::SetJobSetup(const JobSetup& rJobSetup) {
  if (IsBusy() || !rJobSetup.GetData()) return false;
  // A driver's block has a private part that only the same driver understands, so a record of
  // another device, driver, version or size is turned away.
  if (!rJobSetup.GetDeviceName().Equals(aDeviceName) ||
      !rJobSetup.GetDriverName().Equals(aDriverName) ||
      rJobSetup.GetVersion() != aJobSetup.GetVersion() ||
      rJobSetup.GetSize() != aJobSetup.GetSize())
    return false;
  // Restoring the record is enough here, because the setting fields change only after
  // ApplyJobSetup has succeeded.
  const JobSetup aOld = aJobSetup;
  aJobSetup = rJobSetup;
  if (!ApplyJobSetup(false)) {
    aJobSetup = aOld;
    return false;
  }
  return true;
}

bool Printer::SetCopyCount(uint16_t nCount, bool bNewCollate) {
  if (IsBusy()) return false;
  win16::DWORD nDriverMax = kCapsFailed;
  {
    // The driver is freed before CommitSetting, which binds it again for itself.
    BoundDriver aDriver(aDriverName);
    nDriverMax = aDriver.Caps(aDeviceName, aPortName, win16::DC_COPIES);
  }
  return CommitSetting([&] {
    // The driver makes the copies when it can do more than one: an answer of 99 sets the flag, 1
    // or a failure clears it. It is set inside the change, so that ReadSettings already goes by
    // it.
    bDriverCopies = nDriverMax != kCapsFailed && nDriverMax > 1 ? 1 : 0;
    // Zero copies are taken as one.
    nCopyCount = nCount ? nCount : 1;
    bCollate = bNewCollate ? 1 : 0;
  });
}

bool Printer::SetQuality(uint16_t nNewQuality) {
  // Unlike the other settings here, the quality cannot be changed while a job is active.
  if (!HasSupport(SUPPORT_QUALITY, bJobActive)) return false;
  if (nNewQuality == nQuality) return true;
  return CommitSetting([&] {
    nQuality = nNewQuality;
    // The quality is told by dmPrintQuality alone.
    JobSetupRecord pCopy = aJobSetup.CopyData();
    if (win16::DEVMODE* pDm = DevModeOf(pCopy.get())) {
      // WriteSettings leaves dmPrintQuality alone as long as this is nonzero, so the new quality
      // would be lost without it.
      pDm->dmYResolution = 0;
      static_cast<void>(aJobSetup.SetData(std::move(pCopy)));
    }
  });
}

bool Printer::SetOrientation(bool bNewLandscape) {
  if (!HasSupport(SUPPORT_ORIENTATION)) return false;
  if ((bLandscape != 0) == bNewLandscape) return true;
  return CommitSetting([&] { bLandscape = bNewLandscape ? 1 : 0; });
}

bool Printer::SetPaperBin(uint16_t nBin) {
  // The count comes from the last ReadSettings, so valid indexes run from 0 to nBinCount - 1.
  if (!HasSupport(SUPPORT_PAPERBIN) || nBin >= nBinCount) return false;
  if (nBin == nPaperBin) return true;
  return CommitSetting([&] { nPaperBin = nBin; });
}

bool Printer::SetPaper(PaperFormat eNewPaper) {
  if (!HasSupport(SUPPORT_PAPER) || eNewPaper > PAPER_USER) return false;
  if (eNewPaper == ePaper) return true;
  return CommitSetting([&] { ePaper = eNewPaper; });
}

// The size comes in logical units, but it is compared and stored in pixels.
bool Printer::SetPaperSizePixel(const Size& rSize) {
  if (!HasSupport(SUPPORT_PAPERSIZE)) return false;
  const Size aPixel = LogicToPixel(rSize);
  // Within a thousandth of the new size counts as the same paper.
  const auto near = [](int32_t nOld, int32_t nNew) {
    // Taken in 64 bits, so that neither the difference nor the sign change can overflow. For a new
    // width of 4961 the tolerance is 4: an old width of 4958 counts as equal, 4956 does not. Below
    // 1000 the two must match exactly.
    const int64_t nDiff = int64_t{nOld} - nNew;
    return (nDiff < 0 ? -nDiff : nDiff) <= (nNew < 0 ? -int64_t{nNew} : int64_t{nNew}) / 1000;
  };
  if (near(aPaperSizePixel.Width(), aPixel.Width()) &&
      near(aPaperSizePixel.Height(), aPixel.Height()))
    return true;
  return CommitSetting([&] {
    aPaperSizePixel = aPixel;
    // WriteSettings writes a length and width only for PAPER_USER, so the size would not reach the
    // driver with a standard format.
    ePaper = PAPER_USER;
  });
}

String Printer::GetPaperBinName(uint16_t nBin) {
  BoundDriver aDriver(aDriverName);
  const win16::DWORD nCount = aDriver.Caps(aDeviceName, aPortName, win16::DC_BINNAMES);
  // The count is checked before it sizes the buffer. This also covers a driver that could not be
  // loaded, for which Caps answers kCapsFailed.
  if (nCount == kCapsFailed || nBin >= nCount || nCount > 0x7FFF) return String();
  std::vector<char> aNames(nCount * win16::CCHBINNAME);
  if (aDriver.Caps(aDeviceName, aPortName, win16::DC_BINNAMES, aNames.data()) != nCount)
    return String();
  // The names lie in entries of CCHBINNAME characters, so bin 2 starts at twice that. A name that
  // fills its entry has no closing zero, hence the bounded length.
  const char* pName = aNames.data() + size_t{nBin} * win16::CCHBINNAME;
  return String(pName, static_cast<uint16_t>(strnlen(pName, win16::CCHBINNAME)));
}

bool Printer::HasSupport(PrinterSupport eSupport, bool bJob) {
  BoundDriver aDriver(aDriverName);
  if (!aDriver || !aDriver.pDeviceCaps) return false;
  switch (eSupport) {
    case SUPPORT_ORIENTATION: {
      const win16::DWORD n = aDriver.Caps(aDeviceName, aPortName, win16::DC_ORIENTATION);
      // The driver answers the angle between portrait and landscape, such as 90 or 270; 0 means
      // that it has no landscape.
      return n != 0 && n != kCapsFailed;
    }
    case SUPPORT_QUALITY: return !bJob;
    case SUPPORT_PAPERBIN: {
      const win16::DWORD n = aDriver.Caps(aDeviceName, aPortName, win16::DC_BINS);
      // A single bin offers nothing to choose, so it counts as no support.
      return n != kCapsFailed && n > 1;
    }
    case SUPPORT_PAPERSIZE:
    case SUPPORT_PAPER: return true;
  }
  return false;
}

bool Printer::SetPrinterProps(const Printer& rPrinter) {
  if (IsBusy()) return false;
  if (!rPrinter.aPrinterName.Equals(aPrinterName)) {
    // Another driver's settings are never given to this queue's driver.
    const PrinterQueueList* pList = GetPrinterQueues();
    const PrinterQueue* pQueue = pList ? pList->Find(rPrinter.aPrinterName) : nullptr;
    if (!pQueue) return false;
    // The DC was opened for the old device, so it goes before the names change.
    ReleaseDC();
    aPrinterName = pQueue->aQueueName;
    aDeviceName = pQueue->aDevice;
    aPortName = pQueue->aPort;
    aDriverName = pQueue->aDriver;
  }
  aJobSetup = rPrinter.aJobSetup;
  bDefaultPrinter = rPrinter.bDefaultPrinter;
  bPrintToFile = rPrinter.bPrintToFile;
  const bool bApplied = ApplyJobSetup(false);
  // After a refusal the fields still describe the former setup, so they are read from the one just
  // taken over, which stays.
  if (!bApplied) ReadSettings();
  return bApplied;
}

// ---- The print dialogs' blocks ----------------------------------------------------------------

uint16_t Printer::CreateDevNames() const {
  const size_t nDriver = std::strlen(aDriverName.GetStr());
  const size_t nDevice = std::strlen(aDeviceName.GetStr());
  const size_t nPort = std::strlen(aPortName.GetStr());
  // The block is the DEVNAMES head followed by three zero-terminated texts. With names of 5, 10
  // and 5 characters after a head of 8 bytes, the offsets are 8, 14 and 25 and the size is 31.
  const size_t nSize = sizeof(win16::DEVNAMES) + nDriver + 1 + nDevice + 1 + nPort + 1;
  // The offsets in the head are 16-bit, so a larger block could not be described.
  if (nSize > 0xFFFF) return 0;
  const win16::HGLOBAL h = win16::GlobalAlloc(win16::GMEM_MOVEABLE | win16::GMEM_ZEROINIT,
                                              static_cast<win16::DWORD>(nSize));
  if (!h) return 0;
  auto* pBlock = static_cast<uint8_t*>(win16::GlobalLock(h));
  if (!pBlock) {
    win16::GlobalFree(h);
    return 0;
  }
  win16::DEVNAMES aNames;
  aNames.wDriverOffset = sizeof(win16::DEVNAMES);
  aNames.wDeviceOffset = static_cast<win16::WORD>(aNames.wDriverOffset + nDriver + 1);
  aNames.wOutputOffset = static_cast<win16::WORD>(aNames.wDeviceOffset + nDevice + 1);
  aNames.wDefault = bDefaultPrinter ? win16::DN_DEFAULTPRN : 0;
  std::memcpy(pBlock, &aNames, sizeof aNames);
  // Only the characters are copied; the closing zeros are there already from GMEM_ZEROINIT.
  std::memcpy(pBlock + aNames.wDriverOffset, aDriverName.GetStr(), nDriver);
  std::memcpy(pBlock + aNames.wDeviceOffset, aDeviceName.GetStr(), nDevice);
  std::memcpy(pBlock + aNames.wOutputOffset, aPortName.GetStr(), nPort);
  win16::GlobalUnlock(h);
  // The block is unlocked and belongs to the caller from here on.
  return h;
}

uint16_t Printer::CreateDevMode() const {
  // The block is the driver's part of the record alone, since the dialogs know nothing of the
  // record's header.
  if (!aJobSetup.HasDriverData()) return 0;
  const uint16_t nSize = aJobSetup.GetDriverDataSize();
  const win16::HGLOBAL h = win16::GlobalAlloc(win16::GMEM_MOVEABLE | win16::GMEM_ZEROINIT, nSize);
  if (!h) return 0;
  void* p = win16::GlobalLock(h);
  if (!p) {
    win16::GlobalFree(h);
    return 0;
  }
  std::memcpy(p, aJobSetup.GetDriverData(), nSize);
  win16::GlobalUnlock(h);
  return h;
}

bool Printer::SetFromDialogData(uint16_t hDevNames, uint16_t hDevMode) {
  const auto* pNames =
      static_cast<const uint8_t*>(hDevNames ? win16::GlobalLock(hDevNames) : nullptr);
  // hDevMode is freed on each way out through this, also when its content was never read.
  const auto freeMode = [hDevMode] {
    if (hDevMode) win16::GlobalFree(hDevMode);
  };
  if (!pNames) {
    freeMode();
    return false;
  }
  // The offsets in the head are checked against this size when BlockText reads the texts. The
  // driver's name is not read: it comes from the queue that is found.
  const size_t nNamesSize = win16::GlobalSize(hDevNames);
  win16::DEVNAMES aNames;
  if (nNamesSize < sizeof aNames) {
    win16::GlobalUnlock(hDevNames);
    win16::GlobalFree(hDevNames);
    freeMode();
    return false;
  }
  std::memcpy(&aNames, pNames, sizeof aNames);
  const String aDevice = BlockText(pNames, nNamesSize, aNames.wDeviceOffset);
  const String aOutput = BlockText(pNames, nNamesSize, aNames.wOutputOffset);

  ClearQueue();
  pPageQueue.reset();
  // The DC of the old queue is released while the names still belong to it.
  ReleaseDC();
  aJobSetup = JobSetup();
  ResetJobFields();

  // Queues are looked up as device and port with a comma between, so device Laser on LPT1: is
  // sought as Laser,LPT1:.
  String aQueueName = aDevice;
  aQueueName += ',';
  aQueueName += aOutput;
  const PrinterQueueList* pList = GetPrinterQueues();
  // Looked up separately because ChooseQueue falls back to the default queue without saying so. In
  // that case the printer is left usable with the defaults of that queue, and the call still
  // answers false.
  const bool bFound = pList && pList->Find(aQueueName);
  ChooseQueue(aQueueName);
  static_cast<void>(MakeDefaultJobSetup());
  bDefaultPrinter = (aNames.wDefault & win16::DN_DEFAULTPRN) ? 1 : 0;
  win16::GlobalUnlock(hDevNames);
  win16::GlobalFree(hDevNames);
  if (!bFound) {
    // The block belongs to a queue that is not there: its driver's settings are not applied.
    freeMode();
    return false;
  }

  const auto* pMode = static_cast<const uint8_t*>(hDevMode ? win16::GlobalLock(hDevMode) : nullptr);
  if (pMode) {
    const uint16_t nSize = aJobSetup.GetSize();
    // The record just made from the defaults is the base, so its header and names stay and only
    // the driver's part is overwritten.
    JobSetupRecord pRecord = aJobSetup.CopyData();
    if (pRecord && nSize > JOBSETUP_HEADER_SIZE) {
      // Read within the block: what it lacks stays as the defaults have it.
      const size_t nTake =
          std::min<size_t>(nSize - JOBSETUP_HEADER_SIZE, win16::GlobalSize(hDevMode));
      // If the driver's part of the record has 200 bytes and the dialog's block 160, the first 160
      // are replaced and the last 40 remain the defaults.
      std::memcpy(pRecord.get() + JOBSETUP_HEADER_SIZE, pMode, nTake);
      // The defaults are kept aside because SetData replaces the record before the driver has
      // judged the new one.
      const JobSetup aDefaults = aJobSetup;
      if (aJobSetup.SetData(std::move(pRecord)) && !ApplyJobSetup(false)) {
        // Settings the driver refuses are not kept.
        aJobSetup = aDefaults;
        ReadSettings();
      }
    }
    win16::GlobalUnlock(hDevMode);
  }
  freeMode();
  // True as soon as the named queue was taken, even when its settings were refused and the
  // defaults are in force.
  return true;
}
