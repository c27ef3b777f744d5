// The base of objects that write themselves to a stream and read themselves back, built by
// class factories. A class's type id is the identity of its factory function: one per class,
// compared by address. A registry maps stored class numbers to factories, so a reader can
// make an object of the class a stream names.
#pragma once

#include <cstdint>

class Stream;
class PersistentObject;

// Answers a new object with default content, or null when memory runs out.
using PersistentFactory = PersistentObject* (*)();
using PersistentTypeId = PersistentFactory;

class PersistentObject {
 public:
  PersistentObject() = default;
  PersistentObject(const PersistentObject&) = default;
  PersistentObject& operator=(const PersistentObject&) = default;

  // The class's type id; derived classes answer their own factory.
  virtual PersistentTypeId GetType() const { return StaticType(); }
  // True for the class's own id; a derived class asks its base for any other.
  virtual bool IsA(PersistentTypeId nType) const { return nType == StaticType(); }
  virtual ~PersistentObject() = default;
  // Errors go into the stream's error code.
  virtual void Load(Stream& rStream) = 0;
  virtual void Save(Stream& rStream) const = 0;
  // Takes the content of an object of the same class; the base takes nothing.
  virtual void Assign(const PersistentObject& rObject) { (void)rObject; }

  // The root's id: a factory that makes nothing, as the base is abstract.
  static PersistentTypeId StaticType() { return &CreateNone; }

 private:
  static PersistentObject* CreateNone() { return nullptr; }
};

// Registers a class under a number (false when the number is taken by another factory, or
// the factory is null); registering the same pair again is harmless.
[[nodiscard]] bool RegisterPersistentClass(uint16_t nClassId, PersistentFactory pFactory);
// A new object of the class registered under the number; null when none is registered or
// the factory fails.
PersistentObject* CreatePersistentObject(uint16_t nClassId);
// The number of a registered factory; false when it has none.
[[nodiscard]] bool FindPersistentClass(PersistentTypeId nType, uint16_t& rClassId);
