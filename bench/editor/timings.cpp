/*
 * Times work with Qt's elapsed timer and takes the median of repeated runs, so that one slow run
 * does not shift the result.
 */
#include "bench/editor/timings.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace kvdBench {

double MillisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double MedianMilliseconds(int runs, const std::function<void()>& prepare,
                          const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        times.push_back(MillisecondsOf(work));
    }
    std::sort(times.begin(), times.end());
    // runs must be at least 1; an even count takes the upper middle, index 2 of 4.
    return times[times.size() / 2];
}

} // namespace kvdBench
