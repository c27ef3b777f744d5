/*
 * Allocates the block at its fixed size through LinguBlock, passing on null.
 */
#include "services/lingu/userdictionaryblock.h"

std::unique_ptr<UserDictionaryBlock> UserDictionaryBlock::Create() {
  return Make<UserDictionaryBlock>(SIZE);
}
