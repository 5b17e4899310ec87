#pragma once

#include "vcl/backend/Peers.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace vcl::qt {

// What every Qt peer does the same way on its widget. The widget's object name
// is the control's, so tests and tools can find it.
class QtControl : public virtual TControlPeer {
public:
    explicit QtControl(QWidget* widget);
    ~QtControl() override;

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetFont(const TFont& font) override;
    void SetCursor(TCursor cursor) override;
    void SetName(std::string_view name) override;
    void SetFocus() override;
    bool Focused() const override;

    QWidget* Widget() const { return widget_; }
    // The widgets Tab visits for this control, in order.
    virtual std::vector<QWidget*> TabWidgets() const { return {widget_}; }

private:
    QPointer<QWidget> widget_;
};

// The client surface of a form peer, for children to be placed on.
QWidget* ClientOf(TFormPeer& form);

} // namespace vcl::qt
