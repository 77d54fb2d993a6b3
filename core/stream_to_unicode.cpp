#include "core/stream_to_unicode.h"

#include "core/group_reader.h"
#include "core/output_buffer.h"
#include "core/stream_to_unicode_pieces.h"

#include <cstddef>
#include <cstdint>

namespace modConvert {
namespace {

constexpr std::array<std::string_view, 82> kCharEntries = {
    "\xD7\xB3", // 128
    "\xD7\xB4", // 129
    "\xD8\x8C", // 130
    "\xD8\x9B", // 131
    "\xD8\x9F", // 132
    "\xD8\xA1", // 133
    "\xD8\xA2", // 134
    "&#1571;",  // 135
    "&#1572;",  // 136
    "&#1573;",  // 137
    "&#1574;",  // 138
    "\xD8\xA7", // 139
    "\xD8\xA8", // 140
    "\xD8\xA9", // 141
    "\xD8\xAA", // 142
    "\xD8\xAB", // 143
    "\xD8\xAC", // 144
    "\xD8\xAD", // 145
    "\xD8\xAE", // 146
    "\xD8\xAF", // 147
    "\xD8\xB0", // 148
    "\xD8\xB1", // 149
    "\xD8\xB2", // 150
    "\xD8\xB3", // 151
    "\xD8\xB4", // 152
    "\xD8\xB5", // 153
    "\xD8\xB6", // 154
    "\xD8\xB7", // 155
    "\xD8\xB8", // 156
    "\xD8\xB9", // 157
    "\xD8\xBA", // 158
    "\xD9\x80", // 159
    "\xD9\x81", // 160
    "\xD9\x82", // 161
    "\xDA\xA9", // 162
    "\xD9\x84", // 163
    "\xD9\x85", // 164
    "\xD9\x86", // 165
    "\xD9\x87", // 166
    "\xD9\x88", // 167
    "\xDB\x8C", // 168
    "\xDB\x8C", // 169
    "&#1611;",  // 170
    "&#1612;",  // 171
    "&#1613;",  // 172
    "&#1614;",  // 173
    "&#1615;",  // 174
    "&#1616;",  // 175
    "&#1617;",  // 176
    "&#1618;",  // 177
    "\xDB\xB0", // 178
    "\xDB\xB1", // 179
    "\xDB\xB2", // 180
    "\xDB\xB3", // 181
    "\xDB\xB4", // 182
    "\xDB\xB5", // 183
    "\xDB\xB6", // 184
    "\xDB\xB7", // 185
    "\xDB\xB8", // 186
    "\xDB\xB9", // 187
    "&#1643;",  // 188
    "&#1644;",  // 189
    "\xD9\xAD", // 190
    "\xD9\xBE", // 191
    "\xDA\x86", // 192
    "\xDA\x98", // 193
    "&#1700;",  // 194
    "\xDA\xA9", // 195
    "\xDA\xAF", // 196
    "&#1728;",  // 197
    "\xDB\x8C", // 198
    "\xD9\x87", // 199
    "\xDB\xB0", // 200
    "\xDB\xB1", // 201
    "\xDB\xB2", // 202
    "\xDB\xB3", // 203
    "\xDB\xB4", // 204
    "\xDB\xB5", // 205
    "\xDB\xB6", // 206
    "\xDB\xB7", // 207
    "\xDB\xB8", // 208
    "\xDB\xB9", // 209
};

constexpr std::array<std::string_view, 82> kNumberEntries = {
    "&#1523;", // 128
    "&#1524;", // 129
    "&#1548;", // 130
    "&#1563;", // 131
    "&#1567;", // 132
    "&#1569;", // 133
    "&#1570;", // 134
    "&#1571;", // 135
    "&#1572;", // 136
    "&#1573;", // 137
    "&#1574;", // 138
    "&#1575;", // 139
    "&#1576;", // 140
    "&#1577;", // 141
    "&#1578;", // 142
    "&#1579;", // 143
    "&#1580;", // 144
    "&#1581;", // 145
    "&#1582;", // 146
    "&#1583;", // 147
    "&#1584;", // 148
    "&#1585;", // 149
    "&#1586;", // 150
    "&#1587;", // 151
    "&#1588;", // 152
    "&#1589;", // 153
    "&#1590;", // 154
    "&#1591;", // 155
    "&#1592;", // 156
    "&#1593;", // 157
    "&#1594;", // 158
    "&#1600;", // 159
    "&#1601;", // 160
    "&#1602;", // 161
    "&#1603;", // 162
    "&#1604;", // 163
    "&#1605;", // 164
    "&#1606;", // 165
    "&#1607;", // 166
    "&#1608;", // 167
    "&#1609;", // 168
    "&#1610;", // 169
    "&#1611;", // 170
    "&#1612;", // 171
    "&#1613;", // 172
    "&#1614;", // 173
    "&#1615;", // 174
    "&#1616;", // 175
    "&#1617;", // 176
    "&#1618;", // 177
    "&#1632;", // 178
    "&#1633;", // 179
    "&#1634;", // 180
    "&#1635;", // 181
    "&#1636;", // 182
    "&#1637;", // 183
    "&#1638;", // 184
    "&#1639;", // 185
    "&#1640;", // 186
    "&#1641;", // 187
    "&#1643;", // 188
    "&#1644;", // 189
    "&#1645;", // 190
    "&#1662;", // 191
    "&#1670;", // 192
    "&#1688;", // 193
    "&#1700;", // 194
    "&#1705;", // 195
    "&#1711;", // 196
    "&#1728;", // 197
    "&#1740;", // 198
    "&#1749;", // 199
    "&#1776;", // 200
    "&#1777;", // 201
    "&#1778;", // 202
    "&#1779;", // 203
    "&#1780;", // 204
    "&#1781;", // 205
    "&#1782;", // 206
    "&#1783;", // 207
    "&#1784;", // 208
    "&#1785;", // 209
};

constexpr std::string_view kZwnjReference = "&#8204;";
constexpr std::string_view kLineBreak = "\r\n";

// Groups numbered from here on have no character; they are dropped, as CodeToHtml drops them.
constexpr std::size_t kDroppedFrom = 210;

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

// The output of a group by its number, for each mode.
using Pieces = std::array<Piece, kDroppedFrom>;

constexpr Pieces MakePieces(const std::array<std::string_view, 82>& entries) {
    Pieces pieces{};
    for (std::size_t code = 0; code < 128; ++code) {
        const char c = static_cast<char>(code);
        pieces[code] = MakePiece(std::string_view(&c, 1));
    }
    // Decided by number, not by the group's text, so that no stray group ("060" at the end
    // of a stream) puts a raw "<" or ">" into a page.
    pieces['<'] = MakePiece("&#0060;");
    pieces['>'] = MakePiece("&#0062;");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        pieces[128 + i] = MakePiece(entries[i]);
    }
    return pieces;
}

constexpr Pieces kCharPieces = MakePieces(kCharEntries);
constexpr Pieces kNumberPieces = MakePieces(kNumberEntries);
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

const Pieces& PiecesOfMode(std::int16_t mode) {
    return mode == 0 ? kCharPieces : kNumberPieces;
}

} // namespace

const std::array<std::string_view, 82> CharTable = kCharEntries;
const std::array<std::string_view, 82> NumberTable = kNumberEntries;

std::string StreamToUnicode(std::string_view stream, std::int16_t mode) {
    std::string result;
    {
        OutputBuffer out(result, ExpectedSize(stream.size(), mode != 0));
        WriteGroups(PiecesOfMode(mode), out,
                    [stream](auto&&... onGroup) { ForEachGroup(stream, onGroup...); });
    } // the buffer cuts the result back to what was written
    return result;
}

void AppendStreamToUnicode(GroupReader& reader, std::string_view piece, std::int16_t mode,
                           std::string& out) {
    OutputBuffer buffer(out, ExpectedSize(piece.size(), mode != 0));
    WriteGroups(PiecesOfMode(mode), buffer,
                [&reader, piece](auto&&... onGroup) { reader.Feed(piece, onGroup...); });
}

void FinishStreamToUnicode(GroupReader& reader, std::int16_t mode, std::string& out) {
    OutputBuffer buffer(out, kLongestPiece * groupReading::kLookahead);
    WriteGroups(PiecesOfMode(mode), buffer,
                [&reader](auto&&... onGroup) { reader.Finish(onGroup...); });
}

} // namespace modConvert
