#include "store/store.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace velgrin {
namespace {

TEST(Store, ListsByNumber) {
  Store store;
  RecordListBase* tables = store.store_list(5);
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->count(), 0u);
  EXPECT_EQ(store.store_list(5), tables);
  EXPECT_EQ(store.store_list(0), nullptr);
  EXPECT_EQ(store.store_list(12), nullptr);
  EXPECT_NE(store.store_list(11), nullptr);
  EXPECT_EQ(store.store_list(11)->count(), 0u);
}

TEST(Store, EmptyingFreesEveryList) {
  Store store;
  store.sourceKeys.append();
  store.components.append();
  store.components.append();
  for (int i = 0; i < 7; ++i) store.mixtureTables.append().rows.resize(100);
  EXPECT_EQ(store.store_list(7)->count(), 7u);
  EXPECT_EQ(store.store_list(-1), nullptr);
  for (int list = 1; list <= 11; ++list) EXPECT_EQ(store.store_list(list)->count(), 0u) << list;
  store.store_list(-1);  // an empty store stays empty
}

// Enough records for chunks of every size, the largest on huge pages: none
// moves, each keeps its own content, and an emptied list fills again.
TEST(Store, LongListsKeepTheirRecordsInPlace) {
  RecordList<PropertyRecord> list;
  for (int round = 0; round < 2; ++round) {
    const int count = 60000 + round;
    std::vector<const PropertyRecord*> places;
    for (int i = 0; i < count; ++i) {
      PropertyRecord& record = list.append();
      record.value = i;
      record.property = "PROPERTY-NUMBER-" + std::to_string(i);  // held on the heap
      places.push_back(&record);
    }
    ASSERT_EQ(list.count(), static_cast<size_t>(count));
    int i = 0;
    for (const PropertyRecord& record : list) {
      ASSERT_EQ(&record, places[i]);
      ASSERT_EQ(record.value, i);
      ASSERT_EQ(record.property, "PROPERTY-NUMBER-" + std::to_string(i));
      ++i;
    }
    EXPECT_EQ(&list.last(), places.back());
    list.clear();
    EXPECT_TRUE(list.empty());
  }
}

TEST(Store, LookupsAreExactAndFindTheFirstRecord) {
  Store store;
  ComponentRecord& water = store.components.append();
  water.cid = "water";
  store.index_component(water);
  ComponentRecord& again = store.components.append();
  again.cid = "water";
  store.index_component(again);
  EXPECT_EQ(store.find_component("water"), &water);
  EXPECT_EQ(store.find_component("Water"), nullptr);

  SourceKeyRecord& key = store.sourceKeys.append();
  key.key = "VP-1";
  store.index_source_key(key);
  EXPECT_EQ(store.find_source_key("VP-1"), &key);
  EXPECT_EQ(store.find_source_key("VP-2"), nullptr);

  store.clear();
  EXPECT_EQ(store.find_component("water"), nullptr);
}

// Lookups go in order, backwards, in runs and at random; a cid defined
// twice always finds its first component, whichever was looked up before.
TEST(Store, LookupsInAnyOrderFindTheFirstComponent) {
  Store store;
  const char* cids[] = {"a", "b", "a", "c", "b", "d"};
  for (const char* cid : cids) {
    ComponentRecord& component = store.components.append();
    component.cid = cid;
    store.index_component(component);
  }
  auto first = [&](std::string_view cid) {
    for (ComponentRecord& component : store.components) {
      if (component.cid == cid) return &component;
    }
    return static_cast<ComponentRecord*>(nullptr);
  };
  const char* lookups[] = {"a", "b", "c", "d", "d", "c", "a", "a", "b", "x", "b", "c", "a", "d", "x", "a"};
  for (const char* cid : lookups) EXPECT_EQ(store.find_component(cid), first(cid)) << cid;
}

TEST(Store, OutputIdsAreComparedWithoutCase) {
  Store store;
  ComponentRecord& c = store.components.append();
  store.set_output_id(c, "ABC");
  EXPECT_TRUE(store.output_id_exists("abc"));
  store.set_output_id(c, "water");
  EXPECT_FALSE(store.output_id_exists("ABC"));
  EXPECT_TRUE(store.output_id_exists("WATER"));
  EXPECT_FALSE(store.output_id_exists(""));
}

}  // namespace
}  // namespace velgrin
