// Documents on printer DCs: pages and their images, bands, the abort procedure, the spooler's
// faults, new settings between pages, and the escapes of the older printing interface.
#include <filesystem>
#include <fstream>

#include "printfixture.h"

using namespace win16;

namespace {

using printing::Jobs;
using printing::JobState;

// What the abort procedure was asked, and after how many calls it cancels (0: never).
struct AbortLog {
  // One entry for each call, in order: 0 when a page or band is finished, SP_OUTOFDISK while a job
  // waits for disk space.
  std::vector<INT> codes;
  size_t cancelAt = 0;
};
// A global because an abort procedure is given just a DC and a code, with no room for a pointer to
// the test.
AbortLog abortLog;

// The code is logged before the count is compared, so the present call counts: with cancelAt 2 the
// first call sees 1 < 2 and goes on, the second sees 2 < 2 and cancels. Later calls would cancel
// too.
BOOL LoggingAbortProc(HDC, INT code) {
  abortLog.codes.push_back(code);
  return abortLog.cancelAt == 0 || abortLog.codes.size() < abortLog.cancelAt ? TRUE : FALSE;
}

// Tests have to delete their DCs and brushes before they end, since the destructor of PrintTest
// compares the GDI counts and expects both drivers to be unloaded.
class JobTest : public PrintTest {
 protected:
  // The log outlives each fixture object, so it is cleared here, or codes and cancelAt would leak
  // into the next test.
  JobTest() { abortLog = AbortLog(); }
  // Answers what StartDoc answers: positive for a started document, otherwise an SP_ code. With a
  // null output the document goes to the port the DC was created on.
  static INT Start(HDC dc, const char* name, const char* output = nullptr) {
    DOCINFO info;
    info.lpszDocName = name;
    info.lpszOutput = output;
    return StartDoc(dc, &info);
  }
  // A page with a black box, ended by EndPage.
  static INT BoxPage(HDC dc, INT left, INT top) {
    // The box is 20 by 10, 200 pixels. The result of StartPage is dropped, as faults and cancelled
    // jobs show in what EndPage answers.
    StartPage(dc);
    PatBlt(dc, left, top, 20, 10, BLACKNESS);
    return EndPage(dc);
  }
};

TEST_F(JobTest, ThreePagesOnEachDriverShowWhatWasDrawn) {
  const std::vector<BYTE> ps75 = PostScriptSettings(75);
  struct Case {
    const char* driver;
    const char* device;
    // Points into ps75 for the PostScript case, so that block has to outlive the table. Null takes
    // the driver's default settings.
    const DEVMODE* settings;
    // Zero for PostScript, because PrintMetaFiles asks for bands just where RASTERCAPS reports
    // RC_BANDING. The dot matrix needs six: five of 272 rows reach row 1360, and a last one holds
    // the remaining 128.
    size_t bandsPerPage;
  };
  const Case cases[] = {
      {"PSPRINT", printing::kPostScriptDevice, AsDevMode(ps75), 0},
      {"DOTPRINT", printing::kDotMatrixDevice, nullptr, 6},  // 1488 rows in bands of 272
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    // Each page has its box 100 pixels further right, at 10, 110 and 210, so a page that kept the
    // drawing of another would show up in the ink count and in the mask.
    std::vector<HMETAFILE> pages;
    for (int i = 0; i < 3; ++i)
      pages.push_back(BlackBox(static_cast<INT>(10 + 100 * i), 300, 10, 5));
    const int job = PrintMetaFiles(c.driver, c.device, "LPT1:", c.settings, pages);
    // PrintMetaFiles leaves the metafiles to its caller. They are deleted before the assertion
    // below, which may leave the test early.
    for (HMETAFILE mf : pages) DeleteMetaFile(mf);
    ASSERT_GE(job, 0);
    const printing::PrintJob& j = Jobs()[static_cast<size_t>(job)];
    EXPECT_EQ(j.state, JobState::Done);
    EXPECT_EQ(j.document, "Pages");
    EXPECT_EQ(j.driver, c.driver);
    // Both cases pass LPT1: themselves, so the dot matrix printer is not on the LPT2: that
    // DotMatrixDC uses.
    EXPECT_EQ(j.output, "LPT1:");
    ASSERT_EQ(j.pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const printing::PrintedPage& page = j.pages[static_cast<size_t>(i)];
      EXPECT_EQ(page.number, i + 1);
      EXPECT_EQ(page.bands.size(), c.bandsPerPage);
      // The box of this page, and only it: ten by five pixels.
      EXPECT_EQ(InkOf(page), 50);
      // The window starts two pixels left of the box and one row above it, so a box shifted by a
      // single pixel or of the wrong size changes the mask.
      EXPECT_EQ(PageMask(page, 8 + 100 * i, 299, 14, 7), (std::vector<std::string>{
                                                             "..............",
                                                             "..##########..",
                                                             "..##########..",
                                                             "..##########..",
                                                             "..##########..",
                                                             "..##########..",
                                                             "..............",
                                                         }));
    }
  }
}

TEST_F(JobTest, BandsCoverThePageAndClipWhatIsDrawn) {
  const HDC dc = DotMatrixDC();
  ASSERT_GT(Start(dc, "Bands"), 0);
  ASSERT_GT(StartPage(dc), 0);
  RECT band;
  std::vector<RECT> bands;
  for (;;) {
    // An assertion and not an expectation: it leaves the test on a failed call, when band would
    // hold nothing to end the loop with.
    ASSERT_GT(Escape(dc, NEXTBAND, 0, nullptr, &band), 0);
    if (band.right <= band.left) break;
    bands.push_back(band);
    // The whole page is drawn on the first band only: just that band shows it.
    if (bands.size() == 1) PatBlt(dc, 0, 0, 960, 1488, BLACKNESS);
    // Rows 260 to 289. Rows 260 to 271 fall in the first band, which is black already, and rows
    // 272 to 289 add ink in the second. The other bands clip it away.
    PatBlt(dc, 100, 260, 4, 30, BLACKNESS);  // across the first boundary, drawn every band
  }
  // The loop stops on an empty width alone; the end mark has to be empty in height as well.
  EXPECT_EQ(band.top, 0);
  EXPECT_EQ(band.bottom, 0);
  ASSERT_GT(EndPage(dc), 0);  // the last band ended the page; EndPage adds none
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  ASSERT_EQ(bands.size(), 6u);
  for (size_t i = 0; i < bands.size(); ++i) {
    EXPECT_EQ(bands[i].left, 0);
    EXPECT_EQ(bands[i].right, 960);
    EXPECT_EQ(bands[i].top, static_cast<INT>(272 * i));
    // The last band is cut to the page: it runs from 1360 to 1488, not to 1632.
    EXPECT_EQ(bands[i].bottom, i + 1 < bands.size() ? static_cast<INT>(272 * (i + 1)) : 1488);
  }
  ASSERT_EQ(Jobs().at(0).pages.size(), 1u);
  const printing::PrintedPage& page = Jobs()[0].pages[0];
  // The black first band gives 261120 pixels, and the 18 rows of the strip below row 272, four
  // pixels wide, add 72. Strips drawn in several bands count once.
  EXPECT_EQ(InkOf(page), 960L * 272 + 4 * (290 - 272));
  EXPECT_EQ(page.bands.size(), 6u);
  // Rows 270 and 271 are the end of the first band, rows 272 and 273 the start of the second,
  // where just columns 100 to 103 are black.
  EXPECT_EQ(PageMask(page, 98, 270, 8, 4), (std::vector<std::string>{
                                               "########",
                                               "########",
                                               "..####..",
                                               "..####..",
                                           }));
}

TEST_F(JobTest, ADeviceThatDoesNotBandGetsTheWholePageAsOneBand) {
  const std::vector<BYTE> settings = PostScriptSettings(75);
  const HDC dc = PostScriptDC(settings);
  ASSERT_GT(Start(dc, "One band"), 0);
  RECT band;
  ASSERT_GT(Escape(dc, NEXTBAND, 0, nullptr, &band), 0);
  // The first band is the whole printable area at 75 dpi, 596 by 853 pixels.
  EXPECT_EQ(band.right, 596);
  EXPECT_EQ(band.bottom, 853);
  PatBlt(dc, 0, 0, 2, 2, BLACKNESS);
  // Asking again after the whole page yields the empty band, which ends page 1.
  ASSERT_GT(Escape(dc, NEXTBAND, 0, nullptr, &band), 0);
  EXPECT_EQ(band.right, 0);
  // Without StartPage and EndPage, each empty band ends a page.
  ASSERT_GT(Escape(dc, NEXTBAND, 0, nullptr, &band), 0);
  // These two calls make up page 2: the whole band, on which nothing is drawn, and then the empty
  // one. EndDoc adds no third page.
  ASSERT_GT(Escape(dc, NEXTBAND, 0, nullptr, &band), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  ASSERT_EQ(Jobs()[0].pages.size(), 2u);
  EXPECT_EQ(InkOf(Jobs()[0].pages[0]), 4);
  EXPECT_EQ(InkOf(Jobs()[0].pages[1]), 0);
}

TEST_F(JobTest, TheAbortProcedureIsAskedAtEveryPageEndAndBand) {
  const std::vector<BYTE> settings = PostScriptSettings(75);
  HDC dc = PostScriptDC(settings);
  ASSERT_GT(SetAbortProc(dc, LoggingAbortProc), 0);
  ASSERT_GT(Start(dc, "Asked"), 0);
  EXPECT_GT(BoxPage(dc, 0, 0), 0);
  EXPECT_GT(BoxPage(dc, 0, 0), 0);
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  // One question for each EndPage; neither StartDoc nor EndDoc asks.
  EXPECT_EQ(abortLog.codes, (std::vector<INT>{0, 0}));

  // On the banding device: after every band but the first, the last one ending the page.
  abortLog = AbortLog();
  dc = DotMatrixDC();
  // The older way to set the procedure: Escape takes the function's address in place of its input
  // data.
  ASSERT_GT(Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(&LoggingAbortProc), nullptr), 0);
  ASSERT_GT(Start(dc, "Bands asked"), 0);
  RECT band;
  do {
    ASSERT_GT(Escape(dc, NEXTBAND, 0, nullptr, &band), 0);
  } while (band.right > band.left);
  // Seven calls of NEXTBAND, six questions: the first call has no finished band behind it, five
  // lead to the next band, and the last gives the empty one.
  EXPECT_EQ(abortLog.codes.size(), 6u);
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
}

TEST_F(JobTest, TheAbortProcedureCancelsAJobMidWay) {
  // At the end of page 2, and on the third band of page 2.
  for (bool bands : {false, true}) {
    SCOPED_TRACE(bands ? "bands" : "pages");
    abortLog = AbortLog();
    // A page in bands asks six times, so call 7 comes after the first band of page 2 and call 8
    // when its third band is requested. Without bands, call 2 is the end of page 2.
    abortLog.cancelAt = bands ? 8 : 2;
    const HDC dc = bands
                       ? DotMatrixDC()
                       : CreateDC("PSPRINT", printing::kPostScriptDevice, "C:\\CANCEL.PS", nullptr);
    ASSERT_GT(SetAbortProc(dc, LoggingAbortProc), 0);
    ASSERT_GT(Start(dc, "Cancelled"), 0);
    INT result = 0;
    // A negative result stops the loop, so no page is begun after the cancelled one.
    for (int page = 0; page < 3 && result >= 0; ++page) {
      if (!bands) {
        result = BoxPage(dc, 0, 0);
        continue;
      }
      RECT band;
      // Ends on the empty band, with a positive result, or on a failed call. The result is tested
      // first, so band is not read after a failure.
      do {
        result = Escape(dc, NEXTBAND, 0, nullptr, &band);
      } while (result > 0 && band.right > band.left);
    }
    EXPECT_EQ(result, SP_APPABORT);
    const printing::PrintJob& job = Jobs().back();
    EXPECT_EQ(job.state, JobState::Aborted);
    EXPECT_EQ(job.error, SP_APPABORT);
    // Page 1 stays in the record; the page that was being printed when the job was cancelled is
    // not added.
    EXPECT_EQ(job.pages.size(), 1u);
    // GDI ended the job: the document calls fail, and there is nothing left to abort.
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    // The first AbortDoc after the cancelling still answers 1, so a program that cleans up after a
    // failed call, as PrintMetaFiles does, gets no error. The second finds no document.
    EXPECT_EQ(AbortDoc(dc), 1);
    EXPECT_EQ(AbortDoc(dc), SP_ERROR);
    DeleteDC(dc);
  }
  // A cancelled job leaves no file behind.
  EXPECT_EQ(ReadDosFile("C:\\CANCEL.PS"), "");
  OFSTRUCT ofs;
  // ReadDosFile answers an empty string for a missing file and for an empty one alike; OF_EXIST
  // tells the two apart.
  EXPECT_EQ(OpenFile("C:\\CANCEL.PS", &ofs, OF_EXIST), HFILE_ERROR);
}

// An abort procedure runs the application's messages, which may end the document or delete
// the DC before it returns.
struct Reentry {
  // While false the procedure just lets the job go on, so a test picks the very call that ends the
  // document.
  bool armed = false;
  bool deleteDc = false;
};
Reentry reentry;

// Answers TRUE even after ending the document, so the caller can't learn of it from the answer and
// has to notice that the document or the DC is gone.
BOOL EndingAbortProc(HDC dc, INT) {
  if (!reentry.armed) return TRUE;
  if (reentry.deleteDc) {
    DeleteDC(dc);
  } else {
    AbortDoc(dc);
  }
  return TRUE;
}

TEST_F(JobTest, AnAbortProcedureMayEndTheDocumentItself) {
  for (bool deleteDc : {false, true}) {
    SCOPED_TRACE(deleteDc ? "deletes the DC" : "aborts the document");
    const HDC dc = DotMatrixDC();
    SetAbortProc(dc, EndingAbortProc);
    ASSERT_GT(Start(dc, "Reentered"), 0);
    RECT band;
    ASSERT_GT(Escape(dc, NEXTBAND, 0, nullptr, &band), 0);
    // Armed after the first NEXTBAND, which asks nothing. The second call asks, and the document
    // ends while that call is still running.
    reentry = Reentry{true, deleteDc};
    // SP_ERROR and not SP_APPABORT, as the procedure did not refuse to go on.
    EXPECT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &band), SP_ERROR);
    reentry = Reentry{};
    EXPECT_EQ(Jobs().back().state, JobState::Aborted);
    if (!deleteDc) {
      EXPECT_EQ(EndDoc(dc), SP_ERROR);
      EXPECT_TRUE(DeleteDC(dc));
    }
    // When the procedure deleted the DC this is the first DeleteDC here, otherwise the second.
    // Both times the handle has to be dead.
    EXPECT_FALSE(DeleteDC(dc));  // gone either way by now
  }
}

