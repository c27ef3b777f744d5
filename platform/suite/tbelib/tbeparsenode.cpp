#include "tbeparsenode.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "kutils/allocation.h"

TbeParseNode::Ptr TbeParseNode::Make(TbeNodeKind eKind, uint16_t nId) {
  return Ptr(new (std::nothrow) TbeParseNode(eKind, nId));
}

TbeParseNode::Ptr TbeParseNode::NewRule(uint16_t nRule, TbeNodeKind eKind) {
  return Make(TbeIsRuleKind(eKind) ? eKind : TBE_NODE_RULE, nRule);
}

TbeParseNode::Ptr TbeParseNode::NewToken(uint16_t nToken, TbeNodeKind eKind) {
  return Make(TbeIsRuleKind(eKind) ? TBE_NODE_PUNCTUATION : eKind, nToken);
}

TbeParseNode::Ptr TbeParseNode::NewLeaf(TbeNodeKind eKind, const String& rText, uint16_t nToken) {
  Ptr p = Make(TbeIsRuleKind(eKind) ? TBE_NODE_NAME : eKind, nToken);
  if (p) p->maText = rText;
  return p;
}

TbeParseNode::Ptr TbeParseNode::NewLeaf(TbeNodeKind eKind, const char* pText, uint32_t nLen) {
  if (nLen > STRING_MAXLEN) return nullptr;
  Ptr p = Make(TbeIsRuleKind(eKind) ? TBE_NODE_NAME : eKind, 0);
  if (!p) return nullptr;
  // A text that could not be had comes back empty: that is a failure, not an empty name.
  p->maText = String(pText, static_cast<uint16_t>(nLen));
  if (p->maText.Len() != nLen) return nullptr;
  return p;
}

TbeParseNode::~TbeParseNode() {
  for (uint32_t i = 0; i < mnCount; ++i) delete mpChildren[i];
  std::free(mpChildren);
}

const String& TbeParseNode::GetText() const {
  if (IsRule() || !maText.IsEmpty()) return maText;
  return TbeGrammar::GetTokenText(mnId);
}

void TbeParseNode::UpdateHeight(const TbeParseNode& rChild) {
  if (rChild.mnHeight >= mnHeight)
    mnHeight = rChild.mnHeight == 0xFFFF ? 0xFFFF : static_cast<uint16_t>(rChild.mnHeight + 1);
}

bool TbeParseNode::AppendChild(Ptr pChild) {
  if (!pChild) return false;
  if (mnCount == mnCapacity) {
    // The child list is the parser's other allocation: it takes part in the failure switch.
    if (mnCapacity >= 0x10000000 || TakeAllocationFailure()) return false;
    const uint32_t nNew = mnCapacity ? mnCapacity * 2 : 4;
    auto** pNew =
        static_cast<TbeParseNode**>(std::realloc(mpChildren, nNew * sizeof(TbeParseNode*)));
    if (!pNew) return false;
    mpChildren = pNew;
    mnCapacity = nNew;
  }
  UpdateHeight(*pChild);
  mpChildren[mnCount++] = pChild.release();
  return true;
}

TbeParseNode::Ptr TbeParseNode::ReplaceChild(uint32_t nPos, Ptr pNew) {
  if (nPos >= mnCount || !pNew) return pNew;
  Ptr pOld(mpChildren[nPos]);
  mpChildren[nPos] = pNew.release();
  mnHeight = 1;
  for (uint32_t i = 0; i < mnCount; ++i) UpdateHeight(*mpChildren[i]);
  return pOld;
}

TbeParseNode::Ptr TbeParseNode::Clone() const {
  Ptr p = Make(meKind, mnId);
  if (!p) return nullptr;
  p->maText = maText;
  p->mbQuoted = mbQuoted;
  for (uint32_t i = 0; i < mnCount; ++i)
    if (!p->AppendChild(mpChildren[i]->Clone())) return nullptr;
  return p;
}

bool TbeParseNode::Equals(const TbeParseNode& rOther) const {
  if (meKind != rOther.meKind || mnId != rOther.mnId || mnCount != rOther.mnCount ||
      mbQuoted != rOther.mbQuoted || !maText.Equals(rOther.maText))
    return false;
  for (uint32_t i = 0; i < mnCount; ++i)
    if (!mpChildren[i]->Equals(*rOther.mpChildren[i])) return false;
  return true;
}
