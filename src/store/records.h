// The record kinds that the reader stores and the writers read.
//
// A text field of width N holds at most N - 1 characters; the reader fills it
// through copy_bounded, which refuses longer texts with a message, so the
// widths below are rules of the format, not of memory. An array that may be
// "none" is an optional vector: a table whose PROPERTY line named nothing has
// an empty property list, which is not the same as having none. Counts are
// kept beside their arrays because some arrays carry an extra empty entry.
// References to other records are plain pointers into the store, which owns
// every record. Each record keeps its input line, so that a writer's message
// about it can point the user there: a scalar record its data line, a
// component its CID line, a block its opening line.
#pragma once

#include <cfloat>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "store/table_rows.h"

namespace velgrin {

// A table value or error given as "$".
constexpr double kMissingValue = DBL_MIN;

inline bool is_missing(double v) { return v == kMissingValue; }

struct SourceKeyRecord {  // list 1
  std::string key;        // width 17
  std::string author;     // width 256
  std::string title;      // width 256
  std::string journal;    // width 256
  std::string coden;      // width 10
  std::string volume;     // width 11
  std::string issue;      // width 11
  std::string page;       // width 30
  std::string year;       // width 10
  std::string isbn;       // width 10
};

struct StructureGroup {
  std::string group;  // width 20
  int count = 0;
};

struct StructureEntry {
  std::string method;  // width 256
  std::string label;   // width 20
  int number = 0;
  std::vector<StructureGroup> groups;
};

struct ComponentRecord {  // list 2
  int line = 0;  // the input line it was read from
  std::string cid;        // width 20
  std::string name;       // width 256
  std::string casNumber;  // width 12
  std::string alias;      // width 256
  int synonymCount = 0;
  std::vector<std::string> synonyms;  // width 256 each
  int structureCount = 0;
  std::vector<StructureEntry> structures;
  std::string outputId;  // width 20; set through Store::set_output_id
};

struct PropertyRecord {  // list 3
  int line = 0;  // the input line it was read from
  std::string property;  // width 13
  ComponentRecord* component = nullptr;
  double value = 0.0;
  std::string unit;  // width 20
  double error = 0.0;
  std::string errorUnit;     // width 20
  std::string trailingText;  // width 20
};

struct ParameterRecord {  // list 4
  int line = 0;  // the input line it was read from
  std::string model;      // width 13
  std::string parameter;  // width 15
  int index = 0;
  ComponentRecord* component = nullptr;
  double value = 0.0;
};

using TextList = std::optional<std::vector<std::string>>;

// Entry i (from 0) of a list, empty where there is no list or it does not
// reach that far: a block without a UNIT line has every unit empty.
inline const std::string& column_text(const TextList& list, int i) {
  static const std::string kNone;
  if (!list || i < 0 || static_cast<std::size_t>(i) >= list->size()) return kNone;
  return (*list)[static_cast<std::size_t>(i)];
}

struct PureTableRecord {  // list 5
  int line = 0;  // the input line it was read from
  SourceKeyRecord* sourceKey = nullptr;
  ComponentRecord* component = nullptr;
  int propertyCount = 0;
  TextList properties;  // width 13 each
  TextList phases;      // width 13 each
  TextList units;       // width 20 each
  TextList errorUnits;  // width 20 each
  // rowCapacity rows of propertyCount values; value i of row r at
  // r * propertyCount + i.
  TableRows rows;
  TableErrors errors;  // those of the ERROR lines, each from the row it set on
  int rowCapacity = 0;  // a multiple of 10
  int rowCount = 0;

  double& value(int row, int column) { return rows[static_cast<size_t>(row) * propertyCount + column]; }
  double value(int row, int column) const { return rows[static_cast<size_t>(row) * propertyCount + column]; }
  double error_at(int row, int column) const { return errors.at(row, column, propertyCount); }
  // propertyCount errors for row and the later rows.
  void set_errors_from(int row, const double* values) { errors.set_from(row, values, propertyCount); }
};

struct FunctionRecord {  // list 6
  int line = 0;  // the input line it was read from
  SourceKeyRecord* sourceKey = nullptr;
  ComponentRecord* component = nullptr;
  std::string function;  // width 13
  TextList properties;   // propertyCount names and one empty entry
  TextList phases;       // propertyCount entries
  TextList units;        // propertyCount entries and one empty entry
  std::string errorUnit;  // width 20
  double error = 0.0;
  std::optional<std::vector<double>> lowerBounds;  // propertyCount - 1 values
  std::optional<std::vector<double>> upperBounds;  // propertyCount - 1 values
  std::optional<std::vector<double>> coefficients;
  int coefficientCount = 0;
  int propertyCount = 0;
};

struct MixtureTableRecord {  // list 7
  int line = 0;  // the input line it was read from
  SourceKeyRecord* sourceKey = nullptr;
  int componentCount = 0;
  std::optional<std::vector<ComponentRecord*>> components;
  int propertyCount = 0;
  TextList properties;  // width 13 each
  TextList phases;      // width 13 each
  TextList units;       // width 20 each
  std::string state;    // width 13
  TextList errorUnits;  // width 20 each
  TableRows rows;
  TableErrors errors;
  int rowCapacity = 0;
  int rowCount = 0;

  double& value(int row, int column) { return rows[static_cast<size_t>(row) * propertyCount + column]; }
  double value(int row, int column) const { return rows[static_cast<size_t>(row) * propertyCount + column]; }
  double error_at(int row, int column) const { return errors.at(row, column, propertyCount); }
  void set_errors_from(int row, const double* values) { errors.set_from(row, values, propertyCount); }
};

struct BinaryEntry {
  std::string parameter;  // width 13: ALPHA, A or B
  ComponentRecord* component1 = nullptr;
  ComponentRecord* component2 = nullptr;
  double firstValue = 0.0;
  double secondValue = 0.0;
};

struct BinaryBlockRecord {  // list 8
  int line = 0;  // the input line it was read from
  std::string method;     // width 13
  std::string qualifier;  // width 13
  int number = 0;
  std::vector<BinaryEntry> entries;
  int entryCount = 0;
};

struct GroupParameterEntry {
  std::string group;  // width 13
  int number = 0;
  std::vector<double> values;  // one per parameter name
};

struct GroupParameterRecord {  // list 9
  int line = 0;  // the input line it was read from
  std::string method;  // width 13
  std::vector<std::string> parameterNames;  // width 13 each
  int parameterCount = 0;
  std::vector<GroupParameterEntry> entries;
  int entryCount = 0;
};

struct GroupInteractionEntry {
  int firstGroup = 0;
  int secondGroup = 0;
  double firstValue = 0.0;
  double secondValue = 0.0;
};

struct GroupInteractionRecord {  // list 10
  int line = 0;  // the input line it was read from
  std::string method;  // width 13
  std::vector<GroupInteractionEntry> entries;
  int entryCount = 0;
};

}  // namespace velgrin
