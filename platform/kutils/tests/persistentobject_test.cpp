/*
 * Checks how objects are told apart by type and made again from a class number. The address of a
 * class's factory function serves as its type id, so the pointer that IsA compares is also the one
 * the registry calls to make an object. Numbers have to be registered before they can be looked up
 * in either direction.
 */
#include <gtest/gtest.h>

#include "kutils/persistentobject.h"
#include "kutils/stream.h"

namespace {

class Note : public PersistentObject {
 public:
  static PersistentObject* Create() { return new Note; }
  static PersistentTypeId StaticType() { return &Create; }
  PersistentTypeId GetType() const override { return StaticType(); }
  bool IsA(PersistentTypeId nType) const override {
    // Falling back to the base class extends the chain, so a Note also answers to the root's id.
    return nType == StaticType() || PersistentObject::IsA(nType);
  }
  void Load(Stream& rStream) override { rStream >> nValue; }
  void Save(Stream& rStream) const override { rStream << nValue; }
  void Assign(const PersistentObject& r) override {
    if (r.IsA(StaticType())) nValue = static_cast<const Note&>(r).nValue;
  }
  int32_t nValue = 0;
};

// Needed for its address alone, as an id that Note does not answer to.
PersistentObject* OtherFactory() { return nullptr; }

TEST(PersistentObject, TypeIdsChainToTheRoot) {
  Note a;
  EXPECT_EQ(a.GetType(), &Note::Create);
  EXPECT_TRUE(a.IsA(Note::StaticType()));
  EXPECT_TRUE(a.IsA(PersistentObject::StaticType()));
  EXPECT_FALSE(a.IsA(&OtherFactory));
  EXPECT_NE(PersistentObject::StaticType(), Note::StaticType());
  Note b;
  b.nValue = 7;
  PersistentObject& rA = a;
  rA.Assign(b);
  EXPECT_EQ(a.nValue, 7);
}

TEST(PersistentObject, RegistryMakesObjectsByClassNumber) {
  EXPECT_TRUE(RegisterPersistentClass(4711, &Note::Create));
  EXPECT_TRUE(RegisterPersistentClass(4711, &Note::Create));  // again: harmless
  // A number taken by one factory is refused to another, so 4711 goes on making Note objects.
  EXPECT_FALSE(RegisterPersistentClass(4711, &OtherFactory));
  EXPECT_FALSE(RegisterPersistentClass(4712, nullptr));
  PersistentObject* p = CreatePersistentObject(4711);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetType(), Note::StaticType());
  delete p;
  EXPECT_EQ(CreatePersistentObject(4713), nullptr);
  uint16_t nId = 0;
  EXPECT_TRUE(FindPersistentClass(Note::StaticType(), nId));
  EXPECT_EQ(nId, 4711);
  EXPECT_FALSE(FindPersistentClass(&OtherFactory, nId));
}

}  // namespace
