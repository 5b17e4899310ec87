#include "vcl/qt/QtStartupDiagnostics.h"

#include "vcl/qt/QtConvert.h"
#include "vcl/qt/QtFontConfigLoader.h"
#include "vcl/qt/QtStartupGuard.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vcl::qt {

// readlink(2) rather than std::filesystem, whose code is a good part of what the standard
// library would page in at start-up for this alone.
std::string ProgramPath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    return n > 0 && n < static_cast<ssize_t>(sizeof path) ? std::string(path, std::size_t(n))
                                                          : std::string("glasgow");
}

std::string ProgramName() {
    const std::string path = ProgramPath();
    return path.substr(path.rfind('/') + 1);
}

namespace startup {

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string Platform() {
    return QString::fromStdString(Env("QT_QPA_PLATFORM"))
        .section(';', 0, 0)
        .section(':', 0, 0)
        .toStdString();
}

bool Wayland() {
    const std::string platform = Platform();
    return platform.rfind("wayland", 0) == 0 ||
           (platform.empty() && Env("XDG_SESSION_TYPE") == "wayland" &&
            !Env("WAYLAND_DISPLAY").empty());
}

bool DisplayExpected() {
    const std::string platform = Platform();
    if (!platform.empty() && platform.rfind("xcb", 0) != 0 && platform.rfind("wayland", 0) != 0)
        return true; // offscreen, vnc and the like need no display
    return !Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty();
}

// What the program waits for on its display, in words, and that display's socket.
std::string DisplayWords() {
    if (Wayland())
        return "the Wayland compositor " + Env("WAYLAND_DISPLAY");
    const std::string platform = Platform();
    if (!platform.empty() && platform.rfind("xcb", 0) != 0)
        return "Qt's platform plugin \"" + platform + "\"";
    return "the X display " + Env("DISPLAY");
}

std::string DisplaySocket() {
    if (Wayland()) {
        const std::string name =
            Env("WAYLAND_DISPLAY").empty() ? "wayland-0" : Env("WAYLAND_DISPLAY");
        return name[0] == '/' ? name : Env("XDG_RUNTIME_DIR") + '/' + name;
    }
    const std::string display = Env("DISPLAY");
    // Only a local display has a socket here: ":N", ":N.S", "unix:N".
    const std::size_t colon = display.find(':');
    if (colon == std::string::npos || (colon != 0 && display.substr(0, colon) != "unix"))
        return {};
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        return {};
    return "/tmp/.X11-unix/X" + number;
}

// A scale factor is a finite number, and the window it gives has a size the window system
// can show: Qt takes 0, nan, inf or -1 and shows nothing (or a screen-filling black window),
// 1e9 overflows the window's size and 1e-9 leaves it no pixel.
constexpr double smallestScale = 0.1;
constexpr double largestScale = 10;

void RefuseScale(const char* variable) {
    const QString value = QString::fromStdString(Env(variable));
    if (value.isEmpty())
        return;
    // One factor, or one per screen: "2", "1;2", "HDMI-1=2;DP-1=1".
    for (const QString& entry : value.split(QRegularExpression("[;,]"), Qt::SkipEmptyParts)) {
        bool number = false;
        const double factor = entry.section('=', -1).trimmed().toDouble(&number);
        if (!number || !std::isfinite(factor) || factor < smallestScale || factor > largestScale)
            End(std::string(variable) + "=" + value.toStdString() +
                " is no usable scale factor (a number from 0.1 to 10)");
    }
}

// With no session bus named, libdbus would look for one on the X display and start one
// of its own (dbus-launch's autolaunch), which outlives the program. The user's bus in
// the runtime folder is the one it would find first.
void NoSessionBusStarted() {
    if (!Env("DBUS_SESSION_BUS_ADDRESS").empty())
        return;
    struct stat bus {};
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    if (!runtime.empty() && stat((runtime + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode))
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + runtime + "/bus").c_str(), 1);
    else
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

// Without XDG_RUNTIME_DIR Qt makes a runtime folder of its own in the temporary folder
// (ssh -X, su), and nothing of this program needs it afterwards. Qt names it in a warning
// just before it makes it: its name is learnt from there, not from the user database,
// whose lookup glibc does not survive a failed allocation in.
const QString runtimeDefault = QStringLiteral("XDG_RUNTIME_DIR not set, defaulting to '");

// The toolkit's own words while it starts, to say in one line what failed: each
// message's first line, with its logging category; kept whole to be passed on.
struct QtLine {
    QtMsgType type;
    QByteArray category;
    QString text;
    QString message;
};
std::mutex linesLock;
std::vector<QtLine>& StartupLines() {
    static std::vector<QtLine> lines;
    return lines;
}
std::vector<QtLine> Lines() {
    const std::lock_guard<std::mutex> hold(linesLock);
    return StartupLines();
}

// What follows `before` up to the quote that `before` opened.
QString Quoted(const QString& message, const QString& before) {
    const qsizetype at = message.indexOf(before);
    if (at < 0)
        return {};
    const qsizetype start = at + before.size();
    return message.mid(start, message.indexOf(before.back(), start) - start);
}

const QString couldNotFind = QStringLiteral("Could not find the Qt platform plugin \"");
const QString couldNotLoad = QStringLiteral("Could not load the Qt platform plugin \"");

// Qt's reason in its own words: the last line the platform's own code gave, or one about
// the plugin's file (the loader's, when it could not read it).
QString QtReason(const QString& platform, const QString& file) {
    QString reason;
    for (const QtLine& line : Lines())
        if (line.category.startsWith(("qt.qpa." + platform).toLatin1()) ||
            (!file.isEmpty() && line.text.contains(file)))
            reason = line.text;
    return reason;
}

// Where the plugin for a platform lies, when there is such a file at all.
QString PluginFile(const QString& platform) {
    const QString file = platform == "wayland" ? QStringLiteral("libqwayland-generic.so")
                                               : "libq" + platform + ".so";
    QStringList folders;
    if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        folders << own;
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts))
        folders << path + "/platforms";
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
    for (const QString& folder : folders)
        if (QFileInfo::exists(folder + '/' + file))
            return folder + '/' + file;
    return {};
}

