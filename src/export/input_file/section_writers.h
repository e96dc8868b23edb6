// The section writers of the input-language file (mode 0), in the order the
// export driver calls them. Each reads the store through its write context,
// writes straight to the output and logs what it leaves out; writers of
// numbered sections count up the context's section counter.
#pragma once

#include "units/vocabulary.h"

namespace velgrin {

class Output;
struct WriteContext;

enum class RunClass { Flowsheet, Drs };

void write_input_header(Output& out, RunClass runClass);                         // input_header.cpp
void write_components_paragraph(WriteContext& context, Output& out);             // input_header.cpp
void write_properties_paragraph(WriteContext& context, Output& out);             // input_header.cpp
void write_scalar_property_section(WriteContext& context, Output& out);          // scalar_sections.cpp
void write_scalar_parameter_section(WriteContext& context, Output& out);         // scalar_sections.cpp
void write_binary_parameter_sections(WriteContext& context, Output& out);        // binary_sections.cpp
void write_pure_data_groups(WriteContext& context, Output& out,
                            const VocabularyTable& pureDataTable);               // pure_data_groups.cpp
void write_mixture_data_groups(WriteContext& context, Output& out,
                               const VocabularyTable& mixtureDataTable);         // mixture_data_groups.cpp

}  // namespace velgrin
