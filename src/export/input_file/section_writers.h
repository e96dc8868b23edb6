// The section writers of the input-language file (mode 0), in the order the
// export driver calls them. Each writes straight to the output and logs what
// it leaves out; writers of numbered sections take the section counter.
#pragma once

#include "units/vocabulary.h"

namespace velgrin {

struct Library;
class Output;
struct WriteContext;

enum class RunClass { Flowsheet, Drs };

void write_input_header(Output& out, RunClass runClass);                  // input_header.cpp
void write_components_paragraph(Library& lib, Output& out);               // input_header.cpp
void write_properties_paragraph(Library& lib, Output& out);               // input_header.cpp
void write_scalar_property_section(WriteContext& context, Output& out);        // scalar_sections.cpp
void write_scalar_parameter_section(WriteContext& context, Output& out);       // scalar_sections.cpp
void write_binary_parameter_sections(Library& lib, Output& out, int& section); // binary_sections.cpp
void write_pure_data_groups(Library& lib, Output& out, int& section,
                            const VocabularyTable& pureDataTable);             // pure_data_groups.cpp
void write_mixture_data_groups(Library& lib, Output& out, int& section,
                               const VocabularyTable& mixtureDataTable);       // mixture_data_groups.cpp

}  // namespace velgrin
