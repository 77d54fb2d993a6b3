#pragma once
// Reading a code stream group by group in place. The groups are exactly those of the
// step-by-step reading (PrepareStream, then NextGroup until the rest is empty), but no
// prepared copy is built: a CR LF at a group boundary is the line-break group, and four digits
// are tested and read as one word. Where the stream is not what the editor page writes (a lone
// CR or LF, a CR LF inside a group, stray characters), that one group is taken character by
// character from what preparing would give, so every stream reads alike and in linear time.
//
// Each group is handed to one of three calls, in stream order:
//   onZwnj()        the ZWNJ group "08204";
//   onLineBreak()   the line-break token "<en>" (a CR LF, or those four characters);
//   onCode(number)  any other group, with its GroupNumber.

#include "core/code_stream.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kvd::core {
namespace groupReading {

// With this many characters ahead a group is settled whatever follows: five prepared
// characters decide a group, and with part of a line-break token already read they take at
// most seven characters of the stream.
inline constexpr std::size_t kLookahead = 8;

// "08204" begins with the digits of 820, which is no code.
inline constexpr int kZwnjPrefixNumber = 820;

// The number of the four decimal digits at p, or -1 when any of them is not a digit.
inline int FourDigitNumber(const char* p) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t word;
        std::memcpy(&word, p, sizeof word);
        // Each byte is 0x30-0x39: high nibble 3, and adding 6 leaves it 3.
        if ((word & 0xF0F0F0F0u) != 0x30303030u ||
            ((word + 0x06060606u) & 0xF0F0F0F0u) != 0x30303030u) {
            return -1;
        }
        const std::uint32_t digits = word & 0x0F0F0F0Fu; // first digit in the lowest byte
        const std::uint32_t pairs = (digits * 10 + (digits >> 8)) & 0x00FF00FFu;
        return static_cast<int>((pairs & 0xFF) * 100 + (pairs >> 16));
    } else {
        int number = 0;
        for (int k = 0; k < 4; ++k) {
            if (p[k] < '0' || p[k] > '9') {
                return -1;
            }
            number = number * 10 + (p[k] - '0');
        }
        return number;
    }
}

// The numbers of the two four-digit groups at p; false when any of the eight characters is
// not a digit. The same sums as above, on both groups in one 64-bit word.
inline bool EightDigitNumbers(const char* p, int& first, int& second) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u;
        constexpr std::uint64_t kThrees = 0x3030303030303030u;
        if ((word & kHigh) != kThrees || ((word + 0x0606060606060606u) & kHigh) != kThrees) {
            return false;
        }
        const std::uint64_t digits = word & 0x0F0F0F0F0F0F0F0Fu;
        const std::uint64_t pairs = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
        const std::uint64_t quads = (pairs * 100 + (pairs >> 16)) & 0x0000FFFF0000FFFFu;
        first = static_cast<int>(quads & 0xFFFF);
        second = static_cast<int>(quads >> 32);
        return true;
    } else {
        first = FourDigitNumber(p);
        second = FourDigitNumber(p + 4);
        return first >= 0 && second >= 0;
    }
}

// A place in the prepared stream, given by the stream itself: the next character of the
// stream, and how many characters of the line-break token that a CR LF there stands for
// have been read already (0: none, the place is at the CR LF itself or elsewhere).
struct Cursor {
    const char* stream;
    std::size_t size;
    bool final; // the stream ends at size; else more may follow
    std::size_t at;
    std::uint8_t token;
};

// A group read character by character.
struct SteppedGroup {
    enum class Kind : std::uint8_t { kCode, kZwnj, kLineBreak, kUnsettled };
    Kind kind;
    int number; // GroupNumber of a kCode group
};

// NextGroup's rule applied to the prepared text at the cursor, which moves past the group.
// kUnsettled, the cursor left anywhere, when the group depends on what has not come yet.
// Out of line: only a stream that the page did not write comes here, and the fast loop keeps
// its state in registers when nothing it calls can see that state.
SteppedGroup ReadGroupStepwise(Cursor& cursor);

// The text being read: all of the stream (atEnd) or a part that more may follow.
struct GroupText {
    const char* stream;
    std::size_t size;
    bool atEnd;
};

// The caller's handlers for the three kinds of group.
template <class OnCode, class OnZwnj, class OnLineBreak>
struct GroupHandlers {
    GroupHandlers(OnCode& code, OnZwnj& zwnj, OnLineBreak& lineBreak)
        : onCode(code), onZwnj(zwnj), onLineBreak(lineBreak) {}

    OnCode& onCode;
    OnZwnj& onZwnj;
    OnLineBreak& onLineBreak;
};

