// Seeds of the compound-file target: files of ours in both versions (streams, storages inside
// storages, a title), a database document, and the fixture of another producer.
#include <string>

#include "fuzzhooks.h"
#include "jolibfuzz.h"
#include "tbeengine.h"

namespace {

void Put(JoStorage& rStorage, const char* pName, const std::string& rBytes) {
  CountedRef<JoStream> pStream = rStorage.OpenStream(pName, 0x0803);
  pStream->Write(rBytes.data(), static_cast<uint32_t>(rBytes.size()));
  (void)pStream->Commit();
}

KnFuzzSeed Seed(const char* pName, const char* pFile) {
  return {pName, jofuzz::Files::Get().Read(pFile)};
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  // Creates the machine and the folder C:\FUZZ, which must exist before a storage below is opened
  // by its path.
  jofuzz::Files::Get();
  std::vector<KnFuzzSeed> aSeeds;
  for (uint16_t nVersion : {JO_VERSION_3, JO_VERSION_4}) {
    JoStorage aStorage("C:\\FUZZ\\SEED.CFB", 0x0803, nVersion);
    CountedRef<JoStream> pText = aStorage.OpenStream("TabrixDocument", 0x0803);
    pText->WriteByteString("DBF;Title");
    (void)pText->Commit();
    // Compound files keep streams under 4096 bytes in the mini stream, so 5000 bytes take regular
    // sectors while the five of "Small" stay in the mini stream.
    Put(aStorage, "PlotwellDocument", std::string(5000, 'p'));
    CountedRef<JoStorage> pInner = aStorage.OpenStorage("Inner", 0x0803);
    Put(*pInner, "Small", "small");
    (void)pInner->OpenStorage("Empty", 0x0803);
    JoDocumentInfo aInfo;
    aInfo.SetTitle("M\xFCller");
    (void)aInfo.Save(aStorage);
    (void)aStorage.Commit();
    // The storage is still open here, so the bytes read are those its Commit wrote; the second
    // pass then reuses the same file name.
    aSeeds.push_back(Seed(nVersion == JO_VERSION_4 ? "ours-v4.cfb" : "ours-v3.cfb", "SEED.CFB"));
  }
  {
    // The inner block destroys the engine before BASE.PMB is read as a seed.
    TbeEnvironment aEngine;
    (void)aEngine.RegisterDatabase("C:\\FUZZ\\BASE.PMB", "Addresses", "typ=DBF;dsn=C:\\FUZZ;");
  }
  aSeeds.push_back(Seed("database.pmb", "BASE.PMB"));
  // If the fixture cannot be opened, the seed is added with no bytes.
  std::ifstream aForeign(JO_FIXTURES "/foreign.cfb", std::ios::binary);
  aSeeds.push_back({"foreign.cfb", std::vector<uint8_t>(std::istreambuf_iterator<char>(aForeign), {})});
  return aSeeds;
}
