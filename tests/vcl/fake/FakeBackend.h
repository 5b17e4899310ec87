#pragma once

// A backend of plain objects: each peer keeps what it was told to show, and a test
// plays the user through it, as a toolkit would report the user's doing. A fake
// radio group moves its own check when clicked, as real ones do, before it reports.

#include "vcl/backend/Peers.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace fake {

class FakeBackend;
FakeBackend& Fake();

class FakeBase {
public:
    virtual ~FakeBase();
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
    void SetVisible(bool visible) override { Visible = visible; }
    void SetEnabled(bool enabled) override { Enabled = enabled; }
    void SetFont(const vcl::TFont& font) override {
        Font = font;
        ++FontsApplied;
    }
    void SetCursor(vcl::TCursor) override {}
    void SetDescription(std::string_view text) override { Description = text; }
    void SetFocus() override;
    bool Focused() const override;

    // A key while this control has the focus; false when the layer left it to the
    // platform.
    bool UserKey(vcl::Word key, vcl::TShiftState shift = 0) {
        return this->KeyPressed && this->KeyPressed(key, shift);
    }

protected:
    void ShowCaption(const vcl::TShownCaption& caption) {
        Text = caption.Text;
        AccessKey = caption.AccessKey;
    }
};

class FakeLabel : public FakePeer<vcl::TLabelPeer> {
public:
    void SetCaption(const vcl::TShownCaption& caption) override { ShowCaption(caption); }
};

class FakeButton : public FakePeer<vcl::TButtonPeer> {
public:
    void SetCaption(const vcl::TShownCaption& caption) override { ShowCaption(caption); }
    void UserClick() {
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
    void SetChecked(int index) override { Checked = index; }
    void SetTabStop(int index) override { TabStop = index; }
    void FocusItem(int index) override;
    int FocusedItem() const override { return Focused() ? focusedItem_ : -1; }

    void UserClick(int item) {
        Checked = item;
        FocusItem(item);
        if (Chosen)
            Chosen(item);
    }

    std::vector<std::string> Items;
    std::vector<int> ItemKeys;
    int Checked = -1;
    int TabStop = -1;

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
    explicit FakeForm(FakeForm* owner) : Owner(owner) {}
    void SetText(std::string_view text) override { Text = text; }
    void SetBorderIcons(vcl::TBorderIcons icons) override { BorderIcons = icons; }
    void SetColor(vcl::TColor) override {}
    void SetIcon(std::string_view resourceName) override { Icon = resourceName; }
    void SetTabOrder(const std::vector<vcl::TControlPeer*>& controls) override {
        TabOrder = controls;
    }
    bool Active() const override { return Visible; }

    void UserMove(int x, int y) {
        if (MouseMoved)
            MouseMoved(0, x, y);
    }

    FakeForm* Owner;
    vcl::TBorderIcons BorderIcons = 0;
    std::string Icon;
    std::vector<vcl::TControlPeer*> TabOrder;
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
    int TextHeight(const vcl::TFont&) const override { return ScreenTextHeight; }
    vcl::TSize TextExtent(const vcl::TFont&, std::string_view text) const override {
        return {static_cast<int>(text.size()) * 6, ScreenTextHeight};
    }
    vcl::TRect WorkArea() const override { return Screen; }
    const vcl::TResource* FindBuiltIn(std::string_view name) const override;
    void SetClipboardText(std::string_view text) override { ClipboardText = text; }

    std::unique_ptr<vcl::TFormPeer> CreateForm(vcl::TFormPeer* owner) override {
        return std::make_unique<FakeForm>(static_cast<FakeForm*>(owner));
    }
    std::unique_ptr<vcl::TLabelPeer> CreateLabel(vcl::TFormPeer&) override {
        return std::make_unique<FakeLabel>();
    }
    std::unique_ptr<vcl::TButtonPeer> CreateButton(vcl::TFormPeer&) override {
        return std::make_unique<FakeButton>();
    }
    std::unique_ptr<vcl::TRadioGroupPeer> CreateRadioGroup(vcl::TFormPeer&) override {
        return std::make_unique<FakeRadioGroup>();
    }
    std::unique_ptr<vcl::TMemoPeer> CreateMemo(vcl::TFormPeer&) override {
        return std::make_unique<FakeMemo>();
    }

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
    std::vector<std::string> Errors;
    int Quits = 0;
    std::string ClipboardText;
    int ScreenTextHeight = 13;
    vcl::TRect Screen{0, 0, 1280, 1024};
};

template <class I> void FakePeer<I>::SetFocus() {
    Fake().Focus = this;
}
template <class I> bool FakePeer<I>::Focused() const {
    return Fake().Focus == this;
}

} // namespace fake
