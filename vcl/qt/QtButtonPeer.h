#pragma once

#include "vcl/qt/QtControl.h"

class QPushButton;

namespace vcl::qt {

class QtButtonPeer : public QtPeer<TButtonPeer> {
public:
    explicit QtButtonPeer(QWidget* parent);
    void SetText(std::string_view text) override;

private:
    QPushButton* button_;
};

} // namespace vcl::qt
