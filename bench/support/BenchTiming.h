#pragma once
// The clock and the summaries of the benchmarks' timings.
#include <QtGlobal>
#include <vector>

// Nanoseconds of the monotonic clock.
qint64 NowNs();

// The middle value (the mean of the two middle ones for an even count); 0 when empty.
double Median(std::vector<double> values);
// The smallest and the largest value; 0 when empty.
double Smallest(const std::vector<double>& values);
double Largest(const std::vector<double>& values);
