// The input and output files by their paths.
#pragma once

namespace velgrin {

// True when both paths name the same existing regular file: the same device
// and inode, or on Windows the same volume serial number and file index, so
// that a symbolic or hard link, a "./" or another spelling of the path
// count as the same file. A path that names nothing, a directory or a
// device is no file that a run could overwrite, and gives false.
bool same_existing_file(const char* a, const char* b);

// Removes the file at path when it is a regular file, such as the output
// of a run that failed; a device such as /dev/full is left alone.
void remove_regular_file(const char* path);

}  // namespace velgrin
