// The listener list under change while it is walked: listeners removing themselves or others,
// adding listeners, walking the list again and destroying it.

#include "engine/core/listeners.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

using Calls = std::vector<std::string>;

/// A list of named listeners; each, when called, notes its name and then runs its action.
struct Fixture {
  Listeners<std::function<void()>> list;
  std::vector<ListenerId> ids;
  Calls calls;

  ListenerId Add(const std::string& name, std::function<void()> action = {}) {
    ids.push_back(list.Add([this, name, action] {
      calls.push_back(name);
      if (action) action();
    }));
    return ids.back();
  }
  void Walk(bool newestFirst) {
    const auto call = [](const std::function<void()>& f) { f(); };
    newestFirst ? list.ForEachNewestFirst(call) : list.ForEach(call);
  }
};

TEST(ListenersTest, ChangesDuringAWalkApplyToWhatTheWalkHasNotReachedAndAdditionsWait) {
  struct Case {
    const char* name;
    bool newestFirst;
    // What the listener "b" does when called, with the fixture (listeners a, b, c added in order).
    std::function<void(Fixture&)> b;
    Calls firstWalk, secondWalk;
  };
  const Case cases[] = {
      {"nothing changes", false, [](Fixture&) {}, {"a", "b", "c"}, {"a", "b", "c"}},
      {"nothing changes, newest first", true, [](Fixture&) {}, {"c", "b", "a"}, {"c", "b", "a"}},
      {"b removes itself", false, [](Fixture& f) { f.list.Remove(f.ids[1]); }, {"a", "b", "c"}, {"a", "c"}},
      {"b removes itself, newest first",
       true,
       [](Fixture& f) { f.list.Remove(f.ids[1]); },
       {"c", "b", "a"},
       {"c", "a"}},
      {"b removes the one still to come", false, [](Fixture& f) { f.list.Remove(f.ids[2]); }, {"a", "b"}, {"a", "b"}},
      {"b removes the one already called, newest first: nobody is skipped or called twice",
       true,
       [](Fixture& f) { f.list.Remove(f.ids[2]); },
       {"c", "b", "a"},
       {"b", "a"}},
      {"b removes the two others, newest first",
       true,
       [](Fixture& f) {
         f.list.Remove(f.ids[0]);
         f.list.Remove(f.ids[2]);
       },
       {"c", "b"},
       {"b"}},
      {"b adds d: d waits for the next walk",
       false,
       [](Fixture& f) { f.Add("d"); },
       {"a", "b", "c"},
       {"a", "b", "c", "d"}},
      {"b adds d, newest first", true, [](Fixture& f) { f.Add("d"); }, {"c", "b", "a"}, {"d", "c", "b", "a"}},
      {"b clears the list", false, [](Fixture& f) { f.list.Clear(); }, {"a", "b"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Add("a");
    bool once = false;
    f.Add("b", [&] {
      if (!std::exchange(once, true)) c.b(f);
    });
    f.Add("c");
    f.Walk(c.newestFirst);
    EXPECT_EQ(std::exchange(f.calls, {}), c.firstWalk);
    f.Walk(c.newestFirst);
    EXPECT_EQ(f.calls, c.secondWalk);
    EXPECT_EQ(f.list.Count(), c.secondWalk.size());
  }
}

TEST(ListenersTest, AWalkOfTheListFromOneOfItsListenersSeesTheSameRules) {
  Fixture f;
  f.Add("a");
  bool nested = false;
  f.Add("b", [&] {
    if (std::exchange(nested, true)) return;
    f.list.Remove(f.ids[0]);
    f.Walk(false);  // a is gone, b itself and c are called
  });
  f.Add("c");
  f.Walk(false);
  EXPECT_EQ(f.calls, (Calls{"a", "b", "b", "c", "c"}));
  EXPECT_EQ(f.list.Count(), 2u);
}

TEST(ListenersTest, AListenerDestroyingTheListEndsTheWalkAndStillRunsToItsEnd) {
  auto list = std::make_unique<Listeners<std::function<void()>>>();
  Calls calls;
  list->Add([&] { calls.push_back("a"); });
  list->Add([&, name = std::string("b, after the list is gone")] {
    list.reset();
    calls.push_back(name);  // reads its own capture: the entry outlives the list until the walk ends
  });
  list->Add([&] { calls.push_back("c"); });
  EXPECT_FALSE(list->ForEach([](const std::function<void()>& f) { f(); }));
  EXPECT_EQ(calls, (Calls{"a", "b, after the list is gone"}));
}

}  // namespace
}  // namespace Engine::Testing
