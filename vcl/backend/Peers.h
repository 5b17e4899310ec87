#pragma once

// The narrow interface between the portable controls and a platform backend.
// A peer draws one control and reports what the user does to it; all the rules
// (which events reach the program, and when) stay on the portable side.

#include "vcl/Graphics.h"
#include "vcl/TFont.h"
#include "vcl/TObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct TSize {
    int Width = 0;
    int Height = 0;
};

enum class TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = unsigned; // TBorderIcon bits

// 32-bit 0xAARRGGBB pixels, top row first.
struct TIconImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetFont(const TFont& font) = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    virtual void SetText(std::string_view text) = 0;
    virtual void SetName(std::string_view name) = 0;
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
};

class TLabelPeer : public virtual TControlPeer {
public:
    // The size the text needs in the peer's font.
    virtual TSize TextExtent(std::string_view text) const = 0;
};

class TButtonPeer : public virtual TControlPeer {
public:
    std::function<void()> Pressed; // by the user: pointer, Space or Enter
};

class TRadioGroupPeer : public virtual TControlPeer {
public:
    virtual void SetItems(const std::vector<std::string>& items) = 0;
    virtual void SetChecked(int index) = 0; // -1: none; reports nothing back
    std::function<void(int)> Chosen;        // the user picked this item (maybe the same again)
};

class TMemoPeer : public virtual TControlPeer {
public:
    virtual void SetLines(const std::vector<std::string>& lines) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetWordWrap(bool wrap) = 0;
    virtual void SetScrollBars(bool vertical, bool horizontal) = 0;
    virtual void SetColor(TColor color) = 0;
};

class TFormPeer : public virtual TControlPeer {
public:
    // Left and top of the outer frame; the size of the client area.
    virtual void SetPlacement(int left, int top, int clientWidth, int clientHeight) = 0;
    virtual void SetBorderIcons(TBorderIcons icons) = 0;
    virtual void SetColor(TColor color) = 0;
    virtual void SetIcon(const TIconImage& icon) = 0;
    virtual void SetTabOrder(const std::vector<TControlPeer*>& controls) = 0;
    virtual void Show() = 0; // shows, raises and activates
    virtual void Hide() = 0;
    virtual bool Active() const = 0;

    std::function<void(TShiftState, int, int)> MouseMoved; // over the client surface itself
    std::function<void()> CloseRequested;                  // the close box or the window manager
    std::function<void()> Activated;
};

class TBackend {
public:
    virtual ~TBackend() = default;
    virtual void Initialize() = 0;
    virtual void Shutdown() = 0;
    virtual void Run() = 0; // until Quit
    virtual void Quit() = 0;
    virtual void ShowError(const std::string& title, const std::string& message) = 0;
    virtual std::string ExecutablePath() const = 0;
    virtual int TextHeight(const TFont& font) const = 0;

    virtual std::unique_ptr<TFormPeer> CreateForm() = 0;
    virtual std::unique_ptr<TLabelPeer> CreateLabel(TFormPeer& parent) = 0;
    virtual std::unique_ptr<TButtonPeer> CreateButton(TFormPeer& parent) = 0;
    virtual std::unique_ptr<TRadioGroupPeer> CreateRadioGroup(TFormPeer& parent) = 0;
    virtual std::unique_ptr<TMemoPeer> CreateMemo(TFormPeer& parent) = 0;
};

// The backend this program was built with.
TBackend& Backend();

} // namespace vcl
