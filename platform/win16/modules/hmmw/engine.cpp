/*
 * Runs the engine's calls against numbered tables of sessions and word lists and a map of
 * thesaurus handles. An open writes the new number into the caller's block, later calls read it
 * back from there, and a close empties the table slot and sets the field to 0. Checking and
 * hyphenating find the session first, then gather the word lists named by the language block and
 * hand both to it. Whatever the outcome, a call is described in an EngineCall and leaves through
 * Log, which stores it and answers its result.
 */
#include "modules/hmmw/engine.h"

#include <cstring>
#include <utility>

#include "modules/hmmw/blockfields.h"

namespace win16::hmmw {

namespace {

// The log keeps the latest calls: a long run (a fuzzer's, a benchmark's) does not grow it
// without end.
constexpr size_t kLogLimit = 8192;

// A free number of a table whose entry n sits at n - 1; 0 when all 65535 are taken.
template <class T>
uint16_t FreeNumber(std::vector<std::unique_ptr<T>>& table) {
  // A closed entry leaves a null slot, and the lowest one is reused first: with 1 and 3 open and 2
  // closed the answer is 2. Nothing is reserved, so the caller must fill slot n - 1 before it asks
  // again.
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == nullptr) return static_cast<uint16_t>(i + 1);
  // Numbers have 16 bits and 0 means none; one entry more would make the cast below wrap 65536 to
  // 0.
  if (table.size() >= 0xFFFF) return 0;
  table.emplace_back();
  return static_cast<uint16_t>(table.size());
}

// Null stands alike for 0, a number past the table and a closed entry, so callers need a single
// test.
template <class T>
T* Numbered(const std::vector<std::unique_ptr<T>>& table, uint16_t number) {
  return number == 0 || number > table.size() ? nullptr : table[number - 1u].get();
}

// A word handed in the first argument: at most kMaxWord characters before its zero.
bool ReadWord(intptr_t first, std::string& word) {
  const char* p = reinterpret_cast<const char*>(first);
  if (p == nullptr) return false;
  // Looks at 65 bytes at most, so a text without a zero is not read further: 64 characters pass,
  // 65 are refused.
  const size_t n = strnlen(p, kMaxWord + 1);
  if (n > kMaxWord) return false;
  word.assign(p, n);
  return true;
}

}  // namespace

Engine& Engine::Instance() {
  static Engine engine;
  return engine;
}

// A full log drops its older half, 4096 calls, at once, so the shift is not paid on each further
// call. Both this and the append can move the entries, so pointers to them do not outlast the next
// call.
uint16_t Engine::Log(EngineCall call) {
  if (log_.size() >= kLogLimit) log_.erase(log_.begin(), log_.begin() + kLogLimit / 2);
  const uint16_t result = call.result;
  log_.push_back(std::move(call));
  return result;
}

uint16_t Engine::Language(intptr_t first, uint8_t* block) {
  if (block == nullptr) return Log({"ICspl", 0, first, RESULT_ERROR});
  const uint16_t operation = ReadU16(block, LANG_OPERATION);
  switch (operation) {
    case OP_OPEN: return Open(first, block);
    case OP_CLOSE: return Close(first, block);
    case OP_CHECK:
    case OP_HYPHENATE: return OnWord(operation, first, block);
    default: return Log({"ICspl", operation, first, RESULT_ERROR});
  }
}

