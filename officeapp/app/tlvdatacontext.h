// TlvDataContext: the macro database context as the application holds it. The context itself
// (connections, records, columns, data sources) lives in the layer above the application; the
// application makes it through the service hook at Init, keeps it until its teardown and hands
// it the database slots.
#pragma once

class Request;

class TlvDataContext {
 public:
  TlvDataContext() = default;
  TlvDataContext(const TlvDataContext&) = delete;
  TlvDataContext& operator=(const TlvDataContext&) = delete;
  virtual ~TlvDataContext();

  // Runs the database slot of the request and finishes the request in every case; false when
  // the slot id is not one the context handles.
  virtual bool Execute(Request& rRequest) = 0;
};
