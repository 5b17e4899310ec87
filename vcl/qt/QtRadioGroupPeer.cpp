#include "vcl/qt/QtRadioGroupPeer.h"

#include "vcl/qt/QtConvert.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vcl::qt {

QtRadioGroupPeer::QtRadioGroupPeer(QWidget* parent) : QtPeer(new QGroupBox(parent)) {
    box_ = static_cast<QGroupBox*>(Widget());
    box_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(box_);
    layout->setSpacing(0);
    layout->setContentsMargins(4, 0, 2, 2);
}

// The box takes a shortcut of its own for its access key; the form's widgets take
// every Alt key before it could act (QtControl).
void QtRadioGroupPeer::SetCaption(const TShownCaption& caption) {
    box_->setTitle(ToQMnemonic(caption));
}

void QtRadioGroupPeer::SetName(std::string_view name) {
    QtPeer::SetName(name);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setObjectName(box_->objectName() + "_" + QString::number(i));
}

void QtRadioGroupPeer::SetItems(const std::vector<TShownCaption>& items) {
    for (QRadioButton* b : buttons_)
        delete b;
    buttons_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(ToQMnemonic(items[i]), box_);
        b->setShortcut(QKeySequence()); // the layer decides what the access key does
        b->setObjectName(box_->objectName() + "_" + QString::number(i));
        b->setFocusPolicy(Qt::ClickFocus);
        Watch(b);
        box_->layout()->addWidget(b);
        static_cast<QVBoxLayout*>(box_->layout())->setStretch(static_cast<int>(i), 1);
        const int index = static_cast<int>(i);
        // A check the user gives: a click, Space, or a screen reader's Toggle, which
        // checks the button without clicking it.
        QObject::connect(b, &QRadioButton::toggled, Context(), [this, index](bool on) {
            if (on && !showing_ && Chosen)
                Chosen(index);
        });
        buttons_.push_back(b);
    }
}

void QtRadioGroupPeer::SetChecked(int index) {
    showing_ = true;
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        QRadioButton* b = buttons_[i];
        if (i == index) {
            b->setChecked(true);
        } else if (b->isChecked()) {
            // Exclusive buttons refuse to clear the last check by themselves.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
    showing_ = false;
}

void QtRadioGroupPeer::FocusItem(int index) {
    if (index >= 0 && index < static_cast<int>(buttons_.size()))
        buttons_[index]->setFocus(Qt::OtherFocusReason);
}

int QtRadioGroupPeer::FocusedItem() const {
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
        if (buttons_[i]->hasFocus())
            return i;
    return -1;
}

bool QtRadioGroupPeer::Focused() const {
    return FocusedItem() >= 0;
}

} // namespace vcl::qt
