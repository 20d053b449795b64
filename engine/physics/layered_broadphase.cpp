#include "engine/physics/layered_broadphase.h"

namespace Engine {
namespace {

// Widening of a moved proxy's bounds (metres). A runner at 8 m/s leaves it about every fourth step
// of 1/60 s, instead of every step as with Bullet's 5 cm; the wider bounds cost a few more pairs
// near trigger volumes, which the trigger test then rejects by shape.
constexpr btScalar kMargin = 0.5f;

}  // namespace

struct LayeredBroadphase::Proxy final : btBroadphaseProxy {
  using btBroadphaseProxy::btBroadphaseProxy;
  Tree* tree = nullptr;
  btDbvtNode* leaf = nullptr;
};

LayeredBroadphase::LayeredBroadphase() = default;

LayeredBroadphase::~LayeredBroadphase() = default;

LayeredBroadphase::Tree& LayeredBroadphase::TreeOf(int group) {
  for (const auto& tree : trees_)
    if (tree->group == group) return *tree;
  trees_.push_back(std::make_unique<Tree>());
  trees_.back()->group = group;
  return *trees_.back();
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* /*dispatcher*/) {
  auto* proxy = new Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  proxy->m_uniqueId = ++nextId_;
  proxy->tree = &TreeOf(collisionFilterGroup);
  proxy->leaf = proxy->tree->dbvt.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
  proxy->tree->unsettled = proxy->tree->dbvt.m_leaves;
  FindPairs(*proxy);
  return proxy;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
  auto* proxy = static_cast<Proxy*>(absproxy);
  proxy->tree->dbvt.remove(proxy->leaf);
  proxy->tree->unsettled = proxy->tree->dbvt.m_leaves;
  pairs_.removeOverlappingPairsContainingProxy(proxy, dispatcher);
  delete proxy;
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* /*dispatcher*/) {
  auto* proxy = static_cast<Proxy*>(absproxy);
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
  // Within its widened bounds a proxy overlaps nothing new.
  if (!proxy->tree->dbvt.update(proxy->leaf, volume, kMargin)) return;
  proxy->tree->unsettled = proxy->tree->dbvt.m_leaves;
  FindPairs(*proxy);
  moved_ = true;
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void LayeredBroadphase::FindPairs(Proxy& proxy) {
  struct Finder final : btDbvt::ICollide {
    btOverlappingPairCache& pairs;
    Proxy& self;
    Finder(btOverlappingPairCache& p, Proxy& s) : pairs(p), self(s) {}
    void Process(const btDbvtNode* leaf) override {
      auto* other = static_cast<Proxy*>(leaf->data);
      // The cache asks the overlap filter and keeps a pair once, whichever side finds it.
      if (other != &self) pairs.addOverlappingPair(&self, other);
    }
  } finder(pairs_, proxy);
  for (const auto& tree : trees_)
    if (tree->group & proxy.m_collisionFilterMask) tree->dbvt.collideTV(tree->dbvt.m_root, proxy.leaf->volume, finder);
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  if (!moved_) return;
  moved_ = false;
  // Trees lose balance as leaves change; each is restored a little per step, as Bullet's
  // broadphase does, until it has had as many passes as it has leaves. A tree nothing changed in
  // (the static colliders) owes nothing.
  for (const auto& tree : trees_)
    if (tree->unsettled > 0) {
      const int passes = 1 + tree->dbvt.m_leaves / 100;
      tree->dbvt.optimizeIncremental(passes);
      tree->unsettled -= passes;
    }
  struct Apart final : btOverlapCallback {
    bool processOverlap(btBroadphasePair& pair) override {
      return !Intersect(static_cast<Proxy*>(pair.m_pProxy0)->leaf->volume,
                        static_cast<Proxy*>(pair.m_pProxy1)->leaf->volume);
    }
  } apart;
  pairs_.processAllOverlappingPairs(&apart, dispatcher);
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                                const btVector3& aabbMin, const btVector3& aabbMax) {
  struct Tester final : btDbvt::ICollide {
    btBroadphaseRayCallback& callback;
    explicit Tester(btBroadphaseRayCallback& c) : callback(c) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
  } tester(rayCallback);
  for (const auto& tree : trees_)
    tree->dbvt.rayTestInternal(tree->dbvt.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                               rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_, tester);
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
  struct Tester final : btDbvt::ICollide {
    btBroadphaseAabbCallback& callback;
    explicit Tester(btBroadphaseAabbCallback& c) : callback(c) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
  } tester(callback);
  const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
  for (const auto& tree : trees_) tree->dbvt.collideTV(tree->dbvt.m_root, volume, tester);
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  bool any = false;
  btDbvtVolume bounds;
  for (const auto& tree : trees_) {
    if (tree->dbvt.empty()) continue;
    if (any)
      Merge(bounds, tree->dbvt.m_root->volume, bounds);
    else
      bounds = tree->dbvt.m_root->volume;
    any = true;
  }
  if (!any) bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
  aabbMin = bounds.Mins();
  aabbMax = bounds.Maxs();
}

}  // namespace Engine
