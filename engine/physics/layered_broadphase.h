#pragma once
// LayeredBroadphase: Bullet's bounding-volume tree broadphase, with one tree per collision group
// (one per layer, as PhysicsWorld adds objects). Bullet's own btDbvtBroadphase walks every proxy
// whose bounds overlap a moving one and asks the pair filter only at the leaves, so a crowd on a
// layer that ignores itself costs pairs of bounds it then throws away, quadratic in its density. Here
// a proxy whose bounds leave their margin looks only into the trees of the groups its mask accepts;
// the overlap filter still decides each pair that it finds.
//
// A proxy keeps its bounds widened by a margin, so that small moves change nothing; pairs are those
// of widened bounds, found when a proxy is added or leaves its margin, and dropped in
// calculateOverlappingPairs once their bounds are apart. Included by this folder's .cpp files and
// its tests only.

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace Engine {

class LayeredBroadphase final : public btBroadphaseInterface {
 public:
  LayeredBroadphase();
  ~LayeredBroadphase() override;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  /// Allocates nothing once the traversal stack has grown to the trees' depth.
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  /// Drops the pairs whose widened bounds no longer overlap; costs in proportion to the pairs, and
  /// nothing in a step where no proxy left its margin.
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void printStats() override {}

 private:
  struct Proxy;
  struct Tree {
    int group;
    btDbvt dbvt;
    int unsettled = 0;  // rebalancing passes still owed since a leaf last changed
  };
  Tree& TreeOf(int group);
  void FindPairs(Proxy& proxy);

  btHashedOverlappingPairCache pairs_;
  std::vector<std::unique_ptr<Tree>> trees_;  // few: one per group in use
  btAlignedObjectArray<const btDbvtNode*> rayStack_;
  int nextId_ = 0;
  bool moved_ = false;  // since the last calculateOverlappingPairs
};

}  // namespace Engine
