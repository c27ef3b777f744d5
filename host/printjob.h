// The print job: knhost print [FILE] [-o DIR] [--printer ps|dot]. It prints a metafile (or the
// embedded sample) as the screen shows it and as large as it is there on one of the machine's
// fake printers, over as many pages as it needs, and writes each printed page as
// DIR/page-N.png.
#pragma once

#include <filesystem>
#include <string>

// More pages than this are refused: a picture that large is a mistake, not a document.
constexpr int PRINT_MAX_PAGES = 64;

struct PrintCommand {
  // Empty: the embedded sample.
  std::filesystem::path aInput;
  std::filesystem::path aOutput = "pages";
  // The fake driver: "ps" (PostScript, whole pages) or "dot" (dot matrix, in bands).
  std::string aPrinter = "ps";
};

bool ParsePrintCommand(int nArgs, const char* const* ppArgs, PrintCommand& rCommand,
                       std::string& rMessage);
// False with a message for the user when the file cannot be read, the job fails or a page
// cannot be written; rPages is the count of pages written.
bool RunPrintJob(const PrintCommand& rCommand, int& rPages, std::string& rMessage);
