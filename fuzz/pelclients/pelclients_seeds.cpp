// Seeds of the protocol clients target: the whole conversation of a server that accepts,
// for each protocol, as the loopback servers of the library's tests answer.
#include <string>
#include <vector>

#include "fuzzhooks.h"

namespace {

KnFuzzSeed Seed(const char* pName, char cProtocol, const std::string& rAnswer) {
  const std::string aAll = std::string(1, cProtocol) + rAnswer;
  return KnFuzzSeed{pName, std::vector<uint8_t>(aAll.begin(), aAll.end())};
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  return {
      Seed("smtp.txt", 0,
           "220 mail.example ESMTP\r\n250-mail.example\r\n250 8BITMIME\r\n250 ok\r\n"
           "250 ok\r\n250 ok\r\n354 go on\r\n250 queued\r\n221 bye\r\n"),
      Seed("pop3.txt", 1,
           "+OK ready\r\n+OK user\r\n+OK pass\r\n+OK 2 messages\r\n1 20\r\n2 18\r\n.\r\n"
           "+OK\r\nSubject: a\r\n\r\nbody\r\n.\r\n+OK deleted\r\n"
           "+OK\r\nSubject: b\r\n\r\n..dot\r\n.\r\n+OK deleted\r\n+OK bye\r\n"),
      Seed("nntp.txt", 2,
           "200 news.example ready\r\n200 reader\r\n211 2 3 4 comp.test\r\n"
           "220 3 <a@x> article\r\nSubject: a\r\n\r\nx\r\n.\r\n"
           "220 4 <b@x> article\r\nSubject: b\r\n\r\ny\r\n.\r\n"
           "340 send\r\n240 posted\r\n205 bye\r\n"),
  };
}
