// rescomp SRC -o OUT: compiles a resource source into a resource container.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "compiler.h"

int main(int argc, char** argv) {
  if (argc != 4 || std::string(argv[2]) != "-o") {
    std::fprintf(stderr, "usage: rescomp SRC -o OUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "rescomp: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint8_t> container;
  std::string error;
  if (!rescomp::Compile(source, container, error)) {
    std::fprintf(stderr, "%s:%s\n", argv[1], error.c_str());
    return 1;
  }
  // Written beside the target and renamed, so that a failed run leaves no half file.
  std::string temporary = std::string(argv[3]) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(container.data()),
              static_cast<std::streamsize>(container.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "rescomp: cannot write %s\n", argv[3]);
      std::remove(temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[3]) != 0) {
    std::fprintf(stderr, "rescomp: cannot write %s\n", argv[3]);
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
