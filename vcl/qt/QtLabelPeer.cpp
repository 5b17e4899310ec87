#include "vcl/qt/QtLabelPeer.h"

#include "vcl/qt/QtConvert.h"

#include <QLabel>

namespace vcl::qt {

QtLabelPeer::QtLabelPeer(QWidget* parent) : QtPeer(new QLabel(parent)) {
    label_ = static_cast<QLabel*>(Widget());
    label_->setTextFormat(Qt::PlainText);
    label_->setContentsMargins(0, 0, 0, 0);
    label_->setMargin(0);
    label_->setIndent(0);
}

void QtLabelPeer::SetText(std::string_view text) {
    label_->setText(ToQString(text));
    label_->setAccessibleName(label_->text());
}

} // namespace vcl::qt
