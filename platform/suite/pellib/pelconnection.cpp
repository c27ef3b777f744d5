/*
 * Runs one TCP connection on a non-blocking socket, with poll supplying the time-outs. Connect
 * tries the host's addresses in turn until one answers; after that ReadLine and Write work on nFd
 * and call Wait when the socket is not ready. Received bytes collect in aBuffer, which may hold
 * several lines or part of one between calls. Close resets both descriptor and buffer, and Connect
 * calls it first so that no bytes of an earlier connection are read as answers of the new one.
 */
#include "pelconnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Keeps a peer that sends no line feed from growing the buffer without end.
constexpr size_t kMaxLine = 64 * 1024;

bool IsLoopback(const sockaddr* pAddress) {
  if (pAddress->sa_family == AF_INET) {
    const auto* p = reinterpret_cast<const sockaddr_in*>(pAddress);
    return (ntohl(p->sin_addr.s_addr) >> 24) == 127;
  }
  if (pAddress->sa_family == AF_INET6) {
    const auto* p = reinterpret_cast<const sockaddr_in6*>(pAddress);
    if (IN6_IS_ADDR_LOOPBACK(&p->sin6_addr)) return true;
    return IN6_IS_ADDR_V4MAPPED(&p->sin6_addr) && p->sin6_addr.s6_addr[12] == 127;
  }
  return false;
}

// Frees the getaddrinfo list on every way out of the function that owns it.
struct AddressList {
  addrinfo* p = nullptr;
  ~AddressList() {
    if (p != nullptr) freeaddrinfo(p);
  }
};

bool Lookup(const std::string& rHost, uint16_t nPort, AddressList& rOut) {
  addrinfo aHints{};
  aHints.ai_family = AF_UNSPEC;
  aHints.ai_socktype = SOCK_STREAM;
  const std::string aPort = std::to_string(nPort);
  return !rHost.empty() && getaddrinfo(rHost.c_str(), aPort.c_str(), &aHints, &rOut.p) == 0;
}

}  // namespace

const char* PelTransportStatusText(PelTransportStatus eStatus) {
  switch (eStatus) {
    case PelTransportStatus::Ok: return "done";
    case PelTransportStatus::CannotConnect: return "the server cannot be reached";
    case PelTransportStatus::TimedOut: return "the server did not answer in time";
    case PelTransportStatus::Closed: return "the server closed the connection";
    case PelTransportStatus::Refused: return "the server refused";
    case PelTransportStatus::Protocol: return "the server's answer breaks the protocol";
    case PelTransportStatus::NotLoopback:
      return "a login without encryption is only made on this computer's loopback network";
    case PelTransportStatus::TooLarge: return "the message is too large";
    case PelTransportStatus::BadArgument: return "the request cannot be sent as it stands";
    case PelTransportStatus::NotOpen: return "not connected";
  }
  // Reached only by a value outside the enumeration, since the cases above return.
  return "unknown";
}

PelConnection::~PelConnection() { Close(); }

void PelConnection::Close() {
  if (nFd >= 0) ::close(nFd);
  // Marks the descriptor as gone, so a second Close or the destructor cannot close a number the
  // system has since given to something else.
  nFd = -1;
  aBuffer.clear();
}

bool PelConnection::IsLoopbackHost(const std::string& rHost) {
  AddressList aList;
  // Only the addresses matter here, so the port is 0.
  if (!Lookup(rHost, 0, aList)) return false;
  for (addrinfo* p = aList.p; p != nullptr; p = p->ai_next)
    if (!IsLoopback(p->ai_addr)) return false;
  return aList.p != nullptr;
}

// The time-out counts for a single wait, so a Connect over several addresses can take it once for
// each. Ok may also mean an error or hang-up on the socket; the socket call that follows reports
// it.
PelTransportStatus PelConnection::Wait(short nEvents) {
  pollfd aPoll{nFd, nEvents, 0};
  for (;;) {
    const int n = ::poll(&aPoll, 1, static_cast<int>(nTimeoutMs));
    if (n > 0) return PelTransportStatus::Ok;
    if (n == 0) return PelTransportStatus::TimedOut;
    if (errno != EINTR) return PelTransportStatus::Closed;
  }
}

