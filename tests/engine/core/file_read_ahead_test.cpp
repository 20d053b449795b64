// The files an asynchronous scene load reads ahead on a worker: what the scene and its prefabs
// name, depth first, with the content files of assets that have one; each file given once, and
// left to the caller when it is asked for before the worker reaches it. A load makes the same
// assets, and refuses with the same messages, whichever thread read the files.

#include "engine/core/file_read_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/job_pool.h"
#include "engine/core/level_builder.h"
#include "engine/core/reflect.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

class FraData : public Asset {
 public:
  Ref<FraData> next;
};

/// An asset with a content file, as a font has its TrueType file.
class FraContent : public FraData {
 public:
  std::string file;
  std::string bytes;

  std::optional<ContentProblem> LoadContent(const AssetFiles& files) override {
    auto read = files.Read(file);
    if (!read) return ContentProblem{"file", read.error().message};
    bytes = std::move(read.value());
    return std::nullopt;
  }
};

class FraUser : public Component {
 public:
  Ref<FraData> data;
};

}  // namespace
}  // namespace Engine::Testing

ENGINE_REFLECT(Engine::Testing::FraData, Engine::Asset) { type.Field("next", &Engine::Testing::FraData::next); }
ENGINE_REFLECT(Engine::Testing::FraContent, Engine::Testing::FraData) {
  type.ContentFile("file", &Engine::Testing::FraContent::file);
}
ENGINE_REFLECT(Engine::Testing::FraUser, Engine::Component) { type.Field("data", &Engine::Testing::FraUser::data); }

namespace Engine::Testing {
namespace {

class FileReadAheadTest : public SceneTestContext {
 protected:
  FileReadAheadTest() {
    // The scene names a, which names b, whose content is b.bin; its prefab names p; it also
    // names a file that is no JSON and one that is not there.
    WriteFile("prefabs/unit.prefab.json",
              R"({ "root": { "components": [ { "type": "FraUser", "fields": { "data": "data/p.asset.json" } } ] } })");
    WriteFile("scenes/s.scene.json", R"({ "scene": "s", "entities": [
      { "id": "user", "components": [ { "type": "FraUser", "fields": { "data": "data/a.asset.json" } } ] },
      { "id": "unit", "prefab": "prefabs/unit.prefab.json" },
      { "id": "odd", "components": [ { "type": "FraUser", "fields": { "data": "./data//broken.asset.json" } } ] },
      { "id": "gone", "components": [ { "type": "FraUser", "fields": { "data": "data/missing.asset.json" } } ] } ] })");
    WriteFile("data/a.asset.json", R"({ "type": "FraData", "fields": { "next": "data/b.asset.json" } })");
    WriteFile("data/b.asset.json", R"({ "type": "FraContent", "fields": { "file": "content/b.bin" } })");
    WriteFile("content/b.bin", "the bytes of b");
    WriteFile("data/p.asset.json", R"({ "type": "FraData" })");
    WriteFile("data/broken.asset.json", R"({ "type": "FraData", )");
  }

  /// A read-ahead of scene s, as the load starts it once it has read the scene and its prefab.
  std::unique_ptr<FileReadAhead> ReadAheadOfTheScene(std::unordered_set<std::string> loaded = {}) {
    std::vector<LoadError> errors;
    auto scene = ReadJsonFile(world().AssetsRoot(), "scenes/s.scene.json", errors);
    auto prefab = ReadJsonFile(world().AssetsRoot(), "prefabs/unit.prefab.json", errors);
    EXPECT_TRUE(scene && prefab && errors.empty());
    return std::make_unique<FileReadAhead>(
        world().AssetsRoot(), scene,
        std::unordered_map<std::string, std::shared_ptr<const Json>>{{"prefabs/unit.prefab.json", prefab}},
        std::move(loaded));
  }
  static void WaitUntilRead(const FileReadAhead& readAhead) {
    while (!readAhead.IsDone()) std::this_thread::yield();
  }
  /// The file as the main thread reads it itself.
  FileReadAhead::Document ReadHere(const std::string& path) {
    FileReadAhead::Document document;
    document.json = ReadJsonFile(world().AssetsRoot(), path, document.errors);
    return document;
  }
  static std::string Text(const std::vector<LoadError>& errors) {
    std::string text;
    for (const LoadError& e : errors) text += e.ToString() + "\n";
    return text;
  }
};

TEST_F(FileReadAheadTest, ReadsWhatTheSceneAndItsPrefabsNameDepthFirstAndGivesEachFileOnce) {
  auto readAhead = ReadAheadOfTheScene();
  WaitUntilRead(*readAhead);

  for (const char* path : {"data/a.asset.json", "data/b.asset.json", "data/p.asset.json", "data/broken.asset.json",
                           "data/missing.asset.json"}) {
    SCOPED_TRACE(path);
    const auto taken = readAhead->TakeDocument(path);
    ASSERT_TRUE(taken.has_value()) << "read ahead";
    const FileReadAhead::Document here = ReadHere(path);
    ASSERT_EQ(taken->json == nullptr, here.json == nullptr);
    if (here.json) {
      EXPECT_EQ(*taken->json, *here.json);
    }
    EXPECT_EQ(Text(taken->errors), Text(here.errors)) << "the same problems as a read on the main thread";
    EXPECT_FALSE(readAhead->TakeDocument(path).has_value()) << "given once";
  }
  const auto bytes = readAhead->TakeBytes("content/b.bin");
  ASSERT_TRUE(bytes.has_value());
  ASSERT_TRUE(bytes->has_value());
  EXPECT_EQ(bytes->value(), "the bytes of b");

  EXPECT_FALSE(readAhead->TakeDocument("prefabs/unit.prefab.json").has_value()) << "the load read it already";
  EXPECT_FALSE(readAhead->TakeDocument("scenes/s.scene.json").has_value());
  EXPECT_FALSE(readAhead->TakeDocument("data/never_named.asset.json").has_value());
}

