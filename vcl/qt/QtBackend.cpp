#include "vcl/qt/QtBackend.h"

#include "vcl/qt/QtButtonPeer.h"
#include "vcl/qt/QtClassicStyle.h"
#include "vcl/qt/QtConvert.h"
#include "vcl/qt/QtFontConfigLoader.h"
#include "vcl/qt/QtFormPeer.h"
#include "vcl/qt/QtLabelPeer.h"
#include "vcl/qt/QtMemoPeer.h"
#include "vcl/qt/QtRadioGroupPeer.h"
#include "vcl/qt/QtX11Events.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <exception>
#include <string>
#include <unistd.h>
#include <vector>

namespace vcl {

TBackend& Backend() {
    // Never destroyed: the application object still needs it while it goes.
    static TBackend* backend = new qt::QtBackend;
    return *backend;
}

namespace qt {

namespace {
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

bool DisplayExpected() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::string(platform).rfind("xcb", 0) != 0 &&
        std::string(platform).rfind("wayland", 0) != 0)
        return true; // offscreen, vnc and the like need no display
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The toolkit's own words while it starts, to say in one line what failed: each
// message's first line, with its logging category.
struct QtLine {
    QString category;
    QString text;
};
std::vector<QtLine>& StartupLines() {
    static std::vector<QtLine> lines;
    return lines;
}

QString Quoted(const QString& message, const QString& before) {
    const qsizetype at = message.indexOf(before);
    if (at < 0)
        return {};
    const qsizetype start = at + before.size();
    return message.mid(start, message.indexOf('"', start) - start);
}

const QString couldNotFind = QStringLiteral("Could not find the Qt platform plugin \"");
const QString couldNotLoad = QStringLiteral("Could not load the Qt platform plugin \"");

// Qt's reason in its own words: the last line the platform's own code gave, or one about
// the plugin's file (the loader's, when it could not read it).
QString QtReason(const QString& platform, const QString& file) {
    QString reason;
    for (const QtLine& line : StartupLines())
        if (line.category.startsWith("qt.qpa." + platform) ||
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

std::string WhyNoPlatform(const QString& fatal) {
    QString platform = QString::fromStdString(Env("QT_QPA_PLATFORM")).section(';', 0, 0);
    platform = platform.section(':', 0, 0);
    bool found = false;
    QString general;
    for (const QtLine& line : StartupLines())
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
        for (const QtLine& line : StartupLines())
            if (line.text.contains(QStringLiteral("could not connect to display"))) {
                why = "cannot open the X display " + Env("DISPLAY");
                reason = line.text;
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
    if (reason.isEmpty() && !file.isEmpty())
        reason = LoadError(file);
    if (reason.isEmpty())
        reason = general;
    return why + " (Qt: " + reason.toStdString() + ")";
}

// The font configuration on its way while the toolkit starts.
QtFontConfigLoader* fontsUnderWay = nullptr;

// While the toolkit starts, its complaints are one line of ours, then the end.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        StartupLines().push_back(
            {QString::fromLatin1(context.category), message.section('\n', 0, 0).trimmed()});
        return;
    }
    if (fontsUnderWay)
        fontsUnderWay->Abandon();
    std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), WhyNoPlatform(message).c_str());
    std::_Exit(1);
}

// A platform that started without a screen (linuxfb without a framebuffer) would abort
// at the first window.
void RequireScreen() {
    if (QGuiApplication::primaryScreen())
        return;
    if (fontsUnderWay)
        fontsUnderWay->Abandon();
    std::string line = PluginName(QGuiApplication::platformName()) + " found no screen";
    // The plugin's own last complaint.
    for (auto it = StartupLines().rbegin(); it != StartupLines().rend(); ++it)
        if (it->text.contains(QStringLiteral("ailed")) ||
            it->text.contains(QStringLiteral("nable"))) {
            line += " (Qt: " + it->text.toStdString() + ")";
            break;
        }
    std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), line.c_str());
    std::_Exit(1);
}
// The light face the designs were drawn against, whatever palette the desktop offers.
QPalette LightPalette() {
    const QColor face(239, 239, 239);
    QPalette p(Qt::black, face, Qt::white, QColor(159, 159, 159), QColor(184, 184, 184), Qt::black,
               Qt::white, Qt::white, face);
    p.setColor(QPalette::Midlight, QColor(202, 202, 202));
    p.setColor(QPalette::Shadow, QColor(118, 118, 118));
    p.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::HighlightedText, Qt::white);
    const QColor disabledText(190, 190, 190);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return p;
}
} // namespace

QtBackend::QtBackend() = default;
QtBackend::~QtBackend() = default;

