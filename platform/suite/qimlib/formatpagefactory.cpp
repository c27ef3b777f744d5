/*
 * Maps a page id to the static Create function of its page class; a new format page needs its case
 * here.
 */
#include "qimlib/formatpagefactory.h"

#include "qimlib/alignmentpage.h"
#include "qimlib/characterpage.h"
#include "qimlib/numberformatpage.h"

TabPageCreateFunc GetFormatPageCreator(uint16_t nPageId) {
  switch (nPageId) {
    case QIM_PAGE_CHARACTER: return &CharacterPage::Create;
    case QIM_PAGE_NUMBER_FORMAT: return &NumberFormatPage::Create;
    case QIM_PAGE_ALIGNMENT: return &AlignmentPage::Create;
    default: return nullptr;
  }
}
