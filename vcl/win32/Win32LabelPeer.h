#pragma once

#include "vcl/win32/Win32Control.h"

namespace vcl::win32 {

// A STATIC on the form's colour in its font's colour. SS_NOTIFY makes it answer hit
// tests, so pointer moves over it are its own and never the form's.
class Win32LabelPeer : public TLabelPeer, public Win32Control {
public:
    explicit Win32LabelPeer(Win32FormPeer& form);
    TSize TextExtent(std::string_view text) const override;
};

} // namespace vcl::win32
