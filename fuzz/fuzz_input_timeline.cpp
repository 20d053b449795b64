// The input timeline reader on any text: a timeline is read or refused with its line, never
// crashes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/scripted_input_source.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)Fuzz::Folder();  // the log quiet
  auto timeline =
      Engine::ScriptedInputSource::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
  if (!timeline.has_value() && timeline.error().message.find("fuzz.txt") == std::string::npos) std::abort();
  return 0;
}
