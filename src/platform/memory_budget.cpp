/*
 * Works out a byte limit from the first source that yields one: the environment variable, then
 * half the available system memory, then the largest 64-bit value. Both text sources go through
 * the same strict digit parser, and a failed parse moves on to the next source.
 */
#include "platform/memory_budget.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace platform {
namespace {

std::optional<std::uint64_t> Digits(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12x" stops early, a sign or empty text does not parse, and
    // a value beyond 64 bits reports an error.
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> SystemMemAvailable() {
    std::ifstream file("/proc/meminfo");
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return MemoryBudget::ParseMemAvailable(text.str());
}

}  // namespace

MemoryBudget MemoryBudget::AtRunStart() {
    if (const char* variable = std::getenv(kLimitVariable)) {
        if (const std::optional<std::uint64_t> limit = ParseLimit(variable)) return MemoryBudget(*limit);
    }
    if (const std::optional<std::uint64_t> available = SystemMemAvailable()) return MemoryBudget(*available / 2);
    return MemoryBudget(std::numeric_limits<std::uint64_t>::max());
}

std::optional<std::uint64_t> MemoryBudget::ParseLimit(std::string_view text) {
    return Digits(text);
}

std::optional<std::uint64_t> MemoryBudget::ParseMemAvailable(std::string_view meminfo) {
    // A line such as "MemAvailable:    1234567 kB".
    constexpr std::string_view kKey = "MemAvailable:";
    for (std::size_t at = 0; at < meminfo.size();) {
        std::size_t end = meminfo.find('\n', at);
        if (end == std::string_view::npos) end = meminfo.size();
        std::string_view line = meminfo.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(kKey)) continue;
        line.remove_prefix(kKey.size());
        // With nothing but spaces left the search gives npos; std::min clamps it to the line's
        // length, and Digits then rejects the empty rest.
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        const std::size_t digitsEnd = line.find(' ');
        const std::optional<std::uint64_t> kibibytes = Digits(line.substr(0, digitsEnd));
        if (!kibibytes || digitsEnd == std::string_view::npos || line.substr(digitsEnd + 1) != "kB") return std::nullopt;
        // Tested before multiplying, since the unsigned product would wrap to a small limit.
        // 1234567 kB passes and gives 1264196608 bytes.
        if (*kibibytes > std::numeric_limits<std::uint64_t>::max() / 1024) return std::nullopt;
        return *kibibytes * 1024;
    }
    return std::nullopt;
}

}  // namespace platform
