#pragma once

#include "vcl/qt/QtControl.h"

#include <string_view>
#include <vector>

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
    void ShowFocusCues() override;
    void Activate() override;

private:
    QtFormWidget* window_;
    // An owned form's window is a top-level one of its own, transient for its owner's:
    // the window system keeps it above, and neither widget deletes the other.
    QPointer<QWidget> owner_;
    // The icon's built-in pixels, until the window system has its own copy.
    std::vector<std::string_view> iconPixels_;
};

} // namespace vcl::qt
