// Seeds of the detection target: a storage with the chart's stream, the two formula headers, a
// BMP file, message files of each tag, and plain text.
#include <cstring>
#include <string>
#include <vector>

#include "docdetectfuzz.h"
#include "jolib.h"
#include "fuzzhooks.h"

namespace {

// Gathers inputs for the target's detections, made by hand in memory except for the chart, which
// is written as a real storage file and read back. Files::Get runs first because it makes the
// folder that ChartStorage writes into.
std::vector<uint8_t> Bytes(const std::string& r) { return std::vector<uint8_t>(r.begin(), r.end()); }

std::vector<uint8_t> ChartStorage() {
  const char* pFile = "C:\\FUZZ\\SEED.CFB";
  {
    JoStorage aStorage(pFile, 0x0803);
    CountedRef<JoStream> pStream = aStorage.OpenStream("PlotwellDocument", 0x0803);
    pStream->Write("chart", 5);
    // The stream is committed before the storage that holds it, and both go out of scope before
    // the file is opened for reading.
    if (!pStream->Commit() || !aStorage.Commit()) return {};
  }
  std::vector<uint8_t> aBytes;
  Medium aMedium(pFile, MEDIUM_MODE_READ);
  if (Stream* p = aMedium.GetInStream()) {
    aBytes.resize(p->GetEndPos());
    aBytes.resize(p->Read(aBytes.data(), static_cast<uint32_t>(aBytes.size())));
  }
  return aBytes;
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  detectfuzz::Files::Get();
  std::vector<KnFuzzSeed> aSeeds;
  aSeeds.push_back(KnFuzzSeed{"chart.cfb", ChartStorage()});
  aSeeds.push_back(KnFuzzSeed{"formula2.bin", {0x63, 0x19, 0x03, 0x03, 'x', 'y'}});
  std::vector<uint8_t> aDos(42, 0);
  aDos[0] = aDos[1] = 0x4A;
  aDos[2] = 1;
  std::memcpy(aDos.data() + 28, "Formel", 7);
  aSeeds.push_back(KnFuzzSeed{"formulados.bin", aDos});
  // The length 8 keeps the zero bytes, at which a plain C string would end. DetectMessage takes
  // mail with any value.
  aSeeds.push_back(KnFuzzSeed{"mail.ltm", Bytes(std::string("mail\x07\0\0\0", 8) + "body")});
  aSeeds.push_back(KnFuzzSeed{"news.ltm", Bytes(std::string("news\x01\0\0\0", 8) + "head")});
  // For news the value may be at most 1, so 2 is refused.
  aSeeds.push_back(KnFuzzSeed{"news-bad.ltm", Bytes(std::string("news\x02\0\0\0", 8))});
  aSeeds.push_back(KnFuzzSeed{"text.txt", Bytes("plain words\r\n")});
  // 1 x 1 pixel of 24 bits.
  std::vector<uint8_t> aBmp(58, 0);
  // The 58 bytes are 14 of file header, 40 of info header and one row, whose 3 bytes of pixel are
  // padded to 4; the pixels start at 54.
  const uint8_t aHead[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                           1,   0,   0,  0, 1, 0, 0, 0, 1, 0, 24, 0};
  std::memcpy(aBmp.data(), aHead, sizeof aHead);
  aBmp[54] = 0x10;
  aSeeds.push_back(KnFuzzSeed{"picture.bmp", aBmp});
  return aSeeds;
}
