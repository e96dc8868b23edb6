// PROPERTIES and PARAMETERS blocks: one record per data line, in the line
// layout of the file's PPDX version. Every line stands alone; the opening
// lines carry nothing.
#include "reader/read_context.h"
#include "reader/blocks/block_handler.h"
#include "reader/field_checks.h"
#include "text/fields.h"
#include "text/numbers.h"

namespace velgrin {
namespace {

constexpr std::string_view kModels[] = {
    "UNIQUAC",
    "RKS",
    "PR",
    "FLORY",
    "DMER",
    "TMER",
    "HMER",
};

// Where the fields of a PROPERTIES line stand (0-based), and how many it needs.
struct PropertyLayout {
  int fieldsNeeded;
  int component;  // the value, unit, error, error unit and trailing text follow
};

constexpr PropertyLayout kPropertyLayout14 = {8, 1};
constexpr PropertyLayout kPropertyLayout16 = {9, 2};

constexpr int kParameterFields14 = 5;
constexpr int kParameterFields16 = 8;

bool is_layout_16(const ReadContext& context) { return context.versionCode >= 16; }

// A field of a record and the line's text for it: a text of the given width,
// or a number.
template <class Record>
struct LineField {
  LineField(std::string Record::*field, std::string_view from, int fieldWidth)
      : text(field), source(from), width(fieldWidth) {}
  LineField(double Record::*field, std::string_view from) : number(field), source(from) {}

  std::string Record::*text = nullptr;
  double Record::*number = nullptr;
  std::string_view source;
  int width = 0;
};

// A new record at the end of the list, its fields filled in the order the
// line gives them, so that their reports come in that order; in a run that
// writes nothing, the checks alone and no record, as they are all that such
// a run shows.
template <class Record, size_t N>
Record* append_record(ReadContext& context, RecordList<Record>& list, const LineField<Record> (&fields)[N],
                      int lineNumber) {
  Record* record = context.keepRecords ? &list.append() : nullptr;
  if (record) record->line = lineNumber;
  for (const LineField<Record>& field : fields) {
    if (field.number) {
      double value = read_number(context.log, field.source, lineNumber);
      if (record) record->*field.number = value;
    } else if (record) {
      copy_bounded(context.log, record->*field.text, field.source, field.width, lineNumber);
    } else {
      check_bounded(context.log, field.source, field.width, lineNumber);
    }
  }
  return record;
}

class ScalarPropertyHandler : public BlockHandler {
 public:
  explicit ScalarPropertyHandler(ReadContext& context) : context_(context) {}

  LineResult open(std::string_view, int) override { return LineResult::Taken; }

  LineResult data(std::string_view line, int lineNumber) override {
    const PropertyLayout& layout = is_layout_16(context_) ? kPropertyLayout16 : kPropertyLayout14;
    Fields& fields = fields_;
    if (split_fields(line, fields, layout.fieldsNeeded + 1, kBlankSeparated) < layout.fieldsNeeded) {
      context_.log.error("LINE %d - No. of entries wrong", lineNumber);
      return LineResult::Refused;
    }
    const int c = layout.component;
    ComponentRecord* component = context_.store.find_component(fields[c]);
    if (!component) {
      context_.log.error("LINE %d - unknown CID", lineNumber);
      return LineResult::Refused;
    }
    std::string_view value = fields[c + 1];
    if (value[0] == '$') {
      context_.log.error("LINE %d - missing VALUE", lineNumber);
      return LineResult::Refused;
    }
    const LineField<PropertyRecord> recordFields[] = {
        {&PropertyRecord::property, fields[0], 13},
        {&PropertyRecord::value, value},
        {&PropertyRecord::unit, strip_quotes(fields[c + 2]), 20},
        {&PropertyRecord::error, fields[c + 3]},
        {&PropertyRecord::errorUnit, strip_quotes(fields[c + 4]), 20},
        {&PropertyRecord::trailingText, fields[c + 5], 20},
    };
    PropertyRecord* record = append_record(context_, context_.store.properties, recordFields, lineNumber);
    if (record) record->component = component;
    report_extra_field(context_.log, fields, layout.fieldsNeeded, "PROPERTIES", lineNumber);
    return LineResult::Taken;
  }

  void close() override {}

 private:
  ReadContext& context_;
  Fields fields_;  // kept, so that a line allocates nothing
};

class ScalarParameterHandler : public BlockHandler {
 public:
  explicit ScalarParameterHandler(ReadContext& context) : context_(context) {}

  LineResult open(std::string_view, int) override { return LineResult::Taken; }

  LineResult data(std::string_view line, int lineNumber) override {
    const int needed = is_layout_16(context_) ? kParameterFields16 : kParameterFields14;
    Fields& fields = fields_;
    if (split_fields(line, fields, needed + 1, kBlankSeparated) < needed) {
      context_.log.error("LINE %d - No. of entries wrong", lineNumber);
      return LineResult::Refused;
    }
    if (!find_in_table(kModels, fields[0])) {
      context_.log.error("LINE %d - unknown PARAMETER", lineNumber);
      return LineResult::Refused;
    }
    ComponentRecord* component = context_.store.find_component(fields[3]);
    if (!component) {
      context_.log.error("LINE %d - unknown CID", lineNumber);
      return LineResult::Refused;
    }
    if (fields[4][0] == '$') {
      context_.log.error("LINE %d - missing VALUE", lineNumber);
      return LineResult::Refused;
    }
    const LineField<ParameterRecord> recordFields[] = {
        {&ParameterRecord::model, fields[0], 13},
        {&ParameterRecord::parameter, fields[1], 15},
        {&ParameterRecord::value, fields[4]},
    };
    ParameterRecord* record = append_record(context_, context_.store.parameters, recordFields, lineNumber);
    if (record) {
      record->index = read_int(fields[2]);
      record->component = component;
    }
    report_extra_field(context_.log, fields, needed, "PARAMETERS", lineNumber);
    return LineResult::Taken;
  }

  // A model such as UNIQUAC begins a parameter line.
  bool takes_as_data(std::string_view line) const override {
    Fields fields;
    split_fields(line, fields, 1, kBlankSeparated);
    return find_in_table(kModels, fields[0]);
  }

  void close() override {}

 private:
  ReadContext& context_;
  Fields fields_;  // kept, so that a line allocates nothing
};

}  // namespace

std::unique_ptr<BlockHandler> make_scalar_property_handler(ReadContext& context) {
  return std::make_unique<ScalarPropertyHandler>(context);
}

std::unique_ptr<BlockHandler> make_scalar_parameter_handler(ReadContext& context) {
  return std::make_unique<ScalarParameterHandler>(context);
}

}  // namespace velgrin
