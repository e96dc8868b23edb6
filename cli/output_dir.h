// velgrin -o DIR: several inputs converted in one call, each written into DIR
// under its own name with the extension of the mode.
#pragma once

#include <string>
#include <vector>

#include "session/library.h"

namespace velgrin::cli {

// ".inp" for the input-language file (mode 0), ".bkp" for the backup-format
// file (mode 1).
const char* output_extension(int mode);

// The input's file name without its last extension, with the mode's one.
std::string output_name(const std::string& input, int mode);

// Converts every input into dir (created when missing), each input's report
// on stderr after its run. The exit status: 0 when every input converted, 1
// when one failed (the others are still converted), 2 when two inputs would
// write the same output or an input would be its own output.
int convert_into_dir(Library& lib, const std::vector<std::string>& inputs,
                     const std::string& dir, int mode, bool quiet);

}  // namespace velgrin::cli
