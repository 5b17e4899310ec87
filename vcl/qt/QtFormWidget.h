#pragma once

#include "vcl/backend/Peers.h"

#include <QWidget>

namespace vcl::qt {

// The top-level window of a form: pointer moves anywhere over it are passed on in
// its client coordinates, the close box asks rather than closes, and activation is
// passed on.
class QtFormWidget : public QWidget {
public:
    explicit QtFormWidget(TFormPeer& peer);

    // A move over w, this window or a widget inside it.
    void PointerMoved(const QMouseEvent& event, QWidget* w);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    TFormPeer& peer_;
};

} // namespace vcl::qt
