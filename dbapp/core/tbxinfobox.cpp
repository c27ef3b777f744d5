/*
 * Fills the argument into the message only once the base dialog has read it from the resource.
 */
#include "core/tbxinfobox.h"

#include "core/tbxreplacehash.h"
#include "core/tbxresid.h"

TbxInfoBox::TbxInfoBox(Window* pNewParent, const TbxResId& rResId, const String& rArgument)
    : InfoMessageDialog(pNewParent, rResId) {
  SetMessageText(ReplaceHash(GetMessageText(), rArgument));
}

TbxInfoBox::~TbxInfoBox() = default;
