/*
 * Checks when two callbacks count as equal and which function a call ends up in. Each method of
 * Target and Derived adds its own amount to a counter, so the total tells which one ran. Equality
 * covers bound methods, free functions, empty actions and lambdas.
 */
#include <gtest/gtest.h>

#include "engine/foundation/Delegate.h"

namespace vz {
namespace {

struct Target {
  int calls = 0;
  void A() { ++calls; }
  void B() { calls += 10; }
  virtual void V() { calls += 100; }
  virtual ~Target() = default;
};
struct Derived : Target {
  void V() override { calls += 1000; }
};
int g_free = 0;
void FreeA() { ++g_free; }
void FreeB() { g_free += 2; }

TEST(DelegateTest, SameMethodOnSameObjectIsTheSameCallback) {
  Target t1, t2;
  struct Case {
    Action a, b;
    bool equal;
  } cases[] = {
      {Bind(&t1, &Target::A), Bind(&t1, &Target::A), true},
      {Bind(&t1, &Target::A), Bind(&t1, &Target::B), false},
      {Bind(&t1, &Target::A), Bind(&t2, &Target::A), false},
      {Bind(&t1, &Target::V), Bind(&t1, &Target::V), true},
      {Action(&FreeA), Action(&FreeA), true},
      {Action(&FreeA), Action(&FreeB), false},
      {Action(), Action(), true},
      {Action(&FreeA), Action(), false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << "case " << i;
}

TEST(DelegateTest, LambdasEqualOnlyTheirCopies) {
  int n = 0;
  Action a = [&n] { ++n; };
  Action copy = a;
  // The same text as `a`, but each lambda expression has its own type, so only a copy compares
  // equal.
  Action other = [&n] { ++n; };
  EXPECT_TRUE(a == copy);
  EXPECT_FALSE(a == other);
  copy();
  EXPECT_EQ(n, 1);
}

TEST(DelegateTest, CallsThroughVirtualDispatch) {
  Derived d;
  // Bound as a Target method on a Derived object: 1000 means the override ran, where 100 would
  // mean the base.
  Action a = Bind<Target>(&d, &Target::V);
  a();
  EXPECT_EQ(d.calls, 1000);
  EXPECT_FALSE(static_cast<bool>(Action()));
}

}  // namespace
}  // namespace vz
