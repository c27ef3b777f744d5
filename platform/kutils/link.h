// Link: an object and one of its member functions, called with one pointer (the caller, by
// the library's habit) and answering 32 bits. Handlers are attached this way without deriving.
// An empty link answers 0. Two links are equal when they call the same function on the same
// object.
#pragma once

#include <cstdint>

using LinkStub = int32_t (*)(void* pInstance, void* pCaller);

template <typename M>
struct LinkMemberTraits;
template <typename C, typename A, typename R>
struct LinkMemberTraits<R (C::*)(A*)> {
  using Class = C;
  using Arg = A;
};

class Link {
 public:
  Link() = default;
  Link(void* pNewInstance, LinkStub pNewStub) : pInstance(pNewInstance), pStub(pNewStub) {}

  // Link::Create<&Window::ClickHdl>(this) for a member R ClickHdl(Button*).
  template <auto pMember>
  static Link Create(typename LinkMemberTraits<decltype(pMember)>::Class* pObject) {
    return Link(pObject, &CallMember<pMember>);
  }

  int32_t Call(void* pCaller) const { return pStub ? pStub(pInstance, pCaller) : 0; }
  bool IsSet() const { return pStub != nullptr; }
  void* GetInstance() const { return pInstance; }

  friend bool operator==(const Link& a, const Link& b) {
    return a.pInstance == b.pInstance && a.pStub == b.pStub;
  }
  friend bool operator!=(const Link& a, const Link& b) { return !(a == b); }

 private:
  template <auto pMember>
  static int32_t CallMember(void* pInstance, void* pCaller) {
    using Traits = LinkMemberTraits<decltype(pMember)>;
    auto* pObject = static_cast<typename Traits::Class*>(pInstance);
    return static_cast<int32_t>((pObject->*pMember)(static_cast<typename Traits::Arg*>(pCaller)));
  }

  void* pInstance = nullptr;
  LinkStub pStub = nullptr;
};
