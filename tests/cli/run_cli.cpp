/*
 * Runs the converter through the system shell with its three standard streams redirected to files
 * in a temporary folder, then reads the results back. The input is on disk before the command
 * starts, and both outputs are read once std::system has returned.
 */
#include "run_cli.h"

#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <cstdlib>
#include <stdexcept>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#else
#include <process.h>
#endif

namespace kvd::test {
namespace {

// Outside Windows a single quote in the argument closes the string, is added escaped, and reopens
// it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
#ifdef _WIN32
    return "\"" + arg + "\"";
#else
    std::string quoted = "'";
    for (const char c : arg) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
#endif
}

} // namespace

std::string WithoutCr(std::string text) {
    std::erase(text, '\r');
    return text;
}

CliResult RunCli(const std::vector<std::string>& args, const std::string& input) {
    const kvd::test::TemporaryFolder io;
    const std::string in = io.Write("stdin", input);
    std::string command = Quoted(KVD_CONVERT_PATH);
    for (const auto& arg : args) {
        command += " " + Quoted(arg);
    }
    command +=
        " <" + Quoted(in) + " >" + Quoted(io.File("stdout")) + " 2>" + Quoted(io.File("stderr"));
#ifdef _WIN32
    command = "\"" + command + "\""; // cmd.exe strips the outer quotes
#endif
    const int status = std::system(command.c_str());
    CliResult result;
#ifdef _WIN32
    result.exitCode = status;
#else
    // std::system gives a wait status here, not the exit code, which can be taken out of it only
    // after a normal exit.
    if (!WIFEXITED(status)) {
        throw std::runtime_error("kvd-convert did not exit normally: " + command);
    }
    result.exitCode = WEXITSTATUS(status);
#endif
    result.out = ReadBytes(io.File("stdout"));
    result.err = WithoutCr(ReadBytes(io.File("stderr")));
    return result;
}

} // namespace kvd::test
