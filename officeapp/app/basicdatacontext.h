// BasicDataContext: the macro database context of the application, which holds the open
// connections of macros and runs the database slots. Here it is the least the application's
// start needs: it is made and ended with the application (logging "new tlv.DataContext" and
// "delete tlv.DataContext") and completes the database slots without effect until the
// database access for macros takes its place.
#pragma once

class Request;
class TlvApplication;

class BasicDataContext {
 public:
  explicit BasicDataContext(TlvApplication& rApp);
  BasicDataContext(const BasicDataContext&) = delete;
  BasicDataContext& operator=(const BasicDataContext&) = delete;
  ~BasicDataContext();

  TlvApplication& GetApplication() const { return rApplication; }
  // The database slot dispatcher.
  void ExecuteSlot(Request& rRequest);

 private:
  TlvApplication& rApplication;
};
