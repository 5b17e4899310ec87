/*
 * Implements the portable backend interface on Qt and owns the application object its widgets
 * depend on. Initialize builds that object and has to come before Run, text measurement or the
 * Create calls; a repeated call does nothing while the object lives. Shutdown takes it down again.
 */
#pragma once

#include "vcl/backend/Peers.h"

#include <memory>

class QApplication;

namespace vcl::qt {

class QtX11Events;

class QtBackend : public TBackend {
public:
    QtBackend();
    // Defined in the .cpp, where QApplication and QtX11Events are complete types, as the
    // unique_ptr members need in order to delete them.
    ~QtBackend() override;

    void Initialize() override;
    void Shutdown() override;
    void Run() override;
    void Quit() override;
    void ShowError(const std::string& title, const std::string& message) override;
    std::string ExecutablePath() const override;
    int TextHeight(const TFont& font) const override;
    TSize TextExtent(const TFont& font, std::string_view text) const override;
    std::string MissingCharacters(const TFont& font, std::string_view text) const override;
    std::string FontAdvice() const override { return "Debian: fonts-liberation"; }
    bool HasConsole() const override { return true; }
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

private:
    std::unique_ptr<QApplication> app_;
    // Declared after app_ so that it is destroyed first, the order Shutdown keeps too.
    std::unique_ptr<QtX11Events> x11Events_; // on X11 only
};

} // namespace vcl::qt
