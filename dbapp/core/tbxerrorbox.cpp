/*
 * Both constructors let the base read the box from its resource; the one with an argument then
 * rewrites the message loaded there.
 */
#include "core/tbxerrorbox.h"

#include "core/tbxreplacehash.h"
#include "core/tbxresid.h"

TbxErrorBox::TbxErrorBox(Window* pNewParent, const TbxResId& rResId, const String& rArgument)
    : ErrorMessageDialog(pNewParent, rResId) {
  SetMessageText(ReplaceHash(GetMessageText(), rArgument));
}

TbxErrorBox::TbxErrorBox(Window* pNewParent, const TbxResId& rResId)
    : ErrorMessageDialog(pNewParent, rResId) {}

TbxErrorBox::~TbxErrorBox() = default;
