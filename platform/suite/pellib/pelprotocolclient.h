// PelProtocolClient: what the clients of the line protocols (SMTP, POP3, NNTP) share: the
// connection to the configured server, commands that cannot carry a line break into the
// protocol, the dot-stuffed data blocks, and the log.
#pragma once

#include <string>
#include <string_view>

#include "pelconnection.h"
#include "peltransport.h"

class PelProtocolClient {
 public:
  const PelTransportLog& GetLog() const { return aLog; }
  // The server's last reply line: what a refusal said.
  const std::string& GetReply() const { return aReply; }

 protected:
  explicit PelProtocolClient(PelServer aTarget) : aServer(std::move(aTarget)) {}
  ~PelProtocolClient() = default;

  [[nodiscard]] PelTransportStatus Connect();
  // Sends the command and its CR LF; one holding CR, LF or NUL is refused unsent. The log
  // shows aLogged where given (a password), else the command.
  [[nodiscard]] PelTransportStatus Command(std::string_view aCommand,
                                           std::string_view aLogged = {});
  [[nodiscard]] PelTransportStatus ReadReply(std::string& rLine);
  // A block that ends with a line "." (RFC 1939, 3977): dot-unstuffed, CR LF line ends, at
  // most the size of a message.
  [[nodiscard]] PelTransportStatus ReadData(std::string& rBytes);
  // Writes a block dot-stuffed, with its closing ".".
  [[nodiscard]] PelTransportStatus WriteData(std::string_view aBytes);
  void Disconnect() { aConnection.Close(); }

  PelConnection aConnection;
  PelServer aServer;
  PelTransportLog aLog;
  std::string aReply;
};
