/*
 * Pairs each flash with the beep nearest to it and reduces the offsets, in the order given, to a
 * summary. Its walk and drift compare the medians of the first and last thirds of the pairs.
 */
#include "SyncOffsets.h"

#include <algorithm>
#include <cmath>

std::vector<SyncOffset> PairFlashesWithBeeps(const std::vector<double>& flashes,
                                             const std::vector<double>& beeps, double windowMs)
{
    std::vector<SyncOffset> pairs;
    for (double flash : flashes) {
        const double* nearest = nullptr;
        // The strict comparison keeps the earlier beep on a tie, and one beep may pair with
        // several flashes; a flash at 1000 and a beep at 1040 give +40.
        for (const double& beep : beeps)
            if (!nearest || std::abs(beep - flash) < std::abs(*nearest - flash))
                nearest = &beep;
        if (nearest && std::abs(*nearest - flash) <= windowMs)
            pairs.push_back({flash, *nearest - flash});
    }
    return pairs;
}

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

SyncSummary Summarize(const std::vector<SyncOffset>& offsets)
{
    SyncSummary s;
    s.count = int(offsets.size());
    if (offsets.empty())
        return s;
    std::vector<double> values, times;
    for (const SyncOffset& o : offsets) {
        values.push_back(o.offsetMs);
        times.push_back(o.atMs);
        if (std::abs(o.offsetMs) > std::abs(s.maxAbsMs))
            s.maxAbsMs = o.offsetMs;
    }
    s.medianMs = Median(values);
    s.firstMs = values.front();
    s.lastMs = values.back();
    // With seven pairs each third has two, and with fewer than three pairs walk and drift stay 0;
    // a walk of 2 ms over 100 000 ms gives 20 ppm.
    const size_t third = values.size() / 3;
    if (third > 0) {
        s.walkMs = Median({values.end() - third, values.end()}) - Median({values.begin(), values.begin() + third});
        const double span = Median({times.end() - third, times.end()}) - Median({times.begin(), times.begin() + third});
        s.driftPpm = span > 0 ? s.walkMs / span * 1e6 : 0;
    }
    return s;
}
