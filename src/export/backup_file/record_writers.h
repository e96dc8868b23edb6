// The record writers of the backup-format file (mode 1), in the order the
// export driver calls them.
#pragma once

#include "units/vocabulary.h"

namespace velgrin {

struct Library;
class Output;
struct WriteContext;

void write_backup_header(Library& lib, Output& out);                          // backup_header.cpp
void write_component_record(Library& lib, Output& out);                       // backup_header.cpp
void write_option_set_records(Library& lib, Output& out);                     // backup_header.cpp
void write_scalar_property_record(WriteContext& context, Output& out);        // scalar_records.cpp
void write_function_records(Library& lib, Output& out);                       // function_records.cpp
void write_scalar_parameter_record(WriteContext& context, Output& out);       // scalar_records.cpp
void write_binary_tdep_records(Library& lib, Output& out, int& section);      // binary_records.cpp
void write_pure_data_records(Library& lib, Output& out, int& section,
                             const VocabularyTable& pureDataTable);           // pure_data_records.cpp
void write_mixture_data_records(Library& lib, Output& out, int& section,
                                const VocabularyTable& mixtureDataTable);     // mixture_data_records.cpp

}  // namespace velgrin
