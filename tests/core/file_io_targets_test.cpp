// The library's writer against every kind of target.

#include "tests/support/write_target_cases.h"

#include <gtest/gtest.h>

#ifndef _WIN32

namespace {

using namespace kvd::test;

class WriterTargets : public ::testing::TestWithParam<WriteTargetCase> {};

TEST_P(WriterTargets, TreatsTheTargetAsItsUserExpects) {
    // The case gets a callback that starts the probe program on the target it is given, so the
    // write happens in a child process run with that case's options.
    RunWriteTargetCase(GetParam(), [](const std::string& target, const RunOptions& options) {
        return RunProgram({WRITE_FILE_PROBE, target, kNewText}, options);
    });
}

INSTANTIATE_TEST_SUITE_P(Kinds, WriterTargets, ::testing::ValuesIn(WriteTargetCases()), CaseName);

class WriterDescriptors : public ::testing::TestWithParam<DescriptorTargetCase> {};

TEST_P(WriterDescriptors, WritesThroughTheDescriptor) {
    // The same probe and text serve here, so only the kind of path differs: the target is reached
    // through a descriptor.
    RunDescriptorTargetCase(GetParam(), [](const std::string& target, const RunOptions& options) {
        return RunProgram({WRITE_FILE_PROBE, target, kNewText}, options);
    });
}

INSTANTIATE_TEST_SUITE_P(Paths, WriterDescriptors, ::testing::ValuesIn(DescriptorTargetCases()),
                         DescriptorCaseName);

} // namespace

#endif
