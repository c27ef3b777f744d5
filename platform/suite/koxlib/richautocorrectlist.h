// RichAutoCorrectList: an autocorrect list that keeps formatted replacements, as another
// module of the suite supplies one to the configuration item: PutFormatted makes an entry
// that is not text only.
#pragma once

#include "koxlib/autocorrectlist.h"

class RichAutoCorrectList final : public AutoCorrectList {
 public:
  using AutoCorrectList::AutoCorrectList;
  ~RichAutoCorrectList() override;

  [[nodiscard]] bool PutFormatted(const String& rWord, DocumentShell* pDocument) override;
};