uint16_t Engine::Open(intptr_t first, uint8_t* block) {
  EngineCall call{"ICspl", OP_OPEN, first};
  OpenRequest request;
  request.language = block[LANG_LANGUAGE];
  request.dialect = ReadU16(block, LANG_DIALECT);
  request.dialectAgain = ReadU16(block, LANG_DIALECT_AGAIN);
  request.openMode = ReadU16(block, LANG_OPEN_MODE);
  call.dictionaryList = ReadPointer(block, LANG_DICTIONARY_LIST);
  // The chain stops at the first field without a zero; the texts after it stay empty, in the
  // request and in the log.
  const bool fieldsRead =
      ReadText(block, LANG_DIRECTORY, LANG_DIRECTORY_WIDTH, request.directory) &&
      ReadText(block, LANG_SPELLING_FILE, LANG_FILE_WIDTH, request.spellingFile) &&
      ReadText(block, LANG_DIRECTORY_AGAIN, LANG_DIRECTORY_WIDTH, request.directoryAgain) &&
      ReadText(block, LANG_HYPHENATION_FILE, LANG_FILE_WIDTH, request.hyphenationFile);
  call.language = request.language;
  call.dialect = request.dialect;
  call.dialectAgain = request.dialectAgain;
  call.directory = request.directory;
  call.spellingFile = request.spellingFile;
  call.directoryAgain = request.directoryAgain;
  call.hyphenationFile = request.hyphenationFile;
  call.openMode = request.openMode;

  std::unique_ptr<Session> session;
  // A number is sought only once the session has opened, so a failed open does not take up or add
  // a slot.
  uint16_t detail = fieldsRead ? Session::Open(request, session) : DETAIL_BAD_FIELD;
  const uint16_t number = detail == 0 ? FreeNumber(sessions_) : 0;
  if (detail == 0 && number == 0) detail = DETAIL_TABLE_FULL;
  if (detail != 0) {
    WriteU16(block, LANG_ERROR_DETAIL, detail);
    call.result = RESULT_ERROR;
    return Log(std::move(call));
  }
  sessions_[number - 1u] = std::move(session);
  WriteU16(block, LANG_SESSION, number);
  call.session = number;
  call.result = RESULT_OK;
  return Log(std::move(call));
}

// Zeroing the block's number makes a second close with the same block fail, and keeps it from
// hitting a later session that reuses the number. A failed close writes nothing to the block.
uint16_t Engine::Close(intptr_t first, uint8_t* block) {
  EngineCall call{"ICspl", OP_CLOSE, first};
  call.session = ReadU16(block, LANG_SESSION);
  call.result = RESULT_ERROR;
  if (Numbered(sessions_, call.session) != nullptr) {
    sessions_[call.session - 1u].reset();
    WriteU16(block, LANG_SESSION, 0);
    call.result = RESULT_OK;
  }
  return Log(std::move(call));
}

uint16_t Engine::OnWord(uint16_t operation, intptr_t first, uint8_t* block) {
  EngineCall call{"ICspl", operation, first};
  call.session = ReadU16(block, LANG_SESSION);
  call.result = RESULT_ERROR;
  const Session* session = Numbered(sessions_, call.session);
  // The word is read only for an open session, so a call with an unknown number is logged without
  // its word.
  if (session != nullptr && ReadWord(first, call.word)) {
    const std::vector<const UserWordList*> lists = ListsOf(block);
    call.result = operation == OP_CHECK ? session->Check(call.word, lists, block)
                                        : session->Hyphenate(call.word, lists, block);
  }
  return Log(std::move(call));
}

// The pointers are borrowed from lists_ and hold only until a list is closed, so they are gathered
// anew for each word. A null slot ends the list, while a block whose number names no open list is
// passed over.
std::vector<const UserWordList*> Engine::ListsOf(const uint8_t* block) const {
  std::vector<const UserWordList*> lists;
  const auto* slots = static_cast<const uint8_t*>(ReadPointer(block, LANG_DICTIONARY_LIST));
  if (slots == nullptr) return lists;
  for (size_t i = 0; i < kDictionaryListSlots; ++i) {
    const auto* dictionary = static_cast<const uint8_t*>(ReadPointer(slots, i * sizeof(void*)));
    if (dictionary == nullptr) break;
    if (const UserWordList* list = ListOf(dictionary)) lists.push_back(list);
  }
  return lists;
}

UserWordList* Engine::ListOf(const uint8_t* block) const {
  return Numbered(lists_, ReadU16(block, DICT_SESSION));
}

