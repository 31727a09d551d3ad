#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// How many bytes a store that grows during a run, such as a trace, may take: half of the memory
// the system had available when the run started (MemAvailable in /proc/meminfo), so that the
// run never leaves the machine short. The environment variable kLimitVariable, a number of
// bytes, sets the limit itself instead (tests use it to reach the limit with a small trace).
class MemoryBudget {
public:
    static constexpr const char* kLimitVariable = "DELTAPAD_TRACE_MEMORY_LIMIT";

    // Reads the limit now. With neither the variable nor /proc/meminfo there is no limit.
    static MemoryBudget AtRunStart();
    explicit MemoryBudget(std::uint64_t limitBytes) : limit_(limitBytes) {}

    std::uint64_t LimitBytes() const noexcept { return limit_; }
    // True once bytes is more than the limit.
    bool Exceeded(std::uint64_t bytes) const noexcept { return bytes > limit_; }

    // MemAvailable in bytes from the text of /proc/meminfo; nothing when it is not there.
    static std::optional<std::uint64_t> ParseMemAvailable(std::string_view meminfo);
    // A limit as kLimitVariable gives it: decimal digits only.
    static std::optional<std::uint64_t> ParseLimit(std::string_view text);

private:
    std::uint64_t limit_;
};

}  // namespace platform
