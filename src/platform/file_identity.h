// Whether two paths name one file: the same device and inode, or on Windows
// the same volume serial number and file index, so that a symbolic or hard
// link, a "./" or another spelling of the path count as the same file.
#pragma once

namespace velgrin {

// True when both paths name the same existing regular file. A path that
// names nothing, a directory or a device is no file that a run could
// overwrite, and gives false.
bool same_existing_file(const char* a, const char* b);

}  // namespace velgrin
