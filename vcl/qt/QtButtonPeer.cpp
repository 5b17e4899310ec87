#include "vcl/qt/QtButtonPeer.h"

#include "vcl/qt/QtConvert.h"

#include <QPushButton>

namespace vcl::qt {

QtButtonPeer::QtButtonPeer(QWidget* parent) : QtControl(new QPushButton(parent)) {
    button_ = static_cast<QPushButton*>(Widget());
    // Outside a dialog this only lets Enter press the focused button; there is
    // no default button.
    button_->setAutoDefault(true);
    button_->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button_, &QPushButton::clicked, [this] {
        if (Pressed)
            Pressed();
    });
}

void QtButtonPeer::SetText(std::string_view text) {
    // A literal '&' stays a character: no caption carries an access key.
    button_->setText(ToQString(text).replace("&", "&&"));
    button_->setAccessibleName(ToQString(text));
}

} // namespace vcl::qt
