#include "vcl/qt/QtMemoPeer.h"

#include "vcl/qt/QtConvert.h"

#include <QPlainTextEdit>

namespace vcl::qt {

QtMemoPeer::QtMemoPeer(QWidget* parent) : QtControl(new QPlainTextEdit(parent)) {
    edit_ = static_cast<QPlainTextEdit*>(Widget());
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setWordWrapMode(QTextOption::WordWrap);
    edit_->setTabChangesFocus(true);
    SetScrollBars(false, false);
}

void QtMemoPeer::SetLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines)
        text << ToQString(line);
    edit_->setPlainText(text.join('\n'));
}

void QtMemoPeer::SetReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
    if (readOnly)
        edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    else
        edit_->setTextInteractionFlags(Qt::TextEditorInteraction);
}

void QtMemoPeer::SetWordWrap(bool wrap) {
    edit_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void QtMemoPeer::SetScrollBars(bool vertical, bool horizontal) {
    edit_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
}

void QtMemoPeer::SetColor(TColor color) {
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, ToQColor(color));
    edit_->setPalette(palette);
}

} // namespace vcl::qt
