// PelSmtpClient: submission of a message over SMTP (RFC 5321) to the configured server,
// without authentication. The envelope is the message's parsed addr-specs (From, or Sender;
// To, Cc and Bcc); blind copies stay off the header. A refused recipient sends nothing.
#pragma once

#include <string>

#include "pelmessage.h"
#include "pelprotocolclient.h"

class PelSmtpClient : public PelProtocolClient {
 public:
  explicit PelSmtpClient(PelServer aTarget) : PelProtocolClient(std::move(aTarget)) {}

  [[nodiscard]] PelTransportStatus Send(PelMessage& rMessage);
  // The recipient the server refused, when it did.
  const std::string& GetRefusedRecipient() const { return aRefused; }
  // Why the message could not be written, when it could not.
  PelStatus GetMessageStatus() const { return eMessage; }

 private:
  // A reply of any number of lines; its code.
  [[nodiscard]] PelTransportStatus Reply(int& rCode);
  [[nodiscard]] PelTransportStatus Expect(std::string_view aCommand, int nWanted);
  [[nodiscard]] PelTransportStatus Transact(PelMessage& rMessage);

  std::string aRefused;
  PelStatus eMessage = PelStatus::Ok;
};
