// PelNntpClient: a news server (RFC 3977) as a reader: MODE READER, GROUP, ARTICLE, POST and
// QUIT.
#pragma once

#include <cstdint>
#include <string>

#include "pelmessage.h"
#include "pelprotocolclient.h"

struct PelNntpGroup {
  uint32_t nCount = 0;
  uint32_t nFirst = 0;
  uint32_t nLast = 0;
};

class PelNntpClient : public PelProtocolClient {
 public:
  explicit PelNntpClient(PelServer aTarget) : PelProtocolClient(std::move(aTarget)) {}

  // Connects and switches the server to reading; whether it allows posting shows in
  // CanPost.
  [[nodiscard]] PelTransportStatus Open();
  bool CanPost() const { return bPosting; }
  [[nodiscard]] PelTransportStatus Group(const std::string& rName, PelNntpGroup& rGroup);
  // The article of that number in the current group (CR LF line ends).
  [[nodiscard]] PelTransportStatus Article(uint32_t nNumber, std::string& rBytes);
  [[nodiscard]] PelTransportStatus Post(PelMessage& rMessage);
  // The bytes of an article written already (by PelMessage::Write, blind copies off), posted
  // as they are.
  [[nodiscard]] PelTransportStatus PostBytes(const std::string& rBytes);
  [[nodiscard]] PelTransportStatus Close();

 private:
  // Sends the command; the reply's code.
  [[nodiscard]] PelTransportStatus Code(std::string_view aCommand, int& rCode);

  bool bPosting = false;
};
