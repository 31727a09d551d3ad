#pragma once

#include <string_view>

namespace numbers {

// The conversions between a double and its decimal text that number text is built on.
//
// Two implementations give the same text and the same values: std_chars with
// std::to_chars/std::from_chars, and c_chars with snprintf/strtod for standard libraries that
// lack the floating point forms of those (the libc++ of Emscripten). The build defines
// DELTAPAD_DOUBLE_CHARS_C to choose c_chars; both are declared so that they can be compared.

struct DoubleParse {
    enum class Outcome { Ok, Overflow, Invalid };
    double value;
    Outcome outcome;
};

namespace std_chars {
char* WriteScientific(double value, int precision, char* first, char* last);
char* WriteShortest(double value, char* first, char* last);
DoubleParse ParseDouble(std::string_view text);
}  // namespace std_chars

namespace c_chars {
char* WriteScientific(double value, int precision, char* first, char* last);
char* WriteShortest(double value, char* first, char* last);
DoubleParse ParseDouble(std::string_view text);
}  // namespace c_chars

#ifdef DELTAPAD_DOUBLE_CHARS_C
namespace chars = c_chars;
#else
namespace chars = std_chars;
#endif

// A finite value in scientific notation with precision digits after the point, as
// std::to_chars with std::chars_format::scientific writes it ("1.00000000000000e+15").
// Returns the end of the text; the caller provides the room.
inline char* WriteScientific(double value, int precision, char* first, char* last) {
    return chars::WriteScientific(value, precision, first, last);
}

// The shortest text that reads back to value, as std::to_chars without a format writes it:
// of the shortest digits the closest to value, in fixed or scientific notation, whichever is
// shorter, fixed on a tie ("0.1", "1e+05", "120000", "-0", "inf", "-nan"). Returns the end of
// the text; the caller provides the room (32 chars are enough).
inline char* WriteShortest(double value, char* first, char* last) {
    return chars::WriteShortest(value, first, last);
}

// Text of the form -?digits[.digits][(e|E)[+-]digits], where one side of the point may have no
// digits ("1.", ".5"), as the correctly rounded double. Values too small for a double give the
// nearest one (a signed zero or a subnormal); Overflow beyond the largest double; Invalid when
// not all of the text is read. Text of any other form is for the caller to reject beforehand:
// the two implementations may read it differently.
inline DoubleParse ParseDouble(std::string_view text) { return chars::ParseDouble(text); }

}  // namespace numbers
