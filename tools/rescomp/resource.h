// Builds resources of the library's own format: an 8-byte header (id, type, global size,
// local size), then the resource's own data (words, 32-bit values high word first, strings
// zero-terminated and padded to an even size, embedded resources), then its child resources.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "win16/kernel.h"

namespace rescomp {

class Resource {
 public:
  Resource(uint16_t type, uint16_t id) : type_(type), id_(id) {}

  uint16_t Type() const { return type_; }
  uint16_t Id() const { return id_; }

  Resource& Word(uint16_t value);
  Resource& Long(uint32_t value);
  Resource& String(std::string_view text);
  Resource& Bytes(std::span<const uint8_t> bytes);
  // A complete resource, header included, inside this one's own data.
  Resource& Embed(const Resource& value);
  // A resource after this one's own data, between its local and its global size.
  Resource& Child(Resource child);

  // The resource, header first. False when an id has bit 15 set, a text holds a zero or a
  // size does not fit 16 bits.
  bool Build(std::vector<uint8_t>& out) const;

 private:
  uint16_t type_;
  uint16_t id_;
  bool ok_ = true;
  std::vector<uint8_t> data_;
  std::vector<uint8_t> children_;  // the children, built
};

// The top-level resources of one library: each is a native resource under its type and id.
class ResourceFile {
 public:
  // False for a resource that does not build or whose type and id are taken.
  bool Add(const Resource& resource);
  // A native resource of raw bytes, without the library's header.
  bool AddNative(uint16_t type, uint16_t id, std::vector<uint8_t> bytes);
  std::vector<uint8_t> Container() const;

 private:
  std::vector<win16::ContainerResource> entries_;
};

}  // namespace rescomp
