// The analytics outbox reader on any file: a batch is read with its bad lines reported and left
// out, never crashes, and what it sends is JSON.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/analytics/analytics_outbox.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = Fuzz::WriteInput("outbox/0.jsonl", std::string_view(reinterpret_cast<const char*>(data), size));
  auto batch = Engine::ReadOutboxBatch(file, "fuzz");
  if (batch.ok() && batch.value().events > 0 && !nlohmann::json::accept(batch.value().body)) std::abort();
  return 0;
}
