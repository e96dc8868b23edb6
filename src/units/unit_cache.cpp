#include "units/unit_cache.h"

#include "units/unit_categories.h"
#include "units/units.h"

namespace velgrin {

const std::optional<std::string>& UnitCache::find_unit_setting(std::string_view unit, int category,
                                                               double& factor) {
  Latest* latest = category >= 0 && category < kLatestCategories ? &latest_[static_cast<size_t>(category)] : nullptr;
  if (latest && latest->entry && latest->unit == unit) {
    factor = latest->entry->factor;
    return latest->entry->setting;
  }
  std::string key(1, static_cast<char>(category));
  key.append(unit);
  auto [it, added] = entries_.try_emplace(std::move(key));
  Entry& entry = it->second;
  if (added) {
    if (category == kNoUnit) entry.factor = convert_unit(unit).factor;
    else entry.setting = velgrin::find_unit_setting(unit, category, entry.factor);
  }
  if (latest) {
    latest->unit.assign(unit);
    latest->entry = &entry;
  }
  factor = entry.factor;
  return entry.setting;
}

}  // namespace velgrin
