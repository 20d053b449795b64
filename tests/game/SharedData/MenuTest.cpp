// What the shared-data library declares to the engine: its asset-creation menu entries with
// their names and orders, assets that the menu can create and write as files, the fields level
// data can set, in their order, and the reseters' execution order.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/asset_registry.h"
#include "engine/core/type_info.h"
#include "tests/support/scene_test_context.h"

namespace {

// One line of the asset-creation menu, with the type it creates. Comparison covers all four
// members, so a change in any of them shows up as a difference.
struct Entry {
  std::string type;
  std::string path;
  std::string defaultName;
  int order;
  friend bool operator==(const Entry&, const Entry&) = default;
};

// googletest finds this function through the argument's namespace and uses it to print entries
// when a comparison fails, in place of their raw bytes.
void PrintTo(const Entry& e, std::ostream* out) {
  *out << e.type << " \"" << e.path << "\" \"" << e.defaultName << "\" " << e.order;
}

// The expected menu, used by two tests: one compares it with what the types declare, the other
// creates an asset from each line. The default names must stay distinct, because the second test
// uses them as file names.
const std::vector<Entry> kEntries = {
    {"StringVariable", "Shared Data/Variable/String", "New String Variable", -10099},
    {"IntVariable", "Shared Data/Variable/Int", "New Int Variable", -10098},
    {"RangeVariable", "Shared Data/Variable/Range", "New Range Variable", -10098},
    {"FloatVariable", "Shared Data/Variable/Float", "New Float Variable", -10097},
    {"BoolVariable", "Shared Data/Variable/Bool", "New Bool Variable", -10096},
    {"Vector2Variable", "Shared Data/Variable/Vector2", "New Vector2 Variable", -9999},
    {"Vector3Variable", "Shared Data/Variable/Vector3", "New Vector3 Variable", -9998},
    {"QuaternionVariable", "Shared Data/Variable/Quaternion", "New Quaternion Variable", -9997},
    {"EntityVariable", "Shared Data/Variable/Entity", "New Entity Variable", 200},
    {"TransformVariable", "Shared Data/Variable/Transform", "New Transform Variable", 201},
    {"EntityRuntimeSet", "Shared Data/Runtime Set/Entity", "New Entity Runtime Set", -8999},
    {"StringRuntimeSet", "Shared Data/Runtime Set/String", "New String Runtime Set", -8998},
    {"TransformRuntimeSet", "Shared Data/Runtime Set/Transform", "New Transform Runtime Set", -8998},
    {"Vector2RuntimeSet", "Shared Data/Runtime Set/Vector2", "New Vector2 Runtime Set", -8997},
    {"Vector3RuntimeSet", "Shared Data/Runtime Set/Vector3", "New Vector3 Runtime Set", -8996},
    {"GameEvent", "Shared Data/Event/Game Event", "New Game Event", -7999},
    {"EntityGameEvent", "Shared Data/Event/Entity Game Event", "New Entity Game Event", -7899},
    {"TransformGameEvent", "Shared Data/Event/Transform Game Event", "New Transform Game Event", -7898},
    {"StringGameEvent", "Shared Data/Event/String Game Event", "New String Game Event", -7799},
    {"IntGameEvent", "Shared Data/Event/Int Game Event", "New Int Game Event", -7798},
    {"FloatGameEvent", "Shared Data/Event/Float Game Event", "New Float Game Event", -7797},
    {"BoolGameEvent", "Shared Data/Event/Bool Game Event", "New Bool Game Event", -7796},
    {"Vector2GameEvent", "Shared Data/Event/Vector2 Game Event", "New Vector2 Game Event", -7699},
    {"Vector3GameEvent", "Shared Data/Event/Vector3 Game Event", "New Vector3 Game Event", -7698},
    {"QuaternionGameEvent", "Shared Data/Event/Quaternion Game Event", "New Quaternion Game Event", -7697},
};

TEST(SharedDataMenu, EveryEntryHasItsPathDefaultNameAndOrder) {
  std::vector<Entry> declared;
  for (const Engine::TypeInfo* type : Engine::TypeRegistry::Get().All()) {
    // Types without a menu entry have nothing to read here, so the entry is checked before its
    // path. The prefix leaves out entries that belong to other menus.
    const auto& menu = type->Menu();
    if (menu && menu->path.starts_with("Shared Data/"))
      declared.push_back({type->Name(), menu->path, menu->defaultName, menu->order});
  }
  // Sorted as a copy, since kEntries is constant and keeps its grouping by kind.
  std::vector<Entry> expected = kEntries;
  // The type name serves as the key because orders repeat: IntVariable and RangeVariable both have
  // -10098. Sorting both lists the same way makes the registry's own order irrelevant.
  const auto byType = [](const Entry& a, const Entry& b) { return a.type < b.type; };
  std::sort(declared.begin(), declared.end(), byType);
  std::sort(expected.begin(), expected.end(), byType);
  // Whole lists are compared, so a type newly placed under "Shared Data/" fails this test until it
  // is listed above, and so does a listed type that has lost its entry.
  EXPECT_EQ(declared, expected);
}

class SharedDataAssetsTest : public Engine::Testing::SceneTestContext {};

TEST_F(SharedDataAssetsTest, EveryMenuTypeIsCreatedSavedAndLoadedBackAsItself) {
  for (const Entry& entry : kEntries) {
    // Looks the type up by name, as the table holds only strings. A name that is not registered
    // gives null and ends the test.
    const Engine::TypeInfo* type = Engine::TypeRegistry::Get().Find(entry.type);
    ASSERT_NE(type, nullptr) << entry.type;
    // For IntVariable this is "data/New Int Variable.asset.json", and the loaded asset is expected
    // to be called "New Int Variable", the file name without its extension.
    const std::string path = "data/" + entry.defaultName + ".asset.json";
    Engine::Asset& made = world().Assets().Create(*type);
    ASSERT_TRUE(world().Assets().Save(made, path).has_value()) << entry.type;
    auto loaded = world().Assets().Load(path);
    ASSERT_TRUE(loaded.has_value()) << entry.type << ": " << loaded.error().message;
    // Compares addresses, so the loaded asset must report the very type object that the registry
    // returned, not just one with an equal name.
    EXPECT_EQ(&loaded.value()->GetType(), type);
    EXPECT_EQ(loaded.value()->GetName(), entry.defaultName);
  }
}

TEST(SharedDataTypes, LevelDataSetsTheseFieldsInThisOrder) {
  // These two lists are shared by whole families of types below. The spelling counts, including
  // the capitals in "Constant" and "Reference", because level data sets fields by these names.
  const std::vector<std::string> reference = {"useConstant", "Constant", "Reference"};
  const std::vector<std::string> listener = {"gameEvent", "response"};
  struct Case {
    const char* type;
    std::vector<std::string> fields;
  };
  // The types with fields of their own are written out here, and the two loops below add the
  // families that share a list.
  std::vector<Case> cases = {
      {"RangeVariable", {"value", "min", "max"}},
      {"EntityVariable", {"value"}},
      {"TransformRegisterer", {"transformVariable"}},
      {"GameEventListener", listener},
  };
  for (const char* name :
       {"BoolReference", "FloatReference", "IntReference", "StringReference", "EntityReference", "TransformReference",
        "Vector2Reference", "Vector3Reference", "QuaternionReference", "EntityRuntimeSetReference",
        "TransformRuntimeSetReference", "Vector2RuntimeSetReference", "Vector3RuntimeSetReference"})
    cases.push_back({name, reference});
  for (const char* name : {"BoolGameEventListener", "FloatGameEventListener", "EntityGameEventListener",
                           "IntGameEventListener", "QuaternionGameEventListener", "StringGameEventListener",
                           "TransformGameEventListener", "Vector2GameEventListener", "Vector3GameEventListener"})
    cases.push_back({name, listener});
  for (const Case& c : cases) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Get().Find(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    std::vector<std::string> fields;
    // Names are gathered in the order of declaration and compared as a list, so swapping two
    // fields fails just as a missing one does.
    for (const Engine::FieldInfo& field : type->Fields()) fields.push_back(field.name);
    EXPECT_EQ(fields, c.fields) << c.type;
  }
}

TEST(SharedDataReseters, RunAtOrderMinus100) {
  for (const char* name : {"EntityRuntimeSetReseter", "StringRuntimeSetReseter", "TransformRuntimeSetReseter",
                           "Vector2RuntimeSetReseter", "Vector3RuntimeSetReseter"}) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Get().Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_EQ(type->ExecutionOrder(), -100) << name;
    // Stops the test unless there is exactly one field, because the next line reads the first
    // element.
    ASSERT_EQ(type->Fields().size(), 1u) << name;
    EXPECT_EQ(type->Fields()[0].name, "runtimeSet") << name;
  }
}

}  // namespace