TEST_F(FileReadAheadTest, AFileAskedForBeforeTheWorkerReachesItIsLeftToTheCaller) {
  std::atomic<bool> release = false;
  std::vector<Job> busy;
  for (int i = 0; i < JobPool::Shared().WorkerCount(); ++i)
    busy.push_back(JobPool::Shared().Run([&release] {
      while (!release) std::this_thread::yield();
    }));
  auto readAhead = ReadAheadOfTheScene();
  EXPECT_FALSE(readAhead->TakeDocument("data/a.asset.json").has_value()) << "not reached: the caller reads it";
  release = true;
  for (Job& job : busy) job.Wait();
  WaitUntilRead(*readAhead);

  EXPECT_FALSE(readAhead->TakeDocument("data/a.asset.json").has_value()) << "nor read on the worker later";
  EXPECT_FALSE(readAhead->TakeDocument("data/b.asset.json").has_value()) << "named only by a file it did not read";
  EXPECT_TRUE(readAhead->TakeDocument("data/p.asset.json").has_value()) << "the rest is read ahead still";
}

TEST_F(FileReadAheadTest, AnAssetLoadedAlreadyIsNeitherReadNorFollowed) {
  auto readAhead = ReadAheadOfTheScene({"data/a.asset.json"});
  WaitUntilRead(*readAhead);
  EXPECT_FALSE(readAhead->TakeDocument("data/a.asset.json").has_value()) << "loaded: the load will not ask";
  EXPECT_FALSE(readAhead->TakeDocument("data/b.asset.json").has_value()) << "named only by the loaded asset";
  EXPECT_FALSE(readAhead->TakeBytes("content/b.bin").has_value());
  EXPECT_TRUE(readAhead->TakeDocument("data/p.asset.json").has_value()) << "the rest is read ahead still";
}

// Whichever thread reads the files, asynchronous loads make what a synchronous one makes, and
// refuse a file with its message. With the workers held, the frames read every file themselves.
TEST_F(FileReadAheadTest, AnAsynchronousLoadMakesWhatASynchronousOneMakesWhoeverReadTheFiles) {
  WriteFile("scenes/good.scene.json", R"({ "scene": "good", "entities": [
    { "id": "user", "components": [ { "type": "FraUser", "fields": { "data": "data/a.asset.json" } } ] },
    { "id": "unit", "prefab": "prefabs/unit.prefab.json" } ] })");
  WriteFile("data/no_content.asset.json", R"({ "type": "FraContent", "fields": { "file": "content/none.bin" } })");
  WriteFile("scenes/bad.scene.json", R"({ "scene": "bad", "entities": [
    { "id": "user", "components": [ { "type": "FraUser", "fields": { "data": "data/a.asset.json" } } ] },
    { "id": "lacking", "components": [ { "type": "FraUser", "fields": { "data": "data/no_content.asset.json" } } ] } ] })");
  const std::string refused = [&] {
    auto loaded = world().Scenes().LoadScene("bad");
    EXPECT_FALSE(loaded.has_value());
    return loaded.has_value() ? std::string() : loaded.error().message;
  }();
  EXPECT_NE(refused.find("data/no_content.asset.json: /fields/file"), std::string::npos) << refused;
  const auto loadBoth = [&](const char* workers) {
    SCOPED_TRACE(workers);
    Reopen({});
    auto bad = world().Scenes().LoadSceneAsync("bad");
    for (int frame = 0; frame < 10 && !bad->IsDone(); ++frame) Step();
    ASSERT_TRUE(bad->IsDone());
    EXPECT_EQ(bad->GetError(), refused);
    EXPECT_TRUE(world().Assets().All().empty()) << "a refused scene keeps no asset it loaded first";

    auto good = world().Scenes().LoadSceneAsync("good");
    for (int frame = 0; frame < 10 && !good->IsDone(); ++frame) Step();
    ASSERT_TRUE(good->IsDone());
    EXPECT_EQ(good->GetError(), "");
    const Asset* b = world().Assets().Find("data/b.asset.json");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(&b->GetType(), &TypeOf<FraContent>());
    EXPECT_EQ(static_cast<const FraContent*>(b)->bytes, "the bytes of b");
    EXPECT_NE(world().Assets().Find("data/p.asset.json"), nullptr);
    EXPECT_EQ(world().Assets().All().size(), 3u);
  };
  loadBoth("free");

  std::atomic<bool> release = false;
  std::vector<Job> busy;
  for (int i = 0; i < JobPool::Shared().WorkerCount(); ++i)
    busy.push_back(JobPool::Shared().Run([&release] {
      while (!release) std::this_thread::yield();
    }));
  loadBoth("held");
  release = true;
  for (Job& job : busy) job.Wait();
}

}  // namespace
}  // namespace Engine::Testing