TEST_F(JobTest, ScriptedFaultsEndTheJobAtTheirPage) {
  struct Case {
    const char* what;
    // In order: the error, the page whose end meets it (0 for StartDoc), and how often the abort
    // procedure is asked before the space comes back. A last value of 0 fails the page at once.
    printing::PrintFault fault;
    size_t cancelAt;  // of the abort procedure
    // 1 stands for any positive answer of StartDoc.
    INT startResult;
    // Not compared when the document fails to start; those cases hold 0.
    INT page2Result;
    JobState state;
    INT error;
    // Pages finished before the job ended. The page that met the fault counts when the space came
    // back in time.
    size_t pages;
    std::vector<INT> asked;
  };
  // With the fault {SP_OUTOFDISK, 2, 3} the log reads 0 for page 1, 0 for page 2, three times
  // SP_OUTOFDISK while waiting, and 0 for page 3. With cancelAt 4 the fourth call, the second
  // wait, ends it.
  const Case cases[] = {
      {"out of disk",
       {SP_OUTOFDISK, 2, 0},
       0,
       1,
       SP_OUTOFDISK,
       JobState::Failed,
       SP_OUTOFDISK,
       1,
       {0, 0}},
      {"out of disk until space comes back",
       {SP_OUTOFDISK, 2, 3},
       0,
       1,
       1,
       JobState::Done,
       0,
       3,
       {0, 0, SP_OUTOFDISK, SP_OUTOFDISK, SP_OUTOFDISK, 0}},
      {"out of disk, cancelled while waiting",
       {SP_OUTOFDISK, 2, 3},
       4,
       1,
       SP_APPABORT,
       JobState::Aborted,
       SP_APPABORT,
       1,
       {0, 0, SP_OUTOFDISK, SP_OUTOFDISK}},
      {"out of memory",
       {SP_OUTOFMEMORY, 2, 0},
       0,
       1,
       SP_OUTOFMEMORY,
       JobState::Failed,
       SP_OUTOFMEMORY,
       1,
       {0, 0}},
      {"cancelled in the print manager",
       {SP_USERABORT, 2, 0},
       0,
       1,
       SP_USERABORT,
       JobState::Aborted,
       SP_USERABORT,
       1,
       {0, 0}},
      {"failing at the start", {SP_ERROR, 0, 0}, 0, SP_ERROR, 0, JobState::Failed, SP_ERROR, 0, {}},
      {"out of memory at the start",
       {SP_OUTOFMEMORY, 0, 0},
       0,
       SP_OUTOFMEMORY,
       0,
       JobState::Failed,
       SP_OUTOFMEMORY,
       0,
       {}},
  };
  const std::vector<BYTE> settings = PostScriptSettings(75);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    abortLog = AbortLog();
    abortLog.cancelAt = c.cancelAt;
    // Scripted before StartDoc, because a fault for page 0 strikes there.
    printing::ScriptFault(c.fault);
    const HDC dc = PostScriptDC(settings);
    SetAbortProc(dc, LoggingAbortProc);
    const INT started = Start(dc, c.what);
    EXPECT_EQ(started > 0 ? 1 : started, c.startResult);
    if (started > 0) {
      EXPECT_GT(BoxPage(dc, 0, 0), 0);
      const INT second = BoxPage(dc, 0, 0);
      EXPECT_EQ(second, c.page2Result);
      if (second > 0) {
        EXPECT_GT(BoxPage(dc, 0, 0), 0);
        EXPECT_GT(EndDoc(dc), 0);
      }
    }
    DeleteDC(dc);
    // A document that fails to start is listed too, so the last job belongs to this case either
    // way. Deleting the DC has not turned a Failed job into an Aborted one.
    const printing::PrintJob& job = Jobs().back();
    EXPECT_EQ(job.document, c.what);
    EXPECT_EQ(job.state, c.state);
    EXPECT_EQ(job.error, c.error);
    EXPECT_EQ(job.pages.size(), c.pages);
    EXPECT_EQ(abortLog.codes, c.asked);
    // Each case uses up its fault; one left over would strike the next case.
    EXPECT_EQ(printing::PendingFaults(), 0u);
  }
}

