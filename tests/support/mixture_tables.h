// Mixture table records built straight in a store, for the writers of both
// output forms.
#pragma once

#include <string>
#include <vector>

#include "session/library.h"
#include "units/vocabulary.h"

namespace velgrin::test {

struct MixtureTable {
  std::vector<std::string> components;  // output IDs; the component is made on first use
  std::string state;
  std::vector<std::string> properties;
  std::vector<std::string> phases;      // empty: the table has none
  std::vector<std::string> units;
  std::vector<std::string> errorUnits;  // empty: the table has none
  std::vector<std::vector<double>> values;
  std::vector<std::vector<double>> errors;  // per row; empty: 0 everywhere
  std::string sourceKey;                    // empty: none
};

// A table of components C1 to Cn with the given leading columns and one X
// (phase L) and one Y (phase V) column for every component but the last; one
// row, whose compositions are 0.01, 0.02, ... in each list.
inline MixtureTable wide_table(int n, MixtureTable leading) {
  MixtureTable t = std::move(leading);
  for (int i = 1; i <= n; ++i) t.components.push_back("C" + std::to_string(i));
  for (const char* kind : {"X", "Y"}) {
    for (int i = 1; i < n; ++i) {
      t.properties.push_back(kind);
      t.phases.push_back(*kind == 'X' ? "L" : "V");
      t.units.push_back("mol/mol");
      t.values[0].push_back(i / 100.0);
    }
  }
  return t;
}

// A mixture data table whose one row has a simulator name but no unit
// category, and a table with such a property column.
constexpr VocabularyRow kUnitlessRows[] = {{"VE", "VEMX", 0, 'L'}};
constexpr VocabularyTable kUnitlessProperties(kUnitlessRows, 1);
inline MixtureTable unitless_property_table() {
  return {{"A", "B"}, "VLE", {"T", "X", "VE"}, {"$", "L", "L"}, {"K", "mol/mol", "cm^3/mol"}, {},
          {{300, 0.5, -1.25}}, {}, ""};
}

inline ComponentRecord* component_with_id(Store& store, const std::string& id) {
  for (ComponentRecord& c : store.components) {
    if (c.outputId == id) return &c;
  }
  ComponentRecord& c = store.components.append();
  c.cid = id;
  store.index_component(c);
  store.set_output_id(c, id);
  return &c;
}

inline MixtureTableRecord& add_mixture_table(Library& lib, const MixtureTable& table) {
  MixtureTableRecord& t = lib.store.mixtureTables.append();
  if (!table.components.empty()) {
    t.components.emplace();
    for (const std::string& id : table.components) t.components->push_back(component_with_id(lib.store, id));
    t.componentCount = static_cast<int>(table.components.size());
  }
  if (!table.sourceKey.empty()) {
    SourceKeyRecord& key = lib.store.sourceKeys.append();
    key.key = table.sourceKey;
    t.sourceKey = &key;
  }
  t.state = table.state;
  t.propertyCount = static_cast<int>(table.properties.size());
  t.properties = table.properties;
  if (!table.phases.empty()) t.phases = table.phases;
  t.units = table.units;
  if (!table.errorUnits.empty()) t.errorUnits = table.errorUnits;
  t.rowCount = static_cast<int>(table.values.size());
  t.rowCapacity = (t.rowCount + 9) / 10 * 10;
  t.rows.resize(static_cast<size_t>(t.rowCapacity) * table.properties.size());
  for (int r = 0; r < t.rowCount; ++r) {
    for (int c = 0; c < t.propertyCount; ++c) t.value(r, c) = table.values[r][c];
    if (!table.errors.empty()) t.set_errors_from(r, table.errors[r].data());
  }
  return t;
}

}  // namespace velgrin::test
