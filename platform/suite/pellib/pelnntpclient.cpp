/*
 * Runs each news command as one exchange: Code sends it, reads one reply line and turns its start
 * into a number, which the caller compares with the ones it accepts. Open comes first and Group
 * before Article, since an article number counts within the selected group. Article and PostBytes
 * add a data block to the exchange through ReadData and WriteData. A readable code that is not
 * accepted gives Refused; a reply without one gives Protocol.
 */
#include "pelnntpclient.h"

#include <charconv>

namespace {

// The code of a reply line ("211 3 1 3 comp.test"), or 0.
int CodeOf(const std::string& r) {
  int n = 0;
  if (r.size() < 3 || std::from_chars(r.data(), r.data() + 3, n).ec != std::errc()) return 0;
  // A fourth character other than a blank means no code: "2110 x" gives 0.
  return (r.size() == 3 || r[3] == ' ') ? n : 0;
}

}  // namespace

// An empty command sends nothing and just reads, for the two replies that come unasked: the
// greeting and the verdict on a posted block.
PelTransportStatus PelNntpClient::Code(std::string_view aCommand, int& rCode) {
  PelTransportStatus e = aCommand.empty() ? PelTransportStatus::Ok : Command(aCommand);
  if (e != PelTransportStatus::Ok) return e;
  std::string aLine;
  if ((e = ReadReply(aLine)) != PelTransportStatus::Ok) return e;
  rCode = CodeOf(aLine);
  return rCode == 0 ? PelTransportStatus::Protocol : PelTransportStatus::Ok;
}

PelTransportStatus PelNntpClient::Open() {
  PelTransportStatus e = Connect();
  if (e != PelTransportStatus::Ok) return e;
  int nCode = 0;
  if ((e = Code({}, nCode)) != PelTransportStatus::Ok) return e;
  if (nCode != 200 && nCode != 201) return PelTransportStatus::Refused;
  bPosting = nCode == 200;
  if ((e = Code("MODE READER", nCode)) != PelTransportStatus::Ok) return e;
  // This answer overrides the greeting: 200 followed by 201 leaves bPosting false. After 500 or
  // 501 the greeting's value stands.
  if (nCode == 200 || nCode == 201) bPosting = nCode == 200;
  // A server that is a reader already may not know the command (RFC 3977, 5.3).
  return nCode == 200 || nCode == 201 || nCode == 500 || nCode == 501 ? PelTransportStatus::Ok
                                                                      : PelTransportStatus::Refused;
}

PelTransportStatus PelNntpClient::Group(const std::string& rName, PelNntpGroup& rGroup) {
  rGroup = PelNntpGroup();
  // A blank would split the name into two arguments; CR, LF and NUL are left to Command to refuse.
  if (rName.empty() || rName.find_first_of(" \t") != std::string::npos)
    return PelTransportStatus::BadArgument;
  int nCode = 0;
  PelTransportStatus e = Code("GROUP " + rName, nCode);
  if (e != PelTransportStatus::Ok) return e;
  if (nCode != 211) return PelTransportStatus::Refused;
  // "211 count first last name"
  const char* p = aReply.data() + 4;
  const char* pEnd = aReply.data() + aReply.size();
  // The pointers stand in wire order, so "211 3 1 3 comp.test" gives count 3, first 1, last 3; the
  // name is not read.
  for (uint32_t* pValue : {&rGroup.nCount, &rGroup.nFirst, &rGroup.nLast}) {
    while (p < pEnd && *p == ' ') ++p;
    const auto r = std::from_chars(p, pEnd, *pValue);
    // A missing number ends here, and so does one beyond 32 bits.
    if (r.ec != std::errc()) return PelTransportStatus::Protocol;
    p = r.ptr;
  }
  return PelTransportStatus::Ok;
}

PelTransportStatus PelNntpClient::Article(uint32_t nNumber, std::string& rBytes) {
  rBytes.clear();
  int nCode = 0;
  const PelTransportStatus e = Code("ARTICLE " + std::to_string(nNumber), nCode);
  if (e != PelTransportStatus::Ok) return e;
  // A block follows just the 220 reply; reading one after a refusal would wait for lines that do
  // not come.
  if (nCode != 220) return PelTransportStatus::Refused;
  return ReadData(rBytes);
}

PelTransportStatus PelNntpClient::Post(PelMessage& rMessage) {
  std::string aBytes;
  PelWriteOptions aOptions;
  aOptions.bOmitBcc = true;
  if (rMessage.Write(aBytes, aOptions) != PelStatus::Ok) return PelTransportStatus::BadArgument;
  return PostBytes(aBytes);
}

PelTransportStatus PelNntpClient::PostBytes(const std::string& aBytes) {
  int nCode = 0;
  PelTransportStatus e = Code("POST", nCode);
  if (e != PelTransportStatus::Ok) return e;
  if (nCode != 340) return PelTransportStatus::Refused;
  if ((e = WriteData(aBytes)) != PelTransportStatus::Ok) return e;
  if ((e = Code({}, nCode)) != PelTransportStatus::Ok) return e;
  return nCode == 240 ? PelTransportStatus::Ok : PelTransportStatus::Refused;
}

PelTransportStatus PelNntpClient::Close() {
  if (!aConnection.IsOpen()) return PelTransportStatus::NotOpen;
  int nCode = 0;
  const PelTransportStatus e = Code("QUIT", nCode);
  // Comes before the status checks, so the connection is dropped even when QUIT fails.
  Disconnect();
  if (e != PelTransportStatus::Ok) return e;
  return nCode == 205 ? PelTransportStatus::Ok : PelTransportStatus::Refused;
}
