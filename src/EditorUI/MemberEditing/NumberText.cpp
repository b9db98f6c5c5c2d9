// Reading and writing the editor's numbers without the C library's locale-dependent conversions.
#include "EditorUI/MemberEditing/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace KestrinEngine {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the run of digits from `at`.
std::size_t DigitsFrom(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end - at;
}

template <typename T>
std::string Format(T value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

} // namespace

double ParseNumberText(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // The longest prefix of the form digits [ '.' digits ] [ ('e'|'E') [sign] digits ], with a digit somewhere
    // in the mantissa; nothing else (no "inf", "nan" or hexadecimal) is a number here.
    const std::size_t start = at;
    std::size_t end = at + DigitsFrom(text, at);
    std::size_t mantissaDigits = end - at;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction = DigitsFrom(text, end + 1);
        mantissaDigits += fraction;
        end += 1 + fraction;
    }
    if (mantissaDigits == 0)
        return 0.0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (const std::size_t digits = DigitsFrom(text, exponent); digits > 0)
            end = exponent + digits;
    }

    double value = 0.0;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    const auto [stopped, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || stopped != last || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

std::string FormatNumberText(double value)
{
    return Format(value);
}

std::string FormatNumberText(float value)
{
    return Format(value);
}

std::string FormatNumberText(std::int64_t value)
{
    return Format(value);
}

std::string FormatNumberText(std::uint64_t value)
{
    return Format(value);
}

bool NumberTextShows(std::string_view text, float value)
{
    const double typed = ParseNumberText(text);
    if (typed == ParseNumberText(FormatNumberText(value)))
        return true;
    // A number beyond the floats does not stand for the largest float it was stored as.
    if (std::abs(typed) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    const auto read = static_cast<float>(typed);
    const float closeness = 4.0f * std::numeric_limits<float>::epsilon() * std::max(std::abs(read), std::abs(value));
    return std::abs(read - value) <= closeness;
}

bool NumberTextShows(std::string_view text, double value)
{
    const double typed = ParseNumberText(text);
    return typed == value || typed == ParseNumberText(FormatNumberText(value));
}

} // namespace KestrinEngine
