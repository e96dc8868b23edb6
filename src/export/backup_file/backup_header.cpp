// The beginning of the backup-format file: the header line and the setup
// record, the component record and one option-set record per supported
// binary method.
#include <string>

#include "export/common/write_context.h"
#include "export/backup_file/record_writers.h"
#include "export/common/binary_methods.h"
#include "export/common/output.h"

namespace velgrin {
namespace {

std::string host_version(WriteContext& context) {
  const char* text = context.hostVersion ? context.hostVersion() : nullptr;
  return text ? text : "";
}

}  // namespace

void write_backup_header(WriteContext& context, Output& out) {
  // The host is asked once for each field; each text is copied at once, as
  // the host keeps its own.
  std::string flavorVersion = host_version(context);
  std::string version = host_version(context);
  out.print("MM \"%s\" FLAVOR \"NO\" VERSION \"%s\" DATETIME \"Fri Sep 19 14:00:00 1997\" MACHINE \"WIN-NT/VC\" \n",
            flavorVersion, version);
  out.put("? SETUP MAIN ? \n");
}

void write_component_record(WriteContext& context, Output& out) {
  std::size_t remaining = context.store.components.count();
  if (remaining == 0) return;
  out.put("? COMPONENTS MAIN ? \n");
  out.put("\\ COMPONENTS ");
  for (const ComponentRecord& component : context.store.components) {
    out.print(--remaining > 0 ? "CID = %s ANAME = %s CID = %s /\n" : "CID = %s ANAME = %s CID = %s \\\n",
              component.outputId, component.alias, component.outputId);
  }
  out.put("? PROPERTIES MAIN ? \n");
}

void write_option_set_records(WriteContext& context, Output& out) {
  for (const BinaryBlockRecord& block : context.store.binaryBlocks) {
    if (const BinaryMethodRow* method = find_binary_method(block.method)) {
      out.print("? PROPERTIES \"OPTION-SETS\" %s ?\n", method->ppdxMethod);
      out.print("\\ PARAM BASE = %s \\ \n", method->ppdxMethod);
    }
  }
  out.put("\n\n");
}

}  // namespace velgrin
