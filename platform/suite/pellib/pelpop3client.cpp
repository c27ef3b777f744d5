/*
 * Keeps one mailbox session in which each command goes through Ok, which sends it and sorts the
 * one-line reply: +OK succeeds, -ERR is Refused, other text is Protocol. List and Retrieve then
 * read the data block that follows their +OK. Open has to succeed before the others make sense,
 * and Close ends the session and the connection. The numbers that List returns are the ones
 * Retrieve and Delete take.
 */
#include "pelpop3client.h"

#include <charconv>

namespace {

// Bounds what a server can make List store; one entry more and List answers Protocol.
constexpr uint32_t kMaxEntries = 100000;

bool IsOk(const std::string& r) { return r.compare(0, 3, "+OK") == 0; }

}  // namespace

PelPop3Client::PelPop3Client(PelAccount aAccount)
    : PelProtocolClient(std::move(aAccount.aServer)),
      aUser(std::move(aAccount.aUser)),
      aPassword(std::move(aAccount.aPassword)) {}

PelPop3Client::~PelPop3Client() {
  // The password leaves no copy behind in freed memory.
  for (char& c : aPassword) c = 0;
}

PelTransportStatus PelPop3Client::Ok(std::string_view aCommand, std::string_view aLogged) {
  PelTransportStatus e = Command(aCommand, aLogged);
  if (e != PelTransportStatus::Ok) return e;
  std::string aLine;
  if ((e = ReadReply(aLine)) != PelTransportStatus::Ok) return e;
  if (IsOk(aLine)) return PelTransportStatus::Ok;
  return aLine.compare(0, 4, "-ERR") == 0 ? PelTransportStatus::Refused
                                          : PelTransportStatus::Protocol;
}

PelTransportStatus PelPop3Client::Open() {
  if (!PelConnection::IsLoopbackHost(aServer.aHost)) return PelTransportStatus::NotLoopback;
  PelTransportStatus e = Connect();
  if (e != PelTransportStatus::Ok) return e;
  // The test above looks at the configured host text, this one at the peer really reached; both
  // come before USER and PASS are sent.
  if (!aConnection.IsLoopbackPeer()) {
    Disconnect();
    return PelTransportStatus::NotLoopback;
  }
  std::string aLine;
  if ((e = ReadReply(aLine)) != PelTransportStatus::Ok) return e;
  if (!IsOk(aLine)) return PelTransportStatus::Refused;
  if ((e = Ok("USER " + aUser)) != PelTransportStatus::Ok) return e;
  std::string aPass = "PASS " + aPassword;
  e = Ok(aPass, "PASS ****");
  for (char& c : aPass) c = 0;
  return e;
}

PelTransportStatus PelPop3Client::List(std::vector<PelPop3Entry>& rEntries) {
  rEntries.clear();
  PelTransportStatus e = Ok("LIST");
  if (e != PelTransportStatus::Ok) return e;
  std::string aBlock;
  if ((e = ReadData(aBlock)) != PelTransportStatus::Ok) return e;
  size_t nPos = 0;
  while (nPos < aBlock.size()) {
    // Cannot miss: ReadData ends each line it stores with CR LF, so nEnd is in range and nPos
    // moves forward.
    const size_t nEnd = aBlock.find("\r\n", nPos);
    const std::string_view aLine(aBlock.data() + nPos, nEnd - nPos);
    nPos = nEnd + 2;
    PelPop3Entry aEntry;
    const size_t nBlank = aLine.find(' ');
    if (nBlank == std::string_view::npos) return PelTransportStatus::Protocol;
    const auto r1 = std::from_chars(aLine.data(), aLine.data() + nBlank, aEntry.nNumber);
    // Takes the digits after the first blank: "2 120" gives number 2 and size 120. A second blank
    // in a row is an error, as from_chars skips none.
    const auto r2 =
        std::from_chars(aLine.data() + nBlank + 1, aLine.data() + aLine.size(), aEntry.nSize);
    // Entries read before a bad line stay in rEntries, so its content counts only with Ok.
    if (r1.ec != std::errc() || r2.ec != std::errc() || rEntries.size() >= kMaxEntries)
      return PelTransportStatus::Protocol;
    rEntries.push_back(aEntry);
  }
  return PelTransportStatus::Ok;
}

PelTransportStatus PelPop3Client::Retrieve(uint32_t nNumber, std::string& rBytes) {
  rBytes.clear();
  const PelTransportStatus e = Ok("RETR " + std::to_string(nNumber));
  if (e != PelTransportStatus::Ok) return e;
  return ReadData(rBytes);
}

PelTransportStatus PelPop3Client::Delete(uint32_t nNumber) {
  return Ok("DELE " + std::to_string(nNumber));
}

PelTransportStatus PelPop3Client::Close() {
  if (!aConnection.IsOpen()) return PelTransportStatus::NotOpen;
  const PelTransportStatus e = Ok("QUIT");
  // Done whatever QUIT answered; the caller still gets that answer.
  Disconnect();
  return e;
}
