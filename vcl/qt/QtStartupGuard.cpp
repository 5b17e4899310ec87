/*
 * Turns a start that crashes, hangs or is ended by a library into one line on standard error and
 * exit status 1. Begin comes first: it stores the program name, the display's words and its socket
 * addresses in fixed buffers, then installs the handlers that read them. Watch and Stop bracket a
 * wait with an alarm, while CaptureErrors and ReleaseErrors bracket a stretch in which standard
 * error goes to a memory file. Crashed, TimeUp, AtExit and End build a Line and hand it to Say,
 * which does not return. Finish stops the alarm and gives the crash signals back.
 */
#include "vcl/qt/QtStartupGuard.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vcl::qt::startup {

namespace {
// A line put together where nothing may allocate.
struct Line {
    char text[1536];
    std::size_t size = 0;
    Line& operator<<(const char* s) {
        // Stopping two short of the end leaves room for the newline Say appends: at most 1534
        // characters are kept and the rest is dropped. A null pointer adds nothing.
        while (s && *s && size + 2 < sizeof text)
            text[size++] = *s++;
        return *this;
    }
    Line& operator<<(unsigned long long n) {
        char digits[24];
        int count = 0;
        // Digits come out lowest first and are copied back in reverse; testing after the division
        // lets 0 still give one digit.
        do
            digits[count++] = static_cast<char>('0' + n % 10);
        while ((n /= 10) != 0);
        while (count > 0 && size + 2 < sizeof text)
            text[size++] = digits[--count];
        return *this;
    }
};

// Cuts what does not fit and always terminates, so a 300-byte name leaves 255 bytes in a 256-byte
// buffer.
template <std::size_t N> void Copy(char (&to)[N], const std::string& from) {
    const std::size_t n = from.size() < N - 1 ? from.size() : N - 1;
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

// Plain arrays and atomics, filled ahead of time, because the signal handlers that read them must
// not allocate or lock.
char program[256] = "glasgow";
char displayWords[256];
sockaddr_un sockets[2];
socklen_t socketSizes[2];
int socketCount = 0;

char waiting[256];
// Two slots, so that a new warning is written to the one lastWarning does not point at; -1 means
// there is none yet.
char warnings[2][512];
std::atomic<int> lastWarning{-1};
std::atomic<bool> watching{false};
std::atomic<bool> finished{false};
std::atomic<bool> ending{false};
std::atomic<pid_t> fontThread{0};

char leftover[1024];
std::atomic<bool> haveLeftover{false};

// Where our own lines go: descriptor 2, or the duplicate of it while captured holds the memory
// file (-1 when nothing is captured).
int realError = STDERR_FILENO;
int captured = -1;

constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
struct sigaction before[sizeof crashSignals / sizeof *crashSignals];
bool caught = false;
alignas(16) char alternateStack[64 * 1024];

[[noreturn]] void Say(Line& line) {
    // The first caller wins, so two threads failing together cannot mix their lines or exit before
    // the line is out.
    if (ending.exchange(true))
        for (;;)
            pause(); // another thread is saying its line and ending
    line.text[line.size++] = '\n';
    for (std::size_t done = 0; done < line.size;) {
        const ssize_t n = write(realError, line.text + done, line.size - done);
        if (n <= 0 && errno != EINTR)
            break;
        if (n > 0)
            done += static_cast<std::size_t>(n);
    }
    // _exit skips the atexit handlers, so the folder has to be removed here.
    RemoveLeftovers();
    _exit(1);
}

} // namespace

bool DisplayGone() {
    // With no known socket nothing can be proved, so the display is not blamed; the same holds if
    // no probe socket can be made.
    if (socketCount == 0)
        return false;
    for (int i = 0; i < socketCount; ++i) {
        const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0)
            return false;
        bool answered =
            connect(s, reinterpret_cast<const sockaddr*>(&sockets[i]), socketSizes[i]) == 0;
        // A server that is ending still takes connections while it drops its clients, and
        // then closes them unanswered; a live one waits for the new client to speak first.
        pollfd hangUp{s, POLLIN, 0};
        char byte;
        // Silence for 150 ms counts as alive, and so does a byte received; end of file or a read
        // error counts as gone. One live address is enough to return false.
        if (answered && poll(&hangUp, 1, 150) > 0 && read(s, &byte, 1) <= 0)
            answered = false;
        close(s);
        if (answered)
            return false;
    }
    return true;
}

namespace {
void Limits(Line& line) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        line << "; the address space is limited to " << limit.rlim_cur / (1024 * 1024) << " MB";
    // Only a stack under 1 MB is worth a mention: 512 KB is reported, while the usual 8 MB or no
    // limit is not.
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur < 1024 * 1024)
        line << "; the stack is limited to " << limit.rlim_cur / 1024 << " KB";
}

