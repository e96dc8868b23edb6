#include "export/export_driver.h"

#include "session/library.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
#include "export/input_file/section_writers.h"
#include "export/common/workers.h"
#include "export/common/write_context.h"
#include "text/text.h"

namespace velgrin {
namespace {

// The tables' rows are formatted on this many threads at most.
constexpr unsigned kExportWorkers = 8;

// No writer of either form reads the group-method blocks.
void leave_out_group_data(Library& lib) {
  for (const GroupParameterRecord& record : lib.store.groupParameters) lib.log.left_out(RecordKind::GroupBlock, &record);
  for (const GroupInteractionRecord& record : lib.store.groupInteractions) {
    lib.log.left_out(RecordKind::GroupBlock, &record);
  }
}

void write_input_file(Library& lib, WriteContext& context, Output& out) {
  int& section = context.section;
  RunClass runClass = lib.store.pureTables.empty() && lib.store.mixtureTables.empty()
                          ? RunClass::Flowsheet
                          : RunClass::Drs;
  write_input_header(out, runClass);
  write_components_paragraph(lib, out);
  write_properties_paragraph(lib, out);
  write_scalar_property_section(context, out);
  write_scalar_parameter_section(context, out);
  write_binary_parameter_sections(lib, out, section);
  write_pure_data_groups(lib, out, section, pure_data_table());
  write_mixture_data_groups(lib, out, section, mixture_data_table());
  // The input-language file has no place for a correlation.
  for (const FunctionRecord& record : lib.store.functions) lib.log.left_out(RecordKind::Correlation, &record);
  leave_out_group_data(lib);
}

void write_backup_file(Library& lib, WriteContext& context, Output& out) {
  int& section = context.section;
  write_backup_header(lib, out);
  write_component_record(lib, out);
  write_option_set_records(lib, out);
  write_scalar_property_record(context, out);
  write_function_records(lib, out);
  write_scalar_parameter_record(context, out);
  write_binary_tdep_records(lib, out, section);
  write_pure_data_records(lib, out, section, pure_data_table());
  write_mixture_data_records(lib, out, section, mixture_data_table());
  leave_out_group_data(lib);
}

}  // namespace

void upper_case_output_ids(Store& store) {
  for (ComponentRecord& component : store.components) store.set_output_id(component, to_upper(component.outputId));
}

namespace {

void write_mode(Library& lib, Output& out, int mode) {
  WriteContext context{lib.store, lib.log, lib.unitCache, lib.host.versionString};
  if (mode == 0) {
    write_input_file(lib, context, out);
  } else {
    upper_case_output_ids(lib.store);
    write_backup_file(lib, context, out);
  }
}

}  // namespace

int write_export_file(Library& lib, const char* path, int mode) {
  // Declared first, so that no piece is still being put together when the
  // output goes; every piece is done before the store is emptied.
  Workers workers(kExportWorkers);
  Output out;
  out.use_workers(&workers);
  if (!out.open(path)) {
    LogLineScope aboutOutput(lib.log, kAboutOutputFile);
    lib.log.error("Unable to open Export File");
    return -1;
  }
  write_mode(lib, out, mode);
  // A full disk shows only when the buffered text is flushed.
  if (!out.close()) {
    LogLineScope aboutOutput(lib.log, kAboutOutputFile);
    lib.log.error("Unable to write Export File");
    return -1;
  }
  return 0;
}

void check_export(Library& lib, int mode) {
  Output out;
  out.discard();
  write_mode(lib, out, mode);
}

}  // namespace velgrin