TEST_F(JobTest, AFaultNoDocumentReachesWaitsForTheNextOne) {
  printing::ScriptFault({SP_OUTOFDISK, 3, 0});
  const std::vector<BYTE> settings = PostScriptSettings(75);
  const HDC dc = PostScriptDC(settings);
  ASSERT_GT(Start(dc, "Short"), 0);
  EXPECT_GT(BoxPage(dc, 0, 0), 0);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_EQ(printing::PendingFaults(), 1u);
  // The second document runs on the same DC. Pages are counted for each document: counted across
  // both, the fault would strike at the second page of this one.
  ASSERT_GT(Start(dc, "Long"), 0);
  EXPECT_GT(BoxPage(dc, 0, 0), 0);
  EXPECT_GT(BoxPage(dc, 0, 0), 0);
  EXPECT_EQ(BoxPage(dc, 0, 0), SP_OUTOFDISK);
  DeleteDC(dc);
  EXPECT_EQ(Jobs()[0].state, JobState::Done);
  EXPECT_EQ(Jobs()[1].state, JobState::Failed);
  EXPECT_NE(Jobs()[0].id, Jobs()[1].id);
}

TEST_F(JobTest, NewSettingsBetweenPagesButNotWithinOne) {
  const std::vector<BYTE> portrait = PostScriptSettings(75);
  std::vector<BYTE> landscape = portrait;
  reinterpret_cast<DEVMODE*>(landscape.data())->dmOrientation = DMORIENT_LANDSCAPE;
  const HDC dc = PostScriptDC(portrait);
  ASSERT_GT(Start(dc, "Turned"), 0);
  EXPECT_GT(BoxPage(dc, 0, 0), 0);
  // Success is the same handle; 0 means the new settings were refused.
  ASSERT_EQ(ResetDC(dc, AsDevMode(landscape)), dc);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 853);
  StartPage(dc);
  EXPECT_EQ(ResetDC(dc, AsDevMode(portrait)), 0);
  // Columns 800 to 809 exist on the 853 pixels of the landscape page but not on the 596 of a
  // portrait one. The full 100 pixels of ink thus prove that the refused ResetDC changed nothing.
  PatBlt(dc, 800, 0, 10, 10, BLACKNESS);
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_EQ(ResetDC(dc, nullptr), 0);
  DeleteDC(dc);
  const printing::PrintJob& job = Jobs()[0];
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(job.pages[0].width, 596);
  EXPECT_EQ(job.pages[1].width, 853);
  // The paper is wider than the printable 853 pixels by a margin of 12 on each side.
  EXPECT_EQ(job.pages[1].paperWidth, 877);
  EXPECT_EQ(InkOf(job.pages[1]), 100);
}