// Where Qt gave no reason for a plugin it could not load: what the system says now.
QString LoadError(const QString& file) {
    void* plugin = dlopen(QFile::encodeName(file).constData(), RTLD_LAZY | RTLD_LOCAL);
    return plugin ? QString() : QString::fromLocal8Bit(dlerror());
}

std::string PluginName(const QString& platform) {
    if (platform == "xcb")
        return "Qt's X11 platform plugin";
    if (platform == "wayland")
        return "Qt's Wayland platform plugin";
    return "Qt's platform plugin \"" + platform.toStdString() + "\"";
}

// What Xlib wrote of a server that refused the program ("Authorization required, …").
QString Refusal(const QString& written) {
    for (const QString& line : written.split('\n', Qt::SkipEmptyParts))
        if (line.contains(QStringLiteral("uthorization")) ||
            line.contains(QStringLiteral("No protocol specified")) ||
            line.contains(QStringLiteral("MIT-MAGIC-COOKIE")) ||
            line.contains(QStringLiteral("Maximum number of clients")))
            return line.trimmed();
    return {};
}

// A limit on open files low enough to be the reason.
std::string FilesLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur > 64)
        return {};
    return " (the open files are limited to " + std::to_string(files.rlim_cur) + ")";
}

// A limit on the address space, which a plugin or its thread may not have fitted in.
std::string AddressLimit() {
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY)
        return {};
    return " (the address space is limited to " + std::to_string(space.rlim_cur >> 20) + " MB)";
}

