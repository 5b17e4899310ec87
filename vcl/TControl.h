#pragma once

#include "vcl/Graphics.h"
#include "vcl/TClassInfo.h"
#include "vcl/TComponent.h"
#include "vcl/TFont.h"
#include "vcl/TProperty.h"

#include <memory>
#include <string>

namespace vcl {

class TControlPeer;
class TForm;

// A control on a form. Its state lives here; the peer, which it owns, only shows it.
// The peer is made when the form is first shown: until then a control is its state.
class TControl : public TComponent {
public:
    ~TControl() override;

    static const TClassInfo& StaticClass();

    TForm* Parent() const { return parent_; }
    void SetName(std::string name) override;

    int GetLeft() const { return left_; }
    int GetTop() const { return top_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    bool Contains(int x, int y) const;

    bool GetVisible() const { return visible_; }
    void SetVisible(bool v);
    bool GetEnabled() const { return enabled_; }
    void SetEnabled(bool v);
    std::string GetCaption() const { return caption_; }
    void SetCaption(std::string v);
    TCursor GetCursor() const { return cursor_; }
    void SetCursor(TCursor v);

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    // The font the platform is asked for and measures: the design's, in the charset its
    // window shows it in (TForm::ShownCharset).
    TFont PlatformFont() const;
    // The font as the screen shows it: the platform's, its colour made readable on the
    // colours the system paints in now (ReadableTextColor).
    TFont ShownFont() const;
    // Shows the peer its colours again, after the system's have changed.
    virtual void ShowColors();
    // What a screen reader says of the control beyond its caption.
    std::string GetAccessibleDescription() const { return description_; }
    void SetAccessibleDescription(std::string v);

    TProperty<TControl, int, &TControl::GetLeft, &TControl::SetLeft> Left{this};
    TProperty<TControl, int, &TControl::GetTop, &TControl::SetTop> Top{this};
    TProperty<TControl, int, &TControl::GetWidth, &TControl::SetWidth> Width{this};
    TProperty<TControl, int, &TControl::GetHeight, &TControl::SetHeight> Height{this};
    TProperty<TControl, bool, &TControl::GetVisible, &TControl::SetVisible> Visible{this};
    TProperty<TControl, bool, &TControl::GetEnabled, &TControl::SetEnabled> Enabled{this};
    TProperty<TControl, std::string, &TControl::GetCaption, &TControl::SetCaption> Caption{this};
    TProperty<TControl, TCursor, &TControl::GetCursor, &TControl::SetCursor> Cursor{this};
    TProperty<TControl, std::string, &TControl::GetAccessibleDescription,
              &TControl::SetAccessibleDescription>
        AccessibleDescription{this};

    // Multiplies position and size by m / n, as a form does when the screen's text
    // is taller or shorter than the design's.
    virtual void ScaleBy(int m, int n);

    // Makes the peer and shows it the whole state, once; a form does it when first shown.
    void Realize();
    bool Realized() const { return peer_ != nullptr; }

protected:
    // A control on a form; it starts with the form's font.
    explicit TControl(TForm& owner);
    // A form: no parent, the default font, hidden.
    explicit TControl(TComponent& owner);

    virtual std::unique_ptr<TControlPeer> CreatePeer() = 0;
    // Shows the bounds to the peer; a form gives its client area's size.
    virtual void ShowBounds();
    // Shows a new peer this class's part of the state, and listens to it; an override
    // calls its base first.
    virtual void ShowState();
    // Null until realized.
    template <class P> P* PeerAs() const { return static_cast<P*>(peer_.get()); }
    TControlPeer* Peer() const { return peer_.get(); }
    // The font goes to the peer once the design has been read.
    void Loaded() override;
    // Before the control stops being visible or enabled, while its peer still shows it.
    virtual void Leaving() {}
    // Shows the caption to the peer, as this kind of control shows captions.
    virtual void ShowCaption() = 0;
    virtual void CaptionChanged() {}
    // The colour the control's text stands on: its form's.
    virtual TColor FaceColor() const;
    virtual void FontChanged() {}
    // value * m / n, rounded.
    static int Scaled(int value, int m, int n);

private:
    TForm* parent_;
    std::unique_ptr<TControlPeer> peer_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    std::string description_;
    TCursor cursor_ = crDefault;
    TFont font_;
};

} // namespace vcl
