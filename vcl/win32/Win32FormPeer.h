#pragma once

#include "vcl/win32/Win32Control.h"

namespace vcl::win32 {

// A top-level window of the one class all forms share. The close box asks rather than
// closes; activation and the focus coming to the window itself are passed on, and the
// window puts the focus nowhere by itself.
class Win32FormPeer : public Win32Peer<TFormPeer> {
public:
    // With an owner the window stays above it, and the program keeps one taskbar button.
    explicit Win32FormPeer(Win32FormPeer* owner);

    static void AddWindowClass();
    static void RemoveWindowClass();

    void SetBounds(int left, int top, int clientWidth, int clientHeight) override;
    void SetVisible(bool visible) override;
    void SetText(std::string_view text) override { SetWindowTextW(Handle(), Widen(text).c_str()); }
    void SetBorderIcons(TBorderIcons icons) override;
    void SetColor(TColor color) override;
    void SetIcon(std::string_view resourceName) override;
    void ShowFocusCues() override;
    void Activate() override;

    const TBrushHandle& Brush() const { return brush_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    TBrushHandle brush_{clBtnFace};
};

} // namespace vcl::win32
