/*
 * Both constructors load the box from its resource; the one with an argument then rewrites the
 * loaded message through ReplaceHash.
 */
#include "core/tbxquerybox.h"

#include "core/tbxreplacehash.h"
#include "core/tbxresid.h"

TbxQueryBox::TbxQueryBox(Window* pNewParent, const TbxResId& rResId, const String& rArgument)
    : QueryMessageDialog(pNewParent, rResId) {
  SetMessageText(ReplaceHash(GetMessageText(), rArgument));
}

TbxQueryBox::TbxQueryBox(Window* pNewParent, const TbxResId& rResId)
    : QueryMessageDialog(pNewParent, rResId) {}

TbxQueryBox::~TbxQueryBox() = default;
