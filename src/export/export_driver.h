#pragma once

namespace velgrin {

struct Library;

// Writes the output file of mode 0 or 1 from the store. 0, or -1 when the
// file cannot be opened or cannot be written completely.
int write_export_file(Library& lib, const char* path, int mode);

}  // namespace velgrin
