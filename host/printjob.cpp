#include "printjob.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <system_error>
#include <vector>

#include "foundation/bitmap.h"
#include "output/printer.h"
#include "picture.h"
#include "picturedevice.h"
#include "renderjob.h"
#include "win16.h"

namespace {

// The most bytes of the picture drawn at once.
constexpr int32_t kBandBytes = 4 << 20;

// The printer's end, seen through its handlers.
struct JobWatch {
  bool bEnded = false;
  bool bFailed = false;
  int32_t OnEnd(Printer*) { return bEnded = true, 0; }
  int32_t OnError(Printer*) { return bFailed = true, 0; }
};

// Pages along an axis that a length needs.
int PagesFor(double fLength, int32_t nPage) {
  return static_cast<int>(std::ceil(fLength / nPage - 1e-9));
}

// Where the picture goes: its size in the printer's pixels, and the pages across and down.
struct Layout {
  double fWidth = 0;
  double fHeight = 0;
  int nAcross = 1;
  int nDown = 1;
};

// rInches: the picture's size on the screen, in inches.
Layout LayOut(bool bActualSize, double fInchesX, double fInchesY, const Size& rPage,
              const Resolution& rPrinter) {
  Layout a;
  a.fWidth = fInchesX * rPrinter.nX;
  a.fHeight = fInchesY * rPrinter.nY;
  if (!bActualSize) {
    const double k = std::min(rPage.Width() / a.fWidth, rPage.Height() / a.fHeight);
    a.fWidth *= k;
    a.fHeight *= k;
    return a;
  }
  // A last column or row of a sliver shrinks the picture so that it ends on the page before;
  // shrinking along one axis may leave a sliver along the other, so until none is left.
  const double fSliverX = PRINT_SLIVER_MM / 25.4 * rPrinter.nX;
  const double fSliverY = PRINT_SLIVER_MM / 25.4 * rPrinter.nY;
  for (;;) {
    a.nAcross = PagesFor(a.fWidth, rPage.Width());
    a.nDown = PagesFor(a.fHeight, rPage.Height());
    double k = 1;
    if (a.nAcross > 1 && a.fWidth - (a.nAcross - 1.0) * rPage.Width() < fSliverX)
      k = std::min(k, (a.nAcross - 1.0) * rPage.Width() / a.fWidth);
    if (a.nDown > 1 && a.fHeight - (a.nDown - 1.0) * rPage.Height() < fSliverY)
      k = std::min(k, (a.nDown - 1.0) * rPage.Height() / a.fHeight);
    if (k >= 1) return a;
    a.fWidth *= k;
    a.fHeight *= k;
  }
}

bool PrintPicture(const PrintCommand& rCommand, Picture& rPicture, int& rPages,
                  std::string& rMessage) {
  const char* pQueue =
      rCommand.aPrinter == "dot" ? "Dot Matrix Printer,LPT2:" : "PostScript Printer,LPT1:";
  Printer aPrinter(pQueue);
  const Size aPage = aPrinter.GetOutputSizePixel();
  const Resolution aPrinterRes = aPrinter.GetResolution();
  const Size aOnScreen = rPicture.GetSizePixel();
  if (aOnScreen.Width() < 1 || aOnScreen.Height() < 1 || aOnScreen.Width() > RENDER_MAX_SIDE ||
      aOnScreen.Height() > RENDER_MAX_SIDE || aPage.Width() < 1 || aPage.Height() < 1) {
    rMessage = "the size of " + rPicture.GetName() + " is not one that can be printed";
    return false;
  }
  const Resolution aScreenRes = PictureDevice().GetDevice().GetResolution();
  const Layout aLayout =
      LayOut(rCommand.bActualSize, static_cast<double>(aOnScreen.Width()) / aScreenRes.nX,
             static_cast<double>(aOnScreen.Height()) / aScreenRes.nY, aPage, aPrinterRes);
  if (int64_t{aLayout.nAcross} * aLayout.nDown > PRINT_MAX_PAGES) {
    rMessage = rPicture.GetName() + " needs " +
               std::to_string(int64_t{aLayout.nAcross} * aLayout.nDown) + " pages; at most " +
               std::to_string(PRINT_MAX_PAGES) + " are printed";
    return false;
  }
  const Size aPrinted(std::max<int32_t>(1, static_cast<int32_t>(std::lround(aLayout.fWidth))),
                      std::max<int32_t>(1, static_cast<int32_t>(std::lround(aLayout.fHeight))));
  // The picture is drawn at the printer's finer resolution with square pixels, so that its
  // text and lines are as sharp as the printer prints them and keep their shapes; the
  // printer spreads those pixels over its own, which may be wider than they are high.
  const int32_t nSquare = std::max(aPrinterRes.nX, aPrinterRes.nY);
  const double fDrawX = aLayout.fWidth * nSquare / aPrinterRes.nX;
  const double fDrawY = aLayout.fHeight * nSquare / aPrinterRes.nY;
  const double fFit = std::min(1.0, RENDER_MAX_SIDE / std::max(fDrawX, fDrawY));
  const Size aDrawn(std::max<int32_t>(1, static_cast<int32_t>(std::lround(fDrawX * fFit))),
                    std::max<int32_t>(1, static_cast<int32_t>(std::lround(fDrawY * fFit))));
  PictureDevice aDevice;
  if (!DrawPicture(rPicture, aDrawn, aDevice, rMessage)) return false;
  // Handed to the printer in bands of rows: the printer takes pictures as DIBs, and one of a
  // whole page would be larger than a block of memory may be.
  struct Band {
    Bitmap aBitmap;
    int32_t nTop = 0;  // the printer's rows it covers
    int32_t nBottom = 0;
  };
  auto PrintedRow = [&](int64_t nRow) {
    return static_cast<int32_t>(nRow * aPrinted.Height() / aDrawn.Height());
  };
  const int32_t nBandRows = std::max<int32_t>(1, kBandBytes / (aDrawn.Width() * 3));
  std::vector<Band> aBands;
  for (int32_t nTop = 0; nTop < aDrawn.Height(); nTop += nBandRows) {
    const Size aBandSize(aDrawn.Width(), std::min(nBandRows, aDrawn.Height() - nTop));
    aBands.push_back({aDevice.GetDevice().SaveToBitmap(Point(0, nTop), aBandSize), PrintedRow(nTop),
                      PrintedRow(int64_t{nTop} + aBandSize.Height())});
  }

  JobWatch aWatch;
  aPrinter.SetEndPrintHdl(Link::Create<&JobWatch::OnEnd>(&aWatch));
  aPrinter.SetErrorHdl(Link::Create<&JobWatch::OnError>(&aWatch));
  // The queue printer prints the recorded pages in the background, band by band where the
  // device bands.
  aPrinter.SetQueueMode(1);
  const size_t nFirstJob = win16::printing::Jobs().size();
  if (!aPrinter.StartJob("knhost print")) {
    rMessage = "the printer did not start the job";
    return false;
  }
  for (int nRow = 0; nRow < aLayout.nDown; ++nRow) {
    for (int nColumn = 0; nColumn < aLayout.nAcross; ++nColumn) {
      if (!aPrinter.StartPage()) break;
      for (const Band& r : aBands)
        aPrinter.DrawBitmapScaled(Point(-nColumn * aPage.Width(), r.nTop - nRow * aPage.Height()),
                                  Size(aPrinted.Width(), r.nBottom - r.nTop), r.aBitmap);
      if (!aPrinter.EndPage()) break;
    }
  }
  static_cast<void>(aPrinter.EndJob());
  win16::MSG aMsg;
  while (!aWatch.bEnded && win16::GetMessage(&aMsg, 0, 0, 0)) {
    win16::TranslateMessage(&aMsg);
    win16::DispatchMessage(&aMsg);
  }
  const auto& rJobs = win16::printing::Jobs();
  if (aWatch.bFailed || rJobs.size() <= nFirstJob ||
      rJobs.back().state != win16::printing::JobState::Done) {
    rMessage = "the printer did not print the job";
    return false;
  }
  std::error_code aError;
  std::filesystem::create_directories(rCommand.aOutput, aError);
  rPages = 0;
  for (const win16::printing::PrintedPage& rPage : rJobs.back().pages) {
    const auto aFile = rCommand.aOutput / ("page-" + std::to_string(rPage.number) + ".png");
    if (!rPage.SavePng(aFile)) {
      rMessage = "cannot write \"" + aFile.string() + "\"";
      return false;
    }
    ++rPages;
  }
  return true;
}

}  // namespace

