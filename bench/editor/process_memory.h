#pragma once
// The memory of a program and the processes it started (Qt WebEngine's renderer, GPU and
// utility processes), read from /proc. PSS shares each page out among the processes that map
// it, so the sum over the processes counts no page twice; RSS counts shared pages in full.

#include <vector>

namespace kvdBench {

struct ProcessTreeMemory {
    double pssMb = 0;  // summed over the process and its descendants
    double rssMb = 0;  // the same
    double peakMb = 0; // the peak RSS of the process itself (VmHWM)
    // The largest peak RSS among the processes below it: the renderer's, which holds the page.
    // (Renderers are forked from the zygote and keep its command line, so they are not told
    // apart by it.)
    double childPeakMb = 0;
    int processes = 0;
};

// The process pid and every process below it; zeros where /proc cannot be read.
ProcessTreeMemory MemoryOfProcessTree(int pid);

// Starts the peaks (VmHWM) of the process pid and of every process below it afresh from what
// each holds now, so that they tell the peak of the work that follows.
void RestartPeaks(int pid);

} // namespace kvdBench