const char* SignalName(int number) {
    switch (number) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    default:
        return "SIGFPE";
    }
}

void Crashed(int number, siginfo_t*, void*) {
    // The thread is compared by kernel id; fontThread starts at 0, which no thread has, so nothing
    // matches before NoteFontThread.
    const bool fonts = gettid() == fontThread.load();
    Line line;
    line << program << ": ";
    if (fonts) {
        line << "fontconfig failed while reading the font configuration (" << SignalName(number)
             << " on its thread";
        Limits(line);
        line << ")";
    } else if (DisplayGone()) {
        line << displayWords << " went away while the program started (the toolkit then failed: "
             << SignalName(number) << ")";
    } else {
        line << "the program failed while it started (" << SignalName(number);
        Limits(line);
        line << ")";
    }
    Say(line);
}

void TimeUp(int) {
    if (!watching.load())
        return;
    Line line;
    line << program << ": " << waiting << " within "
         << static_cast<unsigned long long>(LimitSeconds) << " s";
    // A trial duplicate shows whether descriptors have run out, a likelier cause of the wait than
    // the last Qt warning, which is given only otherwise.
    const int probe = dup(STDERR_FILENO);
    rlimit files{};
    if (probe < 0 && errno == EMFILE && getrlimit(RLIMIT_NOFILE, &files) == 0)
        line << " (no file descriptor left: the limit is "
             << static_cast<unsigned long long>(files.rlim_cur) << ")";
    else if (const int at = lastWarning.load(); at >= 0)
        line << " (Qt: " << warnings[at] << ")";
    if (probe >= 0)
        close(probe);
    Say(line);
}

// An abort while standard error is captured (std::terminate's, Qt's): what was written
// goes where it was meant to, then the abort goes on.
void AbortedWhileCaptured(int number) {
    if (captured >= 0) {
        dup2(realError, STDERR_FILENO);
        lseek(captured, 0, SEEK_SET);
        char chunk[1024];
        for (ssize_t n; (n = read(captured, chunk, sizeof chunk)) > 0;)
            if (write(STDERR_FILENO, chunk, static_cast<std::size_t>(n)) < 0)
                break;
    }
    // The signal is blocked while its handler runs, so the raised one takes its default action,
    // and ends the process, once this returns.
    std::signal(number, SIG_DFL);
    raise(number);
}

std::string ReadCaptured() {
    std::string text;
    if (captured < 0)
        return text;
    // Descriptor 2 shares this file offset; reading through to the end leaves it where later
    // writes append.
    lseek(captured, 0, SEEK_SET);
    char chunk[4096];
    for (ssize_t n; (n = read(captured, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    return text;
}

// Ended from outside (SIGTERM, Ctrl+C, a closed terminal): the folder goes all the same.
void Interrupted(int number) {
    RemoveLeftovers();
    std::signal(number, SIG_DFL);
    raise(number);
}

// Xlib ends the process by itself when its connection breaks while the toolkit is made:
// what it wrote, captured, becomes the line.
void AtExit() {
    // An exit after Finish, or with nothing captured, is an ordinary one and only the folder is
    // removed.
    if (captured >= 0 && !finished.load()) {
        std::string said = ReadCaptured();
        while (!said.empty() && (said.front() == '\n' || said.front() == ' '))
            said.erase(0, 1);
        // Only the first line is quoted: "\nerror A\nerror B" gives "error A".
        said = said.substr(0, said.find('\n'));
        Line line;
        line << program << ": ";
        if (DisplayGone())
            line << displayWords << " went away while the program started";
        else
            line << "the toolkit ended the program while it started";
        if (!said.empty())
            line << " (" << said.c_str() << ")";
        Say(line);
    }
    RemoveLeftovers();
}
} // namespace

void End(const std::string& message) {
    Line line;
    line << program << ": " << message.c_str();
    Say(line);
}

void Begin(const std::string& name, const std::string& display, const std::string& socketPath) {
    Copy(program, name);
    Copy(displayWords, display);
    socketCount = 0;
    // The spare byte is for the leading zero of the abstract name, or the terminator of the
    // file's.
    if (!socketPath.empty() && socketPath.size() + 1 < sizeof sockets[0].sun_path) {
        // The abstract name first, as libxcb tries it; then the file.
        for (const bool abstract : {true, false}) {
            sockaddr_un& address = sockets[socketCount];
            address = {};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + (abstract ? 1 : 0), socketPath.data(),
                        socketPath.size());
            // The length tells where an abstract name ends, so it must be exact: a 17-byte path
            // counts 18 with its leading zero, and 17 as a file.
            socketSizes[socketCount] = static_cast<socklen_t>(
                offsetof(sockaddr_un, sun_path) + socketPath.size() + (abstract ? 1 : 0));
            ++socketCount;
        }
    }
    // A write to a connection the other side closed then returns an error instead of killing the
    // program without a line.
    std::signal(SIGPIPE, SIG_IGN);
    std::atexit(AtExit);
    struct sigaction alarmAction {};
    alarmAction.sa_handler = TimeUp;
    sigemptyset(&alarmAction.sa_mask);
    sigaction(SIGALRM, &alarmAction, nullptr);
    // The sanitizers' own reports say more of a crash than a line could.
    if (dlsym(RTLD_DEFAULT, "__asan_init") || dlsym(RTLD_DEFAULT, "__ubsan_handle_add_overflow"))
        return;
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr); // a stack overflow on the main thread is caught too
    struct sigaction action {};
    action.sa_sigaction = Crashed;
    // SA_RESETHAND puts the default action back on entry, so a second fault of the same kind
    // inside Crashed ends the process instead of looping.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    // A handler someone else set (a test's shim, a debugging library) stays.
    for (std::size_t i = 0; i < sizeof crashSignals / sizeof *crashSignals; ++i)
        if (sigaction(crashSignals[i], nullptr, &before[i]) == 0 &&
            !(before[i].sa_flags & SA_SIGINFO) && before[i].sa_handler == SIG_DFL)
            sigaction(crashSignals[i], &action, nullptr);
    caught = true;
}