TEST_F(JobTest, PostScriptFileHoldsEachPageAsItsImage) {
  std::vector<BYTE> settings = PostScriptSettings(75);
  // Set by its offset in the block, so a change in the driver's layout has to be followed here.
  settings[72] = 1;  // language level 1
  const HDC dc = PostScriptDC(settings);
  // The line break in the name comes out as two spaces, "Report  1". Kept as it is, it would split
  // the %%Title line of the header.
  ASSERT_GT(Start(dc, "Report\r\n1", "C:\\OUT.PS"), 0);
  INT copies = 3, set = 0;
  EXPECT_EQ(Escape(dc, SETCOPYCOUNT, sizeof copies, reinterpret_cast<LPCSTR>(&copies), &set), 1);
  EXPECT_EQ(set, 3);
  EXPECT_GT(BoxPage(dc, 5, 7), 0);
  EXPECT_GT(BoxPage(dc, 50, 70), 0);
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  const printing::PrintJob& job = Jobs()[0];
  EXPECT_TRUE(job.toFile);
  EXPECT_EQ(job.output, "C:\\OUT.PS");
  EXPECT_TRUE(job.portData.empty());
  EXPECT_EQ(job.pages[0].copies, 3);
  const std::string file = ReadDosFile("C:\\OUT.PS");
  // rfind from position 0 can match only at the very start, so this tests how the file begins.
  EXPECT_EQ(file.rfind("%!PS-Adobe-3.0\n%%Title: Report  1\n%%Creator: PSPRINT\n"
                       "%%LanguageLevel: 1\n%%BoundingBox: 0 0 595 842\n",
                       0),
            0u);
  // A pixel is 72/75 = 0.96 points: the margin of 12 pixels is 11.52, and 596 by 853 pixels are
  // 572.16 by 818.88. A row of 596 bits fills 75 bytes. The negative height in the matrix puts the
  // first row at the top.
  EXPECT_NE(
      file.find("%%Page: 2 2\ngsave\n/#copies 3 def\n11.52 11.52 translate\n"
                "572.16 818.88 scale\n/line 75 string def\n"
                "596 853 1 [596 0 0 -853 0 853] {currentfile line readhexstring pop} image\n"),
      std::string::npos);
  EXPECT_TRUE(file.ends_with("%%Trailer\n%%Pages: 2\n%%EOF\n"));
  // The hex rows of each page are its pixels.
  for (const printing::PrintedPage& page : job.pages) {
    // The space at the end keeps page 1 from matching a page 10.
    const std::string header = "%%Page: " + std::to_string(page.number) + " ";
    size_t at = file.find(header);
    ASSERT_NE(at, std::string::npos);
    at = file.find("image\n", at) + 6;
    std::vector<BYTE> rows;
    // Two hex digits make a byte; line ends between them and the next pair are skipped. The step
    // inside the loop and the one in its head together pass both digits.
    for (; file.compare(at, 8, "grestore") != 0; ++at) {
      if (file[at] == '\n') continue;
      rows.push_back(static_cast<BYTE>(std::stoi(file.substr(at, 2), nullptr, 16)));
      ++at;
    }
    ASSERT_EQ(rows.size(), 75u * 853);
    // Compared row by row, because rows in the file are 75 bytes apart and those in memory
    // page.stride, which may be longer.
    for (int y = 0; y < page.height; ++y)
      ASSERT_TRUE(std::equal(rows.begin() + 75 * y, rows.begin() + 75 * (y + 1),
                             page.bits.begin() + page.stride * y))
          << "row " << y;
  }
}

