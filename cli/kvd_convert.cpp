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
#include <utility>
#include <vector>

#ifndef KVD_VERSION
#define KVD_VERSION "unknown"
#endif

namespace kvd::cli {

using kvd::conversions::Converter;
using kvd::conversions::LeftOutKind;
using kvd::conversions::LeftOutMessage;
using kvd::conversions::MakeConverter;
using kvd::conversions::UncertainLinesMessage;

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

// What one pass left out, by kind, and the lines it read back without certainty.
struct LeftOut {
    kvd::core::UnmappedChars outsideCodeSet;
    kvd::core::UnmappedChars withoutGlyph;
    kvd::documents::UncertainLines uncertain;

    explicit LeftOut(const Converter& converter)
        : outsideCodeSet(converter.Unmapped()), withoutGlyph(converter.WithoutGlyph()),
          uncertain(converter.UncertainOrder()) {}
    bool Any() const { return outsideCodeSet.count > 0 || withoutGlyph.count > 0; }
};

// A line for each kind that the output left out; for output written, then one for the lines
// whose order is not certain, which --strict does not refuse.
void ReportLeftOut(std::FILE* err, const LeftOut& leftOut, bool refused) {
    if (leftOut.outsideCodeSet.count > 0) {
        PrintLine(err, LeftOutMessage(leftOut.outsideCodeSet, refused));
    }
    if (leftOut.withoutGlyph.count > 0) {
        PrintLine(err, LeftOutMessage(leftOut.withoutGlyph, refused, LeftOutKind::kWithoutGlyph));
    }
    if (!refused && leftOut.uncertain.count > 0) {
        PrintLine(err, UncertainLinesMessage(leftOut.uncertain));
    }
}

} // namespace

namespace {

int PrintHelpOrVersion(const Options& options, const StandardStreams& io) {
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

// The files of a run and the names its messages give them.
struct Files {
    Files(const std::string& input, std::string output)
        : inputName(input), outputName(std::move(output)) {}

    const std::string& inputName;
    std::string outputName;
    ByteInput input;
    ByteOutput output;
    std::string error;
};

// "cannot read" or "cannot write" a file, with the error of the last step.
int FileError(std::FILE* err, std::string_view cannot, const std::string& name,
              const std::string& error) {
    PrintLine(err, std::string(cannot) + " " + name + ": " + error);
    return kExitFileError;
}

// One pass over the input, its output written unless counting. Gives -1 when it ran
// through, else the exit code of the failure it reported.
int Pass(const Options& options, Files& files, std::vector<char>& piece, std::FILE* err,
         bool counting, std::optional<LeftOut>& leftOut) {
    const auto converter = MakeConverter(EffectiveInputFormat(options), options.to);
    // Under --strict, output stops at the first character left out; reading goes on.
    auto refused = [&] {
        return options.strict &&
               (converter->Unmapped().count > 0 || converter->WithoutGlyph().count > 0);
    };
    bool writeFailed = false;
    auto send = [&](std::string& bytes) {
        if (!counting && !writeFailed && !refused() && !files.output.Write(bytes, files.error)) {
            writeFailed = true;
        }
        bytes.clear();
    };
    converter->SetDrain(send);
    std::string bytes;
    for (bool last = false; !last;) {
        std::size_t got = 0;
        if (!files.input.Read(piece.data(), piece.size(), got, files.error)) {
            return FileError(err, "cannot read", files.inputName, files.error);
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
            return FileError(err, "cannot write", files.outputName, files.error);
        }
    }
    leftOut.emplace(*converter);
    return -1;
}

// The conversion between the open files; under countFirst a first pass only counts what
// would be left out.
int Convert(const Options& options, Files& files, std::FILE* err, bool countFirst) {
    std::vector<char> piece(kPieceSize);
    std::optional<LeftOut> leftOut;
    if (countFirst) {
        if (const int status = Pass(options, files, piece, err, true, leftOut); status >= 0) {
            return status;
        }
        if (leftOut->Any()) {
            ReportLeftOut(err, *leftOut, true);
            return kExitRefused;
        }
        if (!files.input.Rewind(files.error)) {
            return FileError(err, "cannot read", files.inputName, files.error);
        }
    }
    if (const int status = Pass(options, files, piece, err, false, leftOut); status >= 0) {
        return status;
    }
    if (options.strict && leftOut->Any()) {
        files.output.Abandon();
        ReportLeftOut(err, *leftOut, true);
        return kExitRefused;
    }
    if (!files.output.Commit(files.error)) {
        return FileError(err, "cannot write", files.outputName, files.error);
    }
    ReportLeftOut(err, *leftOut, false);
    return kExitDone;
}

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
        return PrintHelpOrVersion(options, io);
    }

    inputName = FileName(options.input, "standard input");
    Files files(inputName, FileName(options.output, "standard output"));
    if (!files.input.Open(options.input, io.in, files.error)) {
        return FileError(io.err, "cannot read", inputName, files.error);
    }
    // --strict to standard output, a device or a FIFO: a first pass over a file finds out
    // whether the text is refused, so the output need not be held back anywhere.
    const bool streams = ByteOutput::StreamsTo(options.output);
    const bool countFirst = options.strict && streams && files.input.CanReadAgain();
    if (!files.output.Open(options.output, io.out, options.strict && streams && !countFirst,
                           files.error)) {
        return FileError(io.err, "cannot write", files.outputName, files.error);
    }
    return Convert(options, files, io.err, countFirst);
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
