#include "cli/kvd_convert.h"

#include "cli/byte_input.h"
#include "cli/byte_output.h"
#include "cli/converter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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
    const auto converter = MakeConverter(from, to);
    Conversion conversion;
    converter->Append(input, conversion.bytes);
    converter->Finish(conversion.bytes);
    conversion.unmapped = converter->Unmapped();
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
    if (options.help || options.version) {
        Print(io.out, options.help ? std::string(HelpText())
                                   : std::string(kProgram) + " " + KVD_VERSION + "\n");
        errno = 0;
        if (std::fflush(io.out) != 0 || std::ferror(io.out) != 0) {
            PrintLine(io.err, std::string("cannot write standard output: ") +
                                  std::strerror(errno != 0 ? errno : EIO));
            return kExitFileError;
        }
        return kExitDone;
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

    const auto converter = MakeConverter(EffectiveInputFormat(options), options.to);
    std::vector<char> piece(kPieceSize);
    std::string bytes;
    // Under --strict, output stops at the first character left out; reading goes on to count.
    auto refused = [&] { return options.strict && converter->Unmapped().count > 0; };
    for (bool last = false; !last;) {
        std::size_t got = 0;
        if (!input.Read(piece.data(), piece.size(), got, error)) {
            PrintLine(io.err, "cannot read " + inputName + ": " + error);
            return kExitFileError;
        }
        last = got == 0;
        bytes.clear();
        if (last) {
            converter->Finish(bytes);
        } else {
            converter->Append(std::string_view(piece.data(), got), bytes);
        }
        if (!refused() && !output.Write(bytes, error)) {
            PrintLine(io.err, "cannot write " + outputName + ": " + error);
            return kExitFileError;
        }
    }

    const modEditor::UnmappedChars unmapped = converter->Unmapped();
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