TEST_F(JobTest, DotMatrixToFileAsksForTheFileAndSendsBitImages) {
  modal::Answer file;
  file.kind = printing::kPrintToFile;
  file.result = IDOK;
  file.text = "C:\\DOT.PRN";
  // The answer has to be scripted before StartDoc, which is where the port FILE: asks for a name.
  modal::Script({file});
  HDC dc = CreateDC("DOTPRINT", printing::kDotMatrixDevice, "FILE:", nullptr);
  ASSERT_GT(Start(dc, "Dots"), 0);
  ASSERT_EQ(modal::Asked().size(), 1u);
  EXPECT_EQ(modal::Asked()[0].kind, printing::kPrintToFile);
  StartPage(dc);
  PatBlt(dc, 3, 20, 5, 3, BLACKNESS);
  // Nine rows are more than the eight pins of one pass, so this box takes at least two passes to
  // print.
  PatBlt(dc, 900, 1400, 2, 9, BLACKNESS);
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_EQ(Jobs()[0].output, "C:\\DOT.PRN");
  // Read back: ESC * m n1 n2 columns and CR print a pass; ESC J n feeds n/216 inch; FF ends
  // the page.
  const std::string bytes = ReadDosFile("C:\\DOT.PRN");
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 2), "\x1B@");
  const printing::PrintedPage& page = Jobs()[0].pages[0];
  std::vector<std::string> ink(static_cast<size_t>(page.height), std::string(960, '.'));
  // The row under the top pin; feeds alone move it.
  int y = 0;
  size_t i = 2;
  for (; i < bytes.size() && bytes[i] != '\f'; ++i) {
    // A carriage return needs no step here, since each pass is read from column 0.
    if (bytes[i] == '\r') continue;
    ASSERT_EQ(bytes[i], '\x1B');
    if (bytes[i + 1] == 'J') {
      // The page has 144 rows to the inch, so a feed of n/216 inch is n * 2/3 rows: 12 would move
      // 8 rows down.
      y += static_cast<BYTE>(bytes[i + 2]) * 144 / 216;
      i += 2;
      continue;
    }
    ASSERT_EQ(bytes[i + 1], '*');
    EXPECT_EQ(bytes[i + 2], 1);  // double density: 120 dpi
    // The count comes low byte first: 960 columns are 192 and 3, as 192 + 3 * 256 = 960.
    const int n = static_cast<BYTE>(bytes[i + 3]) | static_cast<BYTE>(bytes[i + 4]) << 8;
    for (int x = 0; x < n; ++x) {
      const auto column = static_cast<BYTE>(bytes[i + 5 + static_cast<size_t>(x)]);
      // The highest bit is the top pin. A pass that ran off the bottom of the page would make at()
      // throw.
      for (int pin = 0; pin < 8; ++pin)
        if (column & (0x80 >> pin))
          ink.at(static_cast<size_t>(y + pin))[static_cast<size_t>(x)] = '#';
    }
    // Together with the step of the loop this passes the five bytes of the command and its n
    // columns.
    i += 4 + static_cast<size_t>(n);
  }
  // The loop stopped at the form feed, so this also shows that one page was sent and nothing
  // follows the closing reset.
  EXPECT_EQ(bytes.substr(i), "\f\x1B@");
  std::vector<std::string> expected(static_cast<size_t>(page.height), std::string(960, '.'));
  for (int row = 0; row < page.height; ++row)
    for (int x = 0; x < 960; ++x)
      if (page.Pixel(x, row) == RGB(0, 0, 0))
        expected[static_cast<size_t>(row)][static_cast<size_t>(x)] = '#';
  EXPECT_EQ(ink, expected);
  EXPECT_EQ(InkOf(page), 15 + 18);

  // Cancelled, the document does not start.
  modal::Reply(IDCANCEL, printing::kPrintToFile);
  // The refused dialog answers as a user's cancelling does, and the job is still listed.
  EXPECT_EQ(Start(dc, "Not wanted"), SP_USERABORT);
  EXPECT_EQ(Jobs()[1].state, JobState::Aborted);
  // Unanswered, it fails and says so.
  EXPECT_EQ(Start(dc, "Nobody asked", "file:"), SP_ERROR);
  // Given as the output, "file:" in small letters asks as the port did. No scripted answer is
  // left, so the handler set by PrintTest notes one message.
  EXPECT_EQ(unanswered_.size(), 1u);
  DeleteDC(dc);
}

