// Why a file cannot be read or written, in the system's words, found without
// reading the input or changing the output.
#pragma once

#include <string>

namespace velgrin::cli {

// 0 when path opens for reading as a file, otherwise the errno.
int why_unreadable(const std::string& path);
// 0 when path can be created or written, otherwise the errno. An existing
// file is left as it is; one that the test created is removed again.
int why_unwritable(const std::string& path);
// The system's text for an errno.
std::string reason(int error);

}  // namespace velgrin::cli
