// The per-frame walk of the tweens allocates nothing once they are made. This program counts every
// allocation through a replaced global operator new.

#include <cstdlib>
#include <new>

#include "tween_test_context.h"

namespace {
bool counting = false;
size_t allocations = 0;
}  // namespace

namespace {
void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
}  // namespace

// Every plain form, so that no allocation escapes the count and every block is freed as it was made.
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  if (counting) ++allocations;
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace Engine::Testing {
namespace {

using TweenAllocationTest = TweenTestContext;

TEST_F(TweenAllocationTest, AdvancingRunningTweensAllocatesNothing) {
  std::vector<float> values(2000);
  std::vector<float> fields(200);  // tweened in place, each owned by a mover
  std::vector<Transform*> movers;
  for (int i = 0; i < 200; ++i) movers.push_back(&MakeTransform());
  for (float& v : values) TweenFloat([&v] { return v; }, [&v](float x) { v = x; }, 1, 10).SetEase(Ease::OutBack);
  for (size_t i = 0; i < movers.size(); ++i) {
    Transform* t = movers[i];
    TweenFloat(fields[i], 1, 10, *t).SetEase(Ease::InOutSine);
    TweenPosition(*t, {1, 2, 3}, 10).SetEase(AnimationCurve{Keyframe{0, 0}, Keyframe{1, 1}});
    MakeSequence().Append(TweenLookAt(*t, {0, 0, 9}, 5)).Append(TweenRotateBy(*t, {0, 90, 0}, 5));
  }
  // Short tweens that end, and are made again from their callbacks, in the measured frames.
  float bouncing = 0;
  std::function<void()> again = [&] {
    TweenFloat([&] { return bouncing; }, [&](float x) { bouncing = x; }, 1 - bouncing, 0.05f).OnComplete(again);
  };
  again();
  TweenManager& tweens = Tweens();
  for (int i = 0; i < 10; ++i) {  // the pool reaches its size while tweens end and are made again
    world().Time().time += 0.02;
    tweens.Advance();
  }
  allocations = 0;
  counting = true;
  for (int i = 0; i < 100; ++i) {
    world().Time().time += 0.02;
    tweens.Advance();
  }
  counting = false;
  EXPECT_GT(values[0], 0.0f) << "the tweens ran";
  EXPECT_GT(fields[199], 0.0f);
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace Engine::Testing
