// The HENRY and GAMMA records of GLE and INFIN mixture tables: one value per
// component instead of one property value.
#pragma once

namespace velgrin {

struct WriteContext;
class Output;
struct MixtureTableRecord;

// Each writes at most one record for the table.
void write_henry_records(WriteContext& context, Output& out, const MixtureTableRecord& table);
void write_gamma_records(WriteContext& context, Output& out, const MixtureTableRecord& table);

}  // namespace velgrin
