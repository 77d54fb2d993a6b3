/*
 * Turns the argument list into Options in one pass from left to right, stopping at the first
 * error. Each argument is tried as the input name, then as "--", then as a flag, then as an option
 * with a value, and what fits none of these is an error. TakeFlag and TakeValue fill the Options,
 * while ValuesSeen and two local flags keep what the Options alone cannot show. The input format
 * is not settled during parsing: EffectiveInputFormat derives it afterwards from the finished
 * Options.
 */
#include "cli/command_line.h"

#include <cctype>

namespace kvd::cli {

using kvd::conversions::InputFormatNamed;
using kvd::conversions::InputFormatNames;
using kvd::conversions::OutputFormatNamed;
using kvd::conversions::OutputFormatNames;
namespace {

bool EndsWithKvdExtension(std::string_view path) {
    constexpr std::string_view kExtension = ".kvd";
    // Keeps the subtraction below from wrapping round for short names, the empty name of standard
    // input among them.
    if (path.size() < kExtension.size()) {
        return false;
    }
    const std::string_view tail = path.substr(path.size() - kExtension.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        // Only the path's side is lowered, so kExtension has to stay in lower case. "notes.KVD"
        // has 9 characters, its tail starts at 5, and ".KVD" matches. The cast is needed because
        // tolower is undefined for negative values, which bytes of a UTF-8 name can be where char
        // is signed.
        if (std::tolower(static_cast<unsigned char>(tail[i])) != kExtension[i]) {
            return false;
        }
    }
    return true;
}

// Splits "--name=value"; value is empty and false is returned when there is no "=".
bool SplitInlineValue(std::string_view arg, std::string_view& name, std::string_view& value) {
    // The first "=" splits, so "--output=a=b" gives the name "--output" and the value "a=b". Short
    // options are not split: "-o=x" stays whole and ends up as an unknown option.
    const std::size_t equals = arg.find('=');
    if (!arg.starts_with("--") || equals == std::string_view::npos) {
        name = arg;
        return false;
    }
    name = arg.substr(0, equals);
    value = arg.substr(equals + 1);
    return true;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

// The options with a value seen so far: each may be given once.
struct ValuesSeen {
    // Options cannot stand in for these flags: "-o -" leaves output empty and "--to vgf" sets what
    // is already the default, so a repeat would go unnoticed.
    bool output = false;
    bool from = false;
    bool to = false;
};

bool IsValueOption(std::string_view name) {
    // Keep this list in step with TakeValue, whose last branch takes every name other than --from
    // and --to as the output option.
    return name == "--from" || name == "--to" || name == "-o" || name == "--output";
}

// Takes an option without a value; false when arg is none of them.
bool TakeFlag(std::string_view arg, Options& options) {
    // The whole argument is compared, so "--strict=yes" is not a flag and is later refused as an
    // unknown option.
    if (arg == "--help" || arg == "-h") {
        options.help = true;
    } else if (arg == "--version") {
        options.version = true;
    } else if (arg == "--strict") {
        options.strict = true;
    } else {
        return false;
    }
    return true;
}

// Takes the value of one of the value options; gives the error, or an empty text.
std::string TakeValue(std::string_view name, std::string_view value, Options& options,
                      ValuesSeen& seen) {
    if (name == "--from") {
        if (seen.from) {
            return "--from given more than once";
        }
        seen.from = true;
        options.from = InputFormatNamed(value);
        if (!options.from) {
            return "unknown input format " + Quoted(value) + " (use one of " +
                   std::string(InputFormatNames()) + ")";
        }
    } else if (name == "--to") {
        if (seen.to) {
            return "--to given more than once";
        }
        seen.to = true;
        const auto to = OutputFormatNamed(value);
        if (!to) {
            return "unknown output format " + Quoted(value) + " (use one of " +
                   std::string(OutputFormatNames()) + ")";
        }
        options.to = *to;
    } else {
        if (seen.output) {
            return "more than one output file";
        }
        if (value.empty()) {
            // An empty name is refused because an empty options.output means standard output,
            // which has to be asked for with "-".
            return "empty output file name";
        }
        seen.output = true;
        options.output = value == "-" ? std::string() : std::string(value);
    }
    return {};
}

} // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    bool haveInput = false;
    bool optionsEnded = false;
    ValuesSeen seen;

