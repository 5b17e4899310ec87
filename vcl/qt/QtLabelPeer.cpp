/*
 * Shows a caption in a QLabel without margins, as plain text or, when there is an access key, as
 * rich text with that one character underlined.
 */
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

void QtLabelPeer::SetCaption(const TShownCaption& caption) {
    const QString text = ToQString(caption.Text);
    label_->setAccessibleName(text);
    if (caption.AccessKey < 0) {
        label_->setTextFormat(Qt::PlainText);
        label_->setText(text);
        return;
    }
    // Plain text has no underlined letter: the one access key is marked up alone.
    const auto at = static_cast<std::size_t>(caption.AccessKey);
    // AccessKey counts chars in the std::string, so the text is cut there before conversion and
    // the key dropped from the rest after it: "Save" with 2 gives "Sa", "v" and "e".
    const QString key = ToQString(std::string_view(caption.Text).substr(at)).left(1);
    const QString before = ToQString(std::string_view(caption.Text).substr(0, at));
    const QString after = ToQString(std::string_view(caption.Text).substr(at)).mid(1);
    label_->setTextFormat(Qt::RichText);
    label_->setText(before.toHtmlEscaped() + "<u>" + key.toHtmlEscaped() + "</u>" +
                    after.toHtmlEscaped());
}

} // namespace vcl::qt
