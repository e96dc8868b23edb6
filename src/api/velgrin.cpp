#include "velgrin.h"

#include "session/library.h"

extern "C" VELGRIN_API int Velgrin(const char* input, const char* output, int mode) {
  // Nothing may unwind into the host, which is not C++.
  try {
    return velgrin::process_library().run(input, output, mode);
  } catch (...) {
    return -1;
  }
}
