#include "core/stream_to_unicode.h"

#include "core/code_set_data.h"
#include "core/group_reader.h"
#include "core/output_buffer.h"
#include "core/stream_to_unicode_pieces.h"

#include <cstddef>
#include <cstdint>

namespace kvd::core {
namespace {

using modConvert::UnicodeMode;
using modConvert::UnicodeTarget;
using modConvert::WritesNumbers;

namespace codeSetData = kvd::core::codeSetData;

using codeSetData::kCharOutputs;
using codeSetData::kCodePoints;

// One group's output, padded to a fixed size so that it is copied in one move.
struct Piece {
    char text[8];
    std::uint8_t size;
};

constexpr Piece MakePiece(std::string_view text) {
    Piece piece{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        piece.text[i] = text[i];
    }
    piece.size = static_cast<std::uint8_t>(text.size());
    return piece;
}

constexpr std::size_t kTableSize = kCodePoints.size();

// The number output of a code is the reference of its character: "&#" + decimal + ";".
constexpr std::array<Piece, kTableSize> kReferences = [] {
    std::array<Piece, kTableSize> references{};
    for (std::size_t i = 0; i < kTableSize; ++i) {
        char digits[5];
        int n = 0;
        for (unsigned value = kCodePoints[i]; value != 0 || n == 0; value /= 10) {
            digits[n++] = static_cast<char>('0' + value % 10);
        }
        Piece& reference = references[i];
        reference.text[reference.size++] = '&';
        reference.text[reference.size++] = '#';
        while (n > 0) {
            reference.text[reference.size++] = digits[--n];
        }
        reference.text[reference.size++] = ';';
    }
    return references;
}();

constexpr std::array<std::string_view, kTableSize> kNumberEntries = [] {
    std::array<std::string_view, kTableSize> entries{};
    for (std::size_t i = 0; i < kTableSize; ++i) {
        entries[i] = std::string_view(kReferences[i].text, kReferences[i].size);
    }
    return entries;
}();

constexpr std::string_view kZwnjReference = "&#8204;";
constexpr std::string_view kLineBreak = "\r\n";

// Groups numbered from here on have no character; they are dropped, as CodeToHtml drops them.
constexpr std::size_t kDroppedFrom = 210;

// The output of a group by its number, for each mode.
using Pieces = std::array<Piece, kDroppedFrom>;

constexpr Pieces MakePieces(const std::array<std::string_view, 82>& entries, UnicodeTarget target) {
    Pieces pieces{};
    for (std::size_t code = 0; code < 128; ++code) {
        const char c = static_cast<char>(code);
        pieces[code] = MakePiece(std::string_view(&c, 1));
    }
    // Decided by number, not by the group's text, so that no stray group ("060" at the end
    // of a stream) puts a raw "<" or ">" into a page.
    pieces['<'] = MakePiece("&#0060;");
    pieces['>'] = MakePiece("&#0062;");
    if (target == UnicodeTarget::Page) {
        pieces['&'] = MakePiece("&amp;");
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        pieces[128 + i] = MakePiece(entries[i]);
    }
    return pieces;
}

constexpr Pieces kCharPieces = MakePieces(kCharOutputs, UnicodeTarget::Text);
constexpr Pieces kNumberPieces = MakePieces(kNumberEntries, UnicodeTarget::Text);
constexpr Pieces kCharPagePieces = MakePieces(kCharOutputs, UnicodeTarget::Page);
constexpr Pieces kNumberPagePieces = MakePieces(kNumberEntries, UnicodeTarget::Page);
constexpr std::size_t kLongestPiece = sizeof Piece::text;

void PutNumbered(int number, const Pieces& pieces, OutputBuffer& out) {
    if (static_cast<std::size_t>(number) < kDroppedFrom) {
        const Piece& piece = pieces[static_cast<std::size_t>(number)];
        out.PutPadded<kLongestPiece>(piece.text, piece.size);
    }
}

// A first guess of the output's size: in character mode most groups give two bytes, in
// number mode seven. The buffer grows if the guess is short.
std::size_t ExpectedSize(std::size_t streamSize, bool numbers) {
    return (numbers ? streamSize / 4 * 7 : streamSize / 2) + kLongestPiece;
}

// Writes the output of every group the reader gives. The buffer is the caller's, so that a
// whole stream and a stream in pieces share one loop.
template <class Read>
void WriteGroups(const Pieces& pieces, OutputBuffer& out, Read read) {
    read(
        [&](int number) {
            out.Reserve(kLongestPiece);
            PutNumbered(number, pieces, out);
        },
        [&] {
            out.Reserve(kLongestPiece);
            out.Put(kZwnjReference.data(), kZwnjReference.size());
        },
        [&] {
            out.Reserve(kLongestPiece);
            out.Put(kLineBreak.data(), kLineBreak.size());
        });
}

const Pieces& PiecesFor(UnicodeMode mode, UnicodeTarget target) {
    if (target == UnicodeTarget::Page) {
        return WritesNumbers(mode) ? kNumberPagePieces : kCharPagePieces;
    }
    return WritesNumbers(mode) ? kNumberPieces : kCharPieces;
}

} // namespace

void AppendStreamToUnicode(GroupReader& reader, std::string_view piece, UnicodeMode mode,
                           std::string& out, UnicodeTarget target) {
    OutputBuffer buffer(out, ExpectedSize(piece.size(), WritesNumbers(mode)));
    WriteGroups(PiecesFor(mode, target), buffer,
                [&reader, piece](auto&&... onGroup) { reader.Feed(piece, onGroup...); });
}

void FinishStreamToUnicode(GroupReader& reader, UnicodeMode mode, std::string& out,
                           UnicodeTarget target) {
    OutputBuffer buffer(out, kLongestPiece * groupReading::kLookahead);
    WriteGroups(PiecesFor(mode, target), buffer,
                [&reader](auto&&... onGroup) { reader.Finish(onGroup...); });
}

} // namespace kvd::core

namespace modConvert {

const std::array<std::string_view, 82> CharTable = kvd::core::codeSetData::kCharOutputs;
const std::array<std::string_view, 82> NumberTable = kvd::core::kNumberEntries;

std::string StreamToUnicode(std::string_view stream, UnicodeMode mode, UnicodeTarget target) {
    std::string result;
    {
        kvd::core::OutputBuffer out(result,
                                    kvd::core::ExpectedSize(stream.size(), WritesNumbers(mode)));
        kvd::core::WriteGroups(
            kvd::core::PiecesFor(mode, target), out,
            [stream](auto&&... onGroup) { kvd::core::ForEachGroup(stream, onGroup...); });
    } // the buffer cuts the result back to what was written
    return result;
}

} // namespace modConvert
