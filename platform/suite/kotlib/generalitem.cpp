/*
 * Holds one value tagged with its kind and converts it on request. The kind selects which member
 * counts: flags and whole numbers share nLong, doubles and texts have their own. Create and Store
 * mirror each other, first the kind byte and then the value, so a change to a branch of one needs
 * the same change in the other.
 */
#include "kotlib/generalitem.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "kutils/stream.h"

namespace {
const char cGeneralItemType = 0;
}  // namespace

GeneralItem::GeneralItem(uint16_t nNewWhich, bool bValue)
    : PoolItem(nNewWhich), eKind(GeneralKind::Bool), nLong(bValue ? 1 : 0) {}
GeneralItem::GeneralItem(uint16_t nNewWhich, int32_t nValue)
    : PoolItem(nNewWhich), eKind(GeneralKind::Long), nLong(nValue) {}
GeneralItem::GeneralItem(uint16_t nNewWhich, double fValue)
    : PoolItem(nNewWhich), eKind(GeneralKind::Double), fDouble(fValue) {}
GeneralItem::GeneralItem(uint16_t nNewWhich, const String& rValue)
    : PoolItem(nNewWhich), eKind(GeneralKind::Text), aText(rValue) {}

GeneralItem::~GeneralItem() = default;

TypeId GeneralItem::StaticType() { return &cGeneralItemType; }

bool GeneralItem::IsA(TypeId aType) const { return aType == StaticType() || PoolItem::IsA(aType); }

// Tested through the double, so 0.5 counts as true although GetLong gives 0 for it.
bool GeneralItem::GetBool() const { return GetDouble() != 0; }

int32_t GeneralItem::GetLong() const {
  if (eKind != GeneralKind::Double) return eKind == GeneralKind::Text ? 0 : nLong;
  // Beyond the 32-bit range the number is clamped, as the texts' conversion clamps.
  if (!(fDouble > -2147483649.0)) return fDouble < 0 ? INT32_MIN : 0;  // NaN gives 0
  if (fDouble >= 2147483648.0) return INT32_MAX;
  // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2. The range checks must come first,
  // since casting a double whose whole part does not fit is undefined. The lower bound is one
  // below INT32_MIN because -2147483648.5 still cuts to a valid number.
  return static_cast<int32_t>(fDouble);
}

double GeneralItem::GetDouble() const {
  switch (eKind) {
    case GeneralKind::Double: return fDouble;
    case GeneralKind::Bool:
    case GeneralKind::Long: return nLong;
    default: return 0;
  }
}

String GeneralItem::GetText() const {
  switch (eKind) {
    case GeneralKind::Text: return aText;
    case GeneralKind::Bool:
    case GeneralKind::Long: return String(nLong);
    case GeneralKind::Double: {
      // Fifteen significant digits in the plain form while it fits, whatever the locale.
      char aBuffer[32];
      // to_chars writes no closing zero, so the length comes from the end pointer. A long result
      // such as -1.23456789012345e-308 has 22 characters and fits the buffer.
      const std::to_chars_result r = std::to_chars(aBuffer, aBuffer + sizeof(aBuffer), fDouble,
                                                   std::chars_format::general, 15);
      return String(aBuffer, static_cast<uint16_t>(r.ptr - aBuffer));
    }
    default: return String();
  }
}

bool GeneralItem::Equals(const PoolItem& rItem) const {
  if (rItem.GetType() != GetType()) return false;
  const auto& r = static_cast<const GeneralItem&>(rItem);
  // Kinds must match as well, so the flag true and the number 1 are not equal.
  if (r.eKind != eKind) return false;
  switch (eKind) {
    case GeneralKind::Text: return r.aText == aText;
    // A number that is none (read from a stream, say) equals another such.
    case GeneralKind::Double:
      return r.fDouble == fDouble || (std::isnan(r.fDouble) && std::isnan(fDouble));
    default: return r.nLong == nLong;
  }
}

std::unique_ptr<PoolItem> GeneralItem::Clone() const {
  return std::unique_ptr<PoolItem>(new (std::nothrow) GeneralItem(*this));
}

std::unique_ptr<PoolItem> GeneralItem::Create(Stream& rStream, uint16_t) const {
  uint8_t nKind = 0;
  rStream >> nKind;
  std::unique_ptr<GeneralItem> p(new (std::nothrow) GeneralItem(Which()));
  if (!p) return Checked(rStream, nullptr);
  // Any byte may be cast, as the enum's underlying type is uint8_t; a value without a branch ends
  // in the default case, which marks the stream as wrongly formatted.
  p->eKind = static_cast<GeneralKind>(nKind);
  switch (p->eKind) {
    case GeneralKind::None: break;
    case GeneralKind::Bool: {
      uint8_t n = 0;
      rStream >> n;
      // Any nonzero byte becomes 1, because Equals compares flags by nLong and two true flags must
      // match.
      p->nLong = n != 0 ? 1 : 0;
      break;
    }
    case GeneralKind::Long: rStream >> p->nLong; break;
    case GeneralKind::Double: {
      uint32_t nLow = 0, nHigh = 0;
      rStream >> nLow >> nHigh;
      // The low word was read first: for 1.0 it is 0 and the high word is 0x3FF00000. memcpy then
      // moves the bits without a numeric conversion.
      const uint64_t nBits = (uint64_t{nHigh} << 32) | nLow;
      std::memcpy(&p->fDouble, &nBits, sizeof(nBits));
      break;
    }
    case GeneralKind::Text: rStream.ReadByteString(p->aText); break;
    default: rStream.SetError(ERRCODE_IO_WRONGFORMAT); return nullptr;
  }
  return Checked(rStream, std::move(p));
}

void GeneralItem::Store(Stream& rStream, uint16_t) const {
  rStream << static_cast<uint8_t>(eKind);
  switch (eKind) {
    case GeneralKind::Bool: rStream << static_cast<uint8_t>(nLong); break;
    case GeneralKind::Long: rStream << nLong; break;
    case GeneralKind::Double: {
      uint64_t nBits = 0;
      std::memcpy(&nBits, &fDouble, sizeof(nBits));
      rStream << static_cast<uint32_t>(nBits) << static_cast<uint32_t>(nBits >> 32);
      break;
    }
    case GeneralKind::Text: rStream.WriteByteString(aText); break;
    default: break;
  }
}
