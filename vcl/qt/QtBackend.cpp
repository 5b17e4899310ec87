#include "vcl/qt/QtBackend.h"

#include "vcl/qt/QtButtonPeer.h"
#include "vcl/qt/QtClassicStyle.h"
#include "vcl/qt/QtConvert.h"
#include "vcl/qt/QtFontConfigLoader.h"
#include "vcl/qt/QtFormPeer.h"
#include "vcl/qt/QtLabelPeer.h"
#include "vcl/qt/QtMemoPeer.h"
#include "vcl/qt/QtRadioGroupPeer.h"
#include "vcl/qt/QtStartupDiagnostics.h"
#include "vcl/qt/QtStartupGuard.h"
#include "vcl/qt/QtX11Events.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>

#include <exception>
#include <string>

namespace vcl {

TBackend& Backend() {
    // Never destroyed: the application object still needs it while it goes.
    static TBackend* backend = new qt::QtBackend;
    return *backend;
}

namespace qt {

namespace {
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
    startup::Prepare();
    // The toolkit gets the program's name alone: no command-line option reaches it.
    static std::string name = ProgramName();
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    // Fontconfig's start, most of what the first text costs, goes on beside the toolkit's.
    QtFontConfigLoader fonts;
    app_ = startup::MakeToolkit(argc, argv, fonts);
    if (!fonts.Finish())
        startup::End("fontconfig did not finish reading the font configuration");
    startup::CheckFonts();
    startup::PassOnWhatWasWritten();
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
    startup::WatchFirstWindow(*app_);
}

void QtBackend::Shutdown() {
    x11Events_.reset();
    app_.reset();
    startup::RemoveLeftovers();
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
