#include "vcl/qt/QtButtonPeer.h"

#include "vcl/qt/QtConvert.h"

#include <QPushButton>

namespace vcl::qt {

QtButtonPeer::QtButtonPeer(QWidget* parent) : QtPeer(new QPushButton(parent)) {
    button_ = static_cast<QPushButton*>(Widget());
    button_->setAutoDefault(false);
    button_->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button_, &QPushButton::clicked, Context(), [this] {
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
