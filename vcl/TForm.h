#pragma once

#include "vcl/TCharsetChoice.h"
#include "vcl/TFormClass.h"
#include "vcl/TWinControl.h"

#include <vector>

namespace vcl {

class TFormPeer;

// A top-level window built from its design, the resource named after its class in
// capitals (TForm1 reads TFORM1). Left, Top, Width and Height are the outer frame.
class TForm : public TWinControl {
public:
    ~TForm() override;

    static const TClassInfo& StaticClass();
    const char* ClassName() const override { return FormClass().Name().data(); }
    virtual const TFormClass& FormClass() const = 0;

    // Reads the built-in design; throws EReadError naming the design and line.
    void Load();
    // The same from a design given as text, under a name for messages.
    void LoadFrom(std::string_view designName, std::string_view text);

    int ClientWidth() const;
    int ClientHeight() const;
    void ScaleBy(int m, int n) override;

    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The form's own colours and each control's, again.
    void ShowColors() override;

    bool CanFocus() const override;
    void Show();
    void Hide();
    // The main form's close ends the program; any other form is only hidden.
    void Close();
    // Closes the form and deletes it once the user's step it came in is over (at once
    // outside one): the way a form goes before the program ends, from its own handlers
    // too. What its controls reported goes no further than the handler that released it.
    void Release();
    // The form's window is the active one, as its peer last reported.
    bool Active() const { return active_; }
    // Focus to the next control in tab order after `from` (before, backwards) that can
    // take it, round the form, as Tab and the arrows on a button move it: a radio group is
    // one stop; hidden and disabled controls are passed over.
    void SelectNext(const TWinControl* from, bool forward);

    // The control that has the focus while the form is active, and gets it back each time
    // the form is activated again; null until one is chosen. SetFocus chooses it.
    TWinControl* ActiveControl() const { return activeControl_; }
    // Whether OnKeyDown sees the keys of the form's controls before they do.
    bool GetKeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }
    TProperty<TForm, bool, &TForm::GetKeyPreview, &TForm::SetKeyPreview> KeyPreview{this};

    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnActivate;
    TKeyEvent OnKeyDown;

    // A letter or digit as an access key: the first control in the design's order whose
    // caption marks it and that can take the focus acts on it. True when one did.
    bool DialogChar(Word key);

    // Null until the form is first shown.
    TFormPeer* FormPeer() const;

    // The charset the platform is asked for with `font` on this window: one in which it
    // shows the window's texts in that face, and the letters and digits its handlers
    // may set (TCharsetChoice).
    TFontCharset ShownCharset(const TFont& font) const;
    // The first of the window's faces that shows its texts in no charset; null when none.
    const TCharsetChoice::TFace* LackingFace() const;

protected:
    explicit TForm(TComponent& owner);

    std::unique_ptr<TControlPeer> CreatePeer() override;
    void ShowState() override;
    void ShowBounds() override;
    void ShowCaption() override;
    void Loaded() override;
    TColor FaceColor() const override { return color_; }
    // Hidden or disabled while active: another of the program's windows is activated first.
    void Leaving() override;

private:
    friend class TApplication;
    friend class TWinControl;
    // The focus rules: what the controls and the peer report, and what the form decides.
    void FocusControl(TWinControl* control);
    void ControlEntered(TWinControl* control);
    void ControlLeaving(TWinControl* control);
    void ControlGone(const TWinControl* control);
    void PeerActivated();
    // Puts the platform's focus on the active control (the first that can take it where
    // that cannot), if the form is active and the focus is asked for or `always`.
    void ApplyFocus(bool always);
    TWinControl* FindNext(const TWinControl* from, bool forward) const;

    void RealizeAll();
    std::vector<TWinControl*> TabOrderList() const;
    TBorderIcons ShownBorderIcons() const;
    void KeepOnScreen();
    void PeerMouseMoved(TShiftState shift, int x, int y);

    TBorderIcons borderIcons_ = static_cast<TBorderIcons>(TBorderIcon::biSystemMenu) |
                                static_cast<TBorderIcons>(TBorderIcon::biMinimize) |
                                static_cast<TBorderIcons>(TBorderIcon::biMaximize);
    TColor color_ = clBtnFace;
    bool keyPreview_ = false;
    int textHeight_ = 13;
    mutable TCharsetChoice charsets_;
    TWinControl* activeControl_ = nullptr;
    bool active_ = false;
    bool focusAsked_ = false;
    bool released_ = false;
};

} // namespace vcl
