#pragma once
// The one way numbers become text and text becomes numbers everywhere in the system: fixed-point
// reals rounded half away from zero, and the C library's prefix parsing, both independent of the
// process locale and of the floating-point rounding mode.

#include <string>
#include <string_view>

namespace os {

// Fixed point with `decimals` digits after the point (a negative count counts as 0). Rounds to the
// nearest value; an exact half, judged on the double's exact binary value, goes away from zero, so
// 0.125 gives "0.13" while 2.675 (really 2.67499999...) gives "2.67". A negative value keeps its
// minus sign even when it rounds to zero ("-0.000000"), as printf writes it. Infinities and NaN
// come out as "inf", "-inf" and "nan".
std::string formatFixed(double value, int decimals);

// Fixed point with every digit the value needs and no more: the shortest text parseDouble reads back
// as the very same double ("0.0033333333333333335", "300", "2.5", "-0"). Infinities and NaN come
// out as formatFixed gives them.
std::string formatShortest(double value);

// atof in the C locale: leading blanks skipped, the longest decimal prefix ([sign] digits [. digits]
// [e [sign] digits]) converted, 0 when there is none. Decimal forms only: "inf", "nan" and hex
// floats read as 0. Overflow gives +-infinity, underflow +-0.
double parseDouble(std::string_view text);

// atoi in the C locale: leading blanks skipped, [sign] digits converted, 0 when there is none.
// Values beyond the range of int saturate at its limits.
int parseInt(std::string_view text);

} // namespace os
