// A label at size 100 laid out and meshed as a frame does it, holding N combining acute accents:
// all on one letter (10,000, 20,000, 40,000 and 200,000 of them), or in runs of 40 on N / 40
// letters (10,000 and 20,000), where the run's cut leaves real shaping to do. Prints the time at
// 2N over the time at N for each: about 2 when the work grows linearly with the text, about 4
// when it grows with its square, and for one letter the time at 200,000.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_main.h"
#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

struct MarksLabel {
  Engine::World world{{.assetsRoot = STILLRUN_ASSETS_DIR}};
  Engine::Text* label = nullptr;
  /// Which of two texts shows next: kept across runs, so that each run's first text is new too.
  int turn = 0;

  MarksLabel() {
    world.GetService<Engine::Screen>().width = 1080;
    world.GetService<Engine::Screen>().height = 1920;
    Engine::Entity& root = world.CreateEntity("Canvas");
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::CanvasScaler>();
    root.AddComponent<Engine::Canvas>();
    Engine::Entity& entity = world.CreateEntity("Label");
    entity.GetTransform().SetParent(&root.GetTransform(), false);
    entity.AddComponent<Engine::RectTransform>().sizeDelta = {800, 400};
    label = &entity.AddComponent<Engine::Text>();
    label->font = world.Assets().Load<Engine::Font>("fonts/dejavu_sans.asset.json");
    label->fontSize = 100;
  }
};

MarksLabel& Label() {
  static MarksLabel label;
  return label;
}

constexpr long kRun = 40;

/// `marks` U+0301 (two bytes each) after one letter, or in runs of kRun after letters of their
/// own. `letter` is the letter: two texts that differ in it, shown in turn, are both new to the
/// label, which rebuilds only for a new text.
std::string Marks(long marks, bool runs, char letter) {
  std::string text;
  for (long i = 0; i < marks; ++i) {
    if (i == 0 || (runs && i % kRun == 0)) text += letter;
    text += "\xCC\x81";
  }
  return text;
}

void Measure(benchmark::State& state, bool runs) {
  MarksLabel& label = Label();
  const std::string texts[2] = {Marks(state.range(0), runs, 'a'), Marks(state.range(0), runs, 'e')};
  for (auto _ : state) {
    label.label->SetText(texts[label.turn ^= 1]);
    label.world.GetService<Engine::UiSystem>().Refresh();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void OneLetterOfMarks(benchmark::State& state) { Measure(state, false); }
void LettersWithRunsOfMarks(benchmark::State& state) { Measure(state, true); }

BENCHMARK(OneLetterOfMarks)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Arg(40'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(LettersWithRunsOfMarks)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Repetitions(5);

/// The ratio of the fastest runs at 2N and N, and its spread over the repetitions in turn.
void PrintRatio(Bench::RatioReporter& reporter, const std::string& name, long n) {
  using Times = Bench::RatioReporter::Times;
  const std::string small = name + "/" + std::to_string(n), large = name + "/" + std::to_string(2 * n);
  const auto spread = reporter.RatioSpread(large, small, &Times::cpu);
  std::printf("%s, %ld marks / %ld: %.2f (repetitions %.2f to %.2f; linear: about 2, square: about 4)\n", name.c_str(),
              2 * n, n, reporter.Ratio(large, small), spread.lowest, spread.highest);
}

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunBenchmarks(argc, argv, [](Bench::RatioReporter& reporter) {
    PrintRatio(reporter, "OneLetterOfMarks", 10'000);
    PrintRatio(reporter, "OneLetterOfMarks", 20'000);
    PrintRatio(reporter, "LettersWithRunsOfMarks", 10'000);
    std::printf("one letter of 200,000 marks: %.3f ms\n", reporter.seconds["OneLetterOfMarks/200000"]);
  });
}