bool ParsePrintCommand(int nArgs, const char* const* ppArgs, PrintCommand& rCommand,
                       std::string& rMessage) {
  bool bInput = false;
  for (int i = 0; i < nArgs; ++i) {
    const std::string_view aArg = ppArgs[i];
    if (aArg == "-o" || aArg == "--output") {
      if (i + 1 >= nArgs || *ppArgs[i + 1] == 0) {
        rMessage = "-o needs the folder to write the pages into";
        return false;
      }
      rCommand.aOutput = ppArgs[++i];
    } else if (aArg == "--printer") {
      const std::string_view aValue = i + 1 < nArgs ? ppArgs[++i] : "";
      if (aValue != "ps" && aValue != "dot") {
        rMessage = "--printer takes ps or dot";
        return false;
      }
      rCommand.aPrinter = aValue;
    } else if (aArg == "--actual-size") {
      rCommand.bActualSize = true;
    } else if (aArg.size() > 1 && aArg[0] == '-') {
      rMessage = "unknown option \"" + std::string(aArg) + "\"";
      return false;
    } else if (bInput) {
      rMessage = "only one file can be printed at a time";
      return false;
    } else {
      rCommand.aInput = ppArgs[i];
      bInput = true;
    }
  }
  return true;
}

bool RunPrintJob(const PrintCommand& rCommand, int& rPages, std::string& rMessage) {
  Picture aPicture;
  return ReadPicture(rCommand.aInput, aPicture, rMessage) &&
         PrintPicture(rCommand, aPicture, rPages, rMessage);
}
