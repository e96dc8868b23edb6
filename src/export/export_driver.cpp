#include "export/export_driver.h"

#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
#include "export/common/piece_order.h"
#include "platform/files.h"
#include "export/common/write_context.h"
#include "export/input_file/section_writers.h"
#include "text/text.h"

namespace velgrin {
namespace {

template <class Record>
void leave_out_group_blocks(WriteContext& context, const RecordList<Record>& blocks, const char* keyword) {
  for (const Record& record : blocks) {
    LogLineScope at(context.log, record.line);
    context.log.warning("%s block of method <%s> at LINE %d not written - group-method data is not converted",
                        keyword, record.method, record.line);
    context.log.left_out(RecordKind::GroupBlock, &record);
  }
}

// No writer of either form reads the group-method blocks, nor the group
// structures of the components.
void leave_out_group_data(WriteContext& context) {
  for (const ComponentRecord& component : context.store.components) {
    if (component.structures.empty()) continue;
    LogLineScope at(context.log, component.line);
    context.log.warning("%d STRUCTURE line(s) of component <%s> not written - group structures are not converted",
                        static_cast<int>(component.structures.size()), component.outputId);
  }
  leave_out_group_blocks(context, context.store.groupParameters, "G-PARAMETER");
  leave_out_group_blocks(context, context.store.groupInteractions, "G-INTERACTION");
}

// The input-language file has no place for a correlation: they are counted
// once, so that none is lost without a word.
void leave_out_correlations(WriteContext& context) {
  if (context.store.functions.empty()) return;
  context.log.warning("%d FUNCTION block(s) not written - the input-language file has no place for correlations",
                      static_cast<int>(context.store.functions.count()));
  for (const FunctionRecord& record : context.store.functions) context.log.left_out(RecordKind::Correlation, &record);
}

void write_input_file(WriteContext& context, Output& out) {
  RunClass runClass = context.store.pureTables.empty() && context.store.mixtureTables.empty()
                          ? RunClass::Flowsheet
                          : RunClass::Drs;
  write_input_header(out, runClass);
  write_components_paragraph(context, out);
  write_properties_paragraph(context, out);
  write_scalar_property_section(context, out);
  write_scalar_parameter_section(context, out);
  write_binary_parameter_sections(context, out);
  write_pure_data_groups(context, out, pure_data_table());
  write_mixture_data_groups(context, out, mixture_data_table());
  leave_out_correlations(context);
  leave_out_group_data(context);
}

void write_backup_file(WriteContext& context, Output& out) {
  write_backup_header(context, out);
  write_component_record(context, out);
  write_option_set_records(context, out);
  write_scalar_property_record(context, out);
  write_function_records(context, out);
  write_scalar_parameter_record(context, out);
  write_binary_tdep_records(context, out);
  write_pure_data_records(context, out, pure_data_table());
  write_mixture_data_records(context, out, mixture_data_table());
  leave_out_group_data(context);
}

void write_mode(const ExportContext& state, Output& out, int mode) {
  if (mode == 1) upper_case_output_ids(state.store);
  WriteContext context{state.store, state.log, state.units, state.hostVersion};
  if (mode == 0) write_input_file(context, out);
  else write_backup_file(context, out);
}

}  // namespace

void upper_case_output_ids(Store& store) {
  for (ComponentRecord& component : store.components) store.set_output_id(component, to_upper(component.outputId));
}

int write_export_file(const ExportContext& context, const char* path, int mode) {
  // A run that fails once the file is opened, because a write failed or the
  // memory ran out, leaves none of it behind. Declared first, so that the
  // file is closed when it goes.
  struct RemoveUnlessKept {
    const char* path;
    bool keep = false;
    ~RemoveUnlessKept() {
      if (!keep) remove_regular_file(path);
    }
  } written{path};
  FileSink file;
  if (!file.open(path)) {
    // An existing file that cannot be opened is not this run's to remove.
    written.keep = true;
    LogLineScope aboutOutput(context.log, kAboutOutputFile);
    context.log.error("Unable to open Export File");
    return -1;
  }
  // The tables' rows are put together on the library's threads; every
  // piece is done when `ordered` goes, before the store is emptied.
  PieceOrder ordered(file, context.threads);
  Output out(ordered);
  write_mode(context, out, mode);
  // A full disk shows only when the buffered text is flushed.
  if (!out.close()) {
    LogLineScope aboutOutput(context.log, kAboutOutputFile);
    context.log.error("Unable to write Export File");
    return -1;
  }
  written.keep = true;
  return 0;
}

void check_export(const ExportContext& context, int mode) {
  DiscardSink nowhere;
  Output out(nowhere);
  write_mode(context, out, mode);
}

}  // namespace velgrin
