/*
 * Turns an exploration's outcome into text. One routine adds the depths up into cumulative digest
 * lines; the summary appends those lines, and the recorder writes the same ones to a file that
 * other runs can be compared with. A failure is described separately, from its path to what
 * disagreed.
 */
#include "model/ExplorerResult.h"

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace glasgow_model {

void RecordDigests(const ExplorerResult& r) {
    const char* path = std::getenv("GLASGOW_EXPLORE_RECORD");
    // An unset variable and an empty one both mean that nothing is recorded.
    if (!path || !*path)
        return;
    std::string lines = Digests(r);
    // Every digest line brings its own newline in front, so the first would leave a blank line at
    // the top of the file.
    if (!lines.empty())
        lines.erase(0, 1);
    std::ofstream file(path, std::ios::binary); // the same bytes on Windows
    file << lines << '\n';
    // A failed open leaves the stream failed as well, so it is reported here too.
    if (!file)
        throw std::runtime_error(std::string("cannot write ") + path);
}

std::string Numbers(const ExplorerResult& r) {
    std::ostringstream s;
    s << "states " << r.states << " of the " << r.planned << " the model reaches";
    if (r.depthLimit >= 0)
        s << " within " << r.depthLimit << " events";
    s << "; transitions " << r.transitions << " (" << r.leftOut
      << " that end the program left out); events sent " << r.events << ", resets " << r.resets
      << "; " << std::fixed << std::setprecision(1) << r.seconds << " s";
    return s.str() + Digests(r);
}

std::string Digests(const ExplorerResult& r) {
    std::ostringstream s;
    DepthCount sum;
    for (std::size_t d = 0; d < r.byDepth.size(); ++d) {
        const DepthCount& c = r.byDepth[d];
        // Added before the skip below, so a depth without transitions still counts in later lines.
        // With 10, 0 and 5 transitions at depths 0, 1 and 2, only 0 and 2 get a line, and the
        // second says 15.
        sum.states += c.states;
        sum.transitions += c.transitions;
        sum.digest += c.digest;
        if (!c.transitions)
            continue;
        // The width holds for one value only, but hex and the zero fill stay on the stream and
        // would garble the next line's counts if they were not set back.
        s << "\n  within " << std::setw(2) << d << " events: " << std::setw(5) << sum.states
          << " states, " << std::setw(7) << sum.transitions << " transitions, digest " << std::hex
          << std::setw(16) << std::setfill('0') << sum.digest << std::dec << std::setfill(' ');
    }
    return s.str();
}

std::string Describe(const ExplorerFailure& f) {
    std::ostringstream s;
    s << "from a fresh window (" << f.path.size() << " events):";
    for (std::size_t i = 0; i < f.path.size(); ++i)
        s << "\n  " << i + 1 << ". " << Describe(f.path[i]);
    s << "\nbefore the last event the model had: " << f.before;
    s << "\nthe model expected: " << f.expected;
    s << "\nthe window showed:  " << f.shown;
    s << "\nwhat disagreed:";
    for (const std::string& p : f.problems)
        s << "\n  " << p;
    if (!f.replayed)
        s << "\n(not seen again when the path was replayed on a window made anew)";
    return s.str();
}

} // namespace glasgow_model
