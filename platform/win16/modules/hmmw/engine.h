// The engine's state while the module is loaded: its open languages, the user's open word
// lists, the thesaurus handles it gave out and the log of the calls made to it. Like a
// library's data segment it lives from the load to the last free, whatever machine calls.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "modules/hmmw/hmmw.h"
#include "modules/hmmw/session.h"
#include "modules/hmmw/userwordlist.h"

namespace win16::hmmw {

class Engine {
 public:
  static Engine& Instance();

  uint16_t Language(intptr_t first, uint8_t* block);
  uint16_t WordList(intptr_t first, uint16_t length, uint8_t language, uint8_t* block);
  uint16_t Memory(uint16_t* handle, uint16_t what, std::vector<intptr_t> values);
  uint16_t Thesaurus(intptr_t handle, uint16_t what, std::vector<intptr_t> values);

  // Calls without work of their own are logged as they come.
  uint16_t Log(EngineCall call);
  const std::vector<EngineCall>& CallLog() const { return log_; }

 private:
  uint16_t Open(intptr_t first, uint8_t* block);
  uint16_t Close(intptr_t first, uint8_t* block);
  uint16_t OnWord(uint16_t operation, intptr_t first, uint8_t* block);
  // The open lists the language block's list names, in its order.
  std::vector<const UserWordList*> ListsOf(const uint8_t* block) const;
  UserWordList* ListOf(const uint8_t* block) const;

  std::vector<std::unique_ptr<Session>> sessions_;  // session n at n - 1
  std::vector<std::unique_ptr<UserWordList>> lists_;
  std::map<uint16_t, bool> thesauri_;  // handle: open
  std::vector<EngineCall> log_;
};

}  // namespace win16::hmmw
