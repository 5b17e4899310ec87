#pragma once

#include "vcl/qt/QtControl.h"

class QLabel;

namespace vcl::qt {

class QtLabelPeer : public QtPeer<TLabelPeer> {
public:
    explicit QtLabelPeer(QWidget* parent);
    void SetText(std::string_view text) override;

private:
    QLabel* label_;
};

} // namespace vcl::qt
