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
#include <QFontMetrics>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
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

// The toolkit's own words while it starts, to say in one line what failed.
std::vector<QString>& StartupWarnings() {
    static std::vector<QString> warnings;
    return warnings;
}

QString Quoted(const QString& message, const QString& before) {
    const qsizetype at = message.indexOf(before);
    if (at < 0)
        return {};
    const qsizetype start = at + before.size();
    return message.mid(start, message.indexOf('"', start) - start);
}

std::string WhyNoPlatform(const QString& fatal) {
    for (const QString& w : StartupWarnings()) {
        const QString missing =
            Quoted(w, QStringLiteral("Could not find the Qt platform plugin \""));
        if (missing == "wayland")
            return "Qt's Wayland platform plugin is not installed (Debian: qt6-wayland)";
        if (missing == "xcb")
            return "Qt's X11 platform plugin is not installed (Debian: qt6-qpa-plugins)";
        if (!missing.isEmpty())
            return "there is no Qt platform \"" + missing.toStdString() + "\" (QT_QPA_PLATFORM)";
        if (w.contains(QStringLiteral("could not connect to display")))
            return "cannot open the X display " + Env("DISPLAY");
        if (w.contains(QStringLiteral("Failed to create wl_display")))
            return "cannot reach the Wayland compositor " + Env("WAYLAND_DISPLAY");
    }
    return fatal.section('\n', 0, 0).toStdString();
}

// The font configuration on its way while the toolkit starts.
QtFontConfigLoader* fontsUnderWay = nullptr;

// While the toolkit starts, its complaints are one line of ours, then the end.
void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        StartupWarnings().push_back(message);
        return;
    }
    if (fontsUnderWay)
        fontsUnderWay->Abandon();
    std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), WhyNoPlatform(message).c_str());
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
    qInstallMessageHandler(previous);
    fontsUnderWay = nullptr;
    fonts.Finish();
    StartupWarnings().clear();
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

void QtBackend::Run() {
    QApplication::exec();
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

TRect QtBackend::WorkArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect r = screen->availableGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

const TResource* QtBackend::FindBuiltIn(std::string_view name) const {
    return FindRegistered(name);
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
