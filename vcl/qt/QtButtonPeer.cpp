#include "vcl/qt/QtButtonPeer.h"

#include "vcl/qt/QtConvert.h"

#include <QPushButton>

namespace vcl::qt {

QtButtonPeer::QtButtonPeer(QWidget* parent) : QtPeer(new QPushButton(parent)) {
    button_ = static_cast<QPushButton*>(Widget());
    button_->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button_, &QPushButton::clicked, Context(), [this] {
        if (Pressed)
            Pressed();
    });
}

void QtButtonPeer::SetCaption(const TShownCaption& caption) {
    button_->setText(ToQMnemonic(caption));
    // The layer decides what the access key does: Qt's own shortcut goes.
    button_->setShortcut(QKeySequence());
    button_->setAccessibleName(ToQString(caption.Text));
}

} // namespace vcl::qt
