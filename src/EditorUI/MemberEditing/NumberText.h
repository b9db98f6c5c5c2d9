// Numbers as the editor's boxes show and read them. Every box reads typed numbers through ParseNumberText:
// "." is the decimal point whatever the process locale, the longest leading number counts, and what is not a
// finite number reads as 0, so a member never receives NaN or infinity. Stored values are converted by
// NumberTextTo, which saturates at the bounds of the member's type instead of overflowing.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace KestrinEngine {

// The number at the start of the text: blanks skipped, an optional sign, decimal digits with an optional '.',
// an optional exponent. A text without one, or whose number is not finite, gives 0.
double ParseNumberText(std::string_view text);

// The value for a member of type T: integers truncated toward zero and held within T's range, floats held
// within the finite floats, doubles unchanged.
template <typename T>
T NumberTextTo(double value)
{
    if constexpr (std::integral<T>) {
        // Compared in double: the bounds of every 32-bit and 16-bit type are exact there.
        if (!(value == value))
            return T(0);
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        const double high = static_cast<double>(std::numeric_limits<T>::max());
        if (value <= low)
            return std::numeric_limits<T>::min();
        if (value >= high)
            return std::numeric_limits<T>::max();
        return static_cast<T>(value);
    } else if constexpr (std::same_as<T, float>) {
        const double limit = static_cast<double>(std::numeric_limits<float>::max());
        if (value > limit)
            return std::numeric_limits<float>::max();
        if (value < -limit)
            return -std::numeric_limits<float>::max();
        return static_cast<float>(value);
    } else {
        static_assert(std::same_as<T, double>, "numbers are stored into integers, floats or doubles");
        return value;
    }
}

// The value written as the editor shows it: an output stream's default formatting (six significant figures
// for floating types, exponent form for large and small magnitudes) in the classic locale.
std::string FormatNumberText(double value);
std::string FormatNumberText(float value);
std::string FormatNumberText(std::int64_t value);
std::string FormatNumberText(std::uint64_t value);

// Whether a number box's text stands for `value`. A float: the text reads as the text the box would show
// for it, or as a float within a few steps of float precision of it (what was typed for it; a rotation typed
// in degrees comes back from its radians that close). A whole number: the text reads as exactly it, so 12.7
// does not stand for the 12 an integer member took. A box whose text does not is shown the value again.
bool NumberTextShows(std::string_view text, float value);
bool NumberTextShows(std::string_view text, double value);
template <std::integral T>
bool NumberTextShows(std::string_view text, T value)
{
    return ParseNumberText(text) == static_cast<double>(value);
}

// The same for every integer width: shown like its 64-bit value.
template <std::signed_integral T>
requires(!std::same_as<T, std::int64_t>) std::string FormatNumberText(T value)
{
    return FormatNumberText(static_cast<std::int64_t>(value));
}

template <std::unsigned_integral T>
requires(!std::same_as<T, std::uint64_t> && !std::same_as<T, bool>) std::string FormatNumberText(T value)
{
    return FormatNumberText(static_cast<std::uint64_t>(value));
}

} // namespace KestrinEngine
