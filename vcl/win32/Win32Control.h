#pragma once

#include "vcl/backend/Peers.h"
#include "vcl/win32/Win32Convert.h"

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

namespace vcl::win32 {

// A hidden child window of a form or of a control.
HWND CreateChild(HWND parent, const wchar_t* windowClass, DWORD style, DWORD exStyle = 0);
DWORD StyleOf(HWND window);
std::wstring TextOf(HWND window);
std::wstring WindowName(HWND window);
void SetWindowName(HWND window, const std::wstring& name);
// EnableWindow only where it changes something: the state is read in the process, and each
// call is a trip to the window server.
void SetWindowEnabled(HWND window, bool enabled);

// The windows of one control. Each carries the control and, as a global atom, its name,
// so that tools outside the process can tell the controls apart. The layer keeps the
// control's state; this keeps only what the system cannot say back.
class Win32Control {
public:
    virtual ~Win32Control();
    Win32Control(const Win32Control&) = delete;
    Win32Control& operator=(const Win32Control&) = delete;

    // The control one of whose windows this is, or null.
    static Win32Control* FromHandle(HWND window);
    HWND Handle() const { return hwnd_; }
    TCursor Cursor() const { return cursor_; }

    // A notification (WM_COMMAND) from one of the control's windows.
    virtual void Command(HWND, UINT) {}
    // Tell the layer of a key going down while one of its windows has the focus, with its
    // shift state; true when the layer took it.
    virtual bool ReportKey(Word key, TShiftState shift) = 0;
    // Tell the layer one of its windows took the focus.
    virtual void ReportFocus() = 0;
    // The answer to WM_CTLCOLOR*: sets the text and background colours its windows paint
    // in and gives the brush; null leaves them to the system.
    HBRUSH PaintColors(HDC dc) const;

protected:
    // background: what the control's text stands on; null for a form.
    Win32Control(HWND window, const TBrushHandle* background);

    void Adopt(HWND window);
    // A further window of the control, as a radio button of a group.
    void Bind(HWND window);
    // The window and those inside it carry no control and no name any more.
    static void Unbind(HWND window);
    // A new window in the old one's place, as a style fixed at creation asks for.
    void Replace(HWND window);
    HFONT Font() const { return font_; }
    bool HasFocus() const;

    void Show(bool visible);
    void Enable(bool enabled);
    void UseFont(const TFont& font);
    void UseCursor(TCursor cursor) { cursor_ = cursor; }
    // The description screen readers read for the window, through the system's
    // accessibility annotations.
    void Describe(const std::wstring& text);

private:
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    COLORREF textColor_;
    TCursor cursor_ = crDefault;
    const TBrushHandle* background_;
    bool described_ = false;
};

// What every peer does the same way on its window.
template <class Interface> class Win32Peer : public Interface, public Win32Control {
public:
    void SetName(std::string_view name) override { SetWindowName(Handle(), Widen(name)); }
    void SetBounds(int left, int top, int width, int height) override {
        MoveWindow(Handle(), left, top, width, height, TRUE);
    }
    void SetVisible(bool visible) override { Show(visible); }
    void SetEnabled(bool enabled) override { Enable(enabled); }
    void SetFont(const TFont& font) override { UseFont(font); }
    void SetCursor(TCursor cursor) override { UseCursor(cursor); }
    void SetDescription(std::string_view text) override { Describe(Widen(text)); }
    void SetFocus() override { ::SetFocus(Handle()); }
    bool Focused() const override { return HasFocus(); }
    bool ReportKey(Word key, TShiftState shift) override {
        return this->KeyPressed && this->KeyPressed(key, shift);
    }
    void ReportFocus() override {
        if (this->FocusEntered)
            this->FocusEntered();
    }

protected:
    using Win32Control::Win32Control;
};

// WM_COMMAND and WM_CTLCOLOR* from a child, for the window it sits in (a form, a group
// box) to pass to the child's control; false for other messages.
bool RouteFromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Nothing may cross the system's frames: what a window procedure's work throws waits
// until the message loop has the stack again, and RethrowDeferred throws it there.
void Defer(std::exception_ptr error) noexcept;
void RethrowDeferred();
template <class F> LRESULT Guarded(F&& work) noexcept {
    try {
        return work();
    } catch (...) {
        Defer(std::current_exception());
        return 0;
    }
}

} // namespace vcl::win32
