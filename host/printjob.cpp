#include "printjob.h"

#include <string_view>
#include <system_error>
#include <vector>

#include "foundation/bitmap.h"
#include "kutils/memorystream.h"
#include "output/gdimetafile.h"
#include "output/metafilestream.h"
#include "output/printer.h"
#include "picturedevice.h"
#include "rendercommand.h"
#include "renderjob.h"
#include "samplemetafile.h"
#include "win16.h"

namespace {

std::string Quoted(const std::filesystem::path& rPath) { return "\"" + rPath.string() + "\""; }

// The printer's end, seen through its handlers.
struct JobWatch {
  bool bEnded = false;
  bool bFailed = false;
  int32_t OnEnd(Printer*) { return bEnded = true, 0; }
  int32_t OnError(Printer*) { return bFailed = true, 0; }
};

// Pages across and down that the picture needs at its size.
int PagesFor(int32_t nPicture, int32_t nPage) {
  if (nPage <= 0) return 0;
  return static_cast<int>((int64_t{nPicture} + nPage - 1) / nPage);
}

bool PrintMetaFile(const PrintCommand& rCommand, GDIMetaFile& rMtf, int& rPages,
                   std::string& rMessage) {
  const char* pQueue =
      rCommand.aPrinter == "dot" ? "Dot Matrix Printer,LPT2:" : "PostScript Printer,LPT1:";
  Printer aPrinter(pQueue);
  const Size aPage = aPrinter.GetOutputSizePixel();
  // The picture as the screen shows it, printed as large as it is there: its pixels at the
  // screen's resolution, spread over the printer's.
  PictureDevice aScreen;
  const Size aOnScreen =
      aScreen.GetDevice().LogicToPixel(rMtf.GetPrefSize(), rMtf.GetPrefMapMode());
  if (aOnScreen.Width() < 1 || aOnScreen.Height() < 1 || aOnScreen.Width() > RENDER_MAX_SIDE ||
      aOnScreen.Height() > RENDER_MAX_SIDE) {
    rMessage = "the picture's size is not one that can be printed";
    return false;
  }
  if (!aScreen.Prepare(aOnScreen, rMessage)) return false;
  rMtf.Play(aScreen.GetDevice(), Point(0, 0), aOnScreen);
  const Bitmap aBitmap = aScreen.GetDevice().SaveToBitmap(Point(0, 0), aOnScreen);
  const Resolution aScreenRes = aScreen.GetDevice().GetResolution();
  const Resolution aPrinterRes = aPrinter.GetResolution();
  const Size aPicture(
      static_cast<int32_t>(int64_t{aOnScreen.Width()} * aPrinterRes.nX / aScreenRes.nX),
      static_cast<int32_t>(int64_t{aOnScreen.Height()} * aPrinterRes.nY / aScreenRes.nY));
  const int nAcross = PagesFor(aPicture.Width(), aPage.Width());
  const int nDown = PagesFor(aPicture.Height(), aPage.Height());
  if (nAcross < 1 || nDown < 1) {
    rMessage = "the picture has no size to print";
    return false;
  }
  if (int64_t{nAcross} * nDown > PRINT_MAX_PAGES) {
    rMessage = "the picture needs " + std::to_string(int64_t{nAcross} * nDown) +
               " pages; at most " + std::to_string(PRINT_MAX_PAGES) + " are printed";
    return false;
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
  for (int nRow = 0; nRow < nDown; ++nRow) {
    for (int nColumn = 0; nColumn < nAcross; ++nColumn) {
      if (!aPrinter.StartPage()) break;
      const Point aPos(-nColumn * aPage.Width(), -nRow * aPage.Height());
      aPrinter.DrawBitmapScaled(aPos, aPicture, aBitmap);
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
      rMessage = "cannot write " + Quoted(aFile);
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
  GDIMetaFile aMtf;
  if (rCommand.aInput.empty()) {
    if (!RecordSampleMetaFile(aMtf)) {
      rMessage = "the embedded sample could not be recorded";
      return false;
    }
  } else {
    std::vector<uint8_t> aBytes;
    if (!ReadPictureFile(rCommand.aInput, aBytes, rMessage)) return false;
    if (ClassifyPicture(aBytes.data(), aBytes.size()) != PictureKind::MetaFile) {
      rMessage = "cannot print " + Quoted(rCommand.aInput) + ": not a metafile (\"KNGDI\")";
      return false;
    }
    MemoryStream aStream(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
    ReadMetaFile(aStream, aMtf);
    if (aStream.HasError()) {
      rMessage = "cannot read " + Quoted(rCommand.aInput) + ": not a readable metafile";
      return false;
    }
  }
  return PrintMetaFile(rCommand, aMtf, rPages, rMessage);
}
