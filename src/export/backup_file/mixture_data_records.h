// The frame that every MIXTURE data record of the backup-format file shares:
// the header line, the SYSTEM-DEF attributes, the USING list and the DATA
// list, whose rows go through the PROPLIST entry writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "export/backup_file/proplist_entries.h"
#include "export/common/mixture_columns.h"

namespace velgrin {

class Output;

// Whether a record's rows may be written on another thread: not when the
// table has other records, whose rows would read it at the same time.
enum class MixtureRows { Now, Later };

// Writes the record of the section number up to its last entry; the caller
// writes what ends it. The last data row closes the list when closeLastRow
// is set.
void write_mixture_record(Output& out, int section, const MixtureTableRecord& table, std::string_view stateSpec,
                          const std::optional<std::string>& compositionSetting, const GroupHeader& header,
                          const RowLayout& layout, bool closeLastRow, MixtureRows rows);

// The header of a record without property: the units of its temperature and
// pressure columns, its SYSTEM-DEF text and its components.
GroupHeader mixture_group_header(const MixtureTableRecord& table, const StateColumns& state, std::string systemDef);

}  // namespace velgrin
