// The layered broadphase: a crowd on a layer that ignores itself costs no pairs of bounds; pairs
// follow proxies as they move apart and back; queries reach every layer.

#include "engine/physics/layered_broadphase.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine::Testing {
namespace {

constexpr int kCrowd = 1 << 8, kVolume = 1 << 11;

/// Bullet's group and mask test, counting the pairs it is asked about.
struct CountingFilter final : btOverlapFilterCallback {
  mutable int crowdPairs = 0, otherPairs = 0;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    ++(a->m_collisionFilterGroup == kCrowd && b->m_collisionFilterGroup == kCrowd ? crowdPairs : otherPairs);
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask);
  }
};

class LayeredBroadphaseTest : public testing::Test {
 protected:
  LayeredBroadphaseTest() { broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter); }
  ~LayeredBroadphaseTest() override {
    for (btBroadphaseProxy* proxy : proxies) broadphase.destroyProxy(proxy, nullptr);
  }
  /// A box from `at` (its minimum corner), a unit cube unless `size` says otherwise.
  btBroadphaseProxy* Add(btVector3 at, int group, int mask, btVector3 size = {1, 1, 1}) {
    proxies.push_back(broadphase.createProxy(at, at + size, BOX_SHAPE_PROXYTYPE, nullptr, group, mask, nullptr));
    return proxies.back();
  }
  void Move(btBroadphaseProxy* proxy, btVector3 to) { broadphase.setAabb(proxy, to, to + btVector3(1, 1, 1), nullptr); }
  int Pairs() { return broadphase.getOverlappingPairCache()->getNumOverlappingPairs(); }

  CountingFilter filter;
  LayeredBroadphase broadphase;
  std::vector<btBroadphaseProxy*> proxies;
};

TEST_F(LayeredBroadphaseTest, ACrowdThatIgnoresItsOwnLayerIsNeverPairedWithinItself) {
  Add({-5, -5, -5}, kVolume, ~0, {55, 10, 10});
  std::vector<btBroadphaseProxy*> crowd;
  for (int i = 0; i < 50; ++i) crowd.push_back(Add({0, 0, 0}, kCrowd, ~kCrowd));
  // The whole crowd walks 40 m in steps of 0.5 m, staying piled up.
  for (int step = 1; step <= 80; ++step) {
    for (btBroadphaseProxy* runner : crowd) Move(runner, {0.5f * static_cast<float>(step), 0, 0});
    broadphase.calculateOverlappingPairs(nullptr);
  }
  EXPECT_EQ(filter.crowdPairs, 0);
  EXPECT_GT(filter.otherPairs, 0);
  EXPECT_EQ(Pairs(), 50);  // each runner with the volume
}

TEST_F(LayeredBroadphaseTest, PairsFollowProxiesAsTheyMoveApartAndBack) {
  btBroadphaseProxy* volume = Add({0, 0, 0}, kVolume, ~0);
  btBroadphaseProxy* runner = Add({0.5f, 0, 0}, kCrowd, ~kCrowd);
  EXPECT_EQ(Pairs(), 1);
  struct Case {
    float x;
    int pairs;
  } cases[] = {
      {0.52f, 1},  // within the margin
      {3, 0},      // apart
      {0.9f, 1},   // back
      {-40, 0},    // thrown far away
      {-0.5f, 1},  // and back at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Move(runner, {c.x, 0, 0});
    broadphase.calculateOverlappingPairs(nullptr);
    EXPECT_EQ(Pairs(), c.pairs);
  }
  // Removing either side removes the pair.
  broadphase.destroyProxy(volume, nullptr);
  std::erase(proxies, volume);
  EXPECT_EQ(Pairs(), 0);
}

TEST_F(LayeredBroadphaseTest, QueriesReachEveryLayer) {
  Add({0, 0, 0}, kVolume, ~0);
  Add({3, 0, 0}, kCrowd, ~kCrowd);
  Add({20, 0, 0}, kCrowd, ~kCrowd);
  struct Collect final : btBroadphaseRayCallback {
    int hits = 0;
    bool process(const btBroadphaseProxy*) override { return ++hits, true; }
  };
  Collect box;
  broadphase.aabbTest({-1, 0, 0}, {4, 1, 1}, box);
  EXPECT_EQ(box.hits, 2);
  // A ray along x through y = z = 0.5, 10 m long.
  Collect ray;
  ray.m_rayDirectionInverse = btVector3(1, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  ray.m_signs[0] = ray.m_signs[1] = ray.m_signs[2] = 0;
  ray.m_lambda_max = 10;
  broadphase.rayTest({-1, 0.5f, 0.5f}, {9, 0.5f, 0.5f}, ray);
  EXPECT_EQ(ray.hits, 2);
}

}  // namespace
}  // namespace Engine::Testing
