#pragma once

#include <string>
#include <sys/types.h>

namespace vcl::qt::startup {

// From before the toolkit is made until its first window has been drawn, whatever keeps
// the start from finishing ends the program with one line saying what failed, and exit 1:
// a wait with no end, a signal inside the toolkit, the toolkit's own last words. Only
// async-signal-safe calls run where a signal or the watch ends the start.

// "program: message" on the program's standard error, the folder the start made removed, exit 1;
// the first caller's line only, from whichever thread.
[[noreturn]] void End(const std::string& message);

// Before the toolkit: SIGPIPE ignored for good (a closed display is then an error the
// toolkit sees), the crash signals caught, `display` in words ("the X display :0") and its
// socket's path noted for telling a display that went from a toolkit that failed by itself.
// `program` is the name the line begins with.
void Begin(const std::string& program, const std::string& display, const std::string& socket);

// The display's socket refuses a connection, or closes a new one unanswered: its server
// has gone or is ending. False when that cannot be told (no socket named, no descriptor
// left for the try).
bool DisplayGone();

// What the start waits for, in words ("the X display :5 to answer"): at the limit, one line
// with it, and why where that can be told (no file descriptor left, the toolkit's last
// warning). Until Stop or another Watch.
void Watch(const std::string& waitingFor);
void Stop();
// The toolkit's last warning so far, for the line at the limit.
void NoteWarning(const std::string& text);
// The first window is drawn: the start is over, its signals are the system's again.
void Finish();
bool Finished();

// The toolkit's own writes to standard error while it is made (Xlib's, fontconfig's),
// kept to be said in the line or passed on as they were.
void CaptureErrors();
std::string ReleaseErrors();
// The real standard error, whether or not it is being captured.
void WriteError(const std::string& text);

// A folder the start made for nothing the program needs once it ends: removed at every
// end, when empty.
void RemoveAtEnd(const std::string& folder);
void RemoveLeftovers();

// The font configuration's thread: a signal on it is fontconfig's.
void NoteFontThread(pid_t thread);

// The limit of every wait of the start. The first window is drawn in well under a second
// here; 20 s leaves room for a loaded two-core machine running suites in parallel under
// the sanitizers (several times slower each), as the gui tests' own waits do.
inline constexpr unsigned LimitSeconds = 20;

} // namespace vcl::qt::startup
