/*
 * Declares a memo over a multi-line plain text editor; its setters pass their values on to the
 * widget and keep no copy.
 */
#pragma once

#include "vcl/qt/QtControl.h"

class QPlainTextEdit;

namespace vcl::qt {

class QtMemoPeer : public QtPeer<TMemoPeer> {
public:
    explicit QtMemoPeer(QWidget* parent);
    void SetText(std::string_view text) override;
    void SetReadOnly(bool readOnly) override;
    void SetWordWrap(bool wrap) override;
    void SetScrollBars(bool vertical, bool horizontal) override;
    void SetColor(TColor color) override;

private:
    QPlainTextEdit* edit_;
};

} // namespace vcl::qt
