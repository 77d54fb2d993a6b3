#include "cli/kvd_convert.h"

#include "cli/byte_input.h"
#include "cli/byte_output.h"
#include "cli/stream_sources.h"
#include "cli/stream_writers.h"

#include <cstdio>
#include <vector>

#ifndef KVD_VERSION
#define KVD_VERSION "unknown"
#endif

namespace modBatch {
namespace {

// Big enough to make reads and writes cheap, small enough for the cache.
constexpr std::size_t kPieceSize = 1 << 18;

constexpr std::string_view kProgram = "kvd-convert";

void Print(std::FILE* to, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), to);
}

void PrintLine(std::FILE* to, std::string_view text) {
    std::string line(kProgram);
    line += ": ";
    line += text;
    line += '\n';
    Print(to, line);
}

std::string FileName(const std::string& path, std::string_view standardName) {
    return path.empty() ? std::string(standardName) : "\"" + path + "\"";
}

std::string CodePointName(char32_t codePoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

} // namespace

std::string LeftOutMessage(const modEditor::UnmappedChars& unmapped, bool refused) {
    std::string message = std::to_string(unmapped.count);
    message += unmapped.count == 1 ? " character" : " characters";
    message += " outside the code set";
    message += refused ? "" : " left out";
    message += ", the first at line " + std::to_string(unmapped.line) + ", column " +
               std::to_string(unmapped.column) + " (" + CodePointName(unmapped.codePoint) + ")";
    if (refused) {
        message += "; nothing written (--strict)";
    }
    return message;
}

Conversion ConvertBytes(std::string_view input, InputFormat from, OutputFormat to) {
    const auto source = MakeStreamSource(from);
    const auto writer = MakeStreamWriter(to);
    std::string stream;
    source->Append(input, stream);
    source->Finish(stream);
    Conversion conversion;
    writer->Append(stream, conversion.bytes);
    writer->Finish(conversion.bytes);
    conversion.unmapped = source->Unmapped();
    return conversion;
}

int RunKvdConvert(std::span<const std::string_view> args, const StandardStreams& io) {
    const ParsedCommandLine parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        PrintLine(io.err, parsed.error);
        Print(io.err, UsageText());
        return kExitUsage;
    }
    const Options& options = parsed.options;
    if (options.help) {
        Print(io.out, HelpText());
        return std::fflush(io.out) == 0 ? kExitDone : kExitFileError;
    }
    if (options.version) {
        Print(io.out, std::string(kProgram) + " " + KVD_VERSION + "\n");
        return std::fflush(io.out) == 0 ? kExitDone : kExitFileError;
    }

    const std::string inputName = FileName(options.input, "standard input");
    const std::string outputName = FileName(options.output, "standard output");
    std::string error;
    ByteInput input;
    if (!input.Open(options.input, io.in, error)) {
        PrintLine(io.err, "cannot read " + inputName + ": " + error);
        return kExitFileError;
    }
    ByteOutput output;
    if (!output.Open(options.output, io.out, options.strict, error)) {
        PrintLine(io.err, "cannot write " + outputName + ": " + error);
        return kExitFileError;
    }

    const auto source = MakeStreamSource(EffectiveInputFormat(options));
    const auto writer = MakeStreamWriter(options.to);
    std::vector<char> piece(kPieceSize);
    std::string stream;
    std::string bytes;
    // Under --strict, output stops at the first character left out; reading goes on to count.
    auto refused = [&] { return options.strict && source->Unmapped().count > 0; };
    auto convert = [&](bool last) {
        if (refused()) {
            return true;
        }
        bytes.clear();
        if (last) {
            writer->Append(stream, bytes);
            writer->Finish(bytes);
        } else {
            writer->Append(stream, bytes);
        }
        if (!output.Write(bytes, error)) {
            PrintLine(io.err, "cannot write " + outputName + ": " + error);
            return false;
        }
        return true;
    };

    for (;;) {
        std::size_t got = 0;
        if (!input.Read(piece.data(), piece.size(), got, error)) {
            PrintLine(io.err, "cannot read " + inputName + ": " + error);
            return kExitFileError;
        }
        stream.clear();
        if (got == 0) {
            source->Finish(stream);
            if (!convert(true)) {
                return kExitFileError;
            }
            break;
        }
        source->Append(std::string_view(piece.data(), got), stream);
        if (!convert(false)) {
            return kExitFileError;
        }
    }

    const modEditor::UnmappedChars unmapped = source->Unmapped();
    if (refused()) {
        output.Abandon();
        PrintLine(io.err, LeftOutMessage(unmapped, true));
        return kExitRefused;
    }
    if (!output.Commit(error)) {
        PrintLine(io.err, "cannot write " + outputName + ": " + error);
        return kExitFileError;
    }
    if (unmapped.count > 0) {
        PrintLine(io.err, LeftOutMessage(unmapped, false));
    }
    return kExitDone;
}

} // namespace modBatch
