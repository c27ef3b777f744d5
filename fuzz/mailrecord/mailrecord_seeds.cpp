// Seeds of the mail record reader: records the library writes, with and without a body
// message.
#include "pelfuzz.h"

namespace {

// The body is made by reading the sample message's bytes back into a message. If that read is
// refused, the record is written without one.
std::string Record(bool bWithBody) {
  PelMailRecord aRecord;
  aRecord.SetSender("J\xF6rg <j@example.com>");
  aRecord.SetSubject("Betreff");
  aRecord.SetBodyText("Text\r\n");
  aRecord.SetPriority(3);
  aRecord.SetFlags(1);
  (void)aRecord.AddRecipient("a@example.org", PEL_RECIPIENT_TO);
  (void)aRecord.AddRecipient("b@example.org", PEL_RECIPIENT_BCC);
  (void)aRecord.AddAttachment("C:\\MAIL\\A.TXT", "a.txt");
  if (bWithBody) {
    const std::string aSample = pelfuzz::SampleMessage();
    auto pBody = std::make_unique<PelMessage>();
    if (pBody->ReadBytes(reinterpret_cast<const uint8_t*>(aSample.data()),
                         static_cast<uint32_t>(aSample.size())) == PelStatus::Ok)
      aRecord.SetBody(std::move(pBody));
  }
  MemoryStream aOut;
  (void)aRecord.Write(aOut);
  // The length is passed explicitly, so zero bytes inside the record do not cut the string short.
  return std::string(reinterpret_cast<const char*>(aOut.GetBuffer()), aOut.GetEnd());
}

}  // namespace

// In the target, plain.rec can go on to the byte comparison of two writings, while body.rec stops
// after its first.
std::vector<KnFuzzSeed> KnFuzzSeeds() {
  return {pelfuzz::Seed("plain.rec", Record(false)), pelfuzz::Seed("body.rec", Record(true))};
}
