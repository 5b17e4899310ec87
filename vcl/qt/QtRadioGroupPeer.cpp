#include "vcl/qt/QtRadioGroupPeer.h"

#include "vcl/qt/QtConvert.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vcl::qt {

QtRadioGroupPeer::QtRadioGroupPeer(QWidget* parent) : QtControl(new QGroupBox(parent)) {
    box_ = static_cast<QGroupBox*>(Widget());
    box_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(box_);
    layout->setSpacing(0);
    layout->setContentsMargins(4, 0, 2, 2);
}

void QtRadioGroupPeer::SetText(std::string_view text) { box_->setTitle(ToQString(text)); }

void QtRadioGroupPeer::SetName(std::string_view name) {
    QtControl::SetName(name);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setObjectName(box_->objectName() + "_" + QString::number(i));
}

void QtRadioGroupPeer::SetItems(const std::vector<std::string>& items) {
    for (QRadioButton* b : buttons_)
        delete b;
    buttons_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(ToQString(items[i]), box_);
        b->setObjectName(box_->objectName() + "_" + QString::number(i));
        b->setAttribute(Qt::WA_NoMousePropagation);
        b->installEventFilter(this);
        box_->layout()->addWidget(b);
        static_cast<QVBoxLayout*>(box_->layout())->setStretch(static_cast<int>(i), 1);
        const int index = static_cast<int>(i);
        QObject::connect(b, &QRadioButton::clicked, [this, index] {
            UpdateTabStop();
            if (Chosen)
                Chosen(index);
        });
        buttons_.push_back(b);
    }
    UpdateTabStop();
}

void QtRadioGroupPeer::SetChecked(int index) {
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
    UpdateTabStop();
}

void QtRadioGroupPeer::SetFocus() {
    const int i = CheckedIndex();
    if (!buttons_.empty())
        buttons_[i < 0 ? 0 : i]->setFocus(Qt::OtherFocusReason);
}

bool QtRadioGroupPeer::Focused() const {
    for (QRadioButton* b : buttons_)
        if (b->hasFocus())
            return true;
    return false;
}

std::vector<QWidget*> QtRadioGroupPeer::TabWidgets() const {
    return {buttons_.begin(), buttons_.end()};
}

int QtRadioGroupPeer::CheckedIndex() const {
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
        if (buttons_[i]->isChecked())
            return i;
    return -1;
}

// Tab stops at one button of the group, the chosen one or else the first;
// the arrows move within it.
void QtRadioGroupPeer::UpdateTabStop() {
    const int stop = std::max(0, CheckedIndex());
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
        buttons_[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool QtRadioGroupPeer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    int step = 0;
    if (key == Qt::Key_Down || key == Qt::Key_Right)
        step = 1;
    else if (key == Qt::Key_Up || key == Qt::Key_Left)
        step = -1;
    if (step == 0 || buttons_.empty())
        return false;
    int current = 0;
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
        if (buttons_[i] == watched)
            current = i;
    const int n = static_cast<int>(buttons_.size());
    QRadioButton* next = buttons_[(current + step + n) % n];
    // As on the original platform, moving with the arrows chooses.
    next->setFocus(Qt::TabFocusReason);
    next->click();
    return true;
}

} // namespace vcl::qt
