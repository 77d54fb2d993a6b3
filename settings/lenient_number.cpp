/*
 * Turns loosely written settings text into a double and rounds doubles to whole numbers. A scanner
 * gathers sign, mantissa and exponent without their blanks, and from_chars converts the cleaned
 * string. When the result is out of a double's range, an estimate of its power of ten picks
 * infinity or zero.
 */
#include "settings/lenient_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace kvd::settings {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks the text, skipping blanks, and collects the characters of the number in the form
// from_chars reads.
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : text_(text) {}

    // The next character that is not a blank, or 0 at the end.
    char Peek() {
        // Skipping moves the position for good, so blanks inside a number vanish: "1 2" reads as
        // 12.
        while (at_ < text_.size() && IsBlank(text_[at_])) {
            ++at_;
        }
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    // Call only after Peek has returned a character: Peek puts the position on a non-blank, and
    // there is no bounds check here.
    void Take(std::string& into) { into.push_back(text_[at_++]); }
    std::size_t Mark() const { return at_; }
    void Reset(std::size_t mark) { at_ = mark; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Roughly the power of ten of a number that a double cannot hold, enough to tell one too large
// from one too small: the place of its first non-zero digit plus its exponent.
long long DecimalMagnitude(std::string_view mantissa, std::string_view exponent) {
    constexpr long long kLimit = 1'000'000'000'000LL;
    long long place = 0;
    const auto point = mantissa.find('.');
    const auto integerDigits = mantissa.substr(0, point);
    const auto firstNonZero = integerDigits.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos) {
        place = static_cast<long long>(integerDigits.size() - firstNonZero);
    } else if (point != std::string_view::npos) {
        const auto fraction = mantissa.substr(point + 1);
        const auto nonZero = fraction.find_first_not_of('0');
        place = nonZero == std::string_view::npos ? -kLimit : -static_cast<long long>(nonZero);
    }
    long long power = 0;
    bool negative = false;
    // Skips the leading "e". An empty exponent must start at 0, as substr(1) on it would throw.
    for (const char c : exponent.substr(exponent.empty() ? 0 : 1)) {
        if (c == '-') {
            // No more digits are added once power reaches kLimit, so a very long exponent cannot
            // overflow it.
            negative = true;
        } else if (IsDigit(c) && power < kLimit) {
            power = power * 10 + (c - '0');
        }
    }
    return place + (negative ? -power : power);
}

} // namespace

double ReadLenientNumber(std::string_view text) {
    NumberScanner scanner(text);
    bool negative = false;
    if (const char sign = scanner.Peek(); sign == '+' || sign == '-') {
        // The sign is kept apart because from_chars rejects a leading "+". It is applied at the
        // end, so "-1e400" gives minus infinity.
        negative = sign == '-';
        std::string ignored;
        scanner.Take(ignored);
    }
    std::string mantissa;
    bool sawDigit = false;
    while (IsDigit(scanner.Peek())) {
        scanner.Take(mantissa);
        sawDigit = true;
    }
    if (scanner.Peek() == '.') {
        scanner.Take(mantissa);
        while (IsDigit(scanner.Peek())) {
            scanner.Take(mantissa);
            sawDigit = true;
        }
    }
    if (!sawDigit) {
        return 0.0;
    }
    // An exponent counts only when digits follow it; "1e" is 1.
    std::string exponent;
    if (const char e = scanner.Peek(); e == 'e' || e == 'E') {
        const std::size_t mark = scanner.Mark();
        scanner.Take(exponent);
        if (const char sign = scanner.Peek(); sign == '+' || sign == '-') {
            scanner.Take(exponent);
        }
        bool exponentDigit = false;
        while (IsDigit(scanner.Peek())) {
            scanner.Take(exponent);
            exponentDigit = true;
        }
        if (!exponentDigit) {
            exponent.clear();
            scanner.Reset(mark);
        }
    }
    // At least one digit was seen, so front() is valid; ".5" goes on as "0.5".
    if (mantissa.front() == '.') {
        mantissa.insert(mantissa.begin(), '0');
    }
    const std::string number = mantissa + exponent;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    // from_chars gives the same error for too large and too small and leaves value unchanged, so
    // the magnitude decides.
    if (error == std::errc::result_out_of_range) {
        value = DecimalMagnitude(mantissa, exponent) > 0 ? std::numeric_limits<double>::infinity()
                                                         : 0.0;
    } else if (error != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

double RoundHalfToEven(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) {
        return below;
    }
    if (fraction > 0.5) {
        return below + 1.0;
    }
    // For 3.5, below is 3, which is odd, so the result is 4. For -2.5, floor gives -3, also odd,
    // so the result is -2.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

} // namespace kvd::settings
