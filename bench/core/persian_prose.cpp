/*
 * Generates pseudo-random Persian text, and the code stream mapped from it, once per size, and
 * keeps both until the program ends. A request looks up the byte count in a cache; only a size not
 * asked for before runs the generator, followed for a stream by the text mapping. Callers get a
 * reference into the cache, so benchmarks asking for one size read the same string.
 */
#include "bench/core/persian_prose.h"

#include "core/text_mapping.h"

#include <map>
#include <random>
#include <string_view>

namespace kvdBench {
namespace {

// Common words, a few with a zero-width non-joiner (U+200C) between their parts.
constexpr std::string_view kWords[] = {
    "این",
    "که",
    "از",
    "به",
    "در",
    "با",
    "را",
    "است",
    "برای",
    "یک",
    "تا",
    "آن",
    "کتاب",
    "خانه",
    "زبان",
    "فارسی",
    "نوشتن",
    "متن",
    "ایران",
    "شهر",
    "روز",
    "سال",
    "مردم",
    "کار",
    "دانشگاه",
    "پژوهش",
    "گفتگو",
    "چشم",
    "می\u200Cشود",
    "نمی\u200Cدانم",
    "کتاب\u200Cها",
    "بزرگ",
    "خوب",
    "ژاله",
    "اندیشه",
    "هوا",
    "آرام",
    "دریا",
    "گذشته",
    "آینده",
    "می\u200Cخواهد",
    "پیش",
};

constexpr std::string_view kDigits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};

std::string GenerateProse(std::size_t bytes) {
    // The fixed seed and the plain remainders below make the text repeatable: the C++ standard
    // fixes this engine's sequence, but not the results of its distributions.
    std::mt19937 random(1404);
    std::string text;
    // The loop can overshoot by its last word, mark and line end, which the extra room covers.
    text.reserve(bytes + 256);
    std::size_t lineChars = 0;
    while (text.size() < bytes) {
        const unsigned pick = random() % 100;
        if (pick < 8) {
            // A number of one to six digits.
            for (unsigned n = 1 + random() % 6; n > 0; --n) {
                text += kDigits[random() % 10];
            }
            lineChars += 4;
        } else {
            const std::string_view word = kWords[random() % std::size(kWords)];
            text += word;
            // Persian letters take two bytes each and U+200C three, so a word of five letters and
            // a non-joiner is 13 bytes and counts as 6.
            lineChars += word.size() / 2;
        }
        if (pick % 17 == 0) {
            text += random() % 2 ? "،" : ".";
        }
        if (lineChars >= 80) {
            text += "\r\n";
            lineChars = 0;
        } else {
            text += ' ';
            ++lineChars;
        }
    }
    // Zero means the text has just been given its line end.
    if (lineChars > 0) {
        text += "\r\n";
    }
    return text;
}

template <typename Make>
const std::string& Cached(std::map<std::size_t, std::string>& cache, std::size_t bytes, Make make) {
    auto found = cache.find(bytes);
    if (found == cache.end()) {
        // Map nodes stay where they are, so references handed out earlier survive later
        // insertions.
        found = cache.emplace(bytes, make(bytes)).first;
    }
    return found->second;
}

} // namespace

const std::string& PersianProse(std::size_t bytes) {
    static std::map<std::size_t, std::string> cache;
    return Cached(cache, bytes, GenerateProse);
}

const std::string& PersianProseStream(std::size_t bytes) {
    static std::map<std::size_t, std::string> cache;
    return Cached(cache, bytes, [](std::size_t size) {
        // A stream takes a little over twice the bytes of its text.
        return kvd::core::TextToStream(GenerateProse(size / 2)).stream;
    });
}

} // namespace kvdBench
