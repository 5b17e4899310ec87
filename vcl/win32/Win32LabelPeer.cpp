#include "vcl/win32/Win32LabelPeer.h"

#include "vcl/win32/Win32Convert.h"
#include "vcl/win32/Win32FormPeer.h"

namespace vcl::win32 {

Win32LabelPeer::Win32LabelPeer(Win32FormPeer& form) {
    form_ = &form;
    // The label is as wide as its text: wrapping could only drop the last word.
    Adopt(CreateChild(form.Handle(), L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY));
}

TSize Win32LabelPeer::TextExtent(std::string_view text) const {
    const std::wstring wide = Widen(text);
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, FontHandle());
    SIZE size{0, 0};
    GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return {static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight)};
}

} // namespace vcl::win32
