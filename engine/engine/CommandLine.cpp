/*
 * Turns a list of program arguments into a filled CommandLine, or into nothing plus a message.
 * Parse walks the list once: flags set a bool directly, while options with a value are looked up
 * in a table of setters, which convert, store and check the argument that follows. Parsing ends at
 * the first bad option. The first element is already read as an option, so the caller must leave
 * the program's name out.
 */
#include "engine/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace engine {

namespace {
// from_chars also reads "inf" and "nan", which isfinite turns away; p == end refuses trailing
// text, so "1.5s" fails.
bool ToDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Reads whole decimal numbers: an empty string, a leading plus or space, or a number too big for T
// fails. A minus is accepted for signed T only.
template <class T>
bool ToInt(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}
}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    using Setter = std::function<bool(const std::string&)>;
    const std::map<std::string, Setter> valued = {
        {"--data-dir",
         [&](const std::string& v) {
             cl.dataDir = v;
             return !v.empty();
         }},
        {"--assets",
         [&](const std::string& v) {
             cl.assetsDir = v;
             return !v.empty();
         }},
        {"--scene",
         [&](const std::string& v) {
             cl.scene = v;
             return !v.empty();
         }},
        {"--frames", [&](const std::string& v) { return ToInt(v, cl.frames) && cl.frames >= 0; }},
        {"--screenshot",
         [&](const std::string& v) {
             cl.screenshot = v;
             return !v.empty();
         }},
        {"--script",
         [&](const std::string& v) {
             cl.script = v;
             return !v.empty();
         }},
        {"--now",
         [&](const std::string& v) {
             double d;
             return ToDouble(v, d) && (cl.now = d, true);
         }},
        {"--clock-rate",
         [&](const std::string& v) { return ToDouble(v, cl.clockRate) && cl.clockRate >= 0; }},
        {"--seed",
         [&](const std::string& v) {
             std::uint32_t n;
             // As the type is unsigned, "-1" fails instead of wrapping, and so does 4294967296,
             // one past the largest seed.
             return ToInt(v, n) && (cl.seed = n, true);
         }},
        {"--fps",
         [&](const std::string& v) { return ToInt(v, cl.fps) && cl.fps >= 1 && cl.fps <= 1000; }},
        {"--size",
         [&](const std::string& v) {
             auto x = v.find('x');
             // For "800x600" x is 3, giving 800 and 600; "800x" fails on the empty height and
             // "8x9x10" on the text left after the 9.
             return x != std::string::npos && ToInt(v.substr(0, x), cl.width) &&
                    ToInt(v.substr(x + 1), cl.height) && cl.width >= 64 && cl.height >= 64 &&
                    cl.width <= 8192 && cl.height <= 8192;
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--debug") {
            cl.debug = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--timings") {
            cl.timings = true;
        } else if (a == "--full-redraw") {
            cl.fullRedraw = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (auto it = valued.find(a); it != valued.end()) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like: "--scene --debug" names a scene
            // "--debug" and sets no flag.
            const std::string& value = args[++i];
            if (!it->second(value)) {
                error = "bad value for " + a + ": '" + value + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    return cl;
}

}  // namespace engine