void Watch(const std::string& waitingFor) {
    // Cleared while the text is replaced, so an alarm from an earlier Watch cannot print half of
    // it. The new alarm replaces any pending one and gives the full time again.
    watching = false;
    Copy(waiting, waitingFor);
    watching = true;
    alarm(LimitSeconds);
}

void Stop() {
    watching = false;
    alarm(0);
}

void NoteWarning(const std::string& text) {
    // Goes -1 to 0, 0 to 1, 1 to 0; the index is published only after the copy, so TimeUp finds a
    // complete text.
    const int next = lastWarning.load() == 0 ? 1 : 0;
    Copy(warnings[next], text);
    lastWarning = next;
}

void Finish() {
    // Only the first call acts. The flag also tells AtExit that a later exit is no failure to
    // start.
    if (finished.exchange(true))
        return;
    Stop();
    if (caught)
        for (std::size_t i = 0; i < sizeof crashSignals / sizeof *crashSignals; ++i)
            sigaction(crashSignals[i], &before[i], nullptr);
    caught = false;
}

bool Finished() {
    return finished;
}

void CaptureErrors() {
    if (captured >= 0)
        return;
    // Asking for 3 or above keeps the duplicate off the standard descriptors even if one of them
    // is closed.
    const int real = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (real < 0)
        return;
    const int file = memfd_create("glasgow-stderr", MFD_CLOEXEC);
    if (file < 0 || dup2(file, STDERR_FILENO) < 0) {
        if (file >= 0)
            close(file);
        close(real);
        return;
    }
    // Set only once the redirection has worked; after a failure above, standard error stays as it
    // was.
    realError = real;
    captured = file;
    std::signal(SIGABRT, AbortedWhileCaptured);
}

std::string ReleaseErrors() {
    if (captured < 0)
        return {};
    // Read before the file is closed. The text is returned, not printed, so the caller decides
    // whether it is passed on.
    std::string text = ReadCaptured();
    std::signal(SIGABRT, SIG_DFL);
    dup2(realError, STDERR_FILENO);
    close(realError);
    realError = STDERR_FILENO;
    close(captured);
    captured = -1;
    return text;
}

void WriteError(const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(realError, text.data() + done, text.size() - done);
        // Gives up quietly when standard error cannot be written; an interrupted write is tried
        // again.
        if (n <= 0 && errno != EINTR)
            return;
        if (n > 0)
            done += static_cast<std::size_t>(n);
    }
}

void RemoveAtEnd(const std::string& folder) {
    // The path is in place before the flag is raised, so a handler that sees the flag finds the
    // whole name.
    Copy(leftover, folder);
    haveLeftover = !folder.empty();
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        std::signal(number, Interrupted);
}

void RemoveLeftovers() {
    // The exchange lets one caller through, however many ways of ending meet here; rmdir takes the
    // folder only if it is empty.
    if (haveLeftover.exchange(false))
        rmdir(leftover);
}

void NoteFontThread(pid_t thread) {
    fontThread = thread;
}

} // namespace vcl::qt::startup
