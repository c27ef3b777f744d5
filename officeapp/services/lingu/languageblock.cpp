#include "services/lingu/languageblock.h"

std::unique_ptr<LanguageBlock> LanguageBlock::Create() { return Make<LanguageBlock>(SIZE); }
