// The print job: knhost print [FILE] [-o DIR] [--printer ps|dot] [--actual-size]. It prints a
// picture (a file as the render job takes it, or the embedded sample) on one of the machine's
// fake printers, black and white with its colours halftoned, and writes each printed page as
// DIR/page-N.png with square pixels.
//
// By default the picture fills the printable area's width, or its height when that is what
// bounds it, keeping its proportions, on one page. At its actual size it goes over as many
// pages as it needs; where the last column or row of pages would hold only a sliver of it
// (less than PRINT_SLIVER_MM), the picture is shrunk by that much so that it does not.
#pragma once

#include <filesystem>
#include <string>

// More pages than this are refused: a picture that large is a mistake, not a document.
constexpr int PRINT_MAX_PAGES = 64;
// The least of the picture a page of an actual-size print holds across and down.
constexpr int PRINT_SLIVER_MM = 5;

struct PrintCommand {
  // Empty: the embedded sample.
  std::filesystem::path aInput;
  std::filesystem::path aOutput = "pages";
  // The fake driver: "ps" (PostScript, whole pages) or "dot" (dot matrix, in bands).
  std::string aPrinter = "ps";
  // At its real size over several pages, rather than fitted to one.
  bool bActualSize = false;
};

bool ParsePrintCommand(int nArgs, const char* const* ppArgs, PrintCommand& rCommand,
                       std::string& rMessage);
// False with a message for the user when the file cannot be read, the job fails or a page
// cannot be written; rPages is the count of pages written.
bool RunPrintJob(const PrintCommand& rCommand, int& rPages, std::string& rMessage);
