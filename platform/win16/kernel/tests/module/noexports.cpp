// A shared object that is no module: it has no export table.
extern "C" int NotAModule() { return 1; }
