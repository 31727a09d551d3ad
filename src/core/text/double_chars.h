#pragma once

#include <string_view>

namespace numbers {

// The conversions between a double and its decimal text that number text is built on, the same
// in every build and in every locale: shortest digits by Dragonbox, reading by fast_float, so
// that the desktop and the WebAssembly build (whose standard library lacks the floating point
// std::to_chars and std::from_chars) write and read numbers alike.

struct DoubleParse {
    enum class Outcome { Ok, Overflow, Invalid };
    double value;
    Outcome outcome;
};

// A finite value in scientific notation with precision digits after the point, as
// std::to_chars with std::chars_format::scientific writes it ("1.00000000000000e+15"): the
// correctly rounded digits, ties to even. Returns the end of the text; the caller provides the
// room (precision + 10 chars are enough).
char* WriteScientific(double value, int precision, char* first, char* last);

// The shortest text that reads back to value, as std::to_chars without a format writes it:
// of the shortest digits the closest to value, in fixed or scientific notation, whichever is
// shorter, fixed on a tie ("0.1", "1e+05", "120000", "-0", "inf", "-nan"). Returns the end of
// the text; the caller provides the room (32 chars are enough).
char* WriteShortest(double value, char* first, char* last);

// Text of the form -?digits[.digits][(e|E)[+-]digits], where one side of the point may have no
// digits ("1.", ".5"), as the correctly rounded double. Values too small for a double give the
// nearest one (a signed zero or a subnormal); Overflow beyond the largest double; Invalid when
// not all of the text is read. Text of any other form ("inf", "nan", a leading '+') is for the
// caller to reject beforehand.
DoubleParse ParseDouble(std::string_view text);

}  // namespace numbers
