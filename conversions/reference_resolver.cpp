/*
 * Replaces numeric character references and five named ones in text with the characters they stand
 * for, in UTF-8, and copies everything else unchanged. Append copies plain runs whole and gives
 * the characters after an "&" to Step one at a time. The state, the name so far and the number so
 * far are members, so a reference may be split between calls, and Finish has to follow the last
 * piece to settle one still open. Output is not scanned again: "&amp;lt;" gives "&lt;".
 */
#include "conversions/reference_resolver.h"

#include "core/utf8_append.h"
#include "core/windows1252.h"

#include <array>

namespace kvd::conversions {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

struct NamedReference {
    std::string_view name;
    char character;
    bool needsSemicolon;
};

// No name here is the start of another. TakeNameLetter relies on that: it settles a name as soon
// as it is complete, so a longer one beginning with "lt" could never be reached.
constexpr std::array<NamedReference, 5> kNamedReferences{{
    {"amp", '&', false},
    {"lt", '<', false},
    {"gt", '>', false},
    {"quot", '"', false},
    {"apos", '\'', true},
}};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

const NamedReference* Complete(std::string_view name) {
    for (const auto& reference : kNamedReferences) {
        if (reference.name == name) {
            return &reference;
        }
    }
    return nullptr;
}

bool IsNamePrefix(std::string_view name) {
    for (const auto& reference : kNamedReferences) {
        if (reference.name.starts_with(name)) {
            return true;
        }
    }
    return false;
}

} // namespace

void ReferenceResolver::Append(std::string_view text, std::string& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (state_ == State::Text) {
            // Plain text up to the next "&" is copied as one run.
            const std::size_t amp = text.find('&', i);
            const std::size_t end = amp == std::string_view::npos ? text.size() : amp;
            out.append(text.data() + i, end - i);
            if (amp == std::string_view::npos) {
                return;
            }
            state_ = State::Ampersand;
            name_.clear();
            i = amp + 1;
            continue;
        }
        Step(text[i], out);
        ++i;
    }
}

// One character while a reference is open; a character that ends a reference without being
// part of it is read again as text.
void ReferenceResolver::Step(char c, std::string& out) {
    bool taken = false;
    switch (state_) {
    case State::Text:
        break;
    case State::Ampersand:
        taken = TakeAfterAmpersand(c);
        break;
    case State::Hash:
        taken = TakeAfterHash(c);
        break;
    case State::HexMark:
        taken = TakeFirstHexDigit(c);
        break;
    case State::Decimal:
    case State::Hex:
        taken = TakeDigit(c, out);
        break;
    case State::Name:
        taken = TakeNameLetter(c, out);
        break;
    }
    if (!taken) {
        ReadAgainAsText(c, out);
    }
}

bool ReferenceResolver::TakeAfterAmpersand(char c) {
    if (c == '#') {
        state_ = State::Hash;
        return true;
    }
    if (IsNamePrefix(std::string_view(&c, 1))) {
        name_.assign(1, c);
        state_ = State::Name;
        return true;
    }
    return false;
}

bool ReferenceResolver::TakeAfterHash(char c) {
    if (c == 'x' || c == 'X') {
        // The mark is kept as written, so that EmitLiteral can give back "&#x" or "&#X" when no
        // hex digit follows.
        name_.assign(1, c);
        state_ = State::HexMark;
        return true;
    }
    if (IsDigit(c)) {
        value_ = static_cast<std::uint32_t>(c - '0');
        overflow_ = false;
        state_ = State::Decimal;
        return true;
    }
    return false;
}

bool ReferenceResolver::TakeFirstHexDigit(char c) {
    if (HexValue(c) < 0) {
        return false;
    }
    value_ = static_cast<std::uint32_t>(HexValue(c));
    overflow_ = false;
    state_ = State::Hex;
    return true;
}

