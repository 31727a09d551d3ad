#pragma once

#include <string>
#include <string_view>
#include <vector>

// Marks a phrase for the translation tools (lupdate takes it for QT_TRANSLATE_NOOP) and
// gives it back unchanged.
constexpr const char* TranslatablePhrase(const char* /*context*/, const char* text) {
    return text;
}

namespace lab {

// A piece of text the lab decides and each edition shows in its language: the key its
// translation is found by, and the arguments that fill its %1, %2, … in order. A piece that is
// not translated (punctuation between sentences) is shown as it is.
struct Caption {
    std::string_view key;
    std::vector<std::string> args;
    bool translated = true;
};

// The captions one after another in English, the language of their keys, each key's %1, %2, …
// filled with its arguments: what tests and tables read, where no translation is at hand.
std::string EnglishText(const std::vector<Caption>& captions);
std::string EnglishText(const Caption& caption);

// The context of the captions' keys, as the translation tools see it: the context every
// TranslatablePhrase of a caption names.
inline constexpr const char* kCaptionContext = "Lab";

}  // namespace lab