// Reads groups from text.stream[at] on, with token characters of a line-break token there
// read already. Short of the end (atEnd false), stops at the first group that depends on what
// comes next; at the end, reads everything. Returns where it stopped, token updated.
template <class Handlers>
std::size_t ReadGroups(GroupText text, std::size_t at, std::uint8_t& token, Handlers on) {
    const char* const stream = text.stream;
    const std::size_t size = text.size;
    for (;;) {
        // With kLookahead characters ahead nothing depends on what follows, so no check is
        // needed before reading four or five characters.
        if (size - at >= kLookahead && token == 0) {
            // Two groups at a time while they are plain codes, the bulk of any page's stream.
            // Four digits other than "0820" are a code whatever follows them.
            int first;
            int second;
            if (size - at >= 2 * kLookahead && EightDigitNumbers(stream + at, first, second) &&
                first != kZwnjPrefixNumber) {
                on.onCode(first);
                at += 4;
                if (second != kZwnjPrefixNumber) {
                    on.onCode(second);
                    at += 4;
                }
                continue;
            }
            const int number = FourDigitNumber(stream + at);
            if (number >= 0) {
                if (number == kZwnjPrefixNumber && stream[at + 4] == kZwnjGroup[4]) {
                    on.onZwnj();
                    at += kZwnjGroup.size();
                } else {
                    on.onCode(number);
                    at += 4;
                }
                continue;
            }
            if (stream[at] == '\r' && stream[at + 1] == '\n') {
                on.onLineBreak();
                at += 2;
                continue;
            }
        } else if (at == size) {
            break;
        }
        // Anything else, and the last few characters, step by step (one call site, so that
        // the callers' handlers are inlined rather than reached through pointers).
        Cursor cursor{stream, size, text.atEnd, at, token};
        const SteppedGroup group = ReadGroupStepwise(cursor);
        if (group.kind == SteppedGroup::Kind::kUnsettled) {
            break; // never this far from the end, nor at the end
        }
        if (group.kind == SteppedGroup::Kind::kCode) {
            on.onCode(group.number);
        } else if (group.kind == SteppedGroup::Kind::kZwnj) {
            on.onZwnj();
        } else {
            on.onLineBreak();
        }
        at = cursor.at;
        token = cursor.token;
    }
    return at;
}

} // namespace groupReading

// Every group of the whole stream.
template <class OnCode, class OnZwnj, class OnLineBreak>
void ForEachGroup(std::string_view stream, OnCode&& onCode, OnZwnj&& onZwnj,
                  OnLineBreak&& onLineBreak) {
    std::uint8_t token = 0;
    groupReading::ReadGroups({stream.data(), stream.size(), true}, 0, token,
                             groupReading::GroupHandlers(onCode, onZwnj, onLineBreak));
}

// The same for a stream that arrives in pieces split anywhere (inside a group, between CR and
// LF): each piece gives every group that it settles, Finish the rest, and together they are
// the groups of the whole stream. Fewer than kLookahead characters are held between pieces:
// only those of a group that what comes next may still change.
class GroupReader {
public:
    template <class OnCode, class OnZwnj, class OnLineBreak>
    void Feed(std::string_view piece, OnCode&& onCode, OnZwnj&& onZwnj, OnLineBreak&& onLineBreak) {
        std::size_t at = 0;
        if (heldSize_ > 0) {
            // The held characters and the start of the piece, read together until the reading
            // has passed into the piece.
            char joined[groupReading::kLookahead + kBridge];
            const std::size_t take = std::min(piece.size(), kBridge);
            std::memcpy(joined, held_, heldSize_);
            std::memcpy(joined + heldSize_, piece.data(), take);
            const std::size_t size = heldSize_ + take;
            const std::size_t stop =
                groupReading::ReadGroups({joined, size, false}, 0, token_,
                                         groupReading::GroupHandlers(onCode, onZwnj, onLineBreak));
            if (stop < heldSize_) { // the piece was too short to settle anything held
                Hold(joined + stop, size - stop);
                return;
            }
            at = stop - heldSize_;
        }
        at = groupReading::ReadGroups({piece.data(), piece.size(), false}, at, token_,
                                      groupReading::GroupHandlers(onCode, onZwnj, onLineBreak));
        Hold(piece.data() + at, piece.size() - at);
    }

    // Reads what is held as the end of the stream, then starts afresh.
    template <class OnCode, class OnZwnj, class OnLineBreak>
    void Finish(OnCode&& onCode, OnZwnj&& onZwnj, OnLineBreak&& onLineBreak) {
        groupReading::ReadGroups({held_, heldSize_, true}, 0, token_,
                                 groupReading::GroupHandlers(onCode, onZwnj, onLineBreak));
        heldSize_ = 0;
        token_ = 0;
    }

private:
    // Enough of a piece that the joined reading always reaches past the held characters.
    static constexpr std::size_t kBridge = 2 * groupReading::kLookahead;

    void Hold(const char* rest, std::size_t size) {
        std::memmove(held_, rest, size); // rest may lie in held_ already
        heldSize_ = static_cast<std::uint8_t>(size);
    }

    char held_[groupReading::kLookahead] = {};
    std::uint8_t heldSize_ = 0;
    std::uint8_t token_ = 0; // characters of a line-break token at held_[0] read already
};

} // namespace kvd::core