void QtBackend::Initialize() {
    if (app_)
        return;
    if (!DisplayExpected()) {
        std::fprintf(stderr,
                     "%s: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY "
                     "is set)\n",
                     ProgramName().c_str());
        std::exit(1);
    }
    // The toolkit gets the program's name alone: no command-line option reaches it.
    static std::string name = ProgramName();
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    // Fontconfig's start, most of what the first text costs, goes on beside the toolkit's.
    QtFontConfigLoader fonts;
    fontsUnderWay = &fonts;
    QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    app_ = std::make_unique<QApplication>(argc, argv);
    RequireScreen();
    qInstallMessageHandler(previous);
    fontsUnderWay = nullptr;
    if (!fonts.Finish()) {
        std::fprintf(stderr, "%s: fontconfig did not finish reading the font configuration\n",
                     ProgramName().c_str());
        std::_Exit(1);
    }
    StartupLines().clear();
    QApplication::setQuitOnLastWindowClosed(false);
    // The classic look the designs were drawn for, and its narrower radio buttons.
    QApplication::setStyle(new QtClassicStyle);
    // The designs' fixed colours were chosen against the classic light face: the
    // desktop's palette (a dark theme, say) must not change what stands behind them.
    QApplication::setPalette(LightPalette());
    // Widgets the designs give no font (a memo's first layout, message boxes) take the
    // designs' default rather than loading the desktop's face just for that.
    QApplication::setFont(ToQFont(TFont{}));
    // A window's first picture is its only one until something changes in it.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        x11Events_ = std::make_unique<QtX11Events>();
        app_->installNativeEventFilter(x11Events_.get());
    }
}

void QtBackend::Shutdown() {
    x11Events_.reset();
    app_.reset();
}

namespace {
QtMessageHandler beforeRun = nullptr;

// Qt's notice of an exception that left its loop is a paragraph; the layer says it in a
// line of its own as the program ends.
// So are Qt's complaints while that exception unwinds through it (a painter left with
// its saved states): what follows from the failure, not more failures.
void RunMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (std::uncaught_exceptions() > 0 ||
        message.startsWith(QStringLiteral("Qt has caught an exception thrown from an event")))
        return;
    if (beforeRun)
        beforeRun(type, context, message);
}
} // namespace

void QtBackend::Run() {
    beforeRun = qInstallMessageHandler(RunMessages);
    QApplication::exec();
    qInstallMessageHandler(beforeRun);
}

// Not quit(): in Qt 6 that first asks every window to close and gives up when
// one refuses, and forms refuse (they decide themselves what closing means).
void QtBackend::Quit() {
    QCoreApplication::exit(0);
}

void QtBackend::ShowError(const std::string& title, const std::string& message) {
    QMessageBox box(QMessageBox::Critical, ToQString(title), ToQString(message), QMessageBox::Ok);
    box.exec();
}

std::string QtBackend::ExecutablePath() const {
    return ProgramPath();
}

int QtBackend::TextHeight(const TFont& font) const {
    return QFontMetrics(ToQFont(font)).height();
}

TSize QtBackend::TextExtent(const TFont& font, std::string_view text) const {
    const QFontMetrics metrics(ToQFont(font));
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

// Through the toolkit's own resolution, fallback faces included: what it would draw.
std::string QtBackend::MissingCharacters(const TFont& font, std::string_view text) const {
    const QFontMetrics metrics(ToQFont(font));
    std::u32string seen;
    QString missing;
    for (const char32_t c : ToQString(text).toUcs4()) {
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control ||
            seen.find(c) != std::u32string::npos)
            continue;
        seen += c;
        if (!metrics.inFontUcs4(c))
            missing += QString::fromUcs4(&c, 1);
    }
    return missing.toStdString();
}

TRect QtBackend::WorkArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect r = screen->availableGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

TColor QtBackend::ColorToRGB(TColor color) const {
    const QColor c = ToQColor(color);
    return static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8 |
           static_cast<TColor>(c.blue()) << 16;
}

// The window keeps the light face it was designed on (LightPalette), whatever the
// desktop's palette: nothing reports a scheme that could make its colours unreadable.
bool QtBackend::HighContrast() const {
    return false;
}

const TResource* QtBackend::FindBuiltIn(std::string_view name) const {
    return FindRegistered(name);
}

// The CLIPBOARD selection on X11, the one clipboard on Wayland. On X11 the text stays the
// program's to hand out: at the end Qt offers it to a running clipboard manager
// (SAVE_TARGETS) as the toolkit goes, in Shutdown.
void QtBackend::SetClipboardText(std::string_view text) {
    QGuiApplication::clipboard()->setText(ToQString(text), QClipboard::Clipboard);
}

std::unique_ptr<TFormPeer> QtBackend::CreateForm(TFormPeer* owner) {
    return std::make_unique<QtFormPeer>(static_cast<QtFormPeer*>(owner));
}

std::unique_ptr<TLabelPeer> QtBackend::CreateLabel(TFormPeer& parent) {
    return std::make_unique<QtLabelPeer>(ClientOf(parent));
}

std::unique_ptr<TButtonPeer> QtBackend::CreateButton(TFormPeer& parent) {
    return std::make_unique<QtButtonPeer>(ClientOf(parent));
}

std::unique_ptr<TRadioGroupPeer> QtBackend::CreateRadioGroup(TFormPeer& parent) {
    return std::make_unique<QtRadioGroupPeer>(ClientOf(parent));
}

std::unique_ptr<TMemoPeer> QtBackend::CreateMemo(TFormPeer& parent) {
    return std::make_unique<QtMemoPeer>(ClientOf(parent));
}

} // namespace qt
} // namespace vcl
