#include "cli/kvd_convert.h"

#include "cli/byte_input.h"
#include "cli/byte_output.h"
#include "conversions/converter.h"
#include "conversions/left_out_message.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#ifndef KVD_VERSION
#define KVD_VERSION "unknown"
#endif

namespace kvd::cli {

using kvd::conversions::Converter;
using kvd::conversions::LeftOutKind;
using kvd::conversions::LeftOutMessage;
using kvd::conversions::MakeConverter;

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

// What one pass left out, by kind.
struct LeftOut {
    kvd::core::UnmappedChars outsideCodeSet;
    kvd::core::UnmappedChars withoutGlyph;

    explicit LeftOut(const Converter& converter)
        : outsideCodeSet(converter.Unmapped()), withoutGlyph(converter.WithoutGlyph()) {}
    bool Any() const { return outsideCodeSet.count > 0 || withoutGlyph.count > 0; }
};

// A line for each kind that the output left out.
void ReportLeftOut(std::FILE* err, const LeftOut& leftOut, bool refused) {
    if (leftOut.outsideCodeSet.count > 0) {
        PrintLine(err, LeftOutMessage(leftOut.outsideCodeSet, refused));
    }
    if (leftOut.withoutGlyph.count > 0) {
        PrintLine(err, LeftOutMessage(leftOut.withoutGlyph, refused, LeftOutKind::kWithoutGlyph));
    }
}

} // namespace

namespace {

// The run; names the input in inputName as soon as it is known.
int Run(std::span<const std::string_view> args, const StandardStreams& io, std::string& inputName) {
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

    inputName = FileName(options.input, "standard input");
    const std::string outputName = FileName(options.output, "standard output");
    std::string error;
    ByteInput input;
    if (!input.Open(options.input, io.in, error)) {
        PrintLine(io.err, "cannot read " + inputName + ": " + error);
        return kExitFileError;
    }
    // --strict to standard output, a device or a FIFO: a first pass over a file finds out
    // whether the text is refused, so the output need not be held back anywhere.
    const bool streams = ByteOutput::StreamsTo(options.output);
    const bool countFirst = options.strict && streams && input.CanReadAgain();
    ByteOutput output;
    if (!output.Open(options.output, io.out, options.strict && streams && !countFirst, error)) {
        PrintLine(io.err, "cannot write " + outputName + ": " + error);
        return kExitFileError;
    }

    const InputFormat from = EffectiveInputFormat(options);
    std::vector<char> piece(kPieceSize);
    // One pass over the input, its output written unless counting. Gives -1 when it ran
    // through, else the exit code of the failure it reported.
    auto pass = [&](bool counting, std::optional<LeftOut>& leftOut) {
        const auto converter = MakeConverter(from, options.to);
        // Under --strict, output stops at the first character left out; reading goes on.
        auto refused = [&] {
            return options.strict &&
                   (converter->Unmapped().count > 0 || converter->WithoutGlyph().count > 0);
        };
        bool writeFailed = false;
        auto send = [&](std::string& bytes) {
            if (!counting && !writeFailed && !refused() && !output.Write(bytes, error)) {
                writeFailed = true;
            }
            bytes.clear();
        };
        converter->SetDrain(send);
        std::string bytes;
        for (bool last = false; !last;) {
            std::size_t got = 0;
            if (!input.Read(piece.data(), piece.size(), got, error)) {
                PrintLine(io.err, "cannot read " + inputName + ": " + error);
                return static_cast<int>(kExitFileError);
            }
            last = got == 0;
            bytes.clear();
            if (last) {
                converter->Finish(bytes);
            } else {
                converter->Append(std::string_view(piece.data(), got), bytes);
            }
            send(bytes);
            if (writeFailed) {
                PrintLine(io.err, "cannot write " + outputName + ": " + error);
                return static_cast<int>(kExitFileError);
            }
        }
        leftOut.emplace(*converter);
        return -1;
    };

    std::optional<LeftOut> leftOut;
    if (countFirst) {
        if (const int status = pass(true, leftOut); status >= 0) {
            return status;
        }
        if (leftOut->Any()) {
            ReportLeftOut(io.err, *leftOut, true);
            return kExitRefused;
        }
        if (!input.Rewind(error)) {
            PrintLine(io.err, "cannot read " + inputName + ": " + error);
            return kExitFileError;
        }
    }
    if (const int status = pass(false, leftOut); status >= 0) {
        return status;
    }
    if (options.strict && leftOut->Any()) {
        output.Abandon();
        ReportLeftOut(io.err, *leftOut, true);
        return kExitRefused;
    }
    if (!output.Commit(error)) {
        PrintLine(io.err, "cannot write " + outputName + ": " + error);
        return kExitFileError;
    }
    ReportLeftOut(io.err, *leftOut, false);
    return kExitDone;
}

} // namespace

int RunKvdConvert(std::span<const std::string_view> args, const StandardStreams& io) {
    std::string inputName;
    // Running out of memory, on this thread or on a worker (whose future hands it on), fails the
    // run like a file that cannot be read: by the time it is caught here the output is
    // abandoned and its temporary file removed. Nothing is built for the message but its parts.
    try {
        return Run(args, io, inputName);
    } catch (const std::bad_alloc&) {
        Print(io.err, kProgram);
        Print(io.err, inputName.empty() ? ": " : ": cannot convert ");
        Print(io.err, inputName);
        Print(io.err, inputName.empty() ? "" : ": ");
        Print(io.err, std::strerror(ENOMEM));
        Print(io.err, "\n");
        return kExitFileError;
    }
}

int CloseStandardOutput(const StandardStreams& io, int exitCode) {
    // Some systems report a failed write only when the file is closed.
    errno = 0;
    if (std::fclose(io.out) != 0 && exitCode == kExitDone) {
        PrintLine(io.err, std::string("cannot write standard output: ") +
                              std::strerror(errno != 0 ? errno : EIO));
        return kExitFileError;
    }
    return exitCode;
}

} // namespace kvd::cli
