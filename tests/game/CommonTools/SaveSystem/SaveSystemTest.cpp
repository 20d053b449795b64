// The binary save streams: the byte layout of values and of the save file, a save read back, and
// the faults a save file can hold (cut short, a length past its end, a version that is no negated
// int) or meet (a write that stops mid-way), none of which loses the previous save or leaves an
// object half-loaded; and the resolver look-up.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/CommonTools/Resolvers/ResolverFactory.h"
#include "game/CommonTools/SaveSystem/PersistentStorage.h"
#include "tests/support/scoped_write_faults.h"
#include "tests/support/temp_folder.h"

namespace Tarnwick::CommonTools::Testing {
namespace {

using SaveSystem::GameDataReader;
using SaveSystem::GameDataWriter;
using SaveSystem::PersistableObject;
using SaveSystem::PersistentStorage;

// Each value becomes one byte, so the ints must lie in 0 to 255. Building the string byte by byte
// keeps zero bytes, at which a string literal turned into a std::string would end.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

// The expected bytes come from the writer under test, so the cases built on this check only the
// order and number of floats. The byte layout of a float itself is pinned by the "float 1" case,
// whose bytes are written out.
std::string LittleEndian(float f) {
  std::string bytes;
  GameDataWriter(bytes).Write(f);
  return bytes;
}

TEST(SaveStreams, ValuesHaveTheirByteLayoutAndReadBack) {
  struct Case {
    const char* name;
    std::function<void(GameDataWriter&)> write;
    std::string bytes;
  };
  // Long enough to need a length of two bytes. A length is stored seven bits at a time, lowest
  // first, with the top bit set while more follow: 200 is 0x48 plus 1 x 128, so 0x48 | 0x80 =
  // 0xC8, then 0x01.
  const std::string twoHundred(200, 'a');
  const Case cases[] = {
      {"int -2", [](GameDataWriter& w) { w.Write(-2); }, Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
      {"int 0x01020304", [](GameDataWriter& w) { w.Write(0x01020304); }, Bytes({4, 3, 2, 1})},
      {"float 1", [](GameDataWriter& w) { w.Write(1.0f); }, Bytes({0, 0, 0x80, 0x3F})},
      {"empty string", [](GameDataWriter& w) { w.Write(""); }, Bytes({0})},
      {"200 characters", [&](GameDataWriter& w) { w.Write(twoHundred); }, Bytes({0xC8, 0x01}) + twoHundred},
      {"UTF-8 counted in bytes", [](GameDataWriter& w) { w.Write("\u00e9"); }, Bytes({2, 0xC3, 0xA9})},
      {"vector",
       [](GameDataWriter& w) {
         w.Write(Engine::Vector3{1, 2, 3});
       },
       LittleEndian(1) + LittleEndian(2) + LittleEndian(3)},
      {"quaternion x y z w",
       [](GameDataWriter& w) {
         w.Write(Engine::Quaternion{0, 0, 0, 1});
       },
       LittleEndian(0) + LittleEndian(0) + LittleEndian(0) + LittleEndian(1)},
      {"colour r g b a",
       [](GameDataWriter& w) {
         w.Write(Engine::Color{1, 0.5f, 0, 1});
       },
       LittleEndian(1) + LittleEndian(0.5f) + LittleEndian(0) + LittleEndian(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    // A new string for each case, so that the comparison covers all that the write put out, with
    // no type mark or padding unnoticed.
    GameDataWriter writer(bytes);
    c.write(writer);
    EXPECT_EQ(bytes, c.bytes);
  }
  std::string bytes;
  GameDataWriter writer(bytes);
  // The stream holds no type marks, so values must be read back in exactly the order and with the
  // types they were written.
  writer.Write(-7);
  writer.Write(twoHundred);
  writer.Write(2.5f);
  writer.Write(Engine::Color{0.1f, 0.2f, 0.3f, 0.4f});
  // The version is handed to the reader beside the bytes, not taken from them: the first ReadInt
  // gives -7, the first value written.
  GameDataReader reader(bytes, 5);
  EXPECT_EQ(reader.Version, 5);
  EXPECT_EQ(reader.ReadInt(), -7);
  EXPECT_EQ(reader.ReadString(), twoHundred);
  EXPECT_EQ(reader.ReadFloat(), 2.5f);
  const Engine::Color colour = reader.ReadColor();
  EXPECT_EQ(colour.g, 0.2f);
  EXPECT_EQ(colour.a, 0.4f);
  // Reading the colour must have used up all four of its floats, although only g and a are
  // compared; a float left over would let this read succeed.
  EXPECT_THROW(reader.ReadInt(), SaveSystem::EndOfStreamError) << "nothing is left";
}

TEST(SaveStreams, DamagedDataIsAnEndOfStreamNeverAHugeRead) {
  // The first length says 200 where 5 characters follow. The second is nine groups of seven set
  // bits and one bit more, the largest 64-bit number, which would wrap round if added to a read
  // position. The third keeps its "more follows" bit set beyond the ten bytes a 64-bit length can
  // take, and the fourth sets that bit on the last byte there is.
  const std::vector<std::pair<const char*, std::string>> damaged = {
      {"a length past the end", Bytes({0xC8, 0x01}) + "short"},
      {"the largest length", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
      {"a length that never ends", std::string(12, '\xFF')},
      {"a length cut short", Bytes({0x80})},
      {"nothing", ""},
  };
  for (const auto& [name, bytes] : damaged) {
    SCOPED_TRACE(name);
    GameDataReader reader(bytes, 0);
    EXPECT_THROW(reader.ReadString(), SaveSystem::EndOfStreamError);
  }
  // A float takes four bytes, so three must throw and not yield a value made of what is there.
  GameDataReader cut(Bytes({1, 2, 3}), 0);
  EXPECT_THROW(cut.ReadFloat(), SaveSystem::EndOfStreamError);
}

struct SaveFileTest : ::testing::Test {
  Engine::Testing::TempFolder folder{"save-file"};
  Engine::LogCapture log;
  // Optional so that SetUp can build the world after the data root is set and TearDown can end it
  // before the root is cleared. The folder, declared first, is destroyed last.
  std::optional<Engine::World> world;

  void SetUp() override {
    // The tests provoke errors on purpose; the console stays quiet while the capture still counts
    // them.
    Engine::Log::SetConsoleEnabled(false);
    // Must come before a storage is created, since a new storage writes its file at once.
    Engine::Application::SetDataRoot(folder.Path());
    world.emplace();
  }
  void TearDown() override {
    // The world goes while the data root still points into the temporary folder, so nothing its
    // components do at their end can reach another place.
    world.reset();
    Engine::Application::SetDataRoot({});
    Engine::Log::SetConsoleEnabled(true);
  }
  // Every call makes a new entity with a new storage, so a test calls this once and keeps the
  // reference.
  PersistentStorage& Storage() { return world->CreateEntity("Storage").AddComponent<PersistentStorage>(); }
  PersistableObject& Object(Engine::Vector3 position) {
    Engine::Entity& entity = world->CreateEntity("Crate");
    entity.GetTransform().SetLocalPosition(position);
    return entity.AddComponent<PersistableObject>();
  }
  // The path is spelled out and not asked of the storage, so the comparisons also check where the
  // save lands. An unreadable file gives a text that no expected content equals.
  std::string File() const {
    auto bytes = Engine::ReadFile(folder.Path() / "data" / "saveFile");
    return bytes ? bytes.value() : "(none)";
  }
};

TEST_F(SaveFileTest, ASaveHoldsTheNegatedVersionAndTheTransformAndLoadsBack) {
  PersistentStorage& storage = Storage();
  EXPECT_EQ(File(), Bytes({0, 0, 0, 0})) << "a new storage writes version 0 and no data";
  PersistableObject& crate = Object({1, 2, 3});
  ASSERT_TRUE(storage.Save(crate, 2).has_value());
  // Version 2 is stored as -2, whose lowest byte 0xFE comes first.
  std::string expected = Bytes({0xFE, 0xFF, 0xFF, 0xFF});
  // Position 1 2 3, rotation 0 0 0 1 and scale 1 1 1: ten floats of four bytes after the four of
  // the version make 44.
  for (float f : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f}) expected += LittleEndian(f);
  EXPECT_EQ(File(), expected);
  EXPECT_EQ(File().size(), 44u);

  // Position and scale both differ from the saved ones, so a load that skipped either would show.
  PersistableObject& other = Object({9, 9, 9});
  other.GetTransform().SetLocalScale({2, 2, 2});
  ASSERT_TRUE(storage.Load(other).has_value());
  EXPECT_EQ(other.GetTransform().GetLocalPosition(), (Engine::Vector3{1, 2, 3}));
  EXPECT_EQ(other.GetTransform().GetLocalScale(), (Engine::Vector3{1, 1, 1}));
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(SaveFileTest, ABadFileIsReportedAndTheObjectKeepsItsState) {
  PersistentStorage& storage = Storage();
  PersistableObject& crate = Object({1, 2, 3});
  ASSERT_TRUE(storage.Save(crate, 2).has_value());
  const std::string good = File();
  // 40 bytes hold the version and nine floats: position and rotation read well and only the last
  // float of the scale is missing, so a reader that applied values as they came would already have
  // moved the object. The lowest int, -2147483648, has no positive counterpart in an int and
  // cannot be negated back into a version.
  const std::vector<std::pair<const char*, std::string>> files = {
      {"a fresh file: version 0, no data", Bytes({0, 0, 0, 0})},
      {"cut inside the scale", good.substr(0, 40)},
      {"cut inside the version", good.substr(0, 3)},
      {"the lowest int as the version", Bytes({0, 0, 0, 0x80}) + good.substr(4)},
  };
  // Without the fingerprints, which would refuse them all first, each file meets the reader.
  std::filesystem::remove(storage.SavePath().parent_path() / PersistentStorage::kCheckFileName);
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Engine::WriteFileAtomically(storage.SavePath(), bytes).has_value());
    PersistableObject& target = Object({7, 8, 9});
    // Cleared just before the load, so that the one error counted is this load's own.
    log.Clear();
    EXPECT_FALSE(storage.Load(target).has_value());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(target.GetTransform().GetLocalPosition(), (Engine::Vector3{7, 8, 9})) << "nothing applied";
  }
  std::filesystem::remove(storage.SavePath());
  EXPECT_FALSE(storage.Load(crate).has_value()) << "a missing file";
}

TEST_F(SaveFileTest, ASaveThatStopsMidWayKeepsThePreviousSaveWhole) {
  PersistentStorage& storage = Storage();
  PersistableObject& crate = Object({1, 2, 3});
  ASSERT_TRUE(storage.Save(crate, 1).has_value());
  const std::string before = File();
  crate.GetTransform().SetLocalPosition({4, 5, 6});
  // The whole save is 44 bytes, so the write stops before its first byte, right after the version,
  // and one byte short of the end.
  for (size_t cut : {size_t{0}, size_t{4}, size_t{43}}) {
    SCOPED_TRACE(cut);
    // The fault lasts as long as this object, to the end of the pass, which is why the save after
    // the loop can succeed.
    const Engine::Testing::ScopedWriteFaults crash(storage.SavePath(), {.crashAfterBytes = cut});
    EXPECT_FALSE(storage.Save(crate, 2).has_value());
    EXPECT_EQ(File(), before);
  }
  // Negating the lowest int would overflow, so the save is refused and the file stays as it was.
  EXPECT_FALSE(storage.Save(crate, std::numeric_limits<int>::min()).has_value()) << "a version with no negation";
  EXPECT_EQ(File(), before);
  ASSERT_TRUE(storage.Save(crate, 2).has_value());
  // The moved crate and the new version do change the file once a save goes through; without this,
  // the equalities above could hold for a save that changes nothing.
  EXPECT_NE(File(), before);
}

/// Counts its resolutions.
class CountingResolver : public Resolvers::AbstractResolver {
 public:
  int resolved = 0;
  void Resolve() override { ++resolved; }
};

TEST_F(SaveFileTest, TheResolverOfAnItemIsTheOneAtItsFirstEntry) {
  Engine::Entity& entity = world->CreateEntity("Resolvers");
  auto& first = entity.AddComponent<CountingResolver>();
  auto& second = entity.AddComponent<CountingResolver>();
  auto& factory = entity.AddComponent<Resolvers::ResolverFactory>();
  // The two lists are matched by index: coin is at 0 and 2, gem at 1, and key at 3, one past the
  // end of the three resolvers.
  factory.itemsIds = {"coin", "gem", "coin", "key"};
  factory.resolvers = {&first, &second, &second};
  EXPECT_EQ(factory.GetResolver("coin"), &first) << "the first of two entries";
  EXPECT_EQ(factory.GetResolver("gem"), &second);
  EXPECT_EQ(factory.GetResolver("Coin"), nullptr) << "case-sensitive";
  EXPECT_EQ(factory.GetResolver("ruby"), nullptr);
  try {
    factory.GetResolver("key");
    // Reached only when nothing was thrown; an unknown id gives null, but a known id without a
    // resolver has to throw.
    ADD_FAILURE() << "an entry without its resolver is an authoring error";
  } catch (const Engine::AuthoringError& error) {
    // The message has to name both the index and the id, so that the faulty entry can be found in
    // the authored list.
    EXPECT_NE(std::string(error.what()).find("itemsIds[3] 'key'"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace Tarnwick::CommonTools::Testing

ENGINE_REFLECT(Tarnwick::CommonTools::Testing::CountingResolver, Tarnwick::CommonTools::Resolvers::AbstractResolver) {}
