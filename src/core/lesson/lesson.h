#pragma once

// A lesson: a teacher's whole set-up of the lab, handed to a class as a file or a link. Opening
// one puts either edition in the same state; it starts nothing. Every member holds the
// program's start-up value unless the lesson says otherwise.

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/lab/pace.h"
#include "core/lab/run_settings.h"
#include "core/patterns/pattern_set.h"

namespace lesson {

// The panels a lesson opens, beside the window: Learning rate, Rate slider, Explain step, The
// unit and Challenges.
enum class Panel { Rate, Slider, Explain, Unit, Challenges };
inline constexpr std::array<Panel, 5> kPanels = {Panel::Rate, Panel::Slider, Panel::Explain, Panel::Unit,
                                                 Panel::Challenges};

// The controls a lesson hides: the train button with Run > Train, the test button, the pad,
// the trace grid, the learning curve, the weight map, the commands that edit, open or save the
// training set, and the run tool bar.
enum class Control { Train, Test, Pad, Grid, Curve, Weights, Patterns, RunBar };
inline constexpr std::array<Control, 8> kControls = {Control::Train, Control::Test,  Control::Pad,
                                                     Control::Grid,  Control::Curve, Control::Weights,
                                                     Control::Patterns, Control::RunBar};

enum class Language { Korean, English };
inline constexpr std::array<Language, 2> kLanguages = {Language::Korean, Language::English};

// The names the lesson's text spells them with ("rate", "runbar", "ko").
std::string_view Name(Panel panel);
std::string_view Name(Control control);
std::string_view Name(Language language);
// None for a name of no such thing (a later version's, or a misspelling).
std::optional<Panel> PanelNamed(std::string_view name);
std::optional<Control> ControlNamed(std::string_view name);
std::optional<Language> LanguageNamed(std::string_view name);

inline constexpr std::size_t kMaxTitleCharacters = 200;
inline constexpr std::size_t kMaxNoteCharacters = 2000;

struct Lesson {
    // Plain text; empty for none. The title is one line; the note may hold line breaks ('\n').
    std::string title;
    std::string note;
    patterns::PatternSet set = patterns::BuiltInDigits();
    // The texts of the two boxes, as they are typed.
    std::string epochs{lab::kStartEpochsText};
    std::string rate{lab::kStartRateText};
    // 0 (full speed) to lab::Pace::kSlowestSpeed.
    int speed = lab::Pace::kFullSpeed;
    // None: the user's own choice stays.
    std::optional<Language> language;
    bool classroom = false;
    // Exactly these panels are open and these controls hidden.
    std::set<Panel> panels;
    std::set<Control> hidden;

    bool operator==(const Lesson&) const = default;
};

}  // namespace lesson
