// kvd-convert: the editor's conversions for batch work. See kvd-convert --help.

#include "cli/kvd_convert.h"
#include "cli/signal_cleanup.h"

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    kvd::cli::RemoveTemporaryFilesOnSignals();
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const kvd::cli::StandardStreams io{stdin, stdout, stderr};
    return kvd::cli::CloseStandardOutput(io, kvd::cli::RunKvdConvert(args, io));
}
