#include "vcl/qt/QtControl.h"

#include "vcl/qt/QtConvert.h"
#include "vcl/qt/QtFormWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <string_view>
#include <utility>

namespace vcl::qt {

namespace {
// The Latin letter or digit of the key with this X or Wayland keycode on a US keyboard;
// the evdev and the older xfree86 keycodes agree on these rows.
std::optional<Word> LatinKeyAt(quint32 keycode) {
    static constexpr std::pair<quint32, std::string_view> rows[] = {
        {10, "1234567890"}, {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
    for (const auto& [first, keys] : rows)
        if (keycode >= first && keycode - first < keys.size())
            return static_cast<Word>(keys[keycode - first]);
    return std::nullopt;
}

// The keys the layer decides on, as its codes; Qt's letters and digits are their
// upper-case characters already.
std::optional<Word> KeyOf(const QKeyEvent& e) {
    const int key = e.key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<Word>(key);
    // Any other letter is the key in its place on a US keyboard, as Windows' virtual
    // keys are: Ctrl+C is the key of «с» in the Russian layout. Qt gives the Latin letter
    // itself only with Ctrl, and only from a Latin layout among the keymap's groups.
    if (key < Qt::Key_Escape && QChar::isLetter(static_cast<char32_t>(key)))
        return LatinKeyAt(e.nativeScanCode());
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Shift+Tab, Shift or not among the modifiers (ShiftOf)
        return vkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vkReturn;
    case Qt::Key_Escape:
        return vkEscape;
    case Qt::Key_Space:
        return vkSpace;
    case Qt::Key_Left:
        return vkLeft;
    case Qt::Key_Up:
        return vkUp;
    case Qt::Key_Right:
        return vkRight;
    case Qt::Key_Down:
        return vkDown;
    case Qt::Key_Insert:
        return vkInsert;
    default:
        return std::nullopt;
    }
}

TShiftState ShiftOf(const QKeyEvent& e) {
    TShiftState s = 0;
    if ((e.modifiers() & Qt::ShiftModifier) || e.key() == Qt::Key_Backtab)
        s |= static_cast<TShiftState>(TShift::ssShift);
    if (e.modifiers() & Qt::ControlModifier)
        s |= static_cast<TShiftState>(TShift::ssCtrl);
    if (e.modifiers() & Qt::AltModifier)
        s |= static_cast<TShiftState>(TShift::ssAlt);
    return s;
}
} // namespace

class QtControl::TRelay : public QObject {
public:
    TRelay(QtControl& owner, QWidget* widget) : QObject(widget), owner_(owner) {
        setObjectName(QStringLiteral("vcl_events"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto& e = *static_cast<QKeyEvent*>(event);
            const auto key = KeyOf(e);
            return key && owner_.ReportKey(*key, ShiftOf(e));
        }
        // Alt with a letter or digit comes as a key, for the layer to match against the
        // access keys; Qt's own mnemonics never act on it.
        if (event->type() == QEvent::ShortcutOverride) {
            const auto& e = *static_cast<QKeyEvent*>(event);
            if ((e.modifiers() & Qt::AltModifier) && KeyOf(e) && IsCharKey(*KeyOf(e))) {
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::FocusIn)
            owner_.ReportFocus();
        if (event->type() == QEvent::MouseMove) {
            auto* w = static_cast<QWidget*>(watched);
            if (auto* form = dynamic_cast<QtFormWidget*>(w->window())) {
                const QPointer<QObject> alive(this);
                form->PointerMoved(*static_cast<QMouseEvent*>(event), w);
                // A handler released the form: its widgets are gone, and Qt must not
                // deliver the move to them.
                return !alive;
            }
        }
        return false;
    }

private:
    QtControl& owner_;
};

QtControl::QtControl(QWidget* widget) : relay_(new TRelay(*this, widget)), widget_(widget) {}

QtControl::~QtControl() {
    delete relay_;
    delete widget_.data();
}

void QtControl::Watch(QWidget* w) {
    w->installEventFilter(relay_);
    // Moves over a control reach the form once, through the filter, and stop there.
    w->setMouseTracking(true);
    w->setAttribute(Qt::WA_NoMousePropagation);
}

QObject* QtControl::Context() const {
    return relay_;
}

void ShowName(QWidget* w, std::string_view name) {
    w->setObjectName(ToQString(name));
}

void ShowFont(QWidget* w, const TFont& font) {
    w->setFont(ToQFont(font));
    QPalette palette = w->palette();
    const QColor color = ToQColor(font.Color);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    }
    w->setPalette(palette);
}

void ShowCursor(QWidget* w, TCursor cursor) {
    w->setCursor(ToQCursor(cursor));
}

void ShowDescription(QWidget* w, std::string_view text) {
    w->setAccessibleDescription(ToQString(text));
}

} // namespace vcl::qt
