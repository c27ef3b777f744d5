// PelConnection: one TCP connection of a transport client, on POSIX sockets, every wait
// bounded by the server's time-out; lines of the text protocols read and written with their
// CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "peltransport.h"

class PelConnection {
 public:
  PelConnection() = default;
  ~PelConnection();
  PelConnection(const PelConnection&) = delete;
  PelConnection& operator=(const PelConnection&) = delete;

  // True when every address the host has is on the loopback network (127.0.0.0/8, ::1); false
  // when it has none. Asks no server for a numeric address.
  static bool IsLoopbackHost(const std::string& rHost);

  [[nodiscard]] PelTransportStatus Connect(const PelServer& rServer);
  bool IsOpen() const { return nFd >= 0; }
  // The peer is on the loopback network.
  bool IsLoopbackPeer() const;
  // The local address as an address literal for a greeting ("[127.0.0.1]").
  std::string LocalLiteral() const;

  // A line without its line end; a line longer than 64 KiB is a protocol error.
  [[nodiscard]] PelTransportStatus ReadLine(std::string& rLine);
  [[nodiscard]] PelTransportStatus Write(std::string_view aBytes);
  void Close();

 private:
  [[nodiscard]] PelTransportStatus Wait(short nEvents);

  int nFd = -1;
  uint32_t nTimeoutMs = 0;
  std::string aBuffer;  // received, not yet taken
};
