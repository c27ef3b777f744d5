// Seeds of the word processor's target: a document with links and a picture in each of its
// written formats, and a received HTML body.
#include <vector>

#include "fuzzhooks.h"
#include "quillethtml.h"
#include "quilletownformat.h"
#include "quilletrtf.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  QuilletContent a;
  a.AppendText("Dear  all,\n\tsee ");
  a.AppendLink("the plan", "http://example.org/?a=1&b=\"2\"");
  a.AppendText(" {now} \\ caf\xE9.\n");
  QuilletPicture aPicture;
  aPicture.aSource = "cid:logo@x";
  aPicture.aType = "image/gif";
  aPicture.aBytes = "GIF89a";
  a.AppendPicture(aPicture);
  a.AppendText("end");
  return {
      KnFuzzTextSeed("doc.pmw", QuilletOwnFormat::Write(a)),
      KnFuzzTextSeed("doc.rtf", QuilletRtf::Write(a)),
      KnFuzzTextSeed("doc.htm", QuilletHtml::Write(a, [](size_t, const QuilletPicture& r) {
                       return r.aSource;
                     })),
      KnFuzzTextSeed("received.htm",
                     "<html><head><script>x()</script></head><body><p>a <b>b</b></p><pre>  c\n"
                     "d</pre><a href=\"mailto:x@y\">m</a><img src=\"cid:1@x\"></body></html>"),
  };
}
