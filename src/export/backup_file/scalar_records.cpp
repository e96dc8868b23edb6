// The scalar property record PD- and the scalar parameter record P- of the
// backup-format file: a PROP-LIST of the names, then one PVAL line per
// record written.
#include <string>
#include <string_view>

#include "export/common/write_context.h"
#include "units/unit_categories.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
#include "export/common/scalar_layout.h"

namespace velgrin {
namespace {

// The check of this record must have found a vocabulary row, because the name is read from it
// without a test. The flag for the last entry picks the ending: a backslash closes the PROP-LIST,
// a slash leads on to another entry.
void write_property_list_entry(const PropertyChecks& checks, std::size_t recordIndex, const PropertyRecord& record,
                               bool last, Output& out) {
  const UsableProperty& usable = checks.check(recordIndex, nullptr);
  const char* name = usable.row->simulatorName;
  // Without a unit setting there is no unit to look up, so the entry gets UNITROW 0 and no
  // UNITLABEL.
  if (!usable.setting) {
    out.print(last ? " PARAMNAME = %s SETNO = 1 UNITROW = 0 \\ \n" : " PARAMNAME = %s SETNO = 1 UNITROW = 0 / \n", name);
    return;
  }
  // The factor is here only because find_unit_row takes it; the entry prints the row number and
  // the label.
  double factor = 1.0;
  int unitRow = find_unit_row(record.unit, usable.row->category, factor);
  std::string label = unit_setting_label(written_setting(*usable.setting));
  out.print(last ? " PARAMNAME = %s SETNO = 1 UNITROW = %d UNITLABEL = %s \\ \n"
                 : " PARAMNAME = %s SETNO = 1 UNITROW = %d UNITLABEL = %s / \n",
            name, unitRow, label);
}

// A PVAL line: its start, then "%s CID = %s UVALUE = %G <0> <0> \\ \n",
// written in pieces as there is one for every record.
void write_pval_line(Output& out, std::string_view start, std::string_view name, std::string_view id, double value) {
  out.put(start);
  out.put(name);
  out.put(" CID = ");
  out.put(id);
  out.put(" UVALUE = ");
  out.put_g(value);
  out.put(" <0> <0> \\ \n");
}

}  // namespace

// One PropertyChecks object serves every step, and the PROP-LIST and the PVAL lines are both drawn
// from one layout, so names and values come from the same plan.
void write_scalar_property_record(WriteContext& context, Output& out) {
  PropertyChecks checks(context, OneSettingPer::simulatorName);
  count_property_layout(context, checks);
  // An empty store gets no heading and uses up no section number, but the line breaks further down
  // are still written.
  if (!context.store.properties.empty()) {
    out.print("? PROPERTIES PARAMETERS UNARY SCALAR \"PD-%d\" ?", ++context.section);
    out.put(" ; \"SI_MOLE\" ; ");
  }
  // The pass that only checks the records, as the other form's IN-UNITS pass.
  report_all_properties(context, checks);

  ScalarLayout layout = plan_property_layout(context, checks);
  report_first_component_properties(context, checks);
  if (!layout.listItems.empty()) out.put(" \\ PROP-LIST \n");
  for (std::size_t i = 0; i < layout.listItems.size(); ++i) {
    // Two steps lead to the record: listItems holds positions in layout.items, and an item's
    // record is an index into the store's properties.
    std::size_t recordIndex = layout.items[layout.listItems[i]].record;
    write_property_list_entry(checks, recordIndex, context.store.properties[recordIndex],
                              i + 1 == layout.listItems.size(), out);
  }
  out.put("\n");

  report_left_out_properties(context, checks, layout);
  for (const ScalarLayout::Item& item : layout.items) {
    // An item flagged as a second value gets no PVAL line of its own.
    if (item.secondValue) continue;
    const ComponentRecord& component = *context.store.properties[item.record].component;
    write_pval_line(out, "\\ PVAL  PARAMNAME2 = ", item.name, component.outputId, item.value);
  }
  out.put("\n\n");
}

// Scalar parameters carry no unit here, so the list is made from the layout's names alone, without
// UNITROW or UNITLABEL. The section number again advances only when the store has parameters.
void write_scalar_parameter_record(WriteContext& context, Output& out) {
  if (!context.store.parameters.empty()) {
    out.print("? PROPERTIES PARAMETERS UNARY SCALAR \"P-%d\" ? ", ++context.section);
    out.put(" ; \"SI_MOLE\" ; \n");
  }
  ScalarLayout layout = plan_parameter_layout(context);
  if (!layout.names.empty()) out.put("\\ PROP-LIST ");
  for (std::size_t i = 0; i < layout.names.size(); ++i) {
    // Of two names, the first ends in a slash and the second in the backslash that closes the
    // list.
    out.print(i + 1 == layout.names.size() ? "PARAMNAME = %s SETNO = 1 \\ \n" : "PARAMNAME = %s SETNO = 1 /\n",
              layout.names[i]);
  }

  report_left_out_parameters(context, layout);
  for (const ScalarLayout::Item& item : layout.items) {
    if (item.secondValue) continue;
    const ComponentRecord& component = *context.store.parameters[item.record].component;
    write_pval_line(out, "\\ PVAL PARAMNAME2 = ", item.name, component.outputId, item.value);
  }
  out.put("\n\n");
}

}  // namespace velgrin
