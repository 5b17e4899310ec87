/*
 * Shows a multi-line text control through a QPlainTextEdit, each setter writing straight to that
 * widget; keys and focus come from the edit itself, pointer moves also from its viewport.
 */
#include "vcl/qt/QtMemoPeer.h"

#include "vcl/qt/QtConvert.h"

#include <QPlainTextEdit>

namespace vcl::qt {

QtMemoPeer::QtMemoPeer(QWidget* parent) : QtPeer(new QPlainTextEdit(parent)) {
    edit_ = static_cast<QPlainTextEdit*>(Widget());
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setWordWrapMode(QTextOption::WordWrap);
    SetScrollBars(false, false);
    // The pointer is over the text's viewport, not the frame around it.
    Watch(edit_->viewport());
}

// Replacing the whole text also resets the cursor and clears the undo history.
void QtMemoPeer::SetText(std::string_view text) {
    edit_->setPlainText(ToQString(text));
}

void QtMemoPeer::SetReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
    // setReadOnly picks interaction flags of its own, so these must follow it to keep keyboard
    // selection in read-only text.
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
    // The text area is filled with Base, not Window; starting from the current palette keeps the
    // font's colour.
    palette.setColor(QPalette::Base, ToQColor(color));
    edit_->setPalette(palette);
}

} // namespace vcl::qt
