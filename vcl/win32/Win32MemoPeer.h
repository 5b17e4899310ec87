#pragma once

#include "vcl/win32/Win32Control.h"
#include "vcl/win32/Win32Convert.h"

namespace vcl::win32 {

// A multi-line EDIT. Wrapping and scroll bars are fixed when an edit is made, so a
// change of either makes the window anew.
class Win32MemoPeer : public TMemoPeer, public Win32Control {
public:
    explicit Win32MemoPeer(Win32FormPeer& form);
    void SetText(std::string_view) override {}
    void SetLines(const std::vector<std::string>& lines) override;
    void SetReadOnly(bool readOnly) override;
    void SetWordWrap(bool wrap) override;
    void SetScrollBars(bool vertical, bool horizontal) override;
    void SetColor(TColor color) override;
    HBRUSH ControlColor(HDC dc, HWND window) override;

    static DWORD StyleFor(bool readOnly, bool wrap, bool vertical, bool horizontal);

private:
    static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND Make();
    void Rebuild();

    std::wstring text_;
    bool readOnly_ = false;
    bool wrap_ = true;
    bool vertical_ = false;
    bool horizontal_ = false;
    TBrushHandle brush_{clWhite};
};

} // namespace vcl::win32
