#pragma once

// Where the Win32 explorer's time goes, by what the driver was doing: each stretch of time
// is charged to the innermost thing being done, so that the parts add up to the whole.

#include <windows.h>

#include <array>
#include <string>

namespace win32_times {

enum What {
    Explorer,  // the explorer and the model, between the driver's calls
    Observe,   // reading the windows' state
    Reset,     // the layer putting back the start, outside what follows
    Start,     // the forms made anew, or destroyed
    Apply,     // an event, outside what follows
    SendInput, // keys handed to the system
    Marker,    // waiting for the marker key to come back through the loop
    Pump,      // asking the system for the next message
    Dispatch,  // the program's own handling of a message
    Clipboard, // reading or writing the clipboard
    Post,      // clicks and moves: finding the window under the point and posting to it
    ToFront,   // a window brought to the front, until it has the keyboard
    Count
};

struct Totals {
    std::array<double, Count> seconds{};
    std::array<long long, Count> calls{};
};

Totals& Spent();

// Charges the time until it ends to `what`, and then again to what it interrupted.
class Timing {
public:
    explicit Timing(What what);
    ~Timing();
    Timing(const Timing&) = delete;
    Timing& operator=(const Timing&) = delete;

private:
    What outer_;
};

// One line per part, its share of the whole and its time per transition.
std::string Table(long long transitions);

} // namespace win32_times
