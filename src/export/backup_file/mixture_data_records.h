// The frame that every MIXTURE data record of the backup-format file shares:
// the header line, the SYSTEM-DEF attributes, the USING list and the DATA
// list, whose rows go through the PROPLIST entry writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/backup_file/proplist_entries.h"
#include "export/common/mixture_columns.h"

namespace velgrin {

class Output;

// One record of a table, its section counted: what its frame names, the
// labels of its entries and the slots of its rows.
struct MixtureRecord {
  int section = 0;
  std::string stateSpec;
  GroupHeader header;
  RowLayout layout;
  bool closeLastRow = false;  // the last data row closes the list
  std::string_view end;       // written after the last entry
};

// The records of one table, in order. They are written on another thread,
// in one piece, as they all read the table's rows.
void put_mixture_records(Output& out, const MixtureTableRecord& table,
                         const std::optional<std::string>& compositionSetting, std::vector<MixtureRecord> records);

// The header of a record without property: the units of its temperature and
// pressure columns, its SYSTEM-DEF text and its components.
GroupHeader mixture_group_header(const MixtureTableRecord& table, const StateColumns& state, std::string systemDef);

}  // namespace velgrin
