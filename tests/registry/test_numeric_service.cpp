// The numeric service behind the rate getters: its default rounding, and what the getters do when a
// client's service replaces it or fails.
#include <gtest/gtest.h>

#include <morielcommuns14/NumericService.h>
#include <morielcommuns14/morielcommuns14.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

using namespace MorielCommuns14;

namespace {

// A double such as 2.675 lies slightly below the half it is written as, so rounding its binary
// value would give 2.67. The service is held to the decimal reading, 2.68, and to the same step
// away from zero for negative values.
TEST(DefaultNumericService, RoundsHalfAwayFromZeroOnTheDecimalText) {
  struct Case {
    double value;
    int16_t digits;
    double expected;
  };
  // Negative digits round to the left of the decimal point: with -2, 1250 becomes 1300 and 49
  // becomes 0.
  const Case cases[] = {
      {19.6, 2, 19.6},
      {2.675, 2, 2.68},  // binary value 2.67499999...
      {-2.675, 2, -2.68},
      {1.005, 2, 1.01},
      {0.125, 2, 0.13},
      {2.665, 2, 2.67},
      {2.674999, 2, 2.67},
      {9.995, 2, 10.0},
      {-9.995, 2, -10.0},
      {0.004, 2, 0.0},
      {0.005, 2, 0.01},
      {0.0049999, 2, 0.0},
      {5.5, 0, 6.0},
      {-0.5, 0, -1.0},
      {1250, -2, 1300},
      {1249.99, -2, 1200},
      {49, -2, 0},
      {123.456, 5, 123.456},
      {1e300, 2, 1e300},
      {5e-324, 2, 0},
      {0.0, 2, 0.0},
      {20.0, 2, 20.0},
  };
  auto service = makeDefaultNumericService();
  for (const Case& c : cases) {
    // Exact equality is meant: the result has to be the very double that the literal denotes, with
    // no residue from scaling.
    EXPECT_EQ(service->operation(c.value, c.digits), c.expected) << c.value << " to " << c.digits;
  }
  // NaN is unequal to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(service->operation(std::nan(""), 2)));
  EXPECT_EQ(service->operation(-std::numeric_limits<double>::infinity(), 2), -std::numeric_limits<double>::infinity());
}

class RateGetters : public ::testing::Test {
 protected:
  // The factory outlives a single test, so each test of this fixture puts the default back. This
  // also drops the lambda of the retry test, which refers to a local variable of that test.
  void TearDown() override { setNumericServiceFactory({}); }
};

TEST_F(RateGetters, DefaultServiceThroughLateBinding) {
  setNumericServiceFactory({});
  ObjectRef tva = CreateObject(u"MorielCommuns14.StructTVA");
  ObjectRef line = CreateObject(u"MorielCommuns14.StructTVADoc");
  tva->let(u"TauxTVA", Variant(19.6));
  tva->let(u"AncienTaux", Variant(2.675));
  line->let(u"TauxTVA", Variant(-2.675));
  EXPECT_EQ(tva->get(u"TauxTVA"), Variant(19.6));
  EXPECT_EQ(tva->get(u"AncienTaux"), Variant(2.68));
  EXPECT_EQ(line->get(u"TauxTVA"), Variant(-2.68));
}

// Records what it is asked and answers something the default never would.
struct RecordingService final : NumericService {
  // Static, because the library owns the instances and the test cannot reach them. The counter is
  // atomic since two threads create services; the other two rely on join() for their order.
  static inline std::atomic<int> created{0};
  static inline double lastValue = 0;
  static inline int16_t lastDigits = 0;
  RecordingService() { ++created; }
  double operation(double value, int16_t digits) override {
    lastValue = value;
    lastDigits = digits;
    // Both arguments show in the answer: 2.675 with 2 digits gives 26.75 + 2 = 28.75.
    return value * 10 + digits;
  }
};

TEST_F(RateGetters, ReplacedServiceGetsTheStoredValueAndTwo) {
  RecordingService::created = 0;
  setNumericServiceFactory([] { return std::make_unique<RecordingService>(); });
  StructTVA tva;
  tva.TauxTVA(2.675);
  tva.AncienTaux(1.5);
  EXPECT_EQ(tva.TauxTVA(), 28.75);
  EXPECT_EQ(RecordingService::lastValue, 2.675);
  EXPECT_EQ(RecordingService::lastDigits, 2);
  EXPECT_EQ(tva.AncienTaux(), 17.0);
  StructTVADoc line;
  line.TauxTVA(3);
  EXPECT_EQ(line.TauxTVA(), 32.0);
  // One instance per thread, shared by every descriptor of the thread.
  EXPECT_EQ(RecordingService::created.load(), 1);
  // Another thread gets its own.
  double fromThread = 0;
  // A new StructTVADoc holds the rate 0, so its getter gives 0 * 10 + 2 = 2.
  std::thread([&] { fromThread = StructTVADoc().TauxTVA(); }).join();
  EXPECT_EQ(fromThread, 2.0);
  EXPECT_EQ(RecordingService::created.load(), 2);
  // Back to the default: the replacement takes effect at once.
  setNumericServiceFactory({});
  EXPECT_EQ(tva.TauxTVA(), 2.68);
}

struct FailingService final : NumericService {
  double operation(double, int16_t) override { throw AutomationError(6); }
};

TEST_F(RateGetters, FailingCreationOrOperationFailsTheGetterAndKeepsTheValue) {
  struct Case {
    const char* what;
    NumericServiceFactory factory;
    int32_t error;
  };
  // A factory that returns null counts as a failed creation and gives the same 429 as one that
  // throws it. An error from operation() reaches the client unchanged.
  const Case cases[] = {
      {"factory throws", [] () -> std::unique_ptr<NumericService> { throw AutomationError(429); }, 429},
      {"factory gives nothing", [] { return std::unique_ptr<NumericService>(); }, 429},
      {"operation throws", [] { return std::make_unique<FailingService>(); }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setNumericServiceFactory(c.factory);
    ObjectRef tva = CreateObject(u"MorielCommuns14.StructTVA");
    ObjectRef line = CreateObject(u"MorielCommuns14.StructTVADoc");
    // The Lets succeed under a broken service, since rounding happens on reading.
    tva->let(u"TauxTVA", Variant(2.675));
    tva->let(u"AncienTaux", Variant(5.5));
    line->let(u"TauxTVA", Variant(7.0));
    for (auto [obj, name] : {std::pair{tva, u"TauxTVA"}, {tva, u"AncienTaux"}, {line, u"TauxTVA"}}) {
      try {
        obj->get(name);
        ADD_FAILURE() << "no error";
      } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), c.error);
      }
    }
    // The plain members and the raw comparison do not touch the service.
    EXPECT_EQ(tva->get(u"AModifier"), Variant(true));
    setNumericServiceFactory({});
    EXPECT_EQ(tva->get(u"TauxTVA"), Variant(2.68));
    EXPECT_EQ(tva->get(u"AncienTaux"), Variant(5.5));
    EXPECT_EQ(line->get(u"TauxTVA"), Variant(7.0));
  }
}

// A failed creation is not remembered. The two reads below make one factory call each and the Let
// before them none, so calls ends at 2.
TEST_F(RateGetters, FailedCreationIsRetriedAtTheNextCall) {
  int calls = 0;
  setNumericServiceFactory([&calls]() -> std::unique_ptr<NumericService> {
    if (++calls == 1) throw AutomationError(429);
    return makeDefaultNumericService();
  });
  StructTVADoc line;
  line.TauxTVA(1.005);
  EXPECT_THROW(line.TauxTVA(), AutomationError);
  EXPECT_EQ(line.TauxTVA(), 1.01);
  EXPECT_EQ(calls, 2);
}

}  // namespace
