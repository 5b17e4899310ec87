#pragma once

// A backend of plain objects: each peer keeps what it was told to show, and a test
// plays the user through it, as a toolkit would report the user's doing. A fake
// radio group moves its own check when clicked, as real ones do, before it reports.
//
// The focus and the active window behave as a window system's do when left to
// themselves: a control that is hidden or disabled with the focus hands it to its
// window, a window activated with no focus inside takes it itself, and an active
// window that hides leaves no window active. Every focus change is logged by the name of
// where it went, a radio button as GROUP_INDEX.

#include "vcl/backend/Peers.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace fake {

class FakeBackend;
FakeBackend& Fake();
class FakeForm;

class FakeBase {
public:
    virtual ~FakeBase();
    // Tells the layer the focus came here.
    virtual void ReportFocus() = 0;
    // A key while this control has the focus; false when the layer left it to the
    // platform.
    virtual bool UserKey(vcl::Word key, vcl::TShiftState shift = 0) = 0;
    FakeForm* Form = nullptr; // the window it is on; a form's own
    std::string Name;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = false, Enabled = true;
    vcl::TFont Font;
    int FontsApplied = 0;
    std::string Text;
    int AccessKey = -1; // where Text's access key starts, as the layer gave it
    std::string Description;

protected:
    FakeBase();
};

template <class I> class FakePeer : public I, public FakeBase {
public:
    void SetName(std::string_view name) override { Name = name; }
    void SetBounds(int left, int top, int width, int height) override {
        Left = left, Top = top, Width = width, Height = height;
    }
    void SetVisible(bool visible) override {
        Visible = visible;
        if (!visible)
            LoseFocus();
    }
    void SetEnabled(bool enabled) override {
        Enabled = enabled;
        if (!enabled)
            LoseFocus();
    }
    void SetFont(const vcl::TFont& font) override {
        Font = font;
        ++FontsApplied;
    }
    void SetCursor(vcl::TCursor) override {}
    void SetDescription(std::string_view text) override { Description = text; }
    void SetFocus() override;
    bool Focused() const override;
    void ReportFocus() override {
        if (this->FocusEntered)
            this->FocusEntered();
    }

    bool UserKey(vcl::Word key, vcl::TShiftState shift = 0) override {
        return this->KeyPressed && this->KeyPressed(key, shift);
    }
    // The user takes the focus here, with Tab or the pointer.
    void UserFocus();

protected:
    void ShowCaption(const vcl::TShownCaption& caption) {
        Text = caption.Text;
        AccessKey = caption.AccessKey;
    }

private:
    void LoseFocus();
};

class FakeLabel : public FakePeer<vcl::TLabelPeer> {
public:
    void SetCaption(const vcl::TShownCaption& caption) override { ShowCaption(caption); }
};

class FakeButton : public FakePeer<vcl::TButtonPeer> {
public:
    void SetCaption(const vcl::TShownCaption& caption) override { ShowCaption(caption); }
    // As a real button, it takes the focus as it is pressed.
    void UserClick() {
        UserFocus();
        if (Pressed)
            Pressed();
    }
};

class FakeRadioGroup : public FakePeer<vcl::TRadioGroupPeer> {
public:
    void SetCaption(const vcl::TShownCaption& caption) override { ShowCaption(caption); }
    void SetItems(const std::vector<vcl::TShownCaption>& items) override {
        Items.clear();
        ItemKeys.clear();
        for (const vcl::TShownCaption& item : items) {
            Items.push_back(item.Text);
            ItemKeys.push_back(item.AccessKey);
        }
    }
    void FocusItem(int index) override;
    int FocusedItem() const override { return Focused() ? focusedItem_ : -1; }

    void SetChecked(int index) override {
        Checked = index;
        Shown.push_back("check " + std::to_string(index));
    }
    void UserClick(int item);

    std::vector<std::string> Items;
    std::vector<int> ItemKeys;
    int Checked = -1;
    // What it was told to show, in order: "check N", "focus N".
    std::vector<std::string> Shown;

private:
    int focusedItem_ = -1;
};

class FakeMemo : public FakePeer<vcl::TMemoPeer> {
public:
    void SetText(std::string_view text) override { Text = text; }
    void SetReadOnly(bool) override {}
    void SetWordWrap(bool) override {}
    void SetScrollBars(bool, bool) override {}
    void SetColor(vcl::TColor) override {}
};

class FakeForm : public FakePeer<vcl::TFormPeer> {
public:
    explicit FakeForm(FakeForm* owner) : Owner(owner) { Form = this; }
    ~FakeForm() override;
    void SetVisible(bool visible) override;
    void SetText(std::string_view text) override { Text = text; }
    void SetBorderIcons(vcl::TBorderIcons icons) override { BorderIcons = icons; }
    void SetColor(vcl::TColor color) override { Color = color; }
    void SetIcon(std::string_view resourceName) override { Icon = resourceName; }
    void ShowFocusCues() override { FocusCues = true; }
    void Activate() override;
    bool IsActive() const;
    // The user brings the window to the front, as with a click on it.
    void UserActivate() { Activate(); }

