// PelPop3Client: a mailbox on a POP3 server (RFC 1939): USER and PASS, LIST, RETR, DELE and
// QUIT, which makes the deletions. There is no TLS here, so the login is made only to a
// server on the loopback network.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pelprotocolclient.h"

struct PelPop3Entry {
  uint32_t nNumber = 0;
  uint32_t nSize = 0;
};

class PelPop3Client : public PelProtocolClient {
 public:
  explicit PelPop3Client(PelAccount aAccount);
  ~PelPop3Client();

  // Connects and logs in. NotLoopback, unsent, for a host off the loopback network.
  [[nodiscard]] PelTransportStatus Open();
  [[nodiscard]] PelTransportStatus List(std::vector<PelPop3Entry>& rEntries);
  // The message as the server keeps it (CR LF line ends).
  [[nodiscard]] PelTransportStatus Retrieve(uint32_t nNumber, std::string& rBytes);
  [[nodiscard]] PelTransportStatus Delete(uint32_t nNumber);
  // QUIT: the server makes the deletions now.
  [[nodiscard]] PelTransportStatus Close();

 private:
  [[nodiscard]] PelTransportStatus Ok(std::string_view aCommand, std::string_view aLogged = {});

  std::string aUser;
  std::string aPassword;
};
