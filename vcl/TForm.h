#pragma once

#include "vcl/TFormClass.h"
#include "vcl/TWinControl.h"

#include <vector>

namespace vcl {

class TFormPeer;

// A top-level window built from its design, the resource named after its class in
// capitals (TForm1 reads TFORM1). Left, Top, Width and Height are the outer frame.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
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

    bool CanFocus() const override;
    void Show();
    void Hide();
    // The main form's close ends the program; any other form is only hidden.
    void Close();
    bool Active() const;
    // Focus to the next control in tab order after `from` (before, backwards) that can
    // take it, round the form; tab stops or not, as the arrows on a button move it.
    void SelectNext(const TWinControl* from, bool forward);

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

protected:
    std::unique_ptr<TControlPeer> CreatePeer() override;
    void ShowState() override;
    void ShowBounds() override;
    void ShowCaption() override;
    void Loaded() override;

private:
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
};

} // namespace vcl
