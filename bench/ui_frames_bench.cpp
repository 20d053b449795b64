// A canvas of 1,000 widgets (500 images, half of them sprites of one texture, and 500 labels, 100
// of which show a new number every frame), the screen a menu or a busy HUD makes. Prints the draw
// calls of a rendered frame (goal: at most 8), the allocations of a steady frame (goal: 0), and the
// cost of a frame in which nothing changed against one in which every rectangle moved (goal: at
// most 0.1), the change detection's whole point. Without a display the draw calls are those the
// canvas's batches ask for, which is what the renderer issues.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/bench_main.h"
#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// Every allocation of the program is counted.
namespace {
size_t allocations = 0;
}  // namespace

// Out of line: inlined into callers, g++ 12 takes the malloc/free pairs for mismatched new/delete.
[[gnu::noinline]] void* operator new(size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int kColumns = 20, kRows = 50;  // 1,000 cells of 54 x 38 units on the 1080 x 1920 canvas
constexpr int kChangingLabels = 100;
constexpr double kFrame = 1.0 / 60;

struct UiScreen {
  Engine::World world{{.assetsRoot = STILLRUN_ASSETS_DIR}};
  Engine::Canvas* canvas = nullptr;
  std::vector<Engine::RectTransform*> rects;
  std::vector<Engine::Text*> changing;
  long frame = 0;

  UiScreen() {
    world.GetService<Engine::Screen>().width = 1080;
    world.GetService<Engine::Screen>().height = 1920;
    Engine::Entity& root = world.CreateEntity("Canvas");
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::CanvasScaler>();
    canvas = &root.AddComponent<Engine::Canvas>();
    auto* sprite = world.Assets().Load<Engine::Sprite>("ui/sprites/panel.asset.json");
    auto* font = world.Assets().Load<Engine::Font>("fonts/dejavu_sans.asset.json");
    for (int i = 0; i < kColumns * kRows; ++i) {
      Engine::Entity& cell = world.CreateEntity("Cell");
      cell.GetTransform().SetParent(&root.GetTransform(), false);
      auto& rect = cell.AddComponent<Engine::RectTransform>();
      rect.anchorMin = rect.anchorMax = {0, 1};
      rect.pivot = {0, 1};
      rect.anchoredPosition = {static_cast<float>(i % kColumns) * 54, -static_cast<float>(i / kColumns) * 38};
      rect.sizeDelta = {50, 34};
      rects.push_back(&rect);
      if (i % 2 == 0) {
        auto& image = cell.AddComponent<Engine::Image>();
        image.color = {0.2f, 0.4f, 0.8f, 1};
        if (i % 4 == 0) {
          image.sprite = sprite;
          image.type = Engine::Image::Type::Sliced;
        }
      } else {
        auto& label = cell.AddComponent<Engine::Text>();
        label.font = font;
        label.fontSize = 20;
        label.alignment = Engine::TextAnchor::MiddleCenter;
        label.SetText("label");
        if (static_cast<int>(changing.size()) < kChangingLabels && i % 5 == 1) changing.push_back(&label);
      }
    }
    // Every number the labels will show is rasterised before anything is measured.
    for (int i = 0; i < 20; ++i) Frame(true);
  }

  /// One frame; the changing labels show the frame's number when `numbers`.
  void Frame(bool numbers) {
    ++frame;
    if (numbers) {
      char digits[24];
      for (size_t i = 0; i < changing.size(); ++i) {
        const auto end = std::to_chars(digits, digits + sizeof digits, (frame * 7 + static_cast<long>(i)) % 100000).ptr;
        changing[i]->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
      }
    }
    world.Step(kFrame);
  }
  /// Moves every cell by one unit, to and fro, so that every rectangle is out of date.
  void MoveEverything() {
    const float step = frame % 2 == 0 ? 1.0f : -1.0f;
    for (Engine::RectTransform* rect : rects) rect->anchoredPosition.x += step;
  }
};

UiScreen& Screen() {
  static UiScreen screen;
  return screen;
}

void StillFrame(benchmark::State& state) {
  UiScreen& screen = Screen();
  for (auto _ : state) screen.Frame(false);
}

void EveryRectDirty(benchmark::State& state) {
  UiScreen& screen = Screen();
  for (auto _ : state) {
    screen.MoveEverything();
    screen.Frame(false);
  }
}

void HundredLabelsChanging(benchmark::State& state) {
  UiScreen& screen = Screen();
  for (auto _ : state) screen.Frame(true);
}

BENCHMARK(StillFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(EveryRectDirty)->Unit(benchmark::kMicrosecond);
BENCHMARK(HundredLabelsChanging)->Unit(benchmark::kMicrosecond);

double AllocationsPerSteadyFrame() {
  UiScreen& screen = Screen();
  for (int i = 0; i < 60; ++i) screen.Frame(true);
  constexpr int kFrames = 600;
  const size_t before = allocations;
  for (int i = 0; i < kFrames; ++i) screen.Frame(true);
  return static_cast<double>(allocations - before) / kFrames;
}

/// The draw calls of a frame rendered at 1080 x 1920 under the display, or -1 without one.
int RenderedDrawCalls() {
  auto window = Engine::Window::Open({"ui_frames_bench", 1080, 1920, false});
  if (!window.has_value()) return -1;
  UiScreen screen;
  Engine::Renderer renderer(screen.world, *window.value());
  for (int i = 0; i < 3; ++i) screen.Frame(true);
  return renderer.UiDrawCalls();
}

}  // namespace

int main(int argc, char** argv) {
  // A world is current from its making to its end, one at a time: the rendered one is made and
  // gone before the measured one exists.
  int rendered = -1;
  return Bench::RunBenchmarks(
      argc, argv,
      [&rendered](Bench::RatioReporter& reporter) {
        const auto batches = Screen().canvas->DrawData().commands.size();
        if (rendered >= 0)
          std::printf("draw calls per frame, 1,000 widgets: %d rendered (goal <= 8)\n", rendered);
        else
          std::printf("draw calls per frame, 1,000 widgets: %zu batches, no display to render them (goal <= 8)\n",
                      batches);
        std::printf("allocations per steady frame, 100 labels changing: %.3f (goal 0)\n", AllocationsPerSteadyFrame());
        std::printf("frame with 100 labels changing / every rect dirty: %.3f\n",
                    reporter.Ratio("HundredLabelsChanging", "EveryRectDirty"));
        std::printf("still frame / every rect dirty: %.3f (goal <= 0.1)\n",
                    reporter.Ratio("StillFrame", "EveryRectDirty"));
      },
      [&rendered] {
        rendered = RenderedDrawCalls();
        return true;
      });
}
