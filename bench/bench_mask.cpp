// Masking one long log line against a plain copy of the same bytes: a line of KIB KiB (the
// argument, 120 by default) full of commands that carry codes, chained by ';' with no line
// end, as a flood of them would reach the run log. Each is timed over repeated runs and the
// best run is kept.
//
//     bench_mask 480
#include "device/logmask.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char kCommands[] = "AT+CPIN=\"1234\";AT+CLCK=\"SC\",1,\"1234\";AT^DEVLOCK=1,2,\"123456\";"
                         "AT+CPWD=\"SC\",\"1234\",\"5678\";AT+MGOP=newpincode,1234;";

volatile std::size_t g_sink = 0;

// The best time of one run of work, in microseconds, over runs until minTotalMs has passed
// (at least one run, at most maxRuns).
template <typename Work>
double bestMicroseconds(Work work, double minTotalMs, int maxRuns, int *runs)
{
    using Clock = std::chrono::steady_clock;
    double best = 0;
    double total = 0;
    int done = 0;
    while (done < maxRuns && (done == 0 || total < minTotalMs * 1000.0)) {
        const auto start = Clock::now();
        work();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        best = done == 0 || us < best ? us : best;
        total += us;
        ++done;
    }
    *runs = done;
    return best;
}

std::size_t countOf(const std::string &text, const std::string &part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

} // namespace

int main(int argc, char *argv[])
{
    const long kib = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 120;
    if (kib <= 0) {
        std::fprintf(stderr, "usage: bench_mask [KIB]\n");
        return 2;
    }
    const std::size_t size = static_cast<std::size_t>(kib) * 1024;
    std::string line;
    line.reserve(size + sizeof kCommands);
    while (line.size() < size)
        line += kCommands;
    line.resize(size);

    std::string masked;
    int maskRuns = 0;
    const double maskUs = bestMicroseconds(
        [&] {
            masked = maskSecrets(line);
            g_sink = g_sink + masked.size();
        },
        1000.0, 200, &maskRuns);
    int copyRuns = 0;
    const double copyUs = bestMicroseconds(
        [&] {
            const std::string copy(line);
            g_sink = g_sink + copy.size() + static_cast<unsigned char>(copy[copy.size() / 2]);
        },
        200.0, 100000, &copyRuns);

    std::printf("mask %ld KiB: %.1fx copy (mask %.0f us best of %d, copy %.1f us best of %d; "
                "%zu codes masked, %zu bytes out)\n",
                kib, maskUs / copyUs, maskUs, maskRuns, copyUs, copyRuns, countOf(masked, "****"),
                masked.size());
    return 0;
}
