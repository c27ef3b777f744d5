/*
 * Calls append bytes to two buffers, one for a resource's own data and one for its finished
 * children, and Build writes the header with both sizes in front of them. An embedded or child
 * resource is serialized at the moment it is added, so later changes to it have no effect here. A
 * failure on the way is remembered in ok_ and surfaces only when Build returns false.
 */
#include "resource.h"

namespace rescomp {

namespace {
void Put(std::vector<uint8_t>& out, uint16_t w) {
  out.push_back(static_cast<uint8_t>(w & 0xFF));
  out.push_back(static_cast<uint8_t>(w >> 8));
}
}  // namespace

Resource& Resource::Word(uint16_t value) {
  Put(data_, value);
  return *this;
}

Resource& Resource::Long(uint32_t value) {
  Put(data_, static_cast<uint16_t>(value >> 16));
  Put(data_, static_cast<uint16_t>(value & 0xFFFF));
  return *this;
}

Resource& Resource::String(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) ok_ = false;
  data_.insert(data_.end(), text.begin(), text.end());
  data_.push_back(0);
  // Evenness counts the text and its zero, not the position in data_: "ab" takes 3 bytes and gets
  // a fourth, "abc" takes 4 and gets none.
  if ((text.size() + 1) % 2 != 0) data_.push_back(0);  // padded to an even size
  return *this;
}

Resource& Resource::Bytes(std::span<const uint8_t> bytes) {
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  return *this;
}

Resource& Resource::Embed(const Resource& value) {
  std::vector<uint8_t> bytes;
  if (!value.Build(bytes)) ok_ = false;
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  return *this;
}

Resource& Resource::Child(Resource child) {
  // Built now, as an embedded resource is, so that deep nesting builds without recursion.
  std::vector<uint8_t> bytes;
  if (!child.Build(bytes)) ok_ = false;
  children_.insert(children_.end(), bytes.begin(), bytes.end());
  return *this;
}

bool Resource::Build(std::vector<uint8_t>& out) const {
  out.clear();
  if (!ok_ || (id_ & 0x8000) != 0) return false;
  // Both sizes count the 8 header bytes, so own data and children together may hold at most 65527
  // bytes.
  size_t local = 8 + data_.size();
  size_t global = local + children_.size();
  if (global > 0xFFFF) return false;
  Put(out, id_);
  Put(out, type_);
  Put(out, static_cast<uint16_t>(global));
  Put(out, static_cast<uint16_t>(local));
  out.insert(out.end(), data_.begin(), data_.end());
  out.insert(out.end(), children_.begin(), children_.end());
  return true;
}

bool ResourceFile::AddNative(uint16_t type, uint16_t id, std::vector<uint8_t> bytes) {
  for (const auto& e : entries_)
    if (e.type == type && e.id == id) return false;
  if (entries_.size() >= 0xFFFF) return false;
  entries_.push_back({type, id, std::move(bytes)});
  return true;
}

bool ResourceFile::Add(const Resource& resource) {
  std::vector<uint8_t> bytes;
  // The && runs Build first, so bytes is filled before it is moved and a failed build adds
  // nothing.
  return resource.Build(bytes) && AddNative(resource.Type(), resource.Id(), std::move(bytes));
}

std::vector<uint8_t> ResourceFile::Container() const {
  return win16::WriteResourceContainer(entries_);
}

}  // namespace rescomp
