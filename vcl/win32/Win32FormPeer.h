#pragma once

#include "vcl/win32/Win32Control.h"
#include "vcl/win32/Win32Convert.h"

namespace vcl::win32 {

// A top-level window of a class registered for it. Its client surface reports pointer
// moves, the close box asks rather than closes, and activation is passed on.
class Win32FormPeer : public TFormPeer, public Win32Control {
public:
    // A form made while another is alive belongs to it, as to the application: one
    // taskbar button for the program, and the About window stays above its owner.
    explicit Win32FormPeer(HWND owner);
    ~Win32FormPeer() override;

    void SetBounds(int, int, int, int) override {} // placement comes by SetPlacement
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetPlacement(int left, int top, int clientWidth, int clientHeight) override;
    void SetBorderIcons(TBorderIcons icons) override;
    void SetColor(TColor color) override;
    void SetIcon(const TIconImage& icon) override;
    void SetTabOrder(const std::vector<TControlPeer*>& controls) override;
    void Show() override;
    void Hide() override;
    bool Active() const override;

    const TBrushHandle& Brush() const { return brush_; }
    static DWORD StyleFor(TBorderIcons icons);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Place();
    void RestoreFocus();

    std::wstring className_;
    TBrushHandle brush_{clBtnFace};
    DWORD style_;
    int clientWidth_ = 0, clientHeight_ = 0;
    HWND lastFocus_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
};

} // namespace vcl::win32
