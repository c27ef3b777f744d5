#include "tbeparsenode.h"

#include <algorithm>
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
  TbeParseNode* pFirst = nCount ? pChildren[0] : nullptr;
  for (uint32_t i = 1; i < nCount; ++i) delete pChildren[i];
  std::free(pChildren);
  // Down the left edge in a loop, each first child taken from its parent before that goes:
  // a left-nested chain of any length is freed without a level of the stack per link.
  while (pFirst) {
    TbeParseNode* pNext = pFirst->nCount ? pFirst->pChildren[0] : nullptr;
    if (pNext) pFirst->pChildren[0] = nullptr;
    delete pFirst;
    pFirst = pNext;
  }
}

const String& TbeParseNode::GetText() const {
  if (IsRule() || !aText.IsEmpty()) return aText;
  return TbeGrammar::GetTokenText(nId);
}

uint16_t TbeParseNode::GetChainOperator() const {
  if (!IsRule(TBE_RULE_search_condition) || nCount != 3) return 0;
  const TbeParseNode& rOperator = *pChildren[1];
  if (rOperator.IsToken(TBE_TOKEN_AND) || rOperator.IsToken(TBE_TOKEN_OR)) return rOperator.nId;
  return 0;
}

const TbeParseNode* TbeParseNode::GetChainBelow() const {
  const uint16_t nOperator = GetChainOperator();
  if (nOperator == 0 || pChildren[0]->GetChainOperator() != nOperator) return nullptr;
  return pChildren[0];
}

std::vector<const TbeParseNode*> TbeParseNode::GetChainLinks() const {
  std::vector<const TbeParseNode*> aLinks;
  for (const TbeParseNode* p = this; p; p = p->GetChainBelow()) aLinks.push_back(p);
  std::reverse(aLinks.begin(), aLinks.end());
  return aLinks;
}

// The levels below the child at nPos: one more than its own, but none more for the link below
// in a chain.
void TbeParseNode::UpdateHeight(uint32_t nPos) {
  const TbeParseNode& rChild = *pChildren[nPos];
  uint32_t nLevels = rChild.nHeight;
  if (nPos != 0 || GetChainBelow() == nullptr) ++nLevels;
  if (nLevels > nHeight) nHeight = static_cast<uint16_t>(nLevels > 0xFFFF ? 0xFFFF : nLevels);
}

void TbeParseNode::UpdateHeights() {
  nHeight = 1;
  for (uint32_t i = 0; i < nCount; ++i) UpdateHeight(i);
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
  pChildren[nCount++] = pChild.release();
  // Whether the first child continues a chain shows with the operator, the second child.
  if (nCount == 2 || nCount == 3)
    UpdateHeights();
  else
    UpdateHeight(nCount - 1);
  return true;
}

TbeParseNode::Ptr TbeParseNode::ReplaceChild(uint32_t nPos, Ptr pNew) {
  if (nPos >= nCount || !pNew) return pNew;
  Ptr pOld(pChildren[nPos]);
  pChildren[nPos] = pNew.release();
  UpdateHeights();
  return pOld;
}

TbeParseNode::Ptr TbeParseNode::CopyNode() const {
  Ptr p = Make(eKind, nId);
  if (!p) return nullptr;
  p->aText = aText;
  p->bQuoted = bQuoted;
  p->nHeight = nHeight;
  return p;
}

// Down the first children without recursion, as the destructor goes: each copy takes a copy
// of its original's first child alone, and the walk goes on there.
TbeParseNode::Ptr TbeParseNode::Clone() const {
  Ptr pTop = CopyNode();
  TbeParseNode* pTo = pTop.get();
  for (const TbeParseNode* pFrom = this; pTo && pFrom;) {
    TbeParseNode* pNext = nullptr;
    for (uint32_t i = 0; i < pFrom->nCount; ++i) {
      Ptr pChild = i == 0 ? pFrom->pChildren[0]->CopyNode() : pFrom->pChildren[i]->Clone();
      if (i == 0) pNext = pChild.get();
      if (!pTo->AppendChild(std::move(pChild))) return nullptr;
    }
    pTo->nHeight = pFrom->nHeight;
    pFrom = pFrom->nCount ? pFrom->pChildren[0] : nullptr;
    pTo = pNext;
  }
  return pTop;
}

bool TbeParseNode::Equals(const TbeParseNode& rOther) const {
  // The first children are compared last, in a loop, the others by recursion.
  for (const TbeParseNode *pA = this, *pB = &rOther;;) {
    if (pA->eKind != pB->eKind || pA->nId != pB->nId || pA->nCount != pB->nCount ||
        pA->bQuoted != pB->bQuoted || !pA->aText.Equals(pB->aText))
      return false;
    for (uint32_t i = 1; i < pA->nCount; ++i)
      if (!pA->pChildren[i]->Equals(*pB->pChildren[i])) return false;
    if (pA->nCount == 0) return true;
    pA = pA->pChildren[0];
    pB = pB->pChildren[0];
  }
}
