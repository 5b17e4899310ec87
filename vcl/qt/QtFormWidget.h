#pragma once

#include "vcl/backend/Peers.h"

#include <QWidget>

namespace vcl::qt {

// The top-level window of a form: pointer moves anywhere over it are passed on in
// its client coordinates, the close box asks rather than closes, activation is passed
// on, and Qt walks no focus chain of its own.
class QtFormWidget : public QWidget {
public:
    explicit QtFormWidget(TFormPeer& peer);

    // A move over w, this window or a widget inside it.
    void PointerMoved(const QMouseEvent& event, QWidget* w);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // Tab is the layer's (a key to the widget's event filter): Qt's own focus chain never
    // moves the focus, should a Tab get past.
    bool focusNextPrevChild(bool) override { return false; }

private:
    TFormPeer& peer_;
};

} // namespace vcl::qt
