#include "koxlib/richautocorrectlist.h"

RichAutoCorrectList::~RichAutoCorrectList() = default;

bool RichAutoCorrectList::PutFormatted(const String& rWord, DocumentShell* pDocument) {
  const String aSelection = SelectionOf(pDocument);
  return !aSelection.IsEmpty() && Put(rWord, aSelection, false);
}
