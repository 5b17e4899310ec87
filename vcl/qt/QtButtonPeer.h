/*
 * Shows a push button and passes its clicks to Pressed when that is set.
 */
#pragma once

#include "vcl/qt/QtControl.h"

class QPushButton;

namespace vcl::qt {

class QtButtonPeer : public QtPeer<TButtonPeer> {
public:
    explicit QtButtonPeer(QWidget* parent);
    void SetCaption(const TShownCaption& caption) override;

private:
    // The same widget QtControl holds and deletes.
    QPushButton* button_;
};

} // namespace vcl::qt
