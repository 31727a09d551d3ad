#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/lab/classroom_digits.h"
#include "core/text/format_settings.h"

// What a cell of the trace grid shows of its exact text in the room it has. A number too wide
// keeps its sign, its magnitude and its exponent, rounded to fewer digits and marked as rounded,
// never cut to leading digits that read as a smaller number; other text is cut and marked as
// cut. The exact text stays the cell's: its tip, its copy, the CSV and a screen reader's.
namespace lab {

// Follows a number rounded to fit its cell, so that it never passes for the exact value.
inline constexpr std::string_view kRoundedMark = "\u2248";  // ≈
// Ends a text cut to fit its cell.
inline constexpr std::string_view kElisionMark = "\u2026";  // …

// The digits a number cell shows when it has the room: all of them, or classroom view's.
enum class CellDigits { Exact, Classroom };

struct ShownCell {
    std::string text;
    // A number rounded to fit its room, which its text ends in kRoundedMark to say.
    bool rounded = false;
};

// The width of a text in the units of the room.
using TextWidth = std::function<double(std::string_view)>;

// A number cell's text in classroom view: kClassroomDigits significant digits, though a whole
// number keeps every digit of its whole part ("75.78", "-2.048E57", "2147483647"); other text
// as it is.
std::string ClassroomCellText(std::string_view exact,
                              const numbers::FormatSettings& settings = numbers::CurrentFormatSettings());

// What a cell shows of its exact text in room: the text (classroom view's for a number with
// CellDigits::Classroom) when it fits; else a number rounded to the most digits that fit, in
// fixed or scientific form, with kRoundedMark ("-2.05E57≈", "2.1E9≈"); else the longest start
// of the text that fits with kElisionMark ("Out…"); kElisionMark alone when nothing fits.
ShownCell FitCellText(std::string_view exact, double room, const TextWidth& width, CellDigits digits,
                      const numbers::FormatSettings& settings = numbers::CurrentFormatSettings());

// The same in a room counted in characters, each character one wide.
ShownCell FitCellText(std::string_view exact, int roomCharacters, CellDigits digits,
                      const numbers::FormatSettings& settings = numbers::CurrentFormatSettings());

// The characters (code points) of UTF-8 text.
int CharacterCount(std::string_view text);

}  // namespace lab
