// Seeds of the message reader: what the library writes, and messages as others write them.
#include "pelfuzz.h"

// The second seed mixes encodings: header words in q and b form, a quoted-printable line ended by
// a soft break, and a base64 part whose file name is split into a percent-encoded piece and a
// plain one.
std::vector<KnFuzzSeed> KnFuzzSeeds() {
  return {
      pelfuzz::Seed("written.eml", pelfuzz::SampleMessage()),
      pelfuzz::Seed(
          "qp-utf8.eml",
          "From: =?utf-8?q?J=C3=B6rg?= <j@example.com>\r\nSubject: =?iso-8859-15?b?pA==?=\r\n"
          "MIME-Version: 1.0\r\nContent-Type: multipart/alternative; boundary=b\r\n\r\n"
          "--b\r\nContent-Type: text/plain; charset=utf-8\r\n"
          "Content-Transfer-Encoding: quoted-printable\r\n\r\nGr=C3=BC=C3=9Fe=\r\n x\r\n"
          "--b\r\nContent-Type: text/html; charset*=utf-8''x\r\n"
          "Content-Disposition: attachment; filename*0*=utf-8''%C3%BC; filename*1=.txt\r\n"
          "Content-Transfer-Encoding: base64\r\n\r\nPHA+PC9wPg==\r\n--b--\r\n"),
  };
}