std::string WhyNoPlatform(const QString& fatal, const QString& written) {
    QString platform = QString::fromStdString(Platform());
    bool found = false;
    QString general;
    const std::vector<QtLine> lines = Lines();
    for (const QtLine& line : lines)
        if (const QString missing = Quoted(line.text, couldNotFind); !missing.isEmpty()) {
            platform = missing;
            general = line.text;
        } else if (const QString failed = Quoted(line.text, couldNotLoad); !failed.isEmpty()) {
            platform = failed;
            general = line.text;
            found = true;
        }
    if (platform.isEmpty())
        platform = QStringLiteral("xcb");
    const QString file = PluginFile(platform);
    QString reason = QtReason(platform, QFileInfo(file).fileName());
    std::string why;
    if (found) {
        // The plugin loaded and then failed: no display, a missing device.
        why = PluginName(platform) + " could not start";
        for (const QtLine& line : lines)
            if (line.text.contains(QStringLiteral("could not connect to display"))) {
                why = "cannot open the X display " + Env("DISPLAY");
                reason = line.text;
                if (const QString refused = Refusal(written); !refused.isEmpty()) {
                    why = "the X display " + Env("DISPLAY") + " refused the connection";
                    reason = refused;
                    return why + " (X server: " + reason.toStdString() + ")";
                }
            } else if (line.text.contains(QStringLiteral("Failed to create wl_display"))) {
                why = "cannot reach the Wayland compositor " + Env("WAYLAND_DISPLAY");
                reason = line.text;
            }
    } else if (!general.isEmpty() && !file.isEmpty()) {
        why = PluginName(platform) + " is installed but could not be loaded";
    } else if (!general.isEmpty()) {
        if (platform == "wayland")
            why = "Qt's Wayland platform plugin is not installed (Debian: qt6-wayland)";
        else if (platform == "xcb")
            why = "Qt's X11 platform plugin is not installed (Debian: qt6-qpa-plugins)";
        else
            why = "there is no Qt platform \"" + platform.toStdString() + "\" (QT_QPA_PLATFORM)";
    } else {
        // Qt's fatal line is the plugin's own (eglfs without a device, say).
        why = PluginName(platform) + " could not start";
        reason = fatal.section('\n', 0, 0).trimmed();
    }
    if (found && why == PluginName(platform) + " could not start" && DisplayGone())
        why = DisplayWords() + " went away while the program started";
    if (reason.isEmpty() && !file.isEmpty())
        reason = LoadError(file);
    if (reason.isEmpty())
        reason = general;
    // Whichever file a low limit fell on (the plugin's, a library's), it is named.
    if (reason.contains(QStringLiteral("Too many open files")))
        why += FilesLimit();
    return why + AddressLimit() + " (Qt: " + reason.toStdString() + ")";
}

// What the toolkit writes just before it ends the process itself (Qt's own exit(1) or
// _exit(1) after a broken connection, Xlib's after it): the program's one line instead.
std::string LastWords(const QString& text) {
    if (text.startsWith(QStringLiteral("The X11 connection broke")))
        return "the X display " + Env("DISPLAY") +
               " closed the connection (Qt: " + text.toStdString() + ")";
    if (text.startsWith(QStringLiteral("The Wayland connection")))
        return "the Wayland compositor " + Env("WAYLAND_DISPLAY") +
               " closed the connection (Qt: " + text.toStdString() + ")";
    return {};
}

// Mirrors Qt's count of QT_FATAL_WARNINGS and QT_FATAL_CRITICALS: true for the message
// after which Qt aborts.
int FatalCount(const char* variable) {
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty())
        return 0;
    bool ok = false;
    const int count = value.toInt(&ok, 0);
    return ok ? count : 1;
}
bool MadeFatal(QtMsgType type) {
    static std::atomic<int> criticals{FatalCount("QT_FATAL_CRITICALS")};
    static std::atomic<int> warnings{FatalCount("QT_FATAL_WARNINGS")};
    if (type == QtCriticalMsg && criticals.load() && criticals.fetch_sub(1) == 1)
        return true;
    return (type == QtWarningMsg || type == QtCriticalMsg) && warnings.load() &&
           warnings.fetch_sub(1) == 1;
}

QtFontConfigLoader* fontsUnderWay = nullptr;
std::atomic<bool> making{false};
QtMessageHandler toolkitDefault = nullptr;

