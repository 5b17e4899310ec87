/*
 * Charges elapsed time to one activity at a time: SwitchTo reads the performance counter, adds the
 * interval since the last switch to the current activity and makes another current. A Timing
 * switches on construction and back on destruction, so nested ones must end in reverse order, as
 * scopes do. The state is global and unlocked, so one thread has to do the timing.
 */
#include "Win32Times.h"

#include <cstdio>

namespace win32_times {

namespace {
What current = Explorer;
LONGLONG last = 0;

double Frequency() {
    static const double f = [] {
        LARGE_INTEGER q;
        QueryPerformanceFrequency(&q);
        return static_cast<double>(q.QuadPart);
    }();
    return f;
}

// Charges the time since the last switch to what was being done, and switches to `next`.
void SwitchTo(What next) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // The first switch has no earlier reading, so the time before it is charged to nothing.
    if (last)
        Spent().seconds[current] += static_cast<double>(now.QuadPart - last) / Frequency();
    last = now.QuadPart;
    current = next;
}
} // namespace

Totals& Spent() {
    static Totals totals;
    return totals;
}

Timing::Timing(What what) : outer_(current) {
    SwitchTo(what);
    ++Spent().calls[what];
}

Timing::~Timing() {
    SwitchTo(outer_);
}

std::string Table(long long transitions) {
    // Switching to itself charges the stretch still running, so the table reaches this moment.
    SwitchTo(current);
    const char* names[] = {
        "explorer and model",     "observing", "reset through the layer",  "forms made anew",
        "event, other",           "SendInput", "marker key's wait",        "PeekMessage",
        "the program's handling", "clipboard", "posting clicks and moves", "to the front"};
    double whole = 0;
    for (double s : Spent().seconds)
        whole += s;
    std::string out;
    char line[160];
    for (int w = 0; w < Count; ++w) {
        const double s = Spent().seconds[w];
        std::snprintf(
            line, sizeof line, "  %-26s %8.2f s %5.1f %% %7.1f us a transition %9lld calls\n",
            names[w], s, whole > 0 ? 100 * s / whole : 0,
            transitions ? 1e6 * s / static_cast<double>(transitions) : 0, Spent().calls[w]);
        out += line;
    }
    std::snprintf(line, sizeof line, "  %-26s %8.2f s %7s %7.1f us a transition\n", "all", whole,
                  "", transitions ? 1e6 * whole / static_cast<double>(transitions) : 0);
    return out + line;
}

} // namespace win32_times