PelTransportStatus PelConnection::Connect(const PelServer& rServer) {
  Close();
  nTimeoutMs = rServer.nTimeoutMs;
  AddressList aList;
  if (!Lookup(rServer.aHost, rServer.nPort, aList)) return PelTransportStatus::CannotConnect;
  PelTransportStatus eLast = PelTransportStatus::CannotConnect;
  for (addrinfo* p = aList.p; p != nullptr; p = p->ai_next) {
    nFd = ::socket(p->ai_family, p->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, p->ai_protocol);
    if (nFd < 0) continue;
    if (::connect(nFd, p->ai_addr, p->ai_addrlen) == 0) return PelTransportStatus::Ok;
    if (errno == EINPROGRESS) {
      // A socket turns writable when the attempt ends, whether it succeeded or failed; SO_ERROR
      // tells which.
      eLast = Wait(POLLOUT);
      int nError = 0;
      socklen_t nLen = sizeof nError;
      if (eLast == PelTransportStatus::Ok &&
          ::getsockopt(nFd, SOL_SOCKET, SO_ERROR, &nError, &nLen) == 0 && nError == 0)
        return PelTransportStatus::Ok;
      // The wait went well but the connection did not, so Ok must not be left as the result.
      if (eLast == PelTransportStatus::Ok) eLast = PelTransportStatus::CannotConnect;
    }
    // Drops the failed socket before the next address overwrites nFd.
    Close();
  }
  return eLast;
}

// Asks the connected socket itself, so the answer does not depend on what a host name resolves to.
bool PelConnection::IsLoopbackPeer() const {
  sockaddr_storage aPeer{};
  socklen_t nLen = sizeof aPeer;
  return nFd >= 0 && ::getpeername(nFd, reinterpret_cast<sockaddr*>(&aPeer), &nLen) == 0 &&
         IsLoopback(reinterpret_cast<sockaddr*>(&aPeer));
}

std::string PelConnection::LocalLiteral() const {
  sockaddr_storage aLocal{};
  socklen_t nLen = sizeof aLocal;
  char aText[INET6_ADDRSTRLEN] = {};
  if (nFd < 0 || ::getsockname(nFd, reinterpret_cast<sockaddr*>(&aLocal), &nLen) != 0)
    return "[127.0.0.1]";
  if (aLocal.ss_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&aLocal)->sin6_addr, aText, sizeof aText);
    // The address ::1 gives "[IPv6:::1]".
    return std::string("[IPv6:") + aText + "]";
  }
  inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&aLocal)->sin_addr, aText, sizeof aText);
  return std::string("[") + aText + "]";
}

PelTransportStatus PelConnection::ReadLine(std::string& rLine) {
  if (nFd < 0) return PelTransportStatus::NotOpen;
  for (;;) {
    // The buffer is searched before any wait, because one recv can bring several lines and the
    // peer may send nothing more.
    const size_t nEnd = aBuffer.find('\n');
    if (nEnd != std::string::npos) {
      rLine.assign(aBuffer, 0, nEnd);
      if (!rLine.empty() && rLine.back() == '\r') rLine.pop_back();
      aBuffer.erase(0, nEnd + 1);
      return PelTransportStatus::Ok;
    }
    if (aBuffer.size() > kMaxLine) return PelTransportStatus::Protocol;
    const PelTransportStatus e = Wait(POLLIN);
    if (e != PelTransportStatus::Ok) return e;
    char aChunk[16384];
    const ssize_t n = ::recv(nFd, aChunk, sizeof aChunk, 0);
    if (n == 0) return PelTransportStatus::Closed;
    if (n < 0) {
      // Readiness can prove false on a non-blocking socket, so the loop waits again.
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return PelTransportStatus::Closed;
    }
    aBuffer.append(aChunk, static_cast<size_t>(n));
  }
}

// Sends the bytes as they are; the caller supplies the line ends. After a failure part of them may
// already be sent.
PelTransportStatus PelConnection::Write(std::string_view aBytes) {
  if (nFd < 0) return PelTransportStatus::NotOpen;
  while (!aBytes.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an error code instead of a SIGPIPE, which by default
    // ends the process.
    const ssize_t n = ::send(nFd, aBytes.data(), aBytes.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return PelTransportStatus::Closed;
      const PelTransportStatus e = Wait(POLLOUT);
      if (e != PelTransportStatus::Ok) return e;
      continue;
    }
    // send may take only part of the bytes, so the rest goes round again.
    aBytes.remove_prefix(static_cast<size_t>(n));
  }
  return PelTransportStatus::Ok;
}
