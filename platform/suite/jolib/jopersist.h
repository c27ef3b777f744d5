// JoPersist: the persistence base of documents that live in a storage. A document starts new
// in a storage (InitNew) or is loaded from one (Load), keeps that storage, saves into it
// (Save) or into another (SaveAs), and lets it go (HandsOff). The base binds the storage and
// keeps nothing of its own in it; documents override what they store.
#pragma once

#include <cstdint>

#include "joobject.h"
#include "jostorage.h"

// Answers of GetMiscStatus: what the document is, for the framework that shows and saves it.
constexpr uint32_t JO_MISC_OWNSTORE = 0x0001;   // keeps its content elsewhere, in no storage
constexpr uint32_t JO_MISC_NOINSERT = 0x1000;   // cannot be placed into another document

class JoPersist : public virtual JoObject {
 public:
  // The factory of the base document class, attached below the base object's.
  static JoFactory* ClassFactory();
  const JoFactory* GetClassFactory() const override;
  void* Cast(const JoFactory* pFactory) override;

  // The storage the document is bound to, or null.
  JoStorage* GetStorage() const { return pStorage.Get(); }

  // A new document in the storage (which may be null: a document without one).
  virtual bool InitNew(JoStorage* pNewStorage);
  // Binds the document to the storage it is read from; false for a storage with an error.
  virtual bool Load(JoStorage* pNewStorage);
  // Writes the document into its storage; the base has nothing to write.
  virtual bool Save();
  // Binds the document to another storage and saves into it.
  virtual bool SaveAs(JoStorage* pNewStorage);
  // Lets the storage go.
  virtual void HandsOff();
  // The JO_MISC_* bits of the document; the base answers 0.
  virtual uint32_t GetMiscStatus() const;

 protected:
  JoPersist() = default;
  ~JoPersist() override = default;

 private:
  CountedRef<JoStorage> pStorage;
};
