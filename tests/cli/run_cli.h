#pragma once
// Runs the built kvd-convert with arguments and standard input, and collects what it gives.

#include <filesystem>
#include <string>
#include <vector>

namespace kvd::test {

struct CliResult {
    int exitCode = -1;
    std::string out; // as written: the converted bytes
    std::string err; // text, without the CR that Windows writes before each LF
};

CliResult RunCli(const std::vector<std::string>& args, const std::string& input = {});

// Text written in the platform's text mode reads the same everywhere without its CRs.
std::string WithoutCr(std::string text);

} // namespace kvd::test
