// Seeds of the display conversion: a message of each shape it walks.
#include "pelfuzz.h"

// In mixed.eml the boundaries nest three deep: b holds the alternative part c, which holds the
// related part d, and each is closed by its own end line. The HTML in d names its picture by
// cid:p, matching the Content-ID <p> beside it. The last part gives filename twice, first empty
// and then a.bin. In plain.eml the URLs run straight into a bracket and a quote.
std::vector<KnFuzzSeed> KnFuzzSeeds() {
  return {
      pelfuzz::Seed("written.eml", pelfuzz::SampleMessage()),
      pelfuzz::Seed("plain.eml",
                    "From: a@example.org\r\nMessage-ID: <1@x>\r\nContent-Type: text/plain\r\n\r\n"
                    "see http://example.org/a) and ftp://h/\"q\r\n> quoted\r\n"),
      pelfuzz::Seed(
          "mixed.eml",
          "From: a@example.org\r\nMIME-Version: 1.0\r\n"
          "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
          "--b\r\nContent-Type: multipart/alternative; boundary=c\r\n\r\n"
          "--c\r\nContent-Type: text/plain\r\n\r\nplain\r\n"
          "--c\r\nContent-Type: multipart/related; boundary=d\r\n\r\n"
          "--d\r\nContent-Type: text/html\r\n\r\n<img src=cid:p>\r\n"
          "--d\r\nContent-Type: image/gif\r\nContent-ID: <p>\r\n\r\nGIF\r\n--d--\r\n"
          "--c\r\nContent-Type: application/rtf\r\n\r\n{\\rtf1}\r\n--c--\r\n"
          "--b\r\nContent-Type: message/rfc822\r\n\r\nFrom: e@x\r\nSubject: in\r\n\r\nbody\r\n"
          "--b\r\nContent-Type: application/octet-stream\r\n"
          "Content-Disposition: attachment; filename=\"\"; filename=\"a.bin\"\r\n\r\nMZ\r\n"
          "--b--\r\n"),
  };
}
