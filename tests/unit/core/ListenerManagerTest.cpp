/*
 * Pins down how ListenerManager stores handlers for an event kind and in what order it calls them.
 * A handler is either a bare callback, which may be added repeatedly and is removed by equality,
 * or an entry keyed by a listener's address, of which there is one per listener and kind. Trigger
 * runs the bare callbacks first and the listener entries after them, and changes made during a
 * trigger count from the next one. The registry belongs to the process, so the fixture resets it
 * around each test, and the order of calls is read from a shared log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ListenerManager.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Stands in for an object with handler methods. The log is only pointed to, so two instances can
// write into one list and show their relative order.
struct Screen {
  std::vector<std::string>* log;
  std::string name;
  void OnGold(const EventData&) { log->push_back(name); }
  void OnOther(const EventData&) { log->push_back(name + "-other"); }
};

class ListenerManagerTest : public ::testing::Test {
 protected:
  ListenerManagerTest() { test::ResetProcessState(); }
  // The reset after the test drops callbacks that still point at a_ and b_ before those members
  // are destroyed.
  ~ListenerManagerTest() override { test::ResetProcessState(); }
  std::vector<std::string> log_;
  Screen a_{&log_, "a"}, b_{&log_, "b"};
};

TEST_F(ListenerManagerTest, CallbackAddedTwiceRunsTwiceAndOneRemoveLeavesOne) {
  ListenerManager::Add(GEventType::GoldChange, Bind(&a_, &Screen::OnGold));
  ListenerManager::Add(GEventType::GoldChange, Bind(&a_, &Screen::OnGold));
  ListenerManager::Trigger(GEventType::GoldChange);
  EXPECT_EQ(log_.size(), 2u);
  // This Bind is a new object. Remove matches it by target and method, and takes away one
  // occurrence per call.
  ListenerManager::Remove(GEventType::GoldChange, Bind(&a_, &Screen::OnGold));
  log_.clear();
  ListenerManager::Trigger(GEventType::GoldChange);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(ListenerManagerTest, RemoveTakesTheLastOccurrence) {
  ListenerManager::Add(GEventType::GoldChange, Bind(&a_, &Screen::OnGold));
  ListenerManager::Add(GEventType::GoldChange, Bind(&b_, &Screen::OnGold));
  ListenerManager::Add(GEventType::GoldChange, Bind(&a_, &Screen::OnGold));
  // The list is a, b, a at this point. Removing the last a leaves a, b, while removing the first
  // would leave b, a.
  ListenerManager::Remove(GEventType::GoldChange, Bind(&a_, &Screen::OnGold));
  ListenerManager::Trigger(GEventType::GoldChange);
  EXPECT_EQ(log_, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ListenerManagerTest, RemovingTheLastCallbackDeletesTheKey) {
  ListenerManager::Add(GEventType::VitalityChange, Bind(&a_, &Screen::OnGold));
  // Same method but another object, so it does not match and the entry for a_ stays.
  ListenerManager::Remove(GEventType::VitalityChange, Bind(&b_, &Screen::OnGold));  // not there
  EXPECT_TRUE(ListenerManager::HasCallbacks(GEventType::VitalityChange));
  ListenerManager::Remove(GEventType::VitalityChange, Bind(&a_, &Screen::OnGold));
  EXPECT_FALSE(ListenerManager::HasCallbacks(GEventType::VitalityChange));
  // The kind has no entry left, and removing from it is harmless.
  ListenerManager::Remove(GEventType::VitalityChange, Bind(&a_, &Screen::OnGold));
  ListenerManager::Trigger(GEventType::VitalityChange);  // nobody: nothing happens
  EXPECT_TRUE(log_.empty());
}

TEST_F(ListenerManagerTest, PayloadReachesEveryCallback) {
  // Starts at a value the payload does not use, so a callback that did not run would show. The
  // any_cast needs the exact type that was passed in: an int here, or it throws.
  int seen = -1;
  ListenerManager::Add(GEventType::WarehouseItemCountChanged,
                       [&seen](const EventData& d) { seen = std::any_cast<int>(d.at(0)); });
  ListenerManager::Trigger(GEventType::WarehouseItemCountChanged, {42});
  EXPECT_EQ(seen, 42);
}

TEST_F(ListenerManagerTest, DispatchUsesTheListAsItStoodWhenTheTriggerBegan) {
  // Kept in named variables so that the same callback can later be given to Remove or Add. They
  // are declared before the first callback, which refers to them.
  EventCallback second = [this](const EventData&) { log_.push_back("second"); };
  EventCallback late = [this](const EventData&) { log_.push_back("late"); };
  EventCallback first = [&, this](const EventData&) {
    log_.push_back("first");
    ListenerManager::Remove(GEventType::Test, second);  // its turn has not come: still runs
    ListenerManager::Add(GEventType::Test, late);       // from the next trigger on
  };
  ListenerManager::Add(GEventType::Test, first);
  ListenerManager::Add(GEventType::Test, second);
  ListenerManager::Trigger(GEventType::Test);
  EXPECT_EQ(log_, (std::vector<std::string>{"first", "second"}));
  log_.clear();
  // Without this the first callback would run again and add late a second time. The second
  // callback is already gone, removed during the previous trigger.
  ListenerManager::Remove(GEventType::Test, first);
  ListenerManager::Trigger(GEventType::Test);
  EXPECT_EQ(log_, (std::vector<std::string>{"late"}));
}

TEST_F(ListenerManagerTest, ListenerEntries) {
  // Only the addresses matter, as keys; the values are not read.
  int l1 = 0, l2 = 0;  // any object serves as a listener
  // AddOnce runs on the next trigger only.
  ListenerManager::AddOnce(GEventType::DayReset, Bind(&a_, &Screen::OnGold), &l1);
  ListenerManager::Trigger(GEventType::DayReset);
  ListenerManager::Trigger(GEventType::DayReset);
  EXPECT_EQ(log_, (std::vector<std::string>{"a"}));
  log_.clear();

  // A second callback for the same listener replaces the first.
  ListenerManager::Add(GEventType::MoneyChange, Bind(&a_, &Screen::OnGold), &l1);
  // Two bare callbacks would both have run here. With a listener the address is the key, so the
  // newer callback takes the place of the older one.
  ListenerManager::Add(GEventType::MoneyChange, Bind(&a_, &Screen::OnOther), &l1);
  ListenerManager::Trigger(GEventType::MoneyChange);
  EXPECT_EQ(log_, (std::vector<std::string>{"a-other"}));
  log_.clear();

  // AddOnce then Add of the same callback: one entry, no longer once.
  ListenerManager::AddOnce(GEventType::GamePause, Bind(&b_, &Screen::OnGold), &l2);
  // The later Add also decides how long the entry lives, so it answers both triggers below.
  ListenerManager::Add(GEventType::GamePause, Bind(&b_, &Screen::OnGold), &l2);
  ListenerManager::Trigger(GEventType::GamePause);
  ListenerManager::Trigger(GEventType::GamePause);
  EXPECT_EQ(log_, (std::vector<std::string>{"b", "b"}));
  log_.clear();

  // RemoveAll takes one listener from every kind and leaves the others.
  ListenerManager::Add(GEventType::GamePause, Bind(&a_, &Screen::OnGold), &l1);
  // At this point l1 has entries under MoneyChange and GamePause, and both must go in one call.
  ListenerManager::RemoveAll(&l1);
  EXPECT_FALSE(ListenerManager::HasListener(GEventType::MoneyChange, &l1));
  EXPECT_FALSE(ListenerManager::HasListener(GEventType::GamePause, &l1));
  EXPECT_TRUE(ListenerManager::HasListener(GEventType::GamePause, &l2));
  ListenerManager::Remove(GEventType::GamePause, &l2);
  EXPECT_FALSE(ListenerManager::HasListener(GEventType::GamePause, &l2));
  ListenerManager::Remove(GEventType::GamePause, &l2);  // ignored
}

TEST_F(ListenerManagerTest, CallbacksRunBeforeListenerEntries) {
  int l = 0;
  // Added first but run second, so the order comes from the type of entry and not from the time of
  // adding.
  ListenerManager::Add(GEventType::GoldChange, Bind(&a_, &Screen::OnGold), &l);
  ListenerManager::Add(GEventType::GoldChange, Bind(&b_, &Screen::OnGold));
  ListenerManager::Trigger(GEventType::GoldChange);
  EXPECT_EQ(log_, (std::vector<std::string>{"b", "a"}));
}

TEST_F(ListenerManagerTest, ListenerEntryRemovedDuringTheVisitStillRunsThisTime) {
  int l1 = 0, l2 = 0;
  ListenerManager::Add(
      GEventType::Test,
      [&](const EventData&) {
        log_.push_back("one");
        // The entry for l1 is visited first, so this removal comes before the turn of l2.
        ListenerManager::Remove(GEventType::Test, &l2);
        ListenerManager::Add(
            GEventType::Test, [&](const EventData&) { log_.push_back("new"); }, &l1 + 100);
      },
      &l1);
  ListenerManager::Add(
      GEventType::Test, [&](const EventData&) { log_.push_back("two"); }, &l2);
  ListenerManager::Trigger(GEventType::Test);
  // The entry added during the visit is missing here, because it has to wait for the next trigger.
  EXPECT_EQ(log_, (std::vector<std::string>{"one", "two"}));
}

}  // namespace
}  // namespace vz
