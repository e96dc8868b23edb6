// The unit answers that the writers have worked out, so that their passes
// over many records with the same few units parse each unit once. What it
// gives is exactly what find_unit_setting, convert_unit,
// find_function_unit_setting and translate_unit_name give.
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

  // Whether find_function_unit_setting finds the unit in the category.
  bool function_unit_known(std::string_view unit, int category);
  // translate_unit_name(unit).
  const std::string& translated_name(std::string_view unit);

  void clear() {
    entries_.clear();
    latest_ = {};
    functionUnits_.clear();
    translatedNames_.clear();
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
  std::unordered_map<std::string, bool> functionUnits_;  // by category and unit
  std::unordered_map<std::string, std::string> translatedNames_;
};

}  // namespace velgrin
