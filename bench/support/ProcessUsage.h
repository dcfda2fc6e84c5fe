#pragma once
// What this process holds: its threads, open descriptors (pipes and sockets too) and
// resident memory, now and at its peak, from /proc/self.
struct ProcessUsage {
    long threads = 0;
    long fds = 0;
    long rssKb = 0;
    long peakRssKb = 0;
};

ProcessUsage CurrentUsage();
