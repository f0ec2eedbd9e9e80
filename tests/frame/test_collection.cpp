/*
 * Exercises Collection through its typed methods and then by member name, checking that keys and
 * one-based positions lead to the same items as these are inserted and removed, and that misuse
 * raises the expected error numbers.
 */
#include <gtest/gtest.h>

#include <morielcommuns14/collection.h>
#include <morielcommuns14/error.h>

#include "support/error_of.h"

using namespace MorielCommuns14;

namespace {

using mc14test::errorOf;

TEST(Collection, KeysIgnoreCaseAndPositionsCountFromOne) {
  Collection c;
  c.Add(u"one", u"X1");
  c.Add(u"two", u"x2");
  c.Add(u"zero", Variant::missing(), int32_t{1});  // before the first
  EXPECT_EQ(3, c.Count());
  EXPECT_EQ(Variant(u"zero"), c.Item(int32_t{1}));
  EXPECT_EQ(Variant(u"one"), c.Item(u"x1"));
  EXPECT_EQ(Variant(u"two"), c.Item(u"X2"));
  // The order is now zero, one, after-one, two; removing X1 then moves after-one from position 3
  // to 2.
  c.Add(u"after-one", u"k", Variant::missing(), u"X1");
  EXPECT_EQ(Variant(u"after-one"), c.Item(int32_t{3}));
  c.Remove(u"X1");
  EXPECT_EQ(Variant(u"after-one"), c.Item(int32_t{2}));
  EXPECT_EQ(Variant(u"two"), c.Item(u"X2"));  // keys still find their items after a removal
}

TEST(Collection, ReportsTheRuntimeErrors) {
  Collection c;
  c.Add(int32_t{1}, u"a");
  EXPECT_EQ(457, errorOf([&] { c.Add(int32_t{2}, u"A"); }));
  EXPECT_EQ(5, errorOf([&] { c.Item(u"missing"); }));
  // A position outside 1 to Count is error 9, while an unknown key is 5.
  EXPECT_EQ(9, errorOf([&] { c.Item(int32_t{0}); }));
  EXPECT_EQ(9, errorOf([&] { c.Item(int32_t{2}); }));
  // Before and after exclude each other, even when both positions exist.
  EXPECT_EQ(5, errorOf([&] { c.Add(int32_t{3}, Variant::missing(), int32_t{1}, int32_t{1}); }));
  // The refused additions left nothing behind.
  EXPECT_EQ(1, c.Count());
}

TEST(Collection, IsReachedThroughLateBinding) {
  auto c = std::make_shared<Collection>();
  c->call(u"Add", {u"v", u"key"});
  EXPECT_EQ(Variant(int32_t{1}), c->get(u"Count"));
  EXPECT_EQ(Variant(u"v"), c->call(u"Item", {u"KEY"}));
  std::vector<Variant> args{int32_t{1}};
  EXPECT_EQ(Variant(u"v"), c->Invoke(0, InvokeKind::Get, args));  // Item is the default member
}

}  // namespace
