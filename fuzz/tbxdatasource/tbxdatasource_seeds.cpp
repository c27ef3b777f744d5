// Seeds of the data source target: strings of every type as the dialog writes them, and some
// written by hand with braces, blanks, repeated and unknown keys.
#include <string>
#include <vector>

#include "fuzzhooks.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  return {
      KnFuzzTextSeed("dbf.txt", "typ=DBF;dsn=C:\\DATA;charset=IBMPC;isdir;dbase4=false;deleted;"),
      KnFuzzTextSeed("txt.txt",
                     "typ=TXT;dsn=C:\\T;fix;hdr=false;charset=System;del=44;str=34;"
                     "datedir=DMY;datesep=46;datezero;datefour=false;timedel=58;decdel=44;"
                     "isdir;thodel=46;ext=csv;"),
      KnFuzzTextSeed("odbc.txt",
                     "typ=ODBC;dsn={a;b};uid=u;pwd={p}}w};pwdsave;charset=System;X=1;Y;"),
      KnFuzzTextSeed("db2.txt", "typ=DB2;dsn=H;table=T;fetchall;maxrows=10;"),
      KnFuzzTextSeed("by-hand.txt",
                     " TYP = txt ;;del=;str={;};del=5;=x;ext={ a };options=z;typ=DBF"),
  };
}
