#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/internal.h"

uint32_t TbeNameHash(const std::string& rName) {
  uint32_t hash = 0;
  for (char c : rName) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    auto s = static_cast<int32_t>(static_cast<signed char>(c));
    hash = hash * 2u + static_cast<uint32_t>(s);
  }
  return hash;
}

TbeColumnListRef TbeNewColumnList() { return std::make_shared<TbeColumnList>(1); }

std::string TbeValue::GetString() const {
  switch (nState_) {
    case TBE_VALUE_INTEGER: return std::to_string(nInteger_);
    case TBE_VALUE_BOOLEAN: return nInteger_ != 0 ? "1" : "0";
    case TBE_VALUE_DOUBLE: {
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, fDouble_);
      return std::string(buf, r.ptr);
    }
    case TBE_VALUE_STRING:
    case TBE_VALUE_BINARY: return aText_;
    default: return {};
  }
}

double TbeValue::GetDouble() const {
  switch (nState_) {
    case TBE_VALUE_INTEGER:
    case TBE_VALUE_BOOLEAN: return static_cast<double>(nInteger_);
    case TBE_VALUE_DOUBLE: return fDouble_;
    case TBE_VALUE_STRING: {
      double d = 0;
      const char* p = aText_.data();
      while (p < aText_.data() + aText_.size() && *p == ' ') ++p;
      std::from_chars(p, aText_.data() + aText_.size(), d);
      return d;
    }
    default: return 0;
  }
}

int64_t TbeValue::GetInteger() const {
  if (nState_ == TBE_VALUE_INTEGER || nState_ == TBE_VALUE_BOOLEAN) return nInteger_;
  return static_cast<int64_t>(GetDouble());
}

int32_t TbeValue::GetInt32() const { return static_cast<int32_t>(GetInteger()); }

bool TbeValue::GetBool() const {
  if (nState_ == TBE_VALUE_STRING)
    return !aText_.empty() && std::strchr("1TtYy", aText_[0]) != nullptr;
  return GetDouble() != 0;
}

void TbeValue::SetNull() {
  nState_ = TBE_VALUE_NULL;
  aText_.clear();
  bChanged_ = true;
}

void TbeValue::SetInteger(int64_t n) {
  nState_ = TBE_VALUE_INTEGER;
  nInteger_ = n;
  bChanged_ = true;
}

void TbeValue::SetDouble(double d) {
  nState_ = TBE_VALUE_DOUBLE;
  fDouble_ = d;
  bChanged_ = true;
}

void TbeValue::SetBool(bool b) {
  nState_ = TBE_VALUE_BOOLEAN;
  nInteger_ = b ? 1 : 0;
  bChanged_ = true;
}

void TbeValue::SetString(const std::string& rText) {
  nState_ = TBE_VALUE_STRING;
  aText_ = rText;
  bChanged_ = true;
}

void TbeValue::SetBinary(const std::string& rBytes) {
  nState_ = TBE_VALUE_BINARY;
  aText_ = rBytes;
  bChanged_ = true;
}

bool TbeValue::operator==(const TbeValue& r) const {
  if (IsNull() || r.IsNull()) return IsNull() == r.IsNull();
  if (nState_ == TBE_VALUE_STRING || r.nState_ == TBE_VALUE_STRING || nState_ == TBE_VALUE_BINARY ||
      r.nState_ == TBE_VALUE_BINARY)
    return GetString() == r.GetString();
  return GetDouble() == r.GetDouble();
}

bool TbeRow::IsModified() const {
  for (size_t i = 1; i < aValues_.size(); ++i)
    if (aValues_[i].IsChanged()) return true;
  return false;
}

void TbeRow::ResetModified() {
  for (TbeValue& v : aValues_) v.ResetChanged();
}

