#pragma once

#include "vcl/backend/Peers.h"

#include <windows.h>

namespace vcl::win32 {

class Win32Backend : public TBackend {
public:
    void Initialize() override;
    void Shutdown() override {}
    void Run() override;
    void Quit() override;
    void ShowError(const std::string& title, const std::string& message) override;
    std::string ExecutablePath() const override;
    int TextHeight(const TFont& font) const override;

    std::unique_ptr<TFormPeer> CreateForm() override;
    std::unique_ptr<TLabelPeer> CreateLabel(TFormPeer& parent) override;
    std::unique_ptr<TButtonPeer> CreateButton(TFormPeer& parent) override;
    std::unique_ptr<TRadioGroupPeer> CreateRadioGroup(TFormPeer& parent) override;
    std::unique_ptr<TMemoPeer> CreateMemo(TFormPeer& parent) override;

    // Enter presses the focused push button and Escape does nothing, in any form; the
    // dialog manager would send both to the form as IDOK and IDCANCEL. The arrows move
    // and choose within a radio group the same on every system. True when the message
    // was one of those keys and is dealt with.
    static bool HandleKey(const MSG& message);
    // One message as the loop treats it.
    static void Dispatch(MSG& message);

private:
    HWND firstForm_ = nullptr;
};

} // namespace vcl::win32
