// Variables and references: the operators as their tables give them, wrapping and division, the
// fallbacks of a reference without a variable, equality and hashes, the null-reference failures
// (thrown with the handle that was missing, and logged by the engine naming the field), and
// references read from level data.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "game/SharedData/References/BoolReference.h"
#include "game/SharedData/References/FloatReference.h"
#include "game/SharedData/References/IntReference.h"
#include "game/SharedData/References/VariableReference.h"
#include "game/SharedData/Variables/BoolVariable.h"
#include "game/SharedData/Variables/FloatVariable.h"
#include "game/SharedData/Variables/IntVariable.h"
#include "game/SharedData/Variables/RangeVariable.h"
#include "game/SharedData/Variables/Variable.h"
#include "tests/support/scene_test_context.h"

namespace {

using namespace Tarnwick::SharedData::Variables;
using namespace Tarnwick::SharedData::References;

// The two ends of the int range, used where a result has to wrap round to the other end.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

/// Holds the references level data sets, and uses them the way game code would.
class SdReferenceHolder : public Engine::Component {
 public:
  IntReference first;
  IntReference second;
  FloatReference speed;
  StringReference label;
  QuaternionReference turn;
  BoolReference flag;
  // A bare handle with no reference around it, so a failure through it is reported as 'counter'
  // and not as a '.Reference' inside a field.
  Engine::Ref<IntVariable> counter;

  /// Set by a test; runs on Update, inside the engine's call-point boundary.
  std::function<void(SdReferenceHolder&)> onUpdate;
  void Update() override {
    // Holders that come from level data have no callback, and calling an empty std::function would
    // throw.
    if (onUpdate) onUpdate(*this);
  }
};

}  // namespace

// These names serve twice: as the keys in level data and as the field names in the engine's error
// messages, such as 'first.Reference'. The tests below check both uses.
ENGINE_REFLECT(SdReferenceHolder, Engine::Component) {
  type.Field("first", &SdReferenceHolder::first);
  type.Field("second", &SdReferenceHolder::second);
  type.Field("speed", &SdReferenceHolder::speed);
  type.Field("label", &SdReferenceHolder::label);
  type.Field("turn", &SdReferenceHolder::turn);
  type.Field("flag", &SdReferenceHolder::flag);
  type.Field("counter", &SdReferenceHolder::counter);
}

