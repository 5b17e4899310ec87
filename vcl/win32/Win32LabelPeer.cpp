#include "vcl/win32/Win32LabelPeer.h"

namespace vcl::win32 {

// The label is as wide as its text: wrapping could only drop the last word.
Win32LabelPeer::Win32LabelPeer(Win32FormPeer& form)
    : Win32Peer(CreateChild(form.Handle(), L"STATIC", SS_LEFTNOWORDWRAP | SS_NOTIFY),
                &form.Brush()) {}

void Win32LabelPeer::SetCaption(const TShownCaption& caption) {
    SetWindowTextW(Handle(), WithAccessKey(caption).c_str());
}

} // namespace vcl::win32
