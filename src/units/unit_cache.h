// The unit settings that a writer has worked out, so that its passes over
// many records with the same few units parse each unit once. What it gives
// is exactly what find_unit_setting and convert_unit give.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velgrin {

class UnitCache {
 public:
  // find_unit_setting(unit, category, factor); for category 0 (no unit)
  // none, and the factor of convert_unit.
  const std::optional<std::string>& find_unit_setting(std::string_view unit, int category, double& factor);

  void clear() {
    entries_.clear();
    latest_ = {};
  }

 private:
  struct Entry {
    std::optional<std::string> setting;
    double factor = 1.0;
  };
  // The unit last asked for in a category, as the records of a category
  // mostly share one unit: found again without building a key.
  struct Latest {
    std::string unit;
    const Entry* entry = nullptr;
  };
  static constexpr int kLatestCategories = 64;

  std::unordered_map<std::string, Entry> entries_;  // by category and unit
  std::array<Latest, kLatestCategories> latest_;
};

}  // namespace velgrin
