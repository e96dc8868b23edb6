// The record writers of the backup-format file (mode 1), in the order the
// export driver calls them. Like the section writers of mode 0 they read the
// store through their write context, which the driver has given upper-case
// output IDs.
#pragma once

#include "units/vocabulary.h"

namespace velgrin {

class Output;
struct WriteContext;

void write_backup_header(WriteContext& context, Output& out);             // backup_header.cpp
void write_component_record(WriteContext& context, Output& out);          // backup_header.cpp
void write_option_set_records(WriteContext& context, Output& out);        // backup_header.cpp
void write_scalar_property_record(WriteContext& context, Output& out);    // scalar_records.cpp
void write_function_records(WriteContext& context, Output& out);          // function_records.cpp
void write_scalar_parameter_record(WriteContext& context, Output& out);   // scalar_records.cpp
void write_binary_tdep_records(WriteContext& context, Output& out);       // binary_records.cpp
void write_pure_data_records(WriteContext& context, Output& out,
                             const VocabularyTable& pureDataTable);       // pure_data_records.cpp
void write_mixture_data_records(WriteContext& context, Output& out,
                                const VocabularyTable& mixtureDataTable);  // mixture_data_records.cpp

}  // namespace velgrin
