// The summary line's account of a run: what was read, and what the output
// holds nothing of.
#pragma once

#include <string>

#include "log/log.h"
#include "store/store.h"

namespace velgrin::cli {

// "2 components, 11 scalar values, 1 table read; left out: 2 scalar values",
// "...; nothing left out", or "nothing read". mode: the output's form, which
// tells why correlations are left out in mode 0.
std::string transfer_summary(const Store& store, const Log& log, int mode);

}  // namespace velgrin::cli
