// What the transport clients share: the configured server, the account, their answers and
// the log of what they said and heard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kutils/string.h"

// The server a client talks to, as the account setting names it; no other host is contacted.
struct PelServer {
  std::string aHost;  // a name or a numeric address
  uint16_t nPort = 0;
  // How long each step may wait for the server (connecting, each reply, each write).
  uint32_t nTimeoutMs = 30000;
};

// A server with its login. The password is the account setting's; the clients send it only as
// the login asks and never log, show or store it.
struct PelAccount {
  PelServer aServer;
  std::string aUser;
  std::string aPassword;
};

enum class PelTransportStatus : uint8_t {
  Ok,
  CannotConnect,  // no address, or none accepts
  TimedOut,       // the server did not answer in time
  Closed,         // the server closed the connection
  Refused,        // the server answered no (GetReply tells why)
  Protocol,       // an answer the protocol does not allow
  NotLoopback,    // a login without TLS off the loopback network
  TooLarge,       // more data than a message may have
  BadArgument,    // a line break in a command's argument, or a message that cannot be written
  NotOpen,
};

const char* PelTransportStatusText(PelTransportStatus eStatus);

// One line per command sent ("> MAIL FROM:<a@b.c>", a password as "> PASS ****") and per
// reply line received ("< 250 OK"); message data is counted, not kept.
using PelTransportLog = std::vector<std::string>;