namespace tbe {

void RowArena::BeginRow() {
  if (aBlocks_.empty() || aBlocks_.back().nUsed == aBlocks_.back().nSize) {
    aBlocks_.push_back({std::make_unique<char[]>(kBlock), kBlock, 0});
  }
  nRowStart_ = aBlocks_.back().nUsed;
  aStarts_.push_back(static_cast<uint64_t>(aBlocks_.size() - 1) << 40 | nRowStart_);
}

void RowArena::Put(const char* p, size_t n) {
  Block* pBlock = &aBlocks_.back();
  if (pBlock->nUsed + n > pBlock->nSize) {
    // The row moves whole to a new block, large enough for it.
    size_t part = pBlock->nUsed - nRowStart_;
    size_t size = std::max(kBlock, 2 * (part + n));
    Block next{std::make_unique<char[]>(size), size, part};
    std::memcpy(next.pBytes.get(), pBlock->pBytes.get() + nRowStart_, part);
    pBlock->nUsed = nRowStart_;
    aBlocks_.push_back(std::move(next));
    pBlock = &aBlocks_.back();
    nRowStart_ = 0;
    aStarts_.back() = static_cast<uint64_t>(aBlocks_.size() - 1) << 40;
  }
  std::memcpy(pBlock->pBytes.get() + pBlock->nUsed, p, n);
  pBlock->nUsed += n;
}

void RowArena::Integer(int64_t n) {
  char buf[9] = {'\1'};
  std::memcpy(buf + 1, &n, 8);
  Put(buf, 9);
}

void RowArena::Real(double d) {
  char buf[9] = {'\2'};
  std::memcpy(buf + 1, &d, 8);
  Put(buf, 9);
}

void RowArena::Bytes(char tag, const char* p, size_t n) {
  char buf[5] = {tag};
  auto len = static_cast<uint32_t>(n);
  std::memcpy(buf + 1, &len, 4);
  Put(buf, 5);
  Put(p, n);
}

void RowArena::AbandonRow() {
  if (aStarts_.empty()) return;
  aBlocks_.back().nUsed = nRowStart_;
  aStarts_.pop_back();
}

void RowArena::Clear() {
  aBlocks_.clear();
  aStarts_.clear();
  aStarts_.shrink_to_fit();
  nRowStart_ = 0;
}

void RowArena::Decode(size_t nRow, TbeRow& rRow) const {
  const char* pRow = RowBytes(nRow);
  size_t at = 0;
  for (size_t i = 0; i < rRow.Count(); ++i) {
    TbeValue& v = *rRow.GetValue(i);
    v.bChanged_ = false;
    char tag = pRow[at++];
    switch (tag) {
      case '\1':
        std::memcpy(&v.nInteger_, pRow + at, 8);
        at += 8;
        v.nState_ = TBE_VALUE_INTEGER;
        break;
      case '\2':
        std::memcpy(&v.fDouble_, pRow + at, 8);
        at += 8;
        v.nState_ = TBE_VALUE_DOUBLE;
        break;
      case '\3':
      case '\4': {
        uint32_t n;
        std::memcpy(&n, pRow + at, 4);
        at += 4;
        if (tag == '\3') {
          FromUtf8Into(std::string_view(pRow + at, n), CodePage::Ansi1252, v.aText_);
          v.nState_ = TBE_VALUE_STRING;
        } else {
          v.aText_.assign(pRow + at, n);
          v.nState_ = TBE_VALUE_BINARY;
        }
        at += n;
        break;
      }
      default:
        v.nState_ = TBE_VALUE_NULL;
        v.aText_.clear();
        break;
    }
  }
}

void RowArena::Encode(const TbeRow& rRow) {
  for (size_t i = 0; i < rRow.Count(); ++i) {
    const TbeValue& v = *rRow.GetValue(i);
    switch (v.GetState()) {
      case TBE_VALUE_INTEGER:
      case TBE_VALUE_BOOLEAN: Integer(v.GetInteger()); break;
      case TBE_VALUE_DOUBLE: Real(v.GetDouble()); break;
      case TBE_VALUE_STRING: {
        std::string utf8 = AnsiToUtf8(v.GetString());
        Text(utf8.data(), utf8.size());
        break;
      }
      case TBE_VALUE_BINARY: {
        std::string bytes = v.GetString();
        Blob(bytes.data(), bytes.size());
        break;
      }
      default: Null(); break;
    }
  }
}

void RowArena::Replace(size_t nRow, const TbeRow& rRow) {
  BeginRow();
  Encode(rRow);
  aStarts_[nRow] = aStarts_.back();
  aStarts_.pop_back();
}

void RowArena::Append(const TbeRow& rRow) {
  BeginRow();
  Encode(rRow);
}

ConnectSettings::ConnectSettings(const std::string& rText) {
  size_t at = 0;
  while (at < rText.size()) {
    size_t end = rText.find(';', at);
    if (end == std::string::npos) end = rText.size();
    std::string pair = rText.substr(at, end - at);
    at = end + 1;
    size_t b = pair.find_first_not_of(' ');
    if (b == std::string::npos) continue;
    size_t eq = pair.find('=');
    std::string key = pair.substr(b, eq == std::string::npos ? std::string::npos : eq - b);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    if (eq == std::string::npos)
      aPairs_.emplace_back(key, std::nullopt);
    else
      aPairs_.emplace_back(key, pair.substr(eq + 1));
  }
}

std::string ConnectSettings::Get(const std::string& rKey) const {
  for (const auto& [key, value] : aPairs_)
    if (EqualNoCase(key, rKey)) return value.value_or("");
  return {};
}

bool ConnectSettings::Has(const std::string& rKey) const {
  for (const auto& pair : aPairs_)
    if (EqualNoCase(pair.first, rKey)) return true;
  return false;
}

bool ConnectSettings::Flag(const std::string& rKey, bool bDefault) const {
  for (const auto& [key, value] : aPairs_) {
    if (!EqualNoCase(key, rKey)) continue;
    if (!value) return true;
    return !(EqualNoCase(*value, "false") || *value == "0" || EqualNoCase(*value, "no"));
  }
  return bDefault;
}

void ConnectSettings::Set(const std::string& rKey, const std::string& rValue) {
  for (auto& pair : aPairs_)
    if (EqualNoCase(pair.first, rKey)) {
      pair.second = rValue;
      return;
    }
  aPairs_.emplace_back(rKey, rValue);
}

void ConnectSettings::Remove(const std::string& rKey) {
  std::erase_if(aPairs_, [&](const auto& p) { return EqualNoCase(p.first, rKey); });
}

std::string ConnectSettings::Compose(bool bWithPassword) const {
  std::string out;
  for (const auto& [key, value] : aPairs_) {
    if (!bWithPassword && EqualNoCase(key, "pwd")) continue;
    out += key;
    if (value) out += "=" + *value;
    out += ";";
  }
  return out;
}

}  // namespace tbe