TEST_F(JobTest, ThePortGetsThePrinterLanguage) {
  const std::vector<BYTE> settings = PostScriptSettings(75);
  const HDC dc = PostScriptDC(settings);
  ASSERT_GT(Start(dc, "Port"), 0);
  EXPECT_GT(BoxPage(dc, 0, 0), 0);
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  // Without an output file the printer's data is kept with the job; for a job to a file portData
  // stays empty.
  const std::string& data = Jobs()[0].portData;
  EXPECT_EQ(data.rfind("%!PS-Adobe-3.0\n", 0), 0u);
  EXPECT_NE(data.find("%%Page: 1 1\n"), std::string::npos);
  EXPECT_NE(data.find("%%Pages: 1\n%%EOF\n"), std::string::npos);
  EXPECT_FALSE(Jobs()[0].toFile);
}

TEST_F(JobTest, TheOlderEscapesRunADocument) {
  const std::vector<BYTE> settings = PostScriptSettings(75);
  const HDC dc = PostScriptDC(settings);
  DOCINFO info;
  info.lpszOutput = "C:\\ESC.PS";
  // The name is the input data with its length, and the output comes from the DOCINFO. Eight
  // characters cut the name after the space.
  ASSERT_GT(Escape(dc, STARTDOC, 8, "Escapes and more", &info), 0);
  PatBlt(dc, 0, 0, 3, 3, BLACKNESS);
  EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  // Nothing was drawn since the last NEWFRAME, yet this ends a page of its own, a blank one.
  EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  // With no DOCINFO the document goes to the port of the DC.
  ASSERT_GT(Escape(dc, STARTDOC, 4, "Gone", nullptr), 0);
  EXPECT_GT(Escape(dc, ABORTDOC, 0, nullptr, nullptr), 0);
  DeleteDC(dc);
  ASSERT_EQ(Jobs().size(), 2u);
  EXPECT_EQ(Jobs()[0].document, "Escapes ");  // as long as the count says
  EXPECT_EQ(Jobs()[0].output, "C:\\ESC.PS");
  EXPECT_EQ(Jobs()[0].pages.size(), 2u);
  EXPECT_EQ(InkOf(Jobs()[0].pages[0]), 9);
  EXPECT_EQ(Jobs()[1].state, JobState::Aborted);
  EXPECT_EQ(Jobs()[1].output, "LPT1:");
}

