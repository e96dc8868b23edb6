#include "store/store.h"

#include "text/text.h"

namespace velgrin {

RecordListBase* Store::store_list(int number) {
  switch (number) {
    case -1: clear(); return nullptr;
    case 1: return &sourceKeys;
    case 2: return &components;
    case 3: return &properties;
    case 4: return &parameters;
    case 5: return &pureTables;
    case 6: return &functions;
    case 7: return &mixtureTables;
    case 8: return &binaryBlocks;
    case 9: return &groupParameters;
    case 10: return &groupInteractions;
    case 11: return &unused_;
    default: return nullptr;
  }
}

void Store::clear() {
  componentsByCid_.clear();
  lastFound_ = nullptr;
  sourceKeysByKey_.clear();
  outputIdCounts_.clear();
  outputIdLookups_ = 0;
  // Records refer only to lists 1 and 2, so those go last.
  groupInteractions.clear();
  groupParameters.clear();
  binaryBlocks.clear();
  mixtureTables.clear();
  functions.clear();
  pureTables.clear();
  parameters.clear();
  properties.clear();
  components.clear();
  sourceKeys.clear();
  tableCells.clear();
}

ComponentRecord* Store::find_component(std::string_view cid) const {
  // Lines that refer to a component mostly come in runs for the same one,
  // and the runs mostly follow the order in which the components were
  // defined: the next one is tried before the hash table is.
  if (lastFound_) {
    if (lastFound_->cid == cid) return lastFound_;
    std::size_t next = lastPosition_ + 1;
    if (next < componentsByCid_.size() && componentsByCid_.at(next)->cid == cid) {
      lastPosition_ = next;
      lastFound_ = componentsByCid_.at(next);
      return lastFound_;
    }
  }
  std::size_t position = componentsByCid_.find_position(cid);
  if (position == componentsByCid_.npos) return nullptr;
  lastPosition_ = position;
  lastFound_ = componentsByCid_.at(position);
  return lastFound_;
}

SourceKeyRecord* Store::find_source_key(std::string_view key) const {
  return sourceKeysByKey_.find(key);
}

bool Store::output_id_exists(std::string_view id) const {
  ++outputIdLookups_;
  auto it = outputIdCounts_.find(to_upper(id));
  return it != outputIdCounts_.end() && it->second > 0;
}

void Store::index_component(ComponentRecord& component) {
  componentsByCid_.insert(component);
}

void Store::index_source_key(SourceKeyRecord& source) {
  sourceKeysByKey_.insert(source);
}

void Store::set_output_id(ComponentRecord& component, std::string id) {
  // Mode 1 sets every ID upper case, which the reader mostly made it already.
  if (id == component.outputId) return;
  // Empty IDs are never looked for, so they are not counted.
  if (!component.outputId.empty()) {
    auto old = outputIdCounts_.find(to_upper(component.outputId));
    if (old != outputIdCounts_.end() && --old->second == 0) outputIdCounts_.erase(old);
  }
  component.outputId = std::move(id);
  if (!component.outputId.empty()) ++outputIdCounts_[to_upper(component.outputId)];
}

}  // namespace velgrin
