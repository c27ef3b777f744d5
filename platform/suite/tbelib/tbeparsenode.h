// TbeParseNode: one node of a parse tree. A rule node has a rule id and ordered children; a
// leaf has a kind and a text (a token of fixed text also has its token id). The tree owns its
// nodes; callers may replace subtrees and render the result (TbeSqlRenderer).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kutils/string.h"
#include "tbegrammar.h"

class TbeParseNode {
 public:
  using Ptr = std::unique_ptr<TbeParseNode>;

  // Each is null when the memory cannot be had.
  static Ptr NewRule(uint16_t nRule, TbeNodeKind eKind = TBE_NODE_RULE);
  // A token of fixed text (a keyword, a symbol) of the given kind.
  static Ptr NewToken(uint16_t nToken, TbeNodeKind eKind);
  // A leaf of free text (a name, a literal, a word); nToken is kept as its identifier.
  static Ptr NewLeaf(TbeNodeKind eKind, const String& rText, uint16_t nToken = 0);
  static Ptr NewLeaf(TbeNodeKind eKind, const char* pText, uint32_t nLen);

  TbeParseNode(const TbeParseNode&) = delete;
  TbeParseNode& operator=(const TbeParseNode&) = delete;
  ~TbeParseNode();

  TbeNodeKind GetKind() const { return eKind; }
  bool IsRule() const { return TbeIsRuleKind(eKind); }
  bool IsLeaf() const { return !IsRule(); }
  // The rule id of a rule node; 0 for a leaf.
  uint16_t GetRuleId() const { return IsRule() ? nId : 0; }
  // The token id of a leaf (keywords, symbols, and whatever a leaf was made with); 0 for a
  // rule node.
  uint16_t GetTokenId() const { return IsRule() ? 0 : nId; }
  bool IsRule(uint16_t nRule) const { return IsRule() && nId == nRule; }
  bool IsToken(uint16_t nToken) const { return !IsRule() && nId == nToken; }
  // The token text of a leaf (names and strings without their quotes); empty for a rule node.
  const String& GetText() const;
  // A name leaf written between quotes (made by hand, a name is), so that its letter case is
  // the data source's as it stands; a name written without them is the data source's to fold.
  bool IsQuoted() const { return bQuoted; }
  void SetQuoted(bool bNewQuoted) { bQuoted = bNewQuoted; }

  uint32_t Count() const { return nCount; }
  // Null past the end.
  TbeParseNode* GetChild(uint32_t nPos) const { return nPos < nCount ? pChildren[nPos] : nullptr; }

  // False when the memory cannot be had; the child is freed then.
  [[nodiscard]] bool AppendChild(Ptr pChild);
  // Answers the child that was at nPos; past the end nothing changes and pNew comes back.
  [[nodiscard]] Ptr ReplaceChild(uint32_t nPos, Ptr pNew);
  // A deep copy; null when the memory cannot be had.
  Ptr Clone() const;
  // Same kinds, ids, texts and quoting all the way down.
  bool Equals(const TbeParseNode& rOther) const;
  // Levels of nodes from this one down to its deepest leaf (a leaf is 1), as built by
  // AppendChild and ReplaceChild on this node; the links of one chain of AND or OR count as
  // one level, so that a filter of any length stays low. Every walk of a tree, here and in
  // the renderer and the walker, follows such a chain without a level of the stack per link.
  uint16_t GetHeight() const { return nHeight; }

  // TBE_TOKEN_AND or TBE_TOKEN_OR for a link of a chain (condition, AND or OR, condition),
  // else 0.
  uint16_t GetChainOperator() const;
  // The link below this one in its chain: the left operand when it is a link of the same
  // operator, else null.
  const TbeParseNode* GetChainBelow() const;
  // The links of the chain this link tops, the lowest first and this one last: operand 0 of
  // the chain is the lowest link's child 0, operand n the child 2 of link n - 1.
  std::vector<const TbeParseNode*> GetChainLinks() const;

 private:
  TbeParseNode(TbeNodeKind eNewKind, uint16_t nNewId) : eKind(eNewKind), nId(nNewId) {}
  static Ptr Make(TbeNodeKind eKind, uint16_t nId);
  // The node alone, without its children.
  Ptr CopyNode() const;
  void UpdateHeight(uint32_t nPos);
  void UpdateHeights();

  TbeParseNode** pChildren = nullptr;
  uint32_t nCount = 0;
  uint32_t nCapacity = 0;
  String aText;
  TbeNodeKind eKind;
  uint16_t nId;
  uint16_t nHeight = 1;
  bool bQuoted = true;
};
