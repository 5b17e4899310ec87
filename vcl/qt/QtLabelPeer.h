/*
 * Presents a label's caption through a QLabel, which the base class is given.
 */
#pragma once

#include "vcl/qt/QtControl.h"

class QLabel;

namespace vcl::qt {

class QtLabelPeer : public QtPeer<TLabelPeer> {
public:
    explicit QtLabelPeer(QWidget* parent);
    void SetCaption(const TShownCaption& caption) override;

private:
    QLabel* label_;
};

} // namespace vcl::qt
