/*
 * Drives one whole submission per call: Send builds the envelope and bytes from a message,
 * SendBytes takes them ready, and both pass through Transact and then Finish. Transact connects
 * and goes through greeting, EHLO or HELO, MAIL, each RCPT, DATA and the block, stopping at the
 * first step that fails. Finish says QUIT where that is useful and closes the connection, so each
 * call starts with a new one. Afterwards aReply, aRefused and eMessage explain a failure, which is
 * why both entry points reset them.
 */
#include "pelsmtpclient.h"

#include <vector>

namespace {

// Keeps a server that sends continuation lines without end from holding Reply forever.
constexpr int kMaxReplyLines = 100;

bool IsCode(const std::string& r) {
  return r.size() >= 3 && r[0] >= '1' && r[0] <= '5' && r[1] >= '0' && r[1] <= '9' && r[2] >= '0' &&
         r[2] <= '9' && (r.size() == 3 || r[3] == ' ' || r[3] == '-');
}

}  // namespace

PelTransportStatus PelSmtpClient::Reply(int& rCode) {
  std::string aLine;
  for (int i = 0; i < kMaxReplyLines; ++i) {
    const PelTransportStatus e = ReadReply(aLine);
    if (e != PelTransportStatus::Ok) return e;
    if (!IsCode(aLine)) return PelTransportStatus::Protocol;
    // A '-' after the code announces more lines: "250-SIZE" is passed over and "250 OK" ends the
    // reply with 250.
    if (aLine.size() == 3 || aLine[3] == ' ') {
      rCode = (aLine[0] - '0') * 100 + (aLine[1] - '0') * 10 + (aLine[2] - '0');
      return PelTransportStatus::Ok;
    }
  }
  return PelTransportStatus::Protocol;
}

// Sends the command and wants a reply of the class of nWanted (2 for 2xx, 3 for 3xx).
PelTransportStatus PelSmtpClient::Expect(std::string_view aCommand, int nWanted) {
  PelTransportStatus e = Command(aCommand);
  if (e != PelTransportStatus::Ok) return e;
  int nCode = 0;
  e = Reply(nCode);
  if (e != PelTransportStatus::Ok) return e;
  return nCode / 100 == nWanted ? PelTransportStatus::Ok : PelTransportStatus::Refused;
}

PelTransportStatus PelSmtpClient::Transact(const std::string& rSender,
                                           const std::vector<std::string>& rRecipients,
                                           const std::string& aBytes) {
  if (rRecipients.empty()) {
    // Send has the envelope checked by GetEnvelope; this covers an empty list given to SendBytes.
    eMessage = PelStatus::NoRecipient;
    return PelTransportStatus::BadArgument;
  }
  PelTransportStatus e = Connect();
  if (e != PelTransportStatus::Ok) return e;
  int nCode = 0;
  if ((e = Reply(nCode)) != PelTransportStatus::Ok) return e;
  if (nCode != 220) return PelTransportStatus::Refused;
  const std::string aDomain = aConnection.LocalLiteral();
  e = Expect("EHLO " + aDomain, 2);
  // HELO is tried just when the server answered EHLO with a refusal; after a timeout or lost
  // connection it would be pointless.
  if (e == PelTransportStatus::Refused) e = Expect("HELO " + aDomain, 2);
  if (e != PelTransportStatus::Ok) return e;
  if ((e = Expect("MAIL FROM:<" + rSender + ">", 2)) != PelTransportStatus::Ok) return e;
  for (const std::string& r : rRecipients) {
    e = Expect("RCPT TO:<" + r + ">", 2);
    if (e == PelTransportStatus::Refused) {
      aRefused = r;
      // RSET drops the transaction begun by MAIL, but its reply overwrites aReply; the saved line
      // lets GetReply still tell why the recipient was refused.
      const std::string aWhy = aReply;
      (void)Expect("RSET", 2);
      aReply = aWhy;
    }
    if (e != PelTransportStatus::Ok) return e;
  }
  if ((e = Expect("DATA", 3)) != PelTransportStatus::Ok) return e;
  if ((e = WriteData(aBytes)) != PelTransportStatus::Ok) return e;
  if ((e = Reply(nCode)) != PelTransportStatus::Ok) return e;
  return nCode / 100 == 2 ? PelTransportStatus::Ok : PelTransportStatus::Refused;
}

PelTransportStatus PelSmtpClient::Send(PelMessage& rMessage) {
  aRefused.clear();
  aReply.clear();
  std::string aSender;
  std::vector<std::string> aRecipients;
  eMessage = rMessage.GetEnvelope(aSender, aRecipients);
  if (eMessage != PelStatus::Ok) return PelTransportStatus::BadArgument;
  std::string aBytes;
  PelWriteOptions aOptions;
  // Blind recipients are already in aRecipients, so they get the message while its header does not
  // name them.
  aOptions.bOmitBcc = true;
  eMessage = rMessage.Write(aBytes, aOptions);
  if (eMessage != PelStatus::Ok) return PelTransportStatus::BadArgument;
  return Finish(Transact(aSender, aRecipients, aBytes));
}

PelTransportStatus PelSmtpClient::SendBytes(const std::string& rSender,
                                            const std::vector<std::string>& rRecipients,
                                            const std::string& rBytes) {
  aRefused.clear();
  aReply.clear();
  eMessage = PelStatus::Ok;
  return Finish(Transact(rSender, rRecipients, rBytes));
}

PelTransportStatus PelSmtpClient::Finish(PelTransportStatus e) {
  // After a timeout QUIT would probably cost a second full wait for the same silent server.
  if (aConnection.IsOpen() && e != PelTransportStatus::TimedOut) {
    const std::string aWhy = aReply;
    (void)Expect("QUIT", 2);
    // Puts back the reply that decided the result; QUIT's own outcome does not change e.
    aReply = aWhy;
  }
  Disconnect();
  return e;
}
