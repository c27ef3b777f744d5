/*
 * Sends one message file through an SMTP server and turns the outcome into an exit code and a line
 * for the user. RunMailSendJob settles the arguments first, so a usage error is answered before
 * the file is read or a client is made. It then reads the bytes, parses them into a PelMessage,
 * takes the envelope from it and hands the message to PelSmtpClient. The parsing helpers report by
 * a bool and a text and print nothing themselves; the printing is left to the job.
 */
#include "mailsendjob.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "pellib.h"
#include "pelsmtpclient.h"
#include "renderjob.h"

namespace {

constexpr const char* kUsage = "usage: knhost mail send FILE --smtp HOST:PORT [--timeout MS]\n";

// "host:port" or "[v6 address]:port".
bool SplitServer(std::string_view a, std::string& rHost, uint16_t& rPort) {
  // The last colon splits, because a v6 address has colons of its own: "[::1]:25" gives the host
  // "[::1]", whose brackets come off below, and the port "25".
  const size_t nColon = a.rfind(':');
  if (nColon == std::string_view::npos || nColon == 0) return false;
  std::string_view aHost = a.substr(0, nColon);
  if (aHost.size() >= 2 && aHost.front() == '[' && aHost.back() == ']')
    aHost = aHost.substr(1, aHost.size() - 2);
  const std::string_view aPort = a.substr(nColon + 1);
  unsigned n = 0;
  const auto r = std::from_chars(aPort.data(), aPort.data() + aPort.size(), n);
  // from_chars stops at the first character that is no digit, so the end pointer is compared too:
  // "25x" yields 25 but is refused. The number is parsed wider than the port, so 70000 meets the
  // range test instead of wrapping. The host is tested again because "[]:25" is empty only once
  // its brackets are gone.
  if (r.ec != std::errc() || r.ptr != aPort.data() + aPort.size() || n == 0 || n > 65535 ||
      aHost.empty())
    return false;
  rHost.assign(aHost);
  rPort = static_cast<uint16_t>(n);
  return true;
}

}  // namespace

bool ParseMailSendCommand(int nArgs, const char* const* ppArgs, MailSendCommand& rCommand,
                          std::string& rMessage) {
  // A command used before keeps nothing: the names are empty again and the timeout is back at
  // 30000.
  rCommand = MailSendCommand();
  for (int i = 0; i < nArgs; ++i) {
    const std::string_view a = ppArgs[i];
    if (a == "--smtp" || a == "--timeout") {
      if (i + 1 >= nArgs) {
        rMessage = std::string(a) + " needs a value";
        return false;
      }
      const std::string_view v = ppArgs[++i];
      if (a == "--smtp" && !SplitServer(v, rCommand.aHost, rCommand.nPort)) {
        rMessage = "--smtp wants HOST:PORT, not \"" + std::string(v) + "\"";
        return false;
      }
      if (a == "--timeout") {
        const auto r = std::from_chars(v.data(), v.data() + v.size(), rCommand.nTimeoutMs);
        // Trailing characters, a value beyond 32 bits and zero are all refused here.
        if (r.ec != std::errc() || r.ptr != v.data() + v.size() || rCommand.nTimeoutMs == 0) {
          rMessage = "--timeout wants milliseconds, not \"" + std::string(v) + "\"";
          return false;
        }
      }
    } else if (!a.empty() && a[0] == '-') {
      // A FILE whose name begins with a dash must be given with a path, such as "./-x.eml".
      rMessage = "unknown option \"" + std::string(a) + "\"";
      return false;
    } else if (rCommand.aFile.empty()) {
      rCommand.aFile.assign(a);
    } else {
      rMessage = "one FILE only";
      return false;
    }
  }
  if (rCommand.aFile.empty() || rCommand.aHost.empty()) {
    rMessage = "FILE and --smtp HOST:PORT are needed";
    return false;
  }
  return true;
}

int RunMailSendJob(int nArgs, const char* const* ppArgs) {
  if (nArgs == 1 && (std::strcmp(ppArgs[0], "--help") == 0 || std::strcmp(ppArgs[0], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    std::puts(
        "  Sends an .eml file to the SMTP server named, from its From address to its To,\n"
        "  Cc and Bcc addresses (blind copies stay off the header that is sent).");
    return 0;
  }
  MailSendCommand aCommand;
  std::string aMessage;
  if (!ParseMailSendCommand(nArgs, ppArgs, aCommand, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n%s", aMessage.c_str(), kUsage);
    return 2;
  }
  std::vector<uint8_t> aBytes;
  if (!ReadPictureFile(aCommand.aFile, aBytes, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  PelMessage aMail;
  const PelStatus eRead = aMail.ReadBytes(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
  if (eRead != PelStatus::Ok) {
    std::fprintf(stderr, "knhost: cannot read \"%s\": %s\n", aCommand.aFile.c_str(),
                 PelStatusText(eRead));
    return 1;
  }
  std::string aSender;
  std::vector<std::string> aRecipients;
  // The recipients are fetched here for the count in the success line; Send gets the message
  // alone.
  const PelStatus eEnvelope = aMail.GetEnvelope(aSender, aRecipients);
  PelSmtpClient aClient(PelServer{aCommand.aHost, aCommand.nPort, aCommand.nTimeoutMs});
  // Without an envelope nothing is sent, and BadArgument leads into the shared failure path below.
  const PelTransportStatus e =
      eEnvelope == PelStatus::Ok ? aClient.Send(aMail) : PelTransportStatus::BadArgument;
  const std::string aServer = aCommand.aHost + ":" + std::to_string(aCommand.nPort);
  if (e == PelTransportStatus::Ok) {
    std::printf("knhost: sent \"%s\" to %zu recipient%s through %s\n", aCommand.aFile.c_str(),
                aRecipients.size(), aRecipients.size() == 1 ? "" : "s", aServer.c_str());
    return 0;
  }
  std::string aWhy = PelTransportStatusText(e);
  // BadArgument has two sources: the envelope's own status wins when it failed, otherwise the
  // client is asked what was wrong with the message.
  if (e == PelTransportStatus::BadArgument)
    aWhy = PelStatusText(eEnvelope != PelStatus::Ok ? eEnvelope : aClient.GetMessageStatus());
  if (!aClient.GetRefusedRecipient().empty())
    aWhy += " the recipient " + aClient.GetRefusedRecipient();
  // The server's reply is quoted for these two outcomes only.
  if (e == PelTransportStatus::Refused || e == PelTransportStatus::Protocol)
    aWhy += " (" + aClient.GetReply() + ")";
  std::fprintf(stderr, "knhost: \"%s\" was not sent through %s: %s\n", aCommand.aFile.c_str(),
               aServer.c_str(), aWhy.c_str());
  return 1;
}
