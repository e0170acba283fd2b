// The warehouse over the saved record's item list.

#include <gtest/gtest.h>

#include <any>

#include "player/WarehouseProxy.h"
#include "unit/player/PlayerFixture.h"

namespace vz {
namespace {

using test::PlayerTest;
using E = GEventType;

// Gives each test a started game and compares two views of the same stock: the events collected
// since the last look, and the item list inside the saved record.
class WarehouseTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    StartAndInit();
    // Listening starts after this wait, so what start-up raises does not mix with the events a
    // test expects.
    harness_->Wait(0.2);
    Listen({E::WarehouseGetNewItem, E::WarehouseItemCountChanged, E::WarehouseItemDelete});
  }
  // The events since the last call, as (type, item id or -1).
  std::vector<std::pair<E, int>> Take() {
    std::vector<std::pair<E, int>> out;
    // The cast throws if an event's first value is not an int32_t. An event with no data becomes
    // -1, as WarehouseGetNewItem does.
    for (const auto& [type, data] : events_)
      out.emplace_back(type, data.empty() ? -1 : std::any_cast<int32_t>(data[0]));
    events_.clear();
    return out;
  }
  const std::vector<std::shared_ptr<WarehouseItemInfo>>& Saved() {
    return PlayerPrefsManager::userData().warehouseItems;
  }
};

TEST_F(WarehouseTest, AddAndConsumeRaiseTheirEventsInOrder) {
  using P = std::vector<std::pair<E, int>>;
  WarehouseProxy::GetItem(5, 3);
  EXPECT_EQ(Take(), (P{{E::WarehouseGetNewItem, -1}, {E::WarehouseItemCountChanged, 5}}));
  ASSERT_EQ(Saved().size(), 1u);
  EXPECT_EQ(Saved()[0]->id, 5);
  EXPECT_EQ(Saved()[0]->count, 3);

  WarehouseProxy::GetItem(5, 2);
  EXPECT_EQ(Take(), (P{{E::WarehouseItemCountChanged, 5}}));
  EXPECT_EQ(WarehouseProxy::GetItemCount(5), 5);

  harness_->Wait(0.2);
  WarehouseProxy::ReduceItemCount(5, 2);
  EXPECT_EQ(Take(), (P{{E::WarehouseItemCountChanged, 5}}));
  EXPECT_EQ(WarehouseProxy::GetItemCount(5), 3);
  EXPECT_TRUE(PlayerPrefsManager::NeedSave());

  // Taking 10 from the 3 left does not go below zero: the count event comes first, then the delete
  // event, and the entry leaves both the list and the index.
  WarehouseProxy::ReduceItemCount(5, 10);
  EXPECT_EQ(Take(), (P{{E::WarehouseItemCountChanged, 5}, {E::WarehouseItemDelete, 5}}));
  EXPECT_EQ(WarehouseProxy::GetItemCount(5), 0);
  EXPECT_TRUE(Saved().empty());
  EXPECT_TRUE(WarehouseProxy::itemDic().empty());

  // Lets the pending save finish, so the NeedSave check below speaks for the next call alone.
  harness_->Wait(0.2);
  WarehouseProxy::ReduceItemCount(8, 1);
  EXPECT_EQ(Take(), (P{{E::WarehouseItemCountChanged, 8}}));
  EXPECT_FALSE(PlayerPrefsManager::NeedSave()) << "consuming what is not held changes nothing";
}

TEST_F(WarehouseTest, NegativeAmountsApplyArithmetically) {
  WarehouseProxy::GetItem(1, 4);
  // 4 + (-6) leaves -2 and the entry stays. Reducing by -5 then gives -2 + 5 = 3.
  WarehouseProxy::GetItem(1, -6);
  EXPECT_EQ(WarehouseProxy::GetItemCount(1), -2) << "adding never removes an entry";
  WarehouseProxy::ReduceItemCount(1, -5);
  EXPECT_EQ(WarehouseProxy::GetItemCount(1), 3);
}

TEST_F(WarehouseTest, EntriesAreTheRecordsOwnObjects) {
  WarehouseProxy::GetItem(2, 1);
  WarehouseProxy::GetItem(3, 1);
  WarehouseProxy::GetItem(2, 4);
  ASSERT_EQ(Saved().size(), 2u);
  EXPECT_EQ(Saved()[0]->id, 2) << "list order is the order of first adding";
  // Index and list share one object, so the count 1 + 4 = 5 reaches the stored text without being
  // copied back.
  EXPECT_EQ(WarehouseProxy::itemDic().at(2).get(), Saved()[0].get());
  harness_->Wait(0.2);
  EXPECT_EQ(StoredJson()["warehouseItems"].dump(), R"([{"id":2,"count":5},{"id":3,"count":1}])");
}

TEST_F(WarehouseTest, RestartIndexesTheStoredList) {
  WarehouseProxy::GetItem(5, 3);
  WarehouseProxy::GetItem(7, 1);
  // The items must be in the store before the restart, since Init rebuilds the index from there.
  harness_->Wait(0.2);
  Start();
  PlayerPrefsManager::Init();
  EXPECT_EQ(WarehouseProxy::GetItemCount(5), 3);
  EXPECT_EQ(WarehouseProxy::GetItemCount(7), 1);
  EXPECT_EQ(WarehouseProxy::itemDic().at(7).get(), PlayerPrefsManager::userData().warehouseItems[1].get());
}

TEST_F(WarehouseTest, RepeatedIdsInTheStoredListIndexTheLast) {
  Start();
  Store(R"({"warehouseItems":[{"id":4,"count":1},{"id":4,"count":9}]})");
  PlayerPrefsManager::Init();
  EXPECT_EQ(WarehouseProxy::GetItemCount(4), 9);
  // The index holds the entry with 9, yet removal goes by id, so the entry with count 1 leaves the
  // list too.
  WarehouseProxy::ReduceItemCount(4, 9);
  EXPECT_TRUE(PlayerPrefsManager::userData().warehouseItems.empty()) << "every entry of that id goes";
}

}  // namespace
}  // namespace vz
