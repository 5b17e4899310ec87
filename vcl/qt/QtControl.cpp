#include "vcl/qt/QtControl.h"

#include "vcl/qt/QtConvert.h"
#include "vcl/qt/QtFormWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vcl::qt {

namespace {
std::optional<TKey> KeyOf(const QKeyEvent& e) {
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (e.key()) {
    case Qt::Key_Up:
        return TKey::Up;
    case Qt::Key_Down:
        return TKey::Down;
    case Qt::Key_Left:
        return TKey::Left;
    case Qt::Key_Right:
        return TKey::Right;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TKey::Enter;
    default:
        return std::nullopt;
    }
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
            const auto key = KeyOf(*static_cast<QKeyEvent*>(event));
            return key && owner_.OnKey(*key);
        }
        if (event->type() == QEvent::FocusIn)
            owner_.OnFocusIn();
        if (event->type() == QEvent::MouseMove) {
            auto* w = static_cast<QWidget*>(watched);
            if (auto* form = dynamic_cast<QtFormWidget*>(w->window()))
                form->PointerMoved(*static_cast<QMouseEvent*>(event), w);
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
