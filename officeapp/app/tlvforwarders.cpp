/*
 * Forwards chart and image calls to functions looked up by name in two libraries. Each exported
 * function picks its bridge, passes its own name as the entry name and goes through Forward, or
 * through ForwardCounted when its first argument is a counted object. The bridge is asked on each
 * call, so no function pointer is kept here.
 */
#include "tlvforwarders.h"

#include "kutils/countedobject.h"
#include "tlvdllbridge.h"

namespace {

// The arguments at the call spell out the entry's signature: two intptr_t arguments make Entry
// intptr_t(intptr_t, intptr_t), so a wrong count calls the entry with a wrong type.
template <class... A>
intptr_t Forward(TlvDllBridge& rBridge, const char* pEntry, A... aArgs) {
  using Entry = intptr_t(A...);
  auto* pCall = rBridge.GetFunctionAs<Entry>(pEntry);
  // A 0 can also be the entry's own answer.
  return pCall ? pCall(aArgs...) : 0;
}

template <class... A>
intptr_t ForwardCounted(TlvDllBridge& rBridge, const char* pEntry, CountedObject* pObject,
                        A... aArgs) {
  using Entry = intptr_t(CountedObject*, A...);
  intptr_t nResult = 0;
  if (auto* pCall = rBridge.GetFunctionAs<Entry>(pEntry)) {
    // Taken before the call, so that the object outlives an entry that releases its reference: a
    // count of 1 goes to 2, back to 1 in the entry, and to 0 at the Release below.
    if (pObject) pObject->AddRef();
    nResult = pCall(pObject, aArgs...);
  }
  // Stands outside the lookup test, since the caller's reference is given up even when no entry
  // was found.
  if (pObject) pObject->Release();
  return nResult;
}

}  // namespace

intptr_t PlwUpdateClipbrd(CountedObject* p, intptr_t n1) {
  return ForwardCounted(GetPlwBridge(), "PlwUpdateClipbrd", p, n1);
}
intptr_t PlwUpdateStream(CountedObject* p, intptr_t n1, intptr_t n2) {
  return ForwardCounted(GetPlwBridge(), "PlwUpdateStream", p, n1, n2);
}
intptr_t PlwUpdate(CountedObject* p, intptr_t n1, intptr_t n2) {
  return ForwardCounted(GetPlwBridge(), "PlwUpdate", p, n1, n2);
}
intptr_t PlwUpdateAttr(CountedObject* p, intptr_t n1, intptr_t n2, intptr_t n3) {
  return ForwardCounted(GetPlwBridge(), "PlwUpdateAttr", p, n1, n2, n3);
}
intptr_t PlwCreateDiagramAutoPilotDlg(intptr_t n1, intptr_t n2, intptr_t n3, intptr_t n4,
                                      intptr_t n5) {
  return Forward(GetPlwBridge(), "PlwCreateDiagramAutoPilotDlg", n1, n2, n3, n4, n5);
}
intptr_t PlwChangeChartData(intptr_t n1, intptr_t n2) {
  return Forward(GetPlwBridge(), "PlwChangeChartData", n1, n2);
}
intptr_t PlwCreateOptionsDlg(intptr_t n1, intptr_t n2, intptr_t n3) {
  return Forward(GetPlwBridge(), "PlwCreateOptionsDlg", n1, n2, n3);
}
intptr_t PlwGetChartData(CountedObject* p) {
  return ForwardCounted(GetPlwBridge(), "PlwGetChartData", p);
}
intptr_t PlwNewMemChartNone() { return Forward(GetPlwBridge(), "PlwNewMemChartNone"); }
intptr_t PlwNewMemChartXY(intptr_t n1) { return Forward(GetPlwBridge(), "PlwNewMemChartXY", n1); }
intptr_t PlwNewMemChartCopy(intptr_t n1) {
  return Forward(GetPlwBridge(), "PlwNewMemChartCopy", n1);
}
intptr_t PlwGetModel(CountedObject* p) { return ForwardCounted(GetPlwBridge(), "PlwGetModel", p); }
intptr_t RstUpdateClipbrd(CountedObject* p, intptr_t n1) {
  return ForwardCounted(GetRstBridge(), "RstUpdateClipbrd", p, n1);
}
intptr_t RstUpdate(CountedObject* p, intptr_t n1, intptr_t n2) {
  return ForwardCounted(GetRstBridge(), "RstUpdate", p, n1, n2);
}
intptr_t RstGetBitmap(CountedObject* p, intptr_t n1) {
  return ForwardCounted(GetRstBridge(), "RstGetBitmap", p, n1);
}
intptr_t RstUpdateGraphic(CountedObject* p, intptr_t n1, intptr_t n2) {
  return ForwardCounted(GetRstBridge(), "RstUpdateGraphic", p, n1, n2);
}
intptr_t RstGetGraphic(CountedObject* p, intptr_t n1) {
  return ForwardCounted(GetRstBridge(), "RstGetGraphic", p, n1);
}
intptr_t RstReplaceGraphic(intptr_t n1, intptr_t n2) {
  return Forward(GetRstBridge(), "RstReplaceGraphic", n1, n2);
}
