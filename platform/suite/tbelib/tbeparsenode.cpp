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
  if (p) p->aText = rText;
  return p;
}

TbeParseNode::Ptr TbeParseNode::NewLeaf(TbeNodeKind eKind, const char* pText, uint32_t nLen) {
  if (nLen > STRING_MAXLEN) return nullptr;
  Ptr p = Make(TbeIsRuleKind(eKind) ? TBE_NODE_NAME : eKind, 0);
  if (!p) return nullptr;
  // A text that could not be had comes back empty: that is a failure, not an empty name.
  p->aText = String(pText, static_cast<uint16_t>(nLen));
  if (p->aText.Len() != nLen) return nullptr;
  return p;
}

TbeParseNode::~TbeParseNode() {
  for (uint32_t i = 0; i < nCount; ++i) delete pChildren[i];
  std::free(pChildren);
}

const String& TbeParseNode::GetText() const {
  if (IsRule() || !aText.IsEmpty()) return aText;
  return TbeGrammar::GetTokenText(nId);
}

void TbeParseNode::UpdateHeight(const TbeParseNode& rChild) {
  if (rChild.nHeight >= nHeight)
    nHeight = rChild.nHeight == 0xFFFF ? 0xFFFF : static_cast<uint16_t>(rChild.nHeight + 1);
}

bool TbeParseNode::AppendChild(Ptr pChild) {
  if (!pChild) return false;
  if (nCount == nCapacity) {
    // The child list is the parser's other allocation: it takes part in the failure switch.
    if (nCapacity >= 0x10000000 || TakeAllocationFailure()) return false;
    const uint32_t nNew = nCapacity ? nCapacity * 2 : 4;
    auto** pNew =
        static_cast<TbeParseNode**>(std::realloc(pChildren, nNew * sizeof(TbeParseNode*)));
    if (!pNew) return false;
    pChildren = pNew;
    nCapacity = nNew;
  }
  UpdateHeight(*pChild);
  pChildren[nCount++] = pChild.release();
  return true;
}

TbeParseNode::Ptr TbeParseNode::ReplaceChild(uint32_t nPos, Ptr pNew) {
  if (nPos >= nCount || !pNew) return pNew;
  Ptr pOld(pChildren[nPos]);
  pChildren[nPos] = pNew.release();
  nHeight = 1;
  for (uint32_t i = 0; i < nCount; ++i) UpdateHeight(*pChildren[i]);
  return pOld;
}

TbeParseNode::Ptr TbeParseNode::Clone() const {
  Ptr p = Make(eKind, nId);
  if (!p) return nullptr;
  p->aText = aText;
  p->bQuoted = bQuoted;
  for (uint32_t i = 0; i < nCount; ++i)
    if (!p->AppendChild(pChildren[i]->Clone())) return nullptr;
  return p;
}

bool TbeParseNode::Equals(const TbeParseNode& rOther) const {
  if (eKind != rOther.eKind || nId != rOther.nId || nCount != rOther.nCount ||
      bQuoted != rOther.bQuoted || !aText.Equals(rOther.aText))
    return false;
  for (uint32_t i = 0; i < nCount; ++i)
    if (!pChildren[i]->Equals(*rOther.pChildren[i])) return false;
  return true;
}