TEST_F(JobTest, DeletingTheDCAbortsItsDocument) {
  const std::vector<BYTE> settings = PostScriptSettings(75);
  const HDC dc = PostScriptDC(settings);
  ASSERT_GT(Start(dc, "Dropped", "C:\\DROP.PS"), 0);
  EXPECT_GT(BoxPage(dc, 0, 0), 0);
  DeleteDC(dc);
  EXPECT_EQ(Jobs()[0].state, JobState::Aborted);
  // The finished page stays in the job's record although its file is gone.
  EXPECT_EQ(Jobs()[0].pages.size(), 1u);
  OFSTRUCT ofs;
  EXPECT_EQ(OpenFile("C:\\DROP.PS", &ofs, OF_EXIST), HFILE_ERROR);
}

TEST_F(JobTest, AColourPageKeepsItsColours) {
  const std::vector<BYTE> settings =
      SettingsOf("PSPRINT.DRV", printing::kPostScriptDevice, "LPT1:", [](DEVMODE& d) {
        // dmYResolution keeps the driver's default here, unlike in PostScriptSettings; the sheet
        // below still measures 75 dpi both ways.
        d.dmPrintQuality = 75;
        d.dmColor = DMCOLOR_COLOR;
      });
  const HDC dc = PostScriptDC(settings);
  ASSERT_GT(Start(dc, "Colour"), 0);
  const HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
  const RECT box{10, 10, 20, 20};
  FillRect(dc, &box, red);
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  // The brush has to go before the test ends, as PrintTest counts brushes.
  DeleteObject(red);
  DeleteDC(dc);
  const printing::PrintedPage& page = Jobs()[0].pages[0];
  EXPECT_EQ(page.bitCount, 24);
  EXPECT_EQ(page.Pixel(15, 15), RGB(200, 0, 0));
  EXPECT_EQ(page.Pixel(25, 15), RGB(255, 255, 255));
  // Column 596 is the first one past the printable width.
  EXPECT_EQ(page.Pixel(596, 0), CLR_INVALID);
  // A page written as PNG is the whole sheet with its resolution.
  const std::filesystem::path png = machine().Root() / "page.png";
  ASSERT_TRUE(page.SavePng(png));
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // PNG stores its numbers high byte first. Each char becomes a BYTE before the shift, or one
  // above 127 could turn negative and spoil the higher bits.
  auto be32 = [&bytes](size_t at) {
    return static_cast<uint32_t>(
        static_cast<BYTE>(bytes[at]) << 24 | static_cast<BYTE>(bytes[at + 1]) << 16 |
        static_cast<BYTE>(bytes[at + 2]) << 8 | static_cast<BYTE>(bytes[at + 3]));
  };
  // The width follows the 8 bytes of the signature and the length and type of the first chunk, 4
  // bytes each; the height is next. Both are of the sheet, 620 = 596 + 2 * 12.
  EXPECT_EQ(be32(16), 620u);
  EXPECT_EQ(be32(20), 877u);
  // The resolution across follows the four letters of the chunk's type. 75 / 0.0254 is 2952.76,
  // rounded up.
  const size_t phys = bytes.find("pHYs");
  ASSERT_NE(phys, std::string::npos);
  EXPECT_EQ(be32(phys + 4), 2953u);  // 75 dpi in pixels per metre
}

}  // namespace