[[noreturn]] void EndStart(const std::string& message) {
    if (making && fontsUnderWay)
        fontsUnderWay->Abandon();
    End(message);
}

void Messages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString first = message.section('\n', 0, 0).trimmed();
    if (const std::string last = LastWords(first); !last.empty())
        End(last);
    const bool fatal = MadeFatal(type);
    if (Finished()) {
        toolkitDefault(type, context, message);
        return;
    }
    if (type == QtFatalMsg && making) {
        const QString written = QString::fromLocal8Bit(ReleaseErrors());
        EndStart(WhyNoPlatform(message, written));
    }
    if (fatal || type == QtFatalMsg) {
        // Qt aborts once this returns, as QT_FATAL_WARNINGS asks.
        WriteError(ProgramName() + ": Qt's message, made fatal by QT_FATAL_WARNINGS: " +
                   first.toStdString() + "\n");
        return;
    }
    // Without its thread the toolkit never reads the display again (a black window).
    if (first.startsWith(QStringLiteral("QThread::start: Thread creation error")))
        EndStart("a thread the toolkit needs could not start" + AddressLimit() +
                 " (Qt: " + first.toStdString() + ")");
    // The next descriptor the display needs (a reply's) would be dropped: a frozen window.
    // While the toolkit is made its own failure says more, if it fails.
    if (first.contains(QStringLiteral("Too many open files")) && !making)
        EndStart("no file descriptor left for the toolkit" + FilesLimit() +
                 " (Qt: " + first.toStdString() + ")");
    // A platform that shows only Vulkan surfaces would never show a window of widgets.
    if (first.contains(QStringLiteral("only supports QWindow with surfaceType")))
        EndStart(PluginName(QGuiApplication::platformName()) +
                 " cannot show the program's windows (Qt: " + first.toStdString() + ")");
    if (const QString folder = Quoted(first, runtimeDefault); !folder.isEmpty()) {
        // Not there yet: Qt makes it next, for this run alone, so it goes at the end.
        if (!QFileInfo::exists(folder))
            RemoveAtEnd(QFile::encodeName(folder).toStdString());
        return;
    }
    const std::lock_guard<std::mutex> hold(linesLock);
    StartupLines().push_back({type, QByteArray(context.category), first, message});
    NoteWarning(first.toStdString());
}

// The kept messages, passed on as they came once the start is over.
void PassOn() {
    std::vector<QtLine> lines;
    {
        const std::lock_guard<std::mutex> hold(linesLock);
        lines.swap(StartupLines());
    }
    for (const QtLine& line : lines) {
        const QMessageLogContext context(
            nullptr, 0, nullptr, line.category.isEmpty() ? nullptr : line.category.constData());
        toolkitDefault(line.type, context, line.message);
    }
}

// A platform that started without a screen (linuxfb without a framebuffer) would abort
// at the first window.
void RequireScreen() {
    if (QGuiApplication::primaryScreen())
        return;
    std::string line = PluginName(QGuiApplication::platformName()) + " found no screen";
    // The plugin's own last complaint.
    const std::vector<QtLine> lines = Lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->text.contains(QStringLiteral("ailed")) ||
            it->text.contains(QStringLiteral("nable"))) {
            line += " (Qt: " + it->text.toStdString() + ")";
            break;
        }
    EndStart(line);
}

// The first window shown is watched until it has been drawn and the loop has come back.
class FirstWindow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !shown_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            shown_ = true;
            Watch("the window was not shown");
        } else if (event->type() == QEvent::Expose && shown_ && !drawn_ &&
                   watched->isWindowType() && static_cast<QWindow*>(watched)->isExposed()) {
            drawn_ = true;
            // After the expose's own paint, once the loop is free again.
            QTimer::singleShot(0, this, [this] {
                Finish();
                PassOn();
                deleteLater();
            });
        }
        return false;
    }

private:
    bool shown_ = false;
    bool drawn_ = false;
};

