#pragma once

// The narrow interface between the portable controls and a platform backend.
// A peer shows what its control says and reports what the user did, nothing more:
// which of those reports reach the program, and what they change, is decided on the
// portable side. A peer calls back only through the std::function members its
// control set; it must not call them once its control has begun to go. A report may
// return with the peer deleted (a handler released its form): after a report a peer
// touches nothing of its own, and a key reported then is taken.

#include "vcl/AccessKey.h"
#include "vcl/Graphics.h"
#include "vcl/Keys.h"
#include "vcl/Resources.h"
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

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    virtual void SetName(std::string_view name) = 0;
    // For a form: the outer frame's left and top, and the client area's size.
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    // For a form: true shows, raises and activates it.
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetFont(const TFont& font) = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    // What a screen reader says of the control beyond its name.
    virtual void SetDescription(std::string_view text) = 0;
    // Only ever asked for on the active form; the focus leaves whatever had it.
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;

    // The platform's keyboard focus came to this control, by the user or the system;
    // for a form, to its own window rather than to a control on it.
    std::function<void()> FocusEntered;

    // A key going down while this control (or the form, when no control) has the focus,
    // before the platform acts on it: Tab, Enter, Escape, Space, the arrows, Insert, the
    // letters and the digits, with Shift, Ctrl and Alt as ssShift, ssCtrl and ssAlt.
    // True when the layer took it: the platform must then do nothing more with it.
    std::function<bool(Word, TShiftState)> KeyPressed;
};

class TLabelPeer : public TControlPeer {
public:
    // The caption, its access key underlined.
    virtual void SetCaption(const TShownCaption& caption) = 0;
};

class TButtonPeer : public TControlPeer {
public:
    virtual void SetCaption(const TShownCaption& caption) = 0;
    std::function<void()> Pressed; // by the user: the pointer or Space
};

class TRadioGroupPeer : public TControlPeer {
public:
    virtual void SetCaption(const TShownCaption& caption) = 0;
    virtual void SetItems(const std::vector<TShownCaption>& items) = 0;
    // -1: none. Silent: reports nothing back.
    virtual void SetChecked(int index) = 0;
    virtual void FocusItem(int index) = 0;
    // The item with the keyboard focus, or -1.
    virtual int FocusedItem() const = 0;

    std::function<void(int)> Chosen; // the user clicked the item or pressed Space on it
};

class TMemoPeer : public TControlPeer {
public:
    // The whole text as it is, lines parted by '\n'.
    virtual void SetText(std::string_view text) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetWordWrap(bool wrap) = 0;
    virtual void SetScrollBars(bool vertical, bool horizontal) = 0;
    virtual void SetColor(TColor color) = 0;
};

class TFormPeer : public TControlPeer {
public:
    // The caption bar's text, as it is.
    virtual void SetText(std::string_view text) = 0;
    virtual void SetBorderIcons(TBorderIcons icons) = 0;
    virtual void SetColor(TColor color) = 0;
    // The icon built in under this name (MAINICON).
    virtual void SetIcon(std::string_view resourceName) = 0;
    // The user moves the focus with the keyboard: from now on the focused control shows
    // that it has it (a focus rectangle), as the platform's own keyboard moves would.
    virtual void ShowFocusCues() = 0;
    // Raises the shown window and makes it the active one; the layer then hears Activated.
    virtual void Activate() = 0;

    // The pointer moved over the client area, over a control on it too; client
    // coordinates.
    std::function<void(TShiftState, int, int)> MouseMoved;
    std::function<void()> CloseRequested; // the close box or the window manager
    // The window became the active one, or stopped being it. On Activated the peer leaves
    // the focus to the layer: it puts it nowhere itself.
    std::function<void()> Activated;
    // The system's colours or its high-contrast setting changed while the form lives.
    std::function<void()> SystemColorsChanged;
    std::function<void()> Deactivated;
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
    // The size a line of text needs in that font.
    virtual TSize TextExtent(const TFont& font, std::string_view text) const = 0;
    // The characters of the text (UTF-8) that the font, as it is resolved here (its
    // charset included), cannot show, each once; empty when it shows them all.
    virtual std::string MissingCharacters(const TFont& font, std::string_view text) const = 0;
    // What a user who lacks the fonts can install, in a few words; empty where the
    // system brings its own.
    virtual std::string FontAdvice() const = 0;
    // What the program writes to its standard error reaches its user (a terminal, a
    // journal); a Windows program has no console to write to.
    virtual bool HasConsole() const = 0;
    // The part of the screen a window may take (without panels and task bars), in the
    // coordinates forms are placed in.
    virtual TRect WorkArea() const = 0;
    // The plain colour a system colour (clBtnFace...) is painted in now; a plain colour
    // as it is.
    virtual TColor ColorToRGB(TColor color) const = 0;
    // The user has asked the system for high contrast.
    virtual bool HighContrast() const = 0;
    // Data built into the program under a name, as the designs are (TFORM1); null when
    // there is none.
    virtual const TResource* FindBuiltIn(std::string_view name) const = 0;
    // Puts plain text on the system's clipboard, where other programs paste it from.
    virtual void SetClipboardText(std::string_view text) = 0;

    // A form made with an owner stays with it: above it, and without a taskbar
    // button of its own.
    virtual std::unique_ptr<TFormPeer> CreateForm(TFormPeer* owner) = 0;
    virtual std::unique_ptr<TLabelPeer> CreateLabel(TFormPeer& parent) = 0;
    virtual std::unique_ptr<TButtonPeer> CreateButton(TFormPeer& parent) = 0;
    virtual std::unique_ptr<TRadioGroupPeer> CreateRadioGroup(TFormPeer& parent) = 0;
    virtual std::unique_ptr<TMemoPeer> CreateMemo(TFormPeer& parent) = 0;
};

// The backend this program was built with.
TBackend& Backend();

} // namespace vcl
