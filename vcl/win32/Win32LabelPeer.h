#pragma once

#include "vcl/win32/Win32FormPeer.h"

namespace vcl::win32 {

// A STATIC on the form's colour in its font's colour. SS_NOTIFY makes it answer hit
// tests, so the pointer over it takes its cursor.
class Win32LabelPeer : public Win32Peer<TLabelPeer> {
public:
    explicit Win32LabelPeer(Win32FormPeer& form);
    void SetCaption(const TShownCaption& caption) override;
};

} // namespace vcl::win32