// Measured: the toolkit opens five descriptors of its own before its first window (the
// X connection, its wake-up pipes, fontconfig's files). With fewer free, which of them
// fails, and how (a line, or GLib's abort), depends on what the program inherited.
void RefuseTooFewDescriptors() {
    constexpr int needed = 5;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur > 64)
        return;
    int free = 0;
    for (int fd = 0; fd < static_cast<int>(files.rlim_cur); ++fd)
        if (fcntl(fd, F_GETFD) == -1)
            ++free;
    if (free < needed)
        End("too few file descriptors for the toolkit" + FilesLimit());
}

} // namespace

void Prepare() {
    if (!DisplayExpected())
        End("no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    Begin(ProgramName(), DisplayWords(), DisplaySocket());
    RefuseScale("QT_SCALE_FACTOR");
    RefuseScale("QT_SCREEN_SCALE_FACTORS");
    NoSessionBusStarted();
    RefuseTooFewDescriptors();
    // The libraries' own words while the toolkit and the fonts are made (Xlib's of a
    // refusing X server, fontconfig's as it fails), captured from before the font thread
    // starts; with descriptors to spare only: under a tight limit each one is the display's.
    rlimit files{};
    if (DisplayWords().rfind("the X display", 0) == 0 && getrlimit(RLIMIT_NOFILE, &files) == 0 &&
        files.rlim_cur >= 64)
        CaptureErrors();
}

std::unique_ptr<QApplication> MakeToolkit(int& argc, char** argv, QtFontConfigLoader& fonts) {
    fontsUnderWay = &fonts;
    toolkitDefault = qInstallMessageHandler(Messages);
    making = true;
    const std::string words = DisplayWords();
    Watch(words + (words.rfind("Qt's", 0) == 0 ? " did not start" : " did not answer"));
    auto app = std::make_unique<QApplication>(argc, argv);
    Stop();
    RequireScreen();
    making = false;
    for (const QtLine& line : Lines())
        if (line.text.contains(QStringLiteral("Too many open files")))
            EndStart("no file descriptor left for the toolkit" + FilesLimit() +
                     " (Qt: " + line.text.toStdString() + ")");
    fontsUnderWay = nullptr;
    {
        // Its words while it was made served the line it did not need.
        const std::lock_guard<std::mutex> hold(linesLock);
        StartupLines().clear();
    }
    return app;
}

void PassOnWhatWasWritten() {
    const QString written = QString::fromLocal8Bit(ReleaseErrors());
    if (!written.trimmed().isEmpty())
        WriteError(written.toStdString());
}

void CheckFonts() {
    const TFont design;
    const QFont font = ToQFont(design);
    if (QFontMetrics(font).inFontUcs4(U'Ж'))
        return;
    FcConfig* config = FcConfigGetCurrent();
    const FcFontSet* installed = config ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
    const bool listed = !QFontDatabase::families().isEmpty();
    if (!listed && installed && installed->nfont > 0)
        EndStart(PluginName(QGuiApplication::platformName()) +
                 " offers the program none of the installed fonts");
    // A configuration fontconfig could not read leaves it with none of its files.
    FcStrList* files = config ? FcConfigGetConfigFiles(config) : nullptr;
    const bool read = files && FcStrListNext(files);
    if (files)
        FcStrListDone(files);
    if (!read)
        EndStart("fontconfig could not read its configuration, so no font could be found" +
                 FilesLimit());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
    if (design.PointSize() * dpi / 72 < 1)
        EndStart("at " + std::to_string(qRound(dpi)) +
                 " dpi (QT_FONT_DPI) the text would be less than a pixel high");
    // Qt draws boxes with no font at all where it could open none of those listed.
    if (listed && installed && installed->nfont > 0 && QFontInfo(font).family().isEmpty())
        EndStart("none of the installed fonts could be opened" + FilesLimit());
    // Otherwise they are missing indeed, as the layer says.
}

void WatchFirstWindow(QApplication& app) {
    app.installEventFilter(new FirstWindow(&app));
}

} // namespace startup
} // namespace vcl::qt
