// The analytics outbox reader on any file: a batch is read with its bad lines reported and left
// out, never crashes, and what it sends is JSON: one event for each line it kept, each with a
// string time and name, an object of params and, where the line had one, a string id.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/analytics/analytics_outbox.h"
#include "fuzz/fuzz_support.h"

namespace {

bool IsSentEvent(const nlohmann::json& event) {
  return event.is_object() && event.contains("time") && event["time"].is_string() && event.contains("event") &&
         event["event"].is_string() && event.contains("params") && event["params"].is_object() &&
         (!event.contains("id") || event["id"].is_string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = Fuzz::WriteInput("outbox/0.jsonl", std::string_view(reinterpret_cast<const char*>(data), size));
  auto batch = Engine::ReadOutboxBatch(file, "fuzz");
  if (!batch.has_value() || batch.value().events == 0) return 0;
  const nlohmann::json body = nlohmann::json::parse(batch.value().body, nullptr, false);
  if (!body.is_object() || !body.contains("events") || !body["events"].is_array() ||
      body["events"].size() != batch.value().events)
    std::abort();
  for (const nlohmann::json& event : body["events"])
    if (!IsSentEvent(event)) std::abort();
  return 0;
}
