#pragma once

#include "vcl/win32/Win32FormPeer.h"

namespace vcl::win32 {

// A multi-line EDIT. Wrapping and scroll bars are fixed when an edit is made, so a
// change of either makes the window anew.
class Win32MemoPeer : public Win32Peer<TMemoPeer> {
public:
    explicit Win32MemoPeer(Win32FormPeer& form);
    void SetText(std::string_view text) override;
    void SetReadOnly(bool readOnly) override;
    void SetWordWrap(bool wrap) override;
    void SetScrollBars(bool vertical, bool horizontal) override;
    void SetColor(TColor color) override;
    void Command(HWND window, UINT code) override;

private:
    static HWND MakeEdit(HWND parent, DWORD style);
    void Restyle();

    TBrushHandle brush_{clWhite};
    // The horizontal bar waits while the text wraps, which the style cannot say.
    bool wrap_ = true, vertical_ = false, horizontal_ = false;
};

} // namespace vcl::win32
