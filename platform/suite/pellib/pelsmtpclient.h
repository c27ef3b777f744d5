// PelSmtpClient: submission of a message over SMTP (RFC 5321) to the configured server,
// without authentication. The envelope is the message's parsed bare addresses (From, or Sender;
// To, Cc and Bcc); blind copies stay off the header. A refused recipient sends nothing.
#pragma once

#include <string>
#include <vector>

#include "pelmessage.h"
#include "pelprotocolclient.h"

class PelSmtpClient : public PelProtocolClient {
 public:
  explicit PelSmtpClient(PelServer aTarget) : PelProtocolClient(std::move(aTarget)) {}

  [[nodiscard]] PelTransportStatus Send(PelMessage& rMessage);
  // The bytes of a message written already (by PelMessage::Write, blind copies off), sent as
  // they are to the envelope given: what a caller that keeps the copy it sent uses.
  [[nodiscard]] PelTransportStatus SendBytes(const std::string& rSender,
                                             const std::vector<std::string>& rRecipients,
                                             const std::string& rBytes);
  // The recipient the server refused, when it did.
  const std::string& GetRefusedRecipient() const { return aRefused; }
  // Why the message could not be written, when it could not.
  PelStatus GetMessageStatus() const { return eMessage; }

 private:
  // A reply of any number of lines; its code.
  [[nodiscard]] PelTransportStatus Reply(int& rCode);
  [[nodiscard]] PelTransportStatus Expect(std::string_view aCommand, int nWanted);
  [[nodiscard]] PelTransportStatus Transact(const std::string& rSender,
                                            const std::vector<std::string>& rRecipients,
                                            const std::string& rBytes);
  [[nodiscard]] PelTransportStatus Finish(PelTransportStatus e);

  std::string aRefused;
  PelStatus eMessage = PelStatus::Ok;
};
