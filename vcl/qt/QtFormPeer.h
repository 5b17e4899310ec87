#pragma once

#include "vcl/qt/QtControl.h"

namespace vcl::qt {

class QtFormWidget;

class QtFormPeer : public TFormPeer, public QtControl {
public:
    QtFormPeer();
    void SetBounds(int, int, int, int) override {} // placement comes by SetPlacement
    void SetVisible(bool visible) override;
    void SetText(std::string_view text) override;
    void SetPlacement(int left, int top, int clientWidth, int clientHeight) override;
    void SetBorderIcons(TBorderIcons icons) override;
    void SetColor(TColor color) override;
    void SetIcon(const TIconImage& icon) override;
    void SetTabOrder(const std::vector<TControlPeer*>& controls) override;
    void Show() override;
    void Hide() override;
    bool Active() const override;

private:
    QtFormWidget* window_;
};

} // namespace vcl::qt
