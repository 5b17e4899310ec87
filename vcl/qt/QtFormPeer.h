#pragma once

#include "vcl/qt/QtControl.h"

namespace vcl::qt {

class QtFormWidget;

class QtFormPeer : public QtPeer<TFormPeer> {
public:
    explicit QtFormPeer(QtFormPeer* owner);
    void SetBounds(int left, int top, int clientWidth, int clientHeight) override;
    void SetVisible(bool visible) override;
    void SetText(std::string_view text) override;
    void SetBorderIcons(TBorderIcons icons) override;
    void SetColor(TColor color) override;
    void SetIcon(std::string_view resourceName) override;
    void SetTabOrder(const std::vector<TControlPeer*>& controls) override;
    bool Active() const override;

private:
    QtFormWidget* window_;
};

} // namespace vcl::qt
