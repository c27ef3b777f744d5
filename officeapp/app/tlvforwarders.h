// The forwarders of the chart and image modules: the suite's other modules call these in
// place of the libraries' entries of the same names, which they call through the bridges
// ("_" + name). Without the library or the entry they call nothing and answer 0.
//
// A first argument that is a counted reference is a reference handed over by the caller: the
// forwarder passes a new reference of its own to the entry and lets the one it received go in
// every case. The other arguments are the entries' own, one pointer-sized value for each
// four bytes of their argument lists.
#pragma once

#include <cstdint>

class CountedObject;

intptr_t PlwUpdateClipbrd(CountedObject* pObject, intptr_t n1);
intptr_t PlwUpdateStream(CountedObject* pObject, intptr_t n1, intptr_t n2);
intptr_t PlwUpdate(CountedObject* pObject, intptr_t n1, intptr_t n2);
intptr_t PlwUpdateAttr(CountedObject* pObject, intptr_t n1, intptr_t n2, intptr_t n3);
intptr_t PlwCreateDiagramAutoPilotDlg(intptr_t n1, intptr_t n2, intptr_t n3, intptr_t n4,
                                      intptr_t n5);
intptr_t PlwChangeChartData(intptr_t n1, intptr_t n2);
intptr_t PlwCreateOptionsDlg(intptr_t n1, intptr_t n2, intptr_t n3);
intptr_t PlwGetChartData(CountedObject* pObject);
intptr_t PlwNewMemChartNone();
intptr_t PlwNewMemChartXY(intptr_t n1);
intptr_t PlwNewMemChartCopy(intptr_t n1);
intptr_t PlwGetModel(CountedObject* pObject);
intptr_t RstUpdateClipbrd(CountedObject* pObject, intptr_t n1);
intptr_t RstUpdate(CountedObject* pObject, intptr_t n1, intptr_t n2);
intptr_t RstGetBitmap(CountedObject* pObject, intptr_t n1);
intptr_t RstUpdateGraphic(CountedObject* pObject, intptr_t n1, intptr_t n2);
intptr_t RstGetGraphic(CountedObject* pObject, intptr_t n1);
intptr_t RstReplaceGraphic(intptr_t n1, intptr_t n2);
