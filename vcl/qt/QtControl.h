#pragma once

#include "vcl/backend/Peers.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace vcl::qt {

// The widget of one peer, and the one QObject through which its widgets reach the
// peer: their event filter and the context of every connection. It goes before the
// widgets do, so nothing of theirs calls back into a peer that is going.
class QtControl {
public:
    explicit QtControl(QWidget* widget);
    virtual ~QtControl();
    QtControl(const QtControl&) = delete;
    QtControl& operator=(const QtControl&) = delete;

    QWidget* Widget() const { return widget_; }

protected:
    // Reports w's keys, focus and pointer moves: a key through ReportKey, the focus coming
    // in through ReportFocus, a move to the form.
    void Watch(QWidget* w);
    QObject* Context() const;
    // Tell the layer; true when it took the key.
    virtual bool ReportKey(Word key, TShiftState shift) = 0;
    virtual void ReportFocus() = 0;

private:
    class TRelay;
    TRelay* relay_; // a child of the widget, named "vcl_events"; deleted first
    QPointer<QWidget> widget_;
};

// What every Qt peer does the same way on its widget. The widget's object name is the
// control's, so tests and tools can find it.
template <class Interface> class QtPeer : public Interface, public QtControl {
public:
    explicit QtPeer(QWidget* widget) : QtControl(widget) { Watch(widget); }

    void SetName(std::string_view name) override;
    void SetBounds(int left, int top, int width, int height) override {
        Widget()->setGeometry(left, top, width, height);
    }
    void SetVisible(bool visible) override { Widget()->setVisible(visible); }
    void SetEnabled(bool enabled) override { Widget()->setEnabled(enabled); }
    void SetFont(const TFont& font) override;
    void SetCursor(TCursor cursor) override;
    void SetDescription(std::string_view text) override;
    void SetFocus() override { Widget()->setFocus(Qt::OtherFocusReason); }
    bool Focused() const override { return Widget()->hasFocus(); }

protected:
    bool ReportKey(Word key, TShiftState shift) override {
        return this->KeyPressed && this->KeyPressed(key, shift);
    }
    void ReportFocus() override {
        if (this->FocusEntered)
            this->FocusEntered();
    }
};

// The pieces of QtPeer that need more than this header.
void ShowName(QWidget* w, std::string_view name);
void ShowFont(QWidget* w, const TFont& font);
void ShowCursor(QWidget* w, TCursor cursor);
void ShowDescription(QWidget* w, std::string_view text);

template <class I> void QtPeer<I>::SetName(std::string_view name) {
    ShowName(Widget(), name);
}
template <class I> void QtPeer<I>::SetFont(const TFont& font) {
    ShowFont(Widget(), font);
}
template <class I> void QtPeer<I>::SetCursor(TCursor cursor) {
    ShowCursor(Widget(), cursor);
}
template <class I> void QtPeer<I>::SetDescription(std::string_view text) {
    ShowDescription(Widget(), text);
}

// The client surface of a form peer, for children to be placed on.
QWidget* ClientOf(TFormPeer& form);

} // namespace vcl::qt