namespace {

class VariablesTest : public Engine::Testing::SceneTestContext {
 protected:
  template <class T>
  T& Make() {
    return world().Assets().Create<T>();
  }
  // Builds a reference that reads and writes the given variable. It stores a handle to the asset,
  // so the variable must stay alive for as long as the reference is used.
  template <class R, class V>
  static R To(V& variable) {
    R reference;
    // Without this the reference would stay in its default constant mode and ignore the variable.
    reference.useConstant = false;
    reference.Reference = &variable;
    return reference;
  }
};

TEST_F(VariablesTest, IntVariableArithmeticStoresIntoTheAssetWrapsAndDividesTowardZero) {
  struct Case {
    const char* what;
    int32_t start;
    // Returns a reference so that the test can compare addresses and see whether the operator gave
    // back the asset itself or a copy.
    std::function<IntVariable&(IntVariable&)> apply;
    int32_t held;
  };
  // Each operator here changes the variable, even a plain v + 1. Worked cases: max * 2 is 2^32 -
  // 2, which wraps to -2; min / -1 would be 2^31, which does not fit, and stays min; division by 0
  // stores 0. Postfix v++ gives back the same asset with the new value, so 7++ reads 8, unlike the
  // built-in operator.
  const std::vector<Case> cases = {
      {"7 + 1", 7, [](IntVariable& v) -> IntVariable& { return v + 1; }, 8},
      {"7 - 10", 7, [](IntVariable& v) -> IntVariable& { return v - 10; }, -3},
      {"7 * -3", 7, [](IntVariable& v) -> IntVariable& { return v * -3; }, -21},
      {"7 / 2", 7, [](IntVariable& v) -> IntVariable& { return v / 2; }, 3},
      {"-7 / 2", -7, [](IntVariable& v) -> IntVariable& { return v / 2; }, -3},
      {"7 / 0", 7, [](IntVariable& v) -> IntVariable& { return v / 0; }, 0},
      {"max + 1", kMax, [](IntVariable& v) -> IntVariable& { return v + 1; }, kMin},
      {"min - 1", kMin, [](IntVariable& v) -> IntVariable& { return v - 1; }, kMax},
      {"max * 2", kMax, [](IntVariable& v) -> IntVariable& { return v * 2; }, -2},
      {"min / -1", kMin, [](IntVariable& v) -> IntVariable& { return v / -1; }, kMin},
      {"++7", 7, [](IntVariable& v) -> IntVariable& { return ++v; }, 8},
      {"7++", 7, [](IntVariable& v) -> IntVariable& { return v++; }, 8},
      {"--7", 7, [](IntVariable& v) -> IntVariable& { return --v; }, 6},
      {"7--", 7, [](IntVariable& v) -> IntVariable& { return v--; }, 6},
      {"++max", kMax, [](IntVariable& v) -> IntVariable& { return ++v; }, kMin},
  };
  for (const Case& c : cases) {
    // A fresh asset for each case, because the operators store their result and would otherwise
    // carry it into the next one.
    IntVariable& variable = Make<IntVariable>();
    variable.value = c.start;
    IntVariable& result = c.apply(variable);
    EXPECT_EQ(&result, &variable) << c.what << " yields the same asset";
    EXPECT_EQ(variable.value, c.held) << c.what;
  }
}

TEST_F(VariablesTest, FloatVariableArithmeticYieldsAFloatAndLeavesTheAssetWhileStepsChangeIt) {
  FloatVariable& variable = Make<FloatVariable>();
  variable.value = 1.5f;
  // In contrast to IntVariable, these four operators return a plain float. After all of them the
  // asset still holds 1.5.
  EXPECT_FLOAT_EQ(variable + 1, 2.5f);
  EXPECT_FLOAT_EQ(variable - 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(variable * 2, 3.0f);
  EXPECT_FLOAT_EQ(variable / 3.0f, 0.5f);
  EXPECT_FLOAT_EQ(variable.value, 1.5f);

  EXPECT_EQ(&++variable, &variable);
  EXPECT_FLOAT_EQ(variable.value, 2.5f);
  // The postfix step also returns the asset itself and not a copy of the old value, so its address
  // matches and 2.5 has already dropped to 1.5.
  EXPECT_EQ(&variable--, &variable);
  EXPECT_FLOAT_EQ(variable.value, 1.5f);
}

TEST_F(VariablesTest, ComparisonsAndLogicalOperators) {
  BoolVariable& yes = Make<BoolVariable>();
  yes.value = true;
  FloatVariable& half = Make<FloatVariable>();
  half.value = 0.5f;
  IntVariable& seven = Make<IntVariable>();
  seven.value = 7;
  IntReference two;
  two.Constant = 2;
  FloatReference quarter;
  quarter.Constant = 0.25f;
  // Starts from a reference in variable mode and then takes the variable away, which leaves
  // useConstant off with nothing to read.
  BoolReference unset = To<BoolReference>(yes);
  unset.Reference = nullptr;  // no variable: reads false

  struct Case {
    const char* what;
    bool result;
    bool expected;
  };
  // The results are computed while this table is built, so the operands must have their values by
  // now. An int reference is compared with a float without cutting the float down: 2 == 2.5 is
  // false, where truncating 2.5 to 2 would make it true.
  const std::vector<Case> cases = {
      {"true & false", yes & false, false},
      {"true | false", yes | false, true},
      {"true ^ true", yes ^ true, false},
      {"true == true", yes == true, true},
      {"true != true", yes != true, false},
      {"0.5 == 0.5", half == 0.5f, true},
      {"0.5 != 0.5", half != 0.5f, false},
      {"0.5 > 0", half > 0, true},
      {"0.5 < 0.25", half < 0.25f, false},
      {"7 == 7", seven == 7, true},
      {"7 > 8", seven > 8, false},
      {"7 < 8", seven < 8, true},
      {"ref 2 == 2.5", two == 2.5f, false},
      {"ref 2 != 2.5", two != 2.5f, true},
      {"ref 2 > 1.5", two > 1.5f, true},
      {"ref 2 < 2.0", two < 2.0f, false},
      {"ref 2 == 2", two == 2, true},
      {"ref 0.25 == 0.25", quarter == 0.25f, true},
      {"ref 0.25 > 0.5", quarter > 0.5f, false},
      {"ref 0.25 < 1", quarter < 1, true},
      {"bool ref without variable", static_cast<bool>(unset), false},
      {"bool ref without variable | true", unset | true, true},
      {"bool ref without variable == false", unset == false, true},
      {"bool ref to true ^ false", To<BoolReference>(yes) ^ false, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST_F(VariablesTest, ReferenceStepsGoToTheConstantOrStraightToTheVariable) {
  FloatVariable& shared = Make<FloatVariable>();
  shared.value = 1;
  FloatReference toShared = To<FloatReference>(shared);
  // The step returns the reference, not the variable, yet the 1 in the shared asset becomes 2.
  EXPECT_EQ(&++toShared, &toShared);
  EXPECT_FLOAT_EQ(shared.value, 2);
  toShared--;
  EXPECT_FLOAT_EQ(shared.value, 1);

  IntReference local;
  // A new reference is in constant mode, so the step works on Constant and wraps from the largest
  // int to the smallest.
  local.Constant = kMax;
  local++;
  EXPECT_EQ(local.Constant, kMin);

  // Arithmetic of references goes through Value() and writes nothing.
  IntReference fromConstant;
  fromConstant.Constant = 7;
  // Follows the same integer rules as the variable, 7 / 2 being 3 and 7 / 0 being 0, but returns
  // the result and leaves Constant at 7.
  EXPECT_EQ(fromConstant / 2, 3);
  EXPECT_EQ(fromConstant / 0, 0);
  EXPECT_EQ(fromConstant - 9, -2);
  EXPECT_EQ(fromConstant.Constant, 7);
  EXPECT_FLOAT_EQ(toShared * 3, 3);
  EXPECT_FLOAT_EQ(shared.value, 1);
}

TEST_F(VariablesTest, WithoutAVariableReadsFallBackAndWritesAreIgnored) {
  FloatReference speed;
  speed.useConstant = false;
  EXPECT_EQ(speed.Value(), 0);
  // There is no variable to write to, so the 5 is dropped silently and the next read still gives
  // 0.
  speed.SetValue(5);
  EXPECT_EQ(speed.Value(), 0);
  // Addition uses the fallback of 0 and gives 0 + 1 = 1. Steps and comparisons on the same
  // reference throw instead, as the test of the missing handle shows.
  EXPECT_FLOAT_EQ(speed + 1, 1);

  IntReference count;
  count.useConstant = false;
  count.SetValue(5);
  EXPECT_EQ(count.Value(), 0);
  EXPECT_EQ(count * 4, 0);

  StringReference label;
  label.useConstant = false;
  EXPECT_EQ(label.Value(), "");

  QuaternionReference turn;
  const Engine::Quaternion constant = turn.Constant;
  EXPECT_EQ((std::vector<float>{constant.x, constant.y, constant.z, constant.w}), (std::vector<float>{0, 0, 0, 1}));
  turn.useConstant = false;
  // The fallback is the identity rotation (0, 0, 0, 1), not four zeros, so a missing variable
  // still yields a usable rotation.
  const Engine::Quaternion fallback = turn.Value();
  EXPECT_EQ((std::vector<float>{fallback.x, fallback.y, fallback.z, fallback.w}), (std::vector<float>{0, 0, 0, 1}));

  // A newly created variable differs from the reference's fallback: it holds four zeros, which is
  // not a rotation, until something sets it.
  const Engine::Quaternion fresh = Make<QuaternionVariable>().value;
  EXPECT_EQ((std::vector<float>{fresh.x, fresh.y, fresh.z, fresh.w}), (std::vector<float>{0, 0, 0, 0}));
}

TEST_F(VariablesTest, OperatorsThatReachTheVariableThrowWithTheMissingHandle) {
  FloatReference speed;
  speed.useConstant = false;
  IntReference count;
  count.useConstant = false;
  Engine::Ref<IntVariable> none;
  IntVariable& doomed = Make<IntVariable>();
  Engine::Ref<IntVariable> destroyed = &doomed;
  // The handle is taken before the asset is destroyed, so this covers a handle that once pointed
  // at something, beside those that were never set.
  world().Assets().Destroy(doomed);
  Engine::Ref<FloatVariable> noFloat;
  Engine::Ref<BoolVariable> noBool;

  struct Case {
    const char* what;
    std::function<void()> use;
    // The address of the handle expected in the error. It identifies that very handle, so an
    // operator that worked on a copy of it would fail the check.
    const void* missing;
  };
  // The lambdas capture by reference, which keeps the handles at the addresses listed beside them.
  // Each use must go through the variable; reads that fall back, such as speed + 1, do not belong
  // here, as they would not throw.
  const std::vector<Case> cases = {
      {"float ref ++", [&] { ++speed; }, &speed.Reference},
      {"float ref --", [&] { speed--; }, &speed.Reference},
      {"float ref ==", [&] { (void)(speed == 0.0f); }, &speed.Reference},
      {"float ref !=", [&] { (void)(speed != 0.0f); }, &speed.Reference},
      {"float ref >", [&] { (void)(speed > 0.0f); }, &speed.Reference},
      {"float ref <", [&] { (void)(speed < 0.0f); }, &speed.Reference},
      {"int ref ++", [&] { count++; }, &count.Reference},
      {"int ref --", [&] { --count; }, &count.Reference},
      {"int ref ==", [&] { (void)(count == 0.0f); }, &count.Reference},
      {"int ref >", [&] { (void)(count > 0); }, &count.Reference},
      {"int ref <", [&] { (void)(count < 0.0f); }, &count.Reference},
      {"missing int variable +", [&] { *none + 1; }, &none},
      {"missing int variable ++", [&] { ++*none; }, &none},
      {"destroyed int variable ==", [&] { (void)(*destroyed == 0); }, &destroyed},
      {"missing float variable +", [&] { (void)(*noFloat + 1.0f); }, &noFloat},
      {"missing bool variable &", [&] { (void)(*noBool & true); }, &noBool},
  };
  for (const Case& c : cases) {
    try {
      c.use();
      // Reached only if the use returned normally. An exception of another type is not caught
      // below and fails the test as well.
      ADD_FAILURE() << c.what << " did not fail";
    } catch (const Engine::NullReferenceError& error) {
      EXPECT_EQ(error.Reference(), c.missing) << c.what;
    }
  }
}

TEST_F(VariablesTest, AComponentHittingAMissingVariableLogsOneErrorNamingTheField) {
  struct Case {
    const char* what;
    std::function<void(SdReferenceHolder&)> use;
    const char* field;
  };
  const std::vector<Case> cases = {
      {"reference step", [](SdReferenceHolder& h) { ++h.first; }, "'first.Reference'"},
      {"reference comparison", [](SdReferenceHolder& h) { (void)(h.speed > 1.0f); }, "'speed.Reference'"},
      {"variable through its handle", [](SdReferenceHolder& h) { *h.counter + 1; }, "'counter'"},
  };
  for (const Case& c : cases) {
    // Each case gets its own entity, always with the same name, so the message check below can be
    // the same for all.
    Engine::Entity& entity = world().CreateEntity("holder");
    auto& holder = entity.AddComponent<SdReferenceHolder>();
    // Only these two references need switching to variable mode. The counter handle is null
    // already, as nothing sets it.
    holder.first.useConstant = holder.speed.useConstant = false;
    bool after = false;
    // Captures the case and the flag by reference, and both live only until the end of this pass
    // of the loop. The holder must therefore be gone before the next Step.
    holder.onUpdate = [&](SdReferenceHolder& h) {
      c.use(h);
      after = true;
    };
    // Drops whatever was logged during setup, so the count of one covers this frame alone.
    log_.Clear();
    // Runs Update through the engine, which catches the exception and logs it. Calling the
    // callback directly would let the exception out into the test.
    Step();
    EXPECT_FALSE(after) << c.what << ": the failure ends the call";
    ASSERT_EQ(log_.Count(Engine::LogLevel::Error), 1u) << c.what;
    const std::string message = log_.Entries().front().message;
    EXPECT_NE(message.find("SdReferenceHolder on 'holder'"), std::string::npos) << message;
    EXPECT_NE(message.find(c.field), std::string::npos) << message;
    // A holder left alive would run Update again in the next case, adding a second error and
    // calling a lambda whose captures are no longer valid.
    world().DestroyImmediate(entity);
  }
}

TEST_F(VariablesTest, EqualityAndHashes) {
  BoolVariable& trueA = Make<BoolVariable>();
  BoolVariable& trueB = Make<BoolVariable>();
  trueA.value = trueB.value = true;
  FloatVariable& oneA = Make<FloatVariable>();
  FloatVariable& oneB = Make<FloatVariable>();
  oneA.value = oneB.value = 1;
  FloatVariable& nan = Make<FloatVariable>();
  // NaN does not compare equal to itself, so a variable or reference holding it can equal itself
  // only if identity is accepted before the values are compared.
  nan.value = std::nanf("");
  IntVariable& threeA = Make<IntVariable>();
  IntVariable& threeB = Make<IntVariable>();
  threeA.value = threeB.value = 3;
  FloatReference nanA, nanB, oneRef;
  nanA.Constant = nanB.Constant = std::nanf("");
  oneRef.Constant = 1;
  FloatReference oneThroughVariable = To<FloatReference>(oneA);
  IntReference threeRef = To<IntReference>(threeA);
  IntReference threeConstant;
  threeConstant.Constant = 3;
  BoolReference falseRef;
  BoolReference trueRef = To<BoolReference>(trueA);

  struct Case {
    const char* what;
    bool result;
    bool expected;
  };
  // The types follow different rules. Bool variables are equal when their values are, float and
  // int variables only when they are the same asset, and references by the value they resolve to,
  // wherever it comes from. So two float variables of 1 differ, while a constant 1 equals a
  // reference to a variable of 1.
  const std::vector<Case> cases = {
      {"distinct bool variables both true", trueA.Equals(&trueB), true},
      {"bool variable and nothing", trueA.Equals(nullptr), false},
      {"bool variable and an int variable", trueA.Equals(&threeA), false},
      {"distinct float variables both 1", oneA.Equals(&oneB), false},
      {"float variable and itself", oneA.Equals(&oneA), true},
      {"float variable holding NaN and itself", nan.Equals(&nan), true},
      {"distinct int variables both 3", threeA.Equals(&threeB), false},
      {"int variable and itself", threeA.Equals(&threeA), true},
      {"float references both NaN", nanA.Equals(&nanB), false},
      {"float reference holding NaN and itself", nanA.Equals(&nanA), true},
      {"float constant 1 and a reference to a variable of 1", oneRef.Equals(&oneThroughVariable), true},
      {"float reference and nothing", oneRef.Equals(nullptr), false},
      {"int reference to 3 and int constant 3", threeRef.Equals(&threeConstant), true},
      {"bool references false and true", falseRef.Equals(&trueRef), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;

  // A bool hashes to 1 or 0 and an int to its own value, whether asked of a variable or of a
  // reference.
  EXPECT_EQ(trueA.HashCode(), 1);
  EXPECT_EQ(Make<BoolVariable>().HashCode(), 0);
  EXPECT_EQ(trueRef.HashCode(), 1);
  EXPECT_EQ(threeA.HashCode(), 3);
  EXPECT_EQ(threeConstant.HashCode(), 3);
  // A variable and a constant reference holding the same number must hash alike, though one is an
  // asset and the other is not.
  EXPECT_EQ(oneA.HashCode(), oneRef.HashCode());
  EXPECT_NE(oneA.HashCode(), FloatHash(2));
  // The two zeros compare equal but have different bits, so the hash cannot be taken from the raw
  // bits alone. NaNs of either sign are brought to one hash too.
  EXPECT_EQ(FloatHash(0.0f), FloatHash(-0.0f));
  EXPECT_EQ(FloatHash(std::nanf("")), FloatHash(-std::nanf("")));
}

TEST_F(VariablesTest, LevelDataReferencesShareOneVariableOrKeepTheirOwnConstant) {
  WriteFile("data/level.asset.json", R"({ "type": "IntVariable", "fields": { "value": 1 } })");
  // The asset is a RangeVariable, while the speed field is a FloatReference: the handle accepts
  // the more specific type and reads its value.
  WriteFile("data/speed.asset.json", R"({ "type": "RangeVariable", "fields": { "value": 0.25, "min": 0, "max": 1 } })");
  WriteFile("scenes/refs.scene.json", R"({ "scene": "refs", "entities": [
    { "id": "a", "components": [ { "type": "SdReferenceHolder", "fields": {
        "first": { "useConstant": false, "Reference": "data/level.asset.json" },
        "second": { "Constant": 4 },
        "speed": { "useConstant": false, "Reference": "data/speed.asset.json" },
        "label": { "useConstant": false },
        "flag": { "Constant": true } } } ] },
    { "id": "b", "components": [ { "type": "SdReferenceHolder", "fields": {
        "first": { "useConstant": false, "Reference": "data/level.asset.json" },
        "second": { "Constant": 4 } } } ] } ] })");
  Load("refs");
  auto holders = world().FindObjectsOfType<SdReferenceHolder>();
  ASSERT_EQ(holders.size(), 2u);
  // Relies on the holders being returned in file order, a before b.
  SdReferenceHolder& a = *holders[0];
  SdReferenceHolder& b = *holders[1];

  // Writes through to the asset both entities name, so b reads 3 too. Loading the path again gives
  // the same instance, with 3 and not the 1 from the file.
  a.first.SetValue(3);
  EXPECT_EQ(b.first.Value(), 3);
  EXPECT_EQ(world().Assets().Load<IntVariable>("data/level.asset.json")->value, 3);
  // Both entities start from a Constant of 4, but each holds its own: a changes to 9 and b keeps
  // 4.
  a.second.SetValue(9);
  EXPECT_EQ(a.second.Value(), 9);
  EXPECT_EQ(b.second.Value(), 4);

  EXPECT_FLOAT_EQ(a.speed.Value(), 0.25f);
  EXPECT_EQ(a.label.Value(), "");
  EXPECT_TRUE(a.flag);
  // The level data gives b no flag, so its reference keeps the default constant, which is false.
  EXPECT_FALSE(b.flag);
}

}  // namespace
