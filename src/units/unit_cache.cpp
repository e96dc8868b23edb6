#include "units/unit_cache.h"

#include "units/unit_categories.h"
#include "units/units.h"

namespace velgrin {
namespace {

std::string category_key(int category, std::string_view unit) {
  std::string key(1, static_cast<char>(category));
  key.append(unit);
  return key;
}

}  // namespace

const std::optional<std::string>& UnitCache::find_unit_setting(std::string_view unit, int category,
                                                               double& factor) {
  Latest* latest = category >= 0 && category < kLatestCategories ? &latest_[static_cast<size_t>(category)] : nullptr;
  if (latest && latest->entry && latest->unit == unit) {
    factor = latest->entry->factor;
    return latest->entry->setting;
  }
  auto [it, added] = entries_.try_emplace(category_key(category, unit));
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

bool UnitCache::function_unit_known(std::string_view unit, int category) {
  auto [it, added] = functionUnits_.try_emplace(category_key(category, unit), false);
  if (added) it->second = find_function_unit_setting(unit, category).has_value();
  return it->second;
}

const std::string& UnitCache::translated_name(std::string_view unit) {
  auto [it, added] = translatedNames_.try_emplace(std::string(unit));
  if (added) it->second = translate_unit_name(unit);
  return it->second;
}

}  // namespace velgrin
