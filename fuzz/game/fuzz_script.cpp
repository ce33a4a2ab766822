// Any bytes as a --script file: refused with "NAME:LINE: reason", or read into steps whose
// fields are in range, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/InputScript.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    std::string error;
    auto script = engine::InputScript::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), error, "fuzz");
    if (!script) {
        if (error.rfind("fuzz:", 0) != 0) std::abort();  // a refusal names the file and line
        return 0;
    }
    for (const auto& step : script->steps())
        if (step.line < 1) std::abort();
    return 0;
}