    // Returns a copy of parsed, with the options taken so far still in it; callers have to look at
    // error first.
    auto fail = [&parsed](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" is an input, not an option. After "--" everything is, so "-- -x" reads a file
        // named "-x", though "-" still means standard input.
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            if (haveInput) {
                return fail("more than one input file: " + Quoted(options.input) + " and " +
                            Quoted(arg));
            }
            // options.input cannot show this, since it is empty both before any input and after
            // "-".
            haveInput = true;
            options.input = arg == "-" ? std::string() : std::string(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Parsing goes on after --help or --version, so a mistake later in the line is still
        // reported as an error.
        if (TakeFlag(arg, options)) {
            continue;
        }

        std::string_view name;
        std::string_view value;
        const bool inlineValue = SplitInlineValue(arg, name, value);
        if (!IsValueOption(name)) {
            return fail("unknown option " + Quoted(arg));
        }
        // Tests whether "=" was there, not whether value is empty: "--from=" has an empty value
        // and does not swallow the next argument.
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                return fail("option " + Quoted(name) + " needs a value");
            }
            // The next argument is taken whatever it looks like: "-o -" selects standard output,
            // and "-o --strict" names a file "--strict" without turning strict on. The increment
            // keeps the loop from reading it again.
            value = args[++i];
        }
        if (std::string error = TakeValue(name, value, options, seen); !error.empty()) {
            return fail(std::move(error));
        }
    }
    return parsed;
}

InputFormat EffectiveInputFormat(const Options& options) {
    // --from wins over the name, so "--from utf8 a.kvd" is read as UTF-8 text.
    if (options.from) {
        return *options.from;
    }
    return EndsWithKvdExtension(options.input) ? InputFormat::Kvd : InputFormat::Utf8;
}

std::string_view UsageText() {
    // The synopsis line is repeated in HelpText; change both together.
    return "Usage: kvd-convert [--from FORMAT] [--to FORMAT] [--strict] [-o OUTPUT] [INPUT]\n"
           "Try \"kvd-convert --help\" for more.\n";
}

std::string_view HelpText() {
    // The format names are spelled out here, while the unknown-format errors take theirs from
    // InputFormatNames and OutputFormatNames, so a new format needs a line here as well.
    return "Usage: kvd-convert [--from FORMAT] [--to FORMAT] [--strict] [-o OUTPUT] [INPUT]\n"
           "\n"
           "Converts Persian text between the formats of Kelvane Persian VGF Editor.\n"
           "INPUT is a file, or standard input when absent or \"-\". OUTPUT is a file\n"
           "(replaced only once the conversion has succeeded), or standard output.\n"
           "\n"
           "Input formats (--from; default kvd for an INPUT ending in .kvd, else utf8):\n"
           "  kvd          a document, read as Open reads it\n"
           "  utf8         UTF-8 text, taken literally\n"
           "  utf8-number  UTF-8 text with numeric character references (&#1575; &#x627;)\n"
           "               and &amp; &lt; &gt; &quot; &apos; resolved\n"
           "  stream       a code stream as the editor page reports it\n"
           "  vgf          glyph text for the VGF fonts, back to editable Persian: keheh,\n"
           "               farsi yeh, Persian digits and punctuation\n"
           "  vgf-ascii    the same with ASCII digits and punctuation\n"
           "  forms        shaped Unicode (presentation forms in visual order), back to\n"
           "               editable Persian in reading order\n"
           "\n"
           "Output formats (--to; default vgf):\n"
           "  vgf          glyph text for the VGF fonts, one byte per position\n"
           "  utf8         as Export > UTF-8 (Char)\n"
           "  utf8-number  as Export > UTF-8 (Number)\n"
           "  html         as Save As File > HTML with \"Persian VGF Convert\" selected\n"
           "  html-number  as Save As File > HTML with \"UTF8 (Numbers)\" selected\n"
           "  kvd          as Save writes a document\n"
           "  stream       the code stream the editor page would report\n"
           "  forms        as Export > UTF-8 (Shaped): letters in their presentation\n"
           "               forms, each line in visual order, for programs that cannot\n"
           "               shape Persian or lay out right-to-left text\n"
           "\n"
           "What the output leaves out is counted on standard error, a line for each\n"
           "kind, naming the first: characters outside the editor's code set (and\n"
           "positions that glyph text never holds), and for vgf the characters without\n"
           "a VGF glyph, such as Latin letters. For forms, one more line names the\n"
           "lines whose Latin words, numbers or punctuation may stand in another order\n"
           "than they were written; nothing is left out of them and --strict takes them.\n"
           "\n"
           "Options:\n"
           "  --from FORMAT        read INPUT in FORMAT (--from=FORMAT too)\n"
           "  --to FORMAT          write FORMAT (--to=FORMAT too)\n"
           "  --strict             write nothing and exit with 3 if anything is left out\n"
           "  -o, --output OUTPUT  write to OUTPUT instead of standard output; \"-\" is\n"
           "                       standard output\n"
           "  -h, --help           show this text\n"
           "  --version            show the version\n"
           "  --                   every later argument is INPUT, even when it starts with \"-\"\n"
           "\n"
           "Exit status:\n"
           "  0  done\n"
           "  1  a file could not be read or written, or memory ran out; an existing\n"
           "     OUTPUT is left as it was\n"
           "  2  usage error\n"
           "  3  refused by --strict\n";
}

} // namespace kvd::cli