uint16_t Engine::WordList(intptr_t first, uint16_t length, uint8_t language, uint8_t* block) {
  EngineCall call{"IPusr", 0, first};
  call.values = {length, language};
  if (block == nullptr) {
    call.result = RESULT_ERROR;
    return Log(std::move(call));
  }
  call.operation = ReadU16(block, DICT_OPERATION);
  call.session = ReadU16(block, DICT_SESSION);
  uint16_t detail = 0;
  UserWordList* list = ListOf(block);
  // Guards every use of list in the switch below. It also comes before the operation is judged: an
  // unknown operation without an open list reports DETAIL_UNKNOWN_SESSION, not
  // DETAIL_UNKNOWN_OPERATION.
  if (call.operation != DICT_OP_OPEN && list == nullptr) detail = DETAIL_UNKNOWN_SESSION;
  const bool wordCall = call.operation == DICT_OP_ADD || call.operation == DICT_OP_REMOVE;
  if (detail == 0 && wordCall) {
    const char* p = reinterpret_cast<const char*>(first);
    // The word is given by its length and needs no terminating zero; a zero within that length
    // makes it a bad word. 200 bytes pass, 201 do not.
    if (p == nullptr || length == 0 || length > kMaxListWord || std::memchr(p, 0, length) != nullptr)
      detail = DETAIL_BAD_WORD;
    else
      call.word.assign(p, length);
  }
  if (detail == 0) {
    switch (call.operation) {
      case DICT_OP_OPEN: {
        const uint16_t number = FreeNumber(lists_);
        if (number == 0) {
          detail = DETAIL_TABLE_FULL;
          break;
        }
        lists_[number - 1u] = std::make_unique<UserWordList>();
        WriteU16(block, DICT_SESSION, number);
        call.session = number;
        break;
      }
      case DICT_OP_ADD:
        list->Add(call.word, language, ReadU16(block, DICT_NEGATIVE) != 0);
        break;
      case DICT_OP_REMOVE:
        if (!list->Remove(call.word, language)) detail = DETAIL_NOT_IN_LIST;
        break;
      case DICT_OP_CLOSE:
        lists_[call.session - 1u].reset();
        WriteU16(block, DICT_SESSION, 0);
        break;
      case DICT_OP_START_LISTING: list->StartListing(); break;
      case DICT_OP_END_LISTING: break;
      case DICT_OP_NEXT_WORD:
        // The end of the list is reported as an error with its own detail and an empty text, which
        // ends a caller's loop. Added words have at most 200 bytes and the field holds 983 - 670 =
        // 313, so word and zero fit.
        if (const UserWord* w = list->NextWord()) {
          WriteText(block, DICT_WORD, DICT_WORD_WIDTH, w->text);
          call.word = w->text;
        } else {
          WriteText(block, DICT_WORD, DICT_WORD_WIDTH, "");
          detail = DETAIL_END_OF_LIST;
        }
        break;
      default: detail = DETAIL_UNKNOWN_OPERATION; break;
    }
  }
  if (detail != 0) WriteU16(block, DICT_ERROR_DETAIL, detail);
  call.result = detail == 0 ? RESULT_OK : RESULT_ERROR;
  return Log(std::move(call));
}

// 470 gives out a handle and 480 takes it back, whether or not it is still open, and sets the
// caller's variable to 0. Any other value, a null address or an unknown handle answers
// RESULT_ERROR.
uint16_t Engine::Memory(uint16_t* handle, uint16_t what, std::vector<intptr_t> values) {
  EngineCall call{"REmemory", what, reinterpret_cast<intptr_t>(handle)};
  call.values = std::move(values);
  call.result = RESULT_ERROR;
  if (handle != nullptr && what == 470) {
    // The search starts at 1, so 0 is never given out, and stops at 0xFFFF before h can wrap. The
    // test after the loop tells whether that last handle is free or all are taken.
    uint16_t h = 1;
    while (thesauri_.contains(h) && h != 0xFFFF) ++h;
    if (!thesauri_.contains(h)) {
      // A new handle starts closed; Thesaurus flips the flag.
      thesauri_[h] = false;
      *handle = h;
      call.result = RESULT_OK;
    }
  } else if (handle != nullptr && what == 480 && thesauri_.erase(*handle) != 0) {
    *handle = 0;
    call.result = RESULT_OK;
  }
  return Log(std::move(call));
}

uint16_t Engine::Thesaurus(intptr_t handle, uint16_t what, std::vector<intptr_t> values) {
  EngineCall call{"REapp", what, handle};
  call.values = std::move(values);
  call.result = RESULT_ERROR;
  // The range is tested before the cast, which would otherwise turn 0x10001 into handle 1.
  const auto it = handle > 0 && handle <= 0xFFFF ? thesauri_.find(static_cast<uint16_t>(handle))
                                                 : thesauri_.end();
  if (it != thesauri_.end() && (what == 470 || what == 480)) {
    // Only the flag is set, so opening an open handle or closing a closed one succeeds too.
    it->second = what == 470;
    call.result = RESULT_OK;
  }
  return Log(std::move(call));
}

}  // namespace win16::hmmw
