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
  Link(void* pInstance, LinkStub pStub) : mpInstance(pInstance), mpStub(pStub) {}

  // Link::Create<&Window::ClickHdl>(this) for a member R ClickHdl(Button*).
  template <auto pMember>
  static Link Create(typename LinkMemberTraits<decltype(pMember)>::Class* pObject) {
    return Link(pObject, &CallMember<pMember>);
  }

  int32_t Call(void* pCaller) const { return mpStub ? mpStub(mpInstance, pCaller) : 0; }
  bool IsSet() const { return mpStub != nullptr; }
  void* GetInstance() const { return mpInstance; }

  friend bool operator==(const Link& a, const Link& b) {
    return a.mpInstance == b.mpInstance && a.mpStub == b.mpStub;
  }
  friend bool operator!=(const Link& a, const Link& b) { return !(a == b); }

 private:
  template <auto pMember>
  static int32_t CallMember(void* pInstance, void* pCaller) {
    using Traits = LinkMemberTraits<decltype(pMember)>;
    auto* pObject = static_cast<typename Traits::Class*>(pInstance);
    return static_cast<int32_t>((pObject->*pMember)(static_cast<typename Traits::Arg*>(pCaller)));
  }

  void* mpInstance = nullptr;
  LinkStub mpStub = nullptr;
};
