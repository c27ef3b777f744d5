// The module's entry points and its export table.
#include <cstring>

#include "modules/hmmw/engine.h"
#include "win16/kernel.h"

namespace win16::hmmw {

namespace {

uint16_t ICspl(intptr_t first, void* block) {
  return Engine::Instance().Language(first, static_cast<uint8_t*>(block));
}

uint16_t IPusr(intptr_t first, uint16_t length, uint8_t language, void* block) {
  return Engine::Instance().WordList(first, length, language, static_cast<uint8_t*>(block));
}

// Words are kept in the lists as they are given: nothing to turn or strip.
uint16_t IPINSERT(char* word, void* info, uint8_t infoByte) {
  // Only the word's address is logged; its text is neither read nor changed. The result keeps its
  // default 0, RESULT_OK, so the caller carries on with the word as it stands.
  EngineCall call{"IPINSERT", 0, reinterpret_cast<intptr_t>(word)};
  call.values = {reinterpret_cast<intptr_t>(info), infoByte};
  return Engine::Instance().Log(std::move(call));
}

uint16_t IPSTRIP(char* word, void* info, uint8_t infoByte) {
  EngineCall call{"IPSTRIP", 0, reinterpret_cast<intptr_t>(word)};
  call.values = {reinterpret_cast<intptr_t>(info), infoByte};
  return Engine::Instance().Log(std::move(call));
}

// The engine's character set is the caller's (1252) both ways.
uint16_t SLfchcnv(char* source, uint16_t length, char* target, uint16_t direction,
                  uint16_t zero) {
  // The direction changes nothing in the copy and is kept only as the logged operation.
  EngineCall call{"_SLfchcnv", direction, reinterpret_cast<intptr_t>(source)};
  call.values = {length, reinterpret_cast<intptr_t>(target), zero};
  if (source == nullptr || target == nullptr) {
    call.result = RESULT_ERROR;
  } else {
    // memmove because the two buffers may overlap. Exactly length bytes are copied and no zero is
    // added, so the logged word ends at the first zero or at length, whichever comes first.
    if (source != target) std::memmove(target, source, length);
    call.word.assign(target, strnlen(target, length));
  }
  return Engine::Instance().Log(std::move(call));
}

uint16_t REmemory(uint16_t* handle, uint16_t a, uint16_t b, uint16_t c, uint16_t what,
                  uint16_t d) {
  // Only the handle and what decide the outcome; the other four numbers are passed on for the log.
  return Engine::Instance().Memory(handle, what, {a, b, c, d});
}

uint16_t REapp(intptr_t handle, uint16_t a, uint16_t what) {
  return Engine::Instance().Thesaurus(handle, what, {a});
}

// No lookup in the thesaurus is made through this engine.
template <const char* kName>
uint16_t Unused() {
  return Engine::Instance().Log({kName, 0, 0, RESULT_ERROR});
}
// A string literal cannot be a template argument, so each name is an array of its own. Each one
// makes a separate Unused function, which logs that name and answers RESULT_ERROR.
constexpr char kREdb[] = "REdb";
constexpr char kREidxlst[] = "REidxlst";
constexpr char kREentlst[] = "REentlst";
constexpr char kREentry[] = "REentry";
constexpr char kREstrtab[] = "REstrtab";
constexpr char kREetpar1[] = "REetpar1";
constexpr char kREetpar2[] = "REetpar2";

// Answers the live log, not a copy: it grows and is trimmed with further calls.
const std::vector<EngineCall>* HmmwCallLog() { return &Engine::Instance().CallLog(); }

// Callers use the addresses through the Entry types in hmmw.h, and nothing here checks that they
// agree, so a changed signature must be changed there as well. The ordinals skip 11.
const ModuleExport kExports[] = {
    {"ICspl", 1, ExportAddress(&ICspl)},
    {"IPusr", 2, ExportAddress(&IPusr)},
    {"IPINSERT", 3, ExportAddress(&IPINSERT)},
    {"IPSTRIP", 4, ExportAddress(&IPSTRIP)},
    {"_SLfchcnv", 5, ExportAddress(&SLfchcnv)},
    {"REapp", 6, ExportAddress(&REapp)},
    {"REdb", 7, ExportAddress(&Unused<kREdb>)},
    {"REidxlst", 8, ExportAddress(&Unused<kREidxlst>)},
    {"REentlst", 9, ExportAddress(&Unused<kREentlst>)},
    {"REentry", 10, ExportAddress(&Unused<kREentry>)},
    {"REstrtab", 12, ExportAddress(&Unused<kREstrtab>)},
    {"REetpar1", 13, ExportAddress(&Unused<kREetpar1>)},
    {"REetpar2", 14, ExportAddress(&Unused<kREetpar2>)},
    {"REmemory", 15, ExportAddress(&REmemory)},
    {"HMMWCALLLOG", 100, ExportAddress(&HmmwCallLog)},
};

}  // namespace

}  // namespace win16::hmmw

// Without extern "C" a const object at namespace scope would be private to its source file; this
// gives it external linkage and a plain, unmangled name.
extern "C" const win16::ExportTable win16_export_table{win16::hmmw::kExports};
