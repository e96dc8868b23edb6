// A fresh library with pure-component table records built straight into its
// store, for the tests of the pure-table writers.
#pragma once

#include <string>
#include <vector>

#include "session/library.h"
#include "support/test_support.h"
#include "support/write_context.h"
#include "units/vocabulary.h"
#include "export/common/output.h"

namespace velgrin::test {

class PureTables {
 public:
  // Every message logged, as "W text" or "E text".
  std::vector<std::string> messages;
  Library lib;

  PureTables() {
    lib.log.set_observer([this](bool warning, std::string_view message) {
      messages.push_back((warning ? "W " : "E ") + std::string(message));
    });
  }

  ComponentRecord& component(const std::string& outputId) {
    ComponentRecord& component = lib.store.components.append();
    component.cid = outputId;
    lib.store.index_component(component);
    lib.store.set_output_id(component, outputId);
    return component;
  }

  // One row of values per entry of rows; every error 0.
  PureTableRecord& table(ComponentRecord* component, std::vector<std::string> names, std::vector<std::string> units,
                         const std::vector<std::vector<double>>& rows) {
    PureTableRecord& table = lib.store.pureTables.append();
    table.component = component;
    table.propertyCount = static_cast<int>(names.size());
    table.properties = std::move(names);
    table.units = std::move(units);
    table.rowCount = static_cast<int>(rows.size());
    table.rowCapacity = (table.rowCount / 10 + 1) * 10;
    table.rows.resize(static_cast<size_t>(table.rowCapacity) * table.propertyCount);
    for (int r = 0; r < table.rowCount; ++r) {
      for (int c = 0; c < table.propertyCount; ++c) table.value(r, c) = rows[r][c];
    }
    return table;
  }

  // What the writer writes, with the pure-component data table.
  template <class Writer>
  std::string write(Writer writer, int& section) {
    WriteContext context = write_context(lib, section);
    Output out;
    writer(context, out, pure_data_table());
    section = context.section;
    return out.text();
  }

 private:
  ScratchDir dir_;  // the log lands here
};

}  // namespace velgrin::test