    void UserMove(int x, int y) {
        if (MouseMoved)
            MouseMoved(0, x, y);
    }
    // The user picked another colour scheme.
    void SchemeChanged() {
        if (SystemColorsChanged)
            SystemColorsChanged();
    }

    FakeForm* Owner;
    vcl::TColor Color = 0;
    vcl::TBorderIcons BorderIcons = 0;
    std::string Icon;
    bool FocusCues = false; // shown since the layer asked, as a window keeps them
};

class FakeBackend : public vcl::TBackend {
public:
    void Initialize() override {}
    void Shutdown() override {}
    void Run() override {}
    void Quit() override { ++Quits; }
    void ShowError(const std::string& title, const std::string& message) override {
        Errors.push_back(title + ": " + message);
    }
    std::string ExecutablePath() const override { return "/test/layer_test"; }
    int TextHeight(const vcl::TFont& font) const override {
        MeasuredCharsets.push_back(font.Charset);
        return ScreenTextHeight;
    }
    vcl::TSize TextExtent(const vcl::TFont& font, std::string_view text) const override {
        MeasuredCharsets.push_back(font.Charset);
        return {static_cast<int>(text.size()) * 6, ScreenTextHeight};
    }
    // Every character beyond ASCII where the charset asked for gives a face without them.
    std::string MissingCharacters(const vcl::TFont& font, std::string_view text) const override;
    std::string FontAdvice() const override { return Advice; }
    bool HasConsole() const override { return Console; }
    vcl::TRect WorkArea() const override { return Screen; }
    vcl::TColor ColorToRGB(vcl::TColor color) const override {
        switch (color) {
        case vcl::clBtnFace:
            return Face;
        case vcl::clWindowText:
            return Text;
        case vcl::clInfoBk:
            return InfoBk;
        default:
            return color;
        }
    }
    bool HighContrast() const override { return HighContrastOn; }
    const vcl::TResource* FindBuiltIn(std::string_view name) const override;
    void SetClipboardText(std::string_view text) override { ClipboardText = text; }

    std::unique_ptr<vcl::TFormPeer> CreateForm(vcl::TFormPeer* owner) override {
        return std::make_unique<FakeForm>(static_cast<FakeForm*>(owner));
    }
    std::unique_ptr<vcl::TLabelPeer> CreateLabel(vcl::TFormPeer& parent) override {
        return On<FakeLabel>(parent);
    }
    std::unique_ptr<vcl::TButtonPeer> CreateButton(vcl::TFormPeer& parent) override {
        return On<FakeButton>(parent);
    }
    std::unique_ptr<vcl::TRadioGroupPeer> CreateRadioGroup(vcl::TFormPeer& parent) override {
        return On<FakeRadioGroup>(parent);
    }
    std::unique_ptr<vcl::TMemoPeer> CreateMemo(vcl::TFormPeer& parent) override {
        return On<FakeMemo>(parent);
    }

    // The focus moves to `to`, at the stop named `stop`, and the layer hears of it.
    void MoveFocus(FakeBase* to, const std::string& stop);

    // The live peer that shows the control of that name.
    template <class P> P& Peer(const std::string& name) {
        for (FakeBase* p : Peers)
            if (p->Name == name)
                if (auto* typed = dynamic_cast<P*>(p))
                    return *typed;
        throw std::runtime_error("no peer " + name);
    }

    std::vector<FakeBase*> Peers;
    FakeBase* Focus = nullptr;
    std::string FocusStop;
    std::vector<std::string> FocusLog;
    FakeForm* ActiveForm = nullptr;
    std::vector<std::string> Errors;
    int Quits = 0;
    std::string ClipboardText;
    int ScreenTextHeight = 13;
    vcl::TRect Screen{0, 0, 1280, 1024};
    // The system's colours: the normal scheme's until a test sets others.
    vcl::TColor Face = 0xF0F0F0, Text = vcl::clBlack, InfoBk = 0xE1FFFF;
    bool HighContrastOn = false;
    // The system's code page, which DEFAULT_CHARSET gives, and the charsets whose faces
    // show Cyrillic: a Russian system's unless a test sets others.
    vcl::TFontCharset SystemCharset = vcl::RUSSIAN_CHARSET;
    std::vector<vcl::TFontCharset> CyrillicCharsets{vcl::RUSSIAN_CHARSET};
    std::string Advice = "a font package";
    // The charset of every font measured, in order.
    mutable std::vector<vcl::TFontCharset> MeasuredCharsets;
    bool Console = true;

private:
    template <class P> std::unique_ptr<P> On(vcl::TFormPeer& parent) {
        auto peer = std::make_unique<P>();
        peer->Form = static_cast<FakeForm*>(&parent);
        return peer;
    }
};

template <class I> void FakePeer<I>::SetFocus() {
    Fake().MoveFocus(this, Name);
}
template <class I> bool FakePeer<I>::Focused() const {
    return Fake().Focus == this;
}
template <class I> void FakePeer<I>::UserFocus() {
    SetFocus();
}
template <class I> void FakePeer<I>::LoseFocus() {
    if (Focused() && Form != static_cast<FakeBase*>(this))
        Form->SetFocus();
}

} // namespace fake
