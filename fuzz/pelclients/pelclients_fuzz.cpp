// The SMTP, POP3 and NNTP clients on what a server answers. The first byte picks the
// protocol; the rest is what a server on the loopback address sends as soon as the client
// connects, before it closes its side. Invariants: every step ends (the server's end is an end
// of the connection, never a wait), what a client hands on stays within the library's bounds,
// and the password never reaches the client's own lines of the log.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "fuzzhooks.h"
#include "pellib.h"

namespace {

constexpr const char* kPassword = "pw-n0t-in-logs";
constexpr size_t kMaxInput = 1 << 16;

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

// The listening socket on an unused loopback port, made once.
int Listener(uint16_t& rPort) {
  static int nFd = -1;
  static uint16_t nPort = 0;
  if (nFd < 0) {
    nFd = socket(AF_INET, SOCK_STREAM, 0);
    Check(nFd >= 0);
    sockaddr_in aAddress{};
    aAddress.sin_family = AF_INET;
    aAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof aAddress;
    Check(bind(nFd, reinterpret_cast<sockaddr*>(&aAddress), sizeof aAddress) == 0 &&
          listen(nFd, 4) == 0 &&
          getsockname(nFd, reinterpret_cast<sockaddr*>(&aAddress), &nLength) == 0);
    nPort = ntohs(aAddress.sin_port);
  }
  rPort = nPort;
  return nFd;
}

// One connection: the answer sent whole, this side closed for writing, then whatever the
// client says read until it closes.
void Serve(int nListener, std::string aAnswer) {
  // A client that refused to connect leaves no connection to wait for.
  pollfd aWait{nListener, POLLIN, 0};
  if (poll(&aWait, 1, 5000) != 1) return;
  const int nFd = accept(nListener, nullptr, nullptr);
  if (nFd < 0) return;
  for (size_t nDone = 0; nDone < aAnswer.size();) {
    const ssize_t n = send(nFd, aAnswer.data() + nDone, aAnswer.size() - nDone, MSG_NOSIGNAL);
    if (n <= 0) break;
    nDone += static_cast<size_t>(n);
  }
  shutdown(nFd, SHUT_WR);
  char aDrain[4096];
  while (recv(nFd, aDrain, sizeof aDrain, 0) > 0) {
  }
  close(nFd);
}

// What the client logged of its own side never holds the password (a server may echo
// anything; what it sent is not the client's to hide).
void CheckQuiet(const PelProtocolClient& r) {
  for (const std::string& rLine : r.GetLog())
    if (rLine.compare(0, 1, "<") != 0) Check(rLine.find(kPassword) == std::string::npos);
}

void RunPop3(const PelServer& rServer) {
  PelPop3Client aClient(PelAccount{rServer, "bob", kPassword});
  std::vector<PelPop3Entry> aList;
  PelTransportStatus e = aClient.Open();
  if (e == PelTransportStatus::Ok) e = aClient.List(aList);
  for (size_t n = 0; e == PelTransportStatus::Ok && n < aList.size() && n < 4; ++n) {
    std::string aBytes;
    e = aClient.Retrieve(aList[n].nNumber, aBytes);
    Check(aBytes.size() <= PEL_MAX_MESSAGE);
    if (e == PelTransportStatus::Ok) e = aClient.Delete(aList[n].nNumber);
  }
  (void)aClient.Close();
  CheckQuiet(aClient);
}

void RunNntp(const PelServer& rServer) {
  PelNntpClient aClient(rServer);
  PelNntpGroup aGroup;
  PelTransportStatus e = aClient.Open();
  if (e == PelTransportStatus::Ok) e = aClient.Group("comp.test", aGroup);
  for (uint32_t n = aGroup.nFirst; e == PelTransportStatus::Ok && n <= aGroup.nLast &&
                                   n - aGroup.nFirst < 4;
       ++n) {
    std::string aBytes;
    e = aClient.Article(n, aBytes);
    Check(aBytes.size() <= PEL_MAX_MESSAGE);
  }
  if (e == PelTransportStatus::Ok) (void)aClient.PostBytes("Subject: s\r\n\r\nx\r\n");
  (void)aClient.Close();
  CheckQuiet(aClient);
}

void RunSmtp(const PelServer& rServer) {
  PelSmtpClient aClient(rServer);
  (void)aClient.SendBytes("a@example.com", {"b@example.org", "c@example.org"},
                          "Subject: s\r\n\r\n.x\r\n");
  CheckQuiet(aClient);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize == 0 || nSize > kMaxInput) return 0;
  PelServer aServer;
  aServer.aHost = "127.0.0.1";
  const int nListener = Listener(aServer.nPort);
  // A server that stops sending has closed its side, so no wait runs this long.
  aServer.nTimeoutMs = 5000;
  std::thread aThread(Serve, nListener,
                      std::string(reinterpret_cast<const char*>(pData) + 1, nSize - 1));
  switch (pData[0] % 3) {
    case 0:
      RunSmtp(aServer);
      break;
    case 1:
      RunPop3(aServer);
      break;
    default:
      RunNntp(aServer);
      break;
  }
  aThread.join();
  return 0;
}
