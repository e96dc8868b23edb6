// The commented header, the COMPONENTS paragraph and the PROPERTIES paragraph
// of the input-language file.
#include "export/common/write_context.h"
#include "export/common/binary_methods.h"
#include "export/common/output.h"
#include "export/input_file/section_writers.h"

namespace velgrin {
namespace {

constexpr const char* kNotice = "Generated file - do not edit";
constexpr int kBannerWidth = 79;

std::string notice_banner() {
  std::string line = "; ";
  std::string notice = std::string(" ") + kNotice + " ";
  size_t stars = kBannerWidth - line.size() - notice.size();
  line.append(stars / 2, '*');
  line += notice;
  line.append(kBannerWidth - line.size(), '*');
  return line;
}

}  // namespace

void write_input_header(Output& out, RunClass runClass) {
  const char* runClassName = runClass == RunClass::Drs ? "DRS" : "FLOWSHEET";
  out.put("; " + std::string(kBannerWidth - 2, '*') + "\n");
  out.put(";\n");
  out.put("; Partial Input File for: CORVANE, Rel. 9.x\n");
  out.put(";\n");
  out.print("%s %d.%d\n", "; File generated from   : VELGRIN, Rel.", 1, 0);
  out.put(";\n");
  out.put(notice_banner() + "\n");
  out.put("\n");
  out.put(";\n");
  out.print("; Run class identifier: %s\n", runClassName);
  out.put(";\n");
  out.print("%s\n", runClassName);
  out.put("\n");
  out.put(";\n");
  out.put("; titel of run\n");
  out.put(";\n");
  out.put(";TITLE 'xxx'\n");
  out.put("\n");
  out.put(";\n");
  out.put("; Units\n");
  out.put(";\n");
  out.put("IN-UNITS SI\n");
  out.put("\n");
}

void write_components_paragraph(WriteContext& context, Output& out) {
  out.put("COMPONENTS\n");
  size_t remaining = context.store.components.count();
  for (const ComponentRecord& component : context.store.components) {
    out.print(--remaining > 0 ? "    %s %s /\n" : "    %s %s \n", component.outputId, component.alias);
  }
  out.put("\n\n");
}

void write_properties_paragraph(WriteContext& context, Output& out) {
  if (!context.store.binaryBlocks.empty()) out.put("PROPERTIES       \n");
  for (const BinaryBlockRecord& block : context.store.binaryBlocks) {
    if (const BinaryMethodRow* row = find_binary_method(block.method)) {
      out.print("            %s %s\n", "PROPERTIES", row->ppdxMethod);
    }
  }
  out.put("\n\n");
}

}  // namespace velgrin
