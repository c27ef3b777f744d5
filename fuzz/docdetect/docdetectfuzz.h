// What the document detection target's entry and seeds share: the fuzz session's machine with
// the folder C:\FUZZ, and the factories whose detections read a medium: the office module's
// chart (a storage holding "PlotwellDocument"), formula (its first bytes, read without moving
// the stream) and image (the shared graphic import) types, a message file tagged with four
// letters and a value, and a filter told only by its wildcard.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/eqmodulestub.h"
#include "app/plwmodulestub.h"
#include "app/rstmodulestub.h"
#include "app/tlvdocumenttype.h"
#include "fuzzsession.h"
#include "hostsession.h"
#include "kutils/stream.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/medium.h"
#include "win16/machine.h"

namespace detectfuzz {

class Files {
 public:
  static Files& Get() {
    static Files aFiles;
    return aFiles;
  }
  void Write(const char* pName, const uint8_t* pData, size_t nSize) {
    std::ofstream(maFolder / pName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
  }

 private:
  Files() {
    maFolder = knfuzz::Session().GetMachine().Root() / "c" / "FUZZ";
    std::filesystem::create_directories(maFolder);
  }
  std::filesystem::path maFolder;
};

// The office module's chart, formula and image types as it registers them, and two of the
// framework's kind beside them.
struct Factories {
  DocumentFactory& rChart = *PlwModuleStub::GetDocumentType().InitFactory();
  DocumentFactory& rFormula = *EqModuleStub::GetDocumentType().InitFactory();
  DocumentFactory& rImage = *RstModuleStub::GetDocumentType().InitFactory();
  DocumentFactory aMessage{"message"};
  DocumentFactory aText{"text"};
  std::vector<DocumentFactory*> aAll{&rChart, &rFormula, &rImage, &aMessage, &aText};
  // Where the formula detection found the stream and left it.
  uint32_t nPosBefore = 0;
  uint32_t nPosAfter = 0;

  static Factories& Get() {
    static Factories aSet;
    return aSet;
  }

 private:
  static uint32_t DetectFormula(Medium& rMedium, const DocumentFilter*& rpFilter, uint16_t nMust,
                                uint16_t nDont) {
    Stream* pStream = rMedium.IsStorage() ? nullptr : rMedium.GetInStream();
    Get().nPosBefore = pStream ? pStream->Tell() : 0;
    const uint32_t nCode = EqModuleStub::DetectFilter(rMedium, rpFilter, nMust, nDont);
    Get().nPosAfter = pStream ? pStream->Tell() : 0;
    return nCode;
  }

  static uint32_t DetectMessage(Medium& rMedium, const DocumentFilter*& rpFilter, uint16_t,
                                uint16_t nDont) {
    DocumentFilter* p = Get().aMessage.GetFilter(1);
    if (!p || !(p->GetFlags() & FILTER_IMPORT) || nDont != 0) return FILTER_WRONG_FORMAT;
    Stream* pStream = rMedium.GetInStream();
    if (!pStream) return FILTER_WRONG_FORMAT;
    pStream->Seek(0);
    char aTag[4] = {};
    uint32_t nValue = 0;
    pStream->Read(aTag, 4);
    *pStream >> nValue;
    if (pStream->IsEof()) return FILTER_WRONG_FORMAT;
    const bool bMail = std::memcmp(aTag, "mail", 4) == 0;
    const bool bOther = std::memcmp(aTag, "news", 4) == 0 || std::memcmp(aTag, "anch", 4) == 0;
    if (!bMail && !(bOther && nValue <= 1)) return FILTER_WRONG_FORMAT;
    rpFilter = p;
    return 0;
  }

  static void MessageFilters(DocumentFactory& r) {
    (void)r.AddFilter("Message", "*.ltm;*.pm~", 7, 0, "MAIL", "Letters", 0, "x-pmmail", "");
  }
  static void TextFilters(DocumentFactory& r) {
    (void)r.AddFilter("Text", "*.txt", FILTER_IMPORT, 0, "TEXT", "", 0, "", "");
  }

  Factories() {
    rFormula.SetDetectFunction(&DetectFormula);
    aMessage.SetFilterRegistration(&MessageFilters);
    aMessage.SetDetectFunction(&DetectMessage);
    aText.SetFilterRegistration(&TextFilters);
  }
};

}  // namespace detectfuzz
