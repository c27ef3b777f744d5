/*
 * Picks the mail job by the first argument and returns that job's exit code. Tree and send get the
 * arguments after their own name. A request for help prints the usage to stdout and returns 0,
 * while a missing or unknown job prints it to stderr and returns 2, which keeps error text out of
 * piped output.
 */
#include "mailcommand.h"

#include <cstdio>
#include <cstring>

#include "mailsendjob.h"
#include "mailtreejob.h"

namespace {

// The caller chooses the stream, because the same text serves both as help and as part of an
// error.
void PrintMailUsage(std::FILE* pOut) {
  std::fputs(
      "usage: knhost mail tree FILE\n"
      "  Prints the part tree of a message file: an .eml file (RFC 5322 and MIME), a stored\n"
      "  message (.ltm: a mail record or a news article) or a news article as a server sends\n"
      "  it; for each part its type, disposition, name and size, for each message its subject\n"
      "  and addresses.\n"
      "\n"
      "usage: knhost mail send FILE --smtp HOST:PORT [--timeout MS]\n"
      "  Sends an .eml file by SMTP to that server (no other host is contacted), to the\n"
      "  addresses of its To, Cc and Bcc fields, from the address of its From field. For a\n"
      "  peer on this computer: python3 -m aiosmtpd -n -l 127.0.0.1:8025\n"
      "\n"
      "usage: knhost mail show FILE -o DIR\n"
      "  Opens a stored message (.ltm) in the office application's message window, writes the\n"
      "  screen to DIR/001.png and prints the message's items 517 to 555.\n"
      "\n"
      "usage: knhost mail FILE -o DIR\n"
      "  Shows a message (.eml, a news article or .ltm) in the office application's message\n"
      "  window: DIR/body.htm, DIR/parts.txt, DIR/header.txt and DIR/window.png.\n"
      "\n"
      "usage: knhost mail compose [--html FILE] [--text FILE] [--attach FILE]... [--shots DIR]\n"
      "                           -o OUT.eml\n"
      "  Writes the message a new message window builds for sending from the body and the\n"
      "  attachments given.\n",
      pOut);
}

bool IsHelp(const char* p) { return std::strcmp(p, "--help") == 0 || std::strcmp(p, "-h") == 0; }

}  // namespace

// nArgs is tested before each look at ppArgs[0], so an empty argument list falls through to the
// usage.
int RunMailCommand(int nArgs, const char* const* ppArgs) {
  if (nArgs >= 1 && IsHelp(ppArgs[0])) {
    PrintMailUsage(stdout);
    return 0;
  }
  // The job's name is dropped, so the job sees its own first argument at index 0.
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "tree") == 0)
    return RunMailTreeJob(nArgs - 1, ppArgs + 1);
  if (nArgs >= 1 && std::strcmp(ppArgs[0], "send") == 0)
    return RunMailSendJob(nArgs - 1, ppArgs + 1);
  // With no argument there is no name to report, and the usage stands alone.
  if (nArgs >= 1) std::fprintf(stderr, "knhost: unknown mail job \"%s\"\n", ppArgs[0]);
  PrintMailUsage(stderr);
  return 2;
}
