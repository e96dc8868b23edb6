// The scalar property section PROP-DATA PD- and the scalar parameter section
// PROP-DATA P- of the input-language file.
#include <string>
#include <string_view>
#include <unordered_set>

#include "export/common/write_context.h"
#include "export/common/output.h"
#include "export/common/scalar_layout.h"
#include "export/input_file/section_writers.h"

namespace velgrin {
namespace {

constexpr int kItemsPerLine = 4;
// A parameter section's PROP-LIST and PVAL lines need no breaks: the
// parameters have fewer names than a line holds (and a list of exactly
// kItemsPerLine names would end in a break).
static_assert(kParameterNames < kItemsPerLine);

// The item after which no slash follows.
bool is_last(std::size_t written, std::size_t count) { return written + 1 == count; }

// "%s" of a value, or a star for none, between its separators; a value is
// written into the output without a text of its own.
void put_item(Output& out, std::string_view before, const std::optional<double>& value, std::string_view after) {
  out.put(before);
  if (value) out.put_g(*value);
  else out.put("*");
  out.put(after);
}

const std::string& block_id(const ScalarLayout& layout, std::size_t block) {
  return layout.items[layout.blocks[block].front()].component->outputId;
}

// Each distinct setting once, on one IN-UNITS statement continued by "&".
void write_in_units(WriteContext& context, const PropertyChecks& checks, Output& out, int distinctSettings) {
  std::unordered_set<std::string> written;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    const UsableProperty& usable = checks.check(i, &context.log);
    if (!usable || !usable.setting) continue;
    std::string setting = written_setting(*usable.setting);
    if (written.empty()) out.put("  IN-UNITS SI ");
    if (written.count(setting)) continue;
    if (static_cast<int>(written.size()) == distinctSettings - 1) out.print("              %s \n", setting);
    else if (written.empty()) out.print("%s &\n", setting);
    else out.print("              %s &\n", setting);
    written.insert(setting);
  }
}

void write_prop_list(Output& out, const ScalarLayout& layout) {
  if (layout.names.empty()) return;
  out.put("\n  PROP-LIST ");
  int position = 1;
  for (std::size_t i = 0; i < layout.names.size(); ++i) {
    out.print(is_last(i, layout.names.size()) ? "  %s " : "  %s /", layout.names[i]);
    if (++position > kItemsPerLine) {
      out.put("  \n            ");
      position = 1;
    }
  }
}

void write_property_values(Output& out, const std::string& id, const std::vector<std::optional<double>>& values) {
  out.print("\n  PVAL % 5s", id);
  int position = 1;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // " %s ", " %s /" or "  %s /"
    if (is_last(i, values.size())) put_item(out, " ", values[i], " ");
    else put_item(out, position == 1 ? " " : "  ", values[i], " /");
    if (++position > kItemsPerLine) {
      out.put("  \n            ");
      position = 1;
    }
  }
}

// One PVAL line, as the parameters have fewer names than a line holds.
void write_parameter_values(Output& out, const std::string& id, const std::vector<std::optional<double>>& values) {
  out.print("\n  PVAL % 5s", id);
  for (std::size_t i = 0; i < values.size(); ++i) {
    put_item(out, "  ", values[i], is_last(i, values.size()) ? " " : " /");  // "  %s " or "  %s /"
  }
}

}  // namespace

void write_scalar_property_section(WriteContext& context, Output& out) {
  PropertyChecks checks(context, OneSettingPer::category);
  PropertyLayoutCounts counts = count_property_layout(context, checks);
  if (!context.store.properties.empty()) out.print("PROP-DATA PD-%d\n", ++context.section);
  write_in_units(context, checks, out, counts.distinctSettings);

  ScalarLayout layout = plan_property_layout(context, checks);
  report_first_component_properties(context, checks);
  write_prop_list(out, layout);
  out.put("\n");

  report_left_out_properties(context, checks, layout);
  for (std::size_t b = 0; b < layout.blocks.size(); ++b) {
    write_property_values(out, block_id(layout, b), layout.block_values(b));
  }
  out.put("\n\n");
}

void write_scalar_parameter_section(WriteContext& context, Output& out) {
  if (!context.store.parameters.empty()) out.print("PROP-DATA P-%d\n", ++context.section);
  ScalarLayout layout = plan_parameter_layout(context);
  write_prop_list(out, layout);
  out.put("\n");

  report_left_out_parameters(context, layout);
  for (std::size_t b = 0; b < layout.blocks.size(); ++b) {
    write_parameter_values(out, block_id(layout, b), layout.block_values(b));
  }
  out.put("\n\n");
}

}  // namespace velgrin
