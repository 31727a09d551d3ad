/*
 * Translates between a lesson's enum values and the names its text uses, in both directions. A
 * value's number is its index in the name table, and a name's position there picks the value from
 * the matching array. Enum, array and name table must therefore keep the same order.
 */
#include "core/lesson/lesson.h"

#include <algorithm>
#include <cstddef>

namespace lesson {

namespace {

// Each vocabulary's names in the order of its enum.
constexpr std::array<std::string_view, kPanels.size()> kPanelNames = {"rate", "slider", "explain", "unit", "challenges"};
// Sized by kControls: a name too many does not compile, but a missing one leaves an empty name at
// the end.
constexpr std::array<std::string_view, kControls.size()> kControlNames = {
    "train", "test", "pad", "grid", "curve", "weights", "patterns", "runbar"};
constexpr std::array<std::string_view, kLanguages.size()> kLanguageNames = {"ko", "en"};

template <typename Thing, std::size_t N>
std::optional<Thing> Named(const std::array<Thing, N>& things, const std::array<std::string_view, N>& names,
                           std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    // The match is exact: "ko" is found, "KO" is not.
    if (found == names.end()) return std::nullopt;
    return things[static_cast<std::size_t>(found - names.begin())];
}

}  // namespace

std::string_view Name(Panel panel) {
    return kPanelNames[static_cast<std::size_t>(panel)];
}

std::string_view Name(Control control) {
    return kControlNames[static_cast<std::size_t>(control)];
}

std::string_view Name(Language language) {
    return kLanguageNames[static_cast<std::size_t>(language)];
}

std::optional<Panel> PanelNamed(std::string_view name) {
    return Named(kPanels, kPanelNames, name);
}

std::optional<Control> ControlNamed(std::string_view name) {
    return Named(kControls, kControlNames, name);
}

std::optional<Language> LanguageNamed(std::string_view name) {
    return Named(kLanguages, kLanguageNames, name);
}

}  // namespace lesson
