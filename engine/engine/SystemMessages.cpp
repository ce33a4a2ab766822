#include "engine/SystemMessages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/Log.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace engine {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {
// ALSA's error handler, as alsa-lib declares it; SDL loads the library at run time, so it is
// looked up the same way rather than linked.
using AlsaHandler = void (*)(const char* file, int line, const char* function, int err,
                             const char* format, ...);
using SetAlsaHandler = int (*)(AlsaHandler handler);

void AlsaToLog(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::Info(std::string("ALSA ") + (file ? file : "") + ":" + std::to_string(line) + " " +
              (function ? function : "") + ": " + text);
}
}  // namespace

void SystemMessages::RouteIntoLog() {
    // Kept loaded for the whole run: SDL's own loading of it shares this copy and its handler.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;  // no ALSA on this system: nothing to route
    if (auto set = reinterpret_cast<SetAlsaHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&AlsaToLog);
}
#else
void SystemMessages::RouteIntoLog() {}
#endif

}  // namespace engine
