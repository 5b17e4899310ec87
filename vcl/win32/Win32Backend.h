/*
 * Carries the layer's requests to Windows: peers for the controls, text measured with GDI, screen
 * colours, program resources and the clipboard. Run draws messages from the queue and hands each
 * to Dispatch, where keys go to the layer before the system may turn them into characters. Quit
 * posts the message that ends that loop.
 */
#pragma once

#include "vcl/backend/Peers.h"

#include <windows.h>

#include <functional>
#include <map>
#include <string>

namespace vcl::win32 {

class Win32Backend : public TBackend {
public:
    void Initialize() override;
    void Shutdown() override;
    void Run() override;
    void Quit() override;
    void ShowError(const std::string& title, const std::string& message) override;
    std::string ExecutablePath() const override;
    int TextHeight(const TFont& font) const override;
    TSize TextExtent(const TFont& font, std::string_view text) const override;
    std::string MissingCharacters(const TFont& font, std::string_view text) const override;
    std::string FontAdvice() const override { return {}; }
    bool HasConsole() const override { return false; }
    TRect WorkArea() const override;
    TColor ColorToRGB(TColor color) const override;
    bool HighContrast() const override;
    const TResource* FindBuiltIn(std::string_view name) const override;
    void SetClipboardText(std::string_view text) override;

    std::unique_ptr<TFormPeer> CreateForm(TFormPeer* owner) override;
    std::unique_ptr<TLabelPeer> CreateLabel(TFormPeer& parent) override;
    std::unique_ptr<TButtonPeer> CreateButton(TFormPeer& parent) override;
    std::unique_ptr<TRadioGroupPeer> CreateRadioGroup(TFormPeer& parent) override;
    std::unique_ptr<TMemoPeer> CreateMemo(TFormPeer& parent) override;

    // One message as the loop treats it; rethrows what a callback threw meanwhile.
    static void Dispatch(MSG& message);

private:
    // Filled by FindBuiltIn, a const method, once a name is found. Map nodes stay where they are,
    // so a pointer it has handed out survives later additions; a failed lookup is not remembered.
    mutable std::map<std::string, TResource, std::less<>> builtIn_;
};

} // namespace vcl::win32