// A digit of a numeric reference; anything else ends it, and a ";" ending it is its own.
bool ReferenceResolver::TakeDigit(char c, std::string& out) {
    const int digit = state_ == State::Decimal ? (IsDigit(c) ? c - '0' : -1) : HexValue(c);
    if (digit >= 0) {
        // The value is at most 0x10FFFF before each step, so even times 16 plus 15 it fits in 32
        // bits. Once it has passed the limit it is left alone, while further digits are still
        // consumed as part of the reference.
        if (!overflow_) {
            value_ =
                value_ * (state_ == State::Decimal ? 10 : 16) + static_cast<std::uint32_t>(digit);
            overflow_ = value_ > kLastCodePoint;
        }
        return true;
    }
    EmitNumber(out);
    state_ = State::Text;
    return c == ';';
}

// The next letter of a name while it can still become a reference; a complete name is
// resolved at its ";", or at any character when it needs none.
bool ReferenceResolver::TakeNameLetter(char c, std::string& out) {
    // Completeness is tested before c is added, so a name is resolved one character after its last
    // letter. In "&ampx" the "x" finds "amp" complete: "&" is written and "x" is read again as
    // text. In "&aposx" the semicolon is missing, so all of it stays as written.
    const NamedReference* reference = Complete(name_);
    if (reference == nullptr) {
        name_ += c;
        if (IsNamePrefix(name_)) {
            return true;
        }
        // c goes back out of the name because ReadAgainAsText handles it after the literal. Left
        // in, it would be written twice: "&amx" would give "&amxx".
        name_.pop_back();
        return false;
    }
    if (c == ';' || !reference->needsSemicolon) {
        out += reference->character;
        state_ = State::Text;
        return c == ';';
    }
    return false;
}

// The characters since "&" are no reference: they stay as written, and c is read again.
void ReferenceResolver::ReadAgainAsText(char c, std::string& out) {
    // In the Text state the reference has already been resolved and written, so only c remains to
    // be dealt with.
    if (state_ != State::Text) {
        EmitLiteral(out);
    }
    state_ = State::Text;
    // An "&" that ends one reference can open the next: "&#65&#66;" gives "AB".
    if (c == '&') {
        state_ = State::Ampersand;
        name_.clear();
    } else {
        out += c;
    }
}

void ReferenceResolver::EmitNumber(std::string& out) {
    char32_t c = overflow_ ? kReplacement : static_cast<char32_t>(value_);
    // Zero, surrogates and values past the last code point become U+FFFD. Values from 0x80 to 0x9F
    // are looked up in the table by the value itself, not by its distance from 0x80.
    if (c == 0 || c > kLastCodePoint || (c >= 0xD800 && c <= 0xDFFF)) {
        c = kReplacement;
    } else if (c >= 0x80 && c <= 0x9F) {
        c = kvd::core::kWindows1252[c];
    }
    kvd::core::AppendUtf8(c, out);
}

void ReferenceResolver::EmitLiteral(std::string& out) {
    out += '&';
    if (state_ == State::Hash || state_ == State::HexMark) {
        out += '#';
    }
    out += name_;
}

void ReferenceResolver::Finish(std::string& out) {
    switch (state_) {
    case State::Text:
        break;
    case State::Decimal:
    case State::Hex:
        EmitNumber(out);
        break;
    case State::Name:
        // At the end of input "&amp" still gives "&", but "&apos" stays as written, for want of
        // its semicolon.
        if (const NamedReference* reference = Complete(name_);
            reference != nullptr && !reference->needsSemicolon) {
            out += reference->character;
            break;
        }
        EmitLiteral(out);
        break;
    default:
        EmitLiteral(out);
        break;
    }
    // Back to the starting state, so the same resolver can take another text.
    state_ = State::Text;
    name_.clear();
    value_ = 0;
    overflow_ = false;
}

std::string ResolveReferences(std::string_view text) {
    std::string out;
    // The result does not outgrow the input: even the shortest numeric reference, "&#0", has three
    // bytes, as many as the U+FFFD it becomes.
    out.reserve(text.size());
    ReferenceResolver resolver;
    resolver.Append(text, out);
    resolver.Finish(out);
    return out;
}

} // namespace kvd::conversions
