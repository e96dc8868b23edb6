// Records built straight into a store, for the writer tests.
#pragma once

#include <string>

#include "session/library.h"

namespace velgrin::test {

// The cid and alias are filled in before the component is indexed, and the id doubles as the
// output id. The reference returned is the one append() gave, so the helpers below can link to the
// stored record.
inline ComponentRecord& add_component(Library& lib, const std::string& id, const std::string& alias = "") {
  ComponentRecord& component = lib.store.components.append();
  component.cid = id;
  component.alias = alias;
  lib.store.index_component(component);
  lib.store.set_output_id(component, id);
  return component;
}

inline PropertyRecord& add_property(Library& lib, ComponentRecord& component, const std::string& property,
                                    double value, const std::string& unit = "-") {
  PropertyRecord& record = lib.store.properties.append();
  record.property = property;
  // Only the address is kept, so component must be the record that add_component returned: a
  // pointer to a local copy would dangle once the copy is gone.
  record.component = &component;
  record.value = value;
  record.unit = unit;
  return record;
}

inline ParameterRecord& add_parameter(Library& lib, ComponentRecord& component, const std::string& model,
                                      const std::string& parameter, double value) {
  ParameterRecord& record = lib.store.parameters.append();
  record.model = model;
  record.parameter = parameter;
  record.component = &component;
  record.value = value;
  return record;
}

inline BinaryBlockRecord& add_binary_block(Library& lib, const std::string& method) {
  BinaryBlockRecord& block = lib.store.binaryBlocks.append();
  block.method = method;
  return block;
}

// Components and values are stored in the order given; swapping first and second does not swap the
// values.
inline void add_entry(BinaryBlockRecord& block, const std::string& parameter, ComponentRecord& first,
                      ComponentRecord& second, double firstValue, double secondValue) {
  BinaryEntry entry;
  entry.parameter = parameter;
  entry.component1 = &first;
  entry.component2 = &second;
  entry.firstValue = firstValue;
  entry.secondValue = secondValue;
  block.entries.push_back(entry);
  // Brought back in line with the vector after each entry: 2 after the second call on a new block.
  block.entryCount = static_cast<int>(block.entries.size());
}

}  // namespace velgrin::test
