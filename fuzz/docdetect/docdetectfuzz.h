// What the document detection target's entry and seeds share: one machine per process with the
// folder C:\FUZZ, and a set of factories whose detections read a medium as the suite's modules
// do: a storage holding a stream of a name, a formula file told by its first bytes (read
// without moving the stream), a message file tagged with four letters and a value, and a
// filter told only by its wildcard.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "jolib.h"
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
  Files() : mpMachine(std::make_unique<win16::Machine>()) {
    maFolder = mpMachine->Root() / "c" / "FUZZ";
    std::filesystem::create_directories(maFolder);
  }
  std::unique_ptr<win16::Machine> mpMachine;
  std::filesystem::path maFolder;
};

struct Factories {
  DocumentFactory aChart{"chart"};
  DocumentFactory aFormula{"formula"};
  DocumentFactory aMessage{"message"};
  DocumentFactory aText{"text"};
  std::vector<DocumentFactory*> aAll{&aChart, &aFormula, &aMessage, &aText};
  // Where the formula detection found the stream and left it.
  uint32_t nPosBefore = 0;
  uint32_t nPosAfter = 0;

  static Factories& Get() {
    static Factories aSet;
    return aSet;
  }

 private:
  static uint32_t DetectChart(Medium& rMedium, const DocumentFilter*& rpFilter, uint16_t,
                              uint16_t nDont) {
    if (rMedium.HasError()) return rMedium.GetErrorCode();
    if (!rMedium.IsStorage()) return FILTER_WRONG_FORMAT;
    JoStorage* pStorage = rMedium.GetStorage();
    if (!pStorage) return 0xFFFFFFFF;
    if (!pStorage->IsStream("ChartDocument")) return FILTER_WRONG_FORMAT;
    CountedRef<JoStream> pStream = pStorage->OpenStream("ChartDocument", 0x0105);
    if (!pStream || pStream->HasError()) return FILTER_WRONG_FORMAT;
    const DocumentFilter* p = Get().aChart.FindFilter("Chart 4.0");
    if (!p || !(p->GetFlags() & FILTER_IMPORT) || nDont != 0) return FILTER_WRONG_FORMAT;
    rpFilter = p;
    return 0;
  }

  static uint32_t DetectFormula(Medium& rMedium, const DocumentFilter*& rpFilter, uint16_t,
                                uint16_t) {
    if (rMedium.HasError()) return 0xFFFFFFFF;
    DocumentFactory& rFactory = Get().aFormula;
    if (rMedium.IsStorage()) {
      rpFilter = rFactory.GetFilterByNumber(0);
      return 0;
    }
    Stream* pStream = rMedium.GetInStream();
    if (!pStream) return 0xFFFFFFFF;
    const uint32_t nStart = pStream->Tell();
    Get().nPosBefore = nStart;
    uint8_t aHead[42] = {};
    const uint32_t nRead = pStream->Read(aHead, sizeof aHead);
    pStream->Seek(nStart);
    Get().nPosAfter = pStream->Tell();
    uint32_t nMagic = 0;
    std::memcpy(&nMagic, aHead, 4);
    if (nRead >= 4 && nMagic == 0x03031963) {
      rpFilter = rFactory.GetFilterByNumber(1);
      return 0;
    }
    if (nRead == sizeof aHead && aHead[0] == 0x4A && aHead[1] == 0x4A && aHead[2] == 1 &&
        aHead[3] == 0 && std::memcmp(aHead + 28, "Formel", 7) == 0) {
      rpFilter = rFactory.GetFilterByNumber(2);
      return 0;
    }
    return 0xFFFFFFFF;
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

  static void ChartFilters(DocumentFactory& r) {
    (void)r.AddFilter("Chart 4.0", "*.pms", 0x23, 0, "KNpw0.pms", "Chart 4.0", 20020, "", "");
    (void)r.AddFilter("Chart 3.0", "*.pms", 0x23, 0, "KNpw0.pms", "Chart 3.0", 20020, "", "");
  }
  static void FormulaFilters(DocumentFactory& r) {
    (void)r.AddFilter("Formula 4.0", "*.eqf", 0x23, 0, "KNeq0.eqf", "OS2", 20602, "0", "");
    (void)r.AddFilter("Formula 3.0", "*.eqf", 0x23, 0, "KNeq0.eqf", "OS2", 20602, "0", "");
    (void)r.AddFilter("Formula 2.0", "*.eqf", 0x43, 0, "PMmf0.eqf", "OS2", 20602, "1", "");
    (void)r.AddFilter("Formula DOS", "*.frm", 0x43, 0, "TEXT0.frm", "OS2", 20602, "2", "");
  }
  static void MessageFilters(DocumentFactory& r) {
    (void)r.AddFilter("Message", "*.ltm;*.pm~", 7, 0, "MAIL", "Letters", 0, "x-pmmail", "");
  }
  static void TextFilters(DocumentFactory& r) {
    (void)r.AddFilter("Text", "*.txt", FILTER_IMPORT, 0, "TEXT", "", 0, "", "");
  }

  Factories() {
    aChart.SetFilterRegistration(&ChartFilters);
    aChart.SetDetectFunction(&DetectChart);
    aFormula.SetFilterRegistration(&FormulaFilters);
    aFormula.SetDetectFunction(&DetectFormula);
    aMessage.SetFilterRegistration(&MessageFilters);
    aMessage.SetDetectFunction(&DetectMessage);
    aText.SetFilterRegistration(&TextFilters);
  }
};

}  // namespace detectfuzz
