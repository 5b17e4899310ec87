#pragma once

#include "vcl/backend/Peers.h"

#include <QWidget>

namespace vcl::qt {

// The top-level window of a form: its client surface reports pointer moves, the
// close box asks rather than closes, and activation is passed on.
class QtFormWidget : public QWidget {
public:
    explicit QtFormWidget(TFormPeer& peer);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    TFormPeer& peer_;
};

} // namespace vcl::qt
