/*
 * Holds a control's state and mirrors it to a platform peer. Setters store the value first and
 * pass it on only if the peer exists; Realize makes the peer once and ShowState then hands over
 * everything stored so far. The font takes a longer path: the design's font stays in font_, and
 * PlatformFont and ShownFont derive from it the charset and colour that the peer gets. Design
 * properties go through the same setters, by way of the StaticClass table.
 */
#include "vcl/TControl.h"

#include "vcl/Contrast.h"
#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

#include <cmath>

namespace vcl {

int TControl::Scaled(int value, int m, int n) {
    // The product is taken in double, so it cannot overflow int; halves round away from zero: 5 *
    // 3 / 2 gives 8, and -5 gives -8.
    return static_cast<int>(std::lround(static_cast<double>(value) * m / n));
}

TControl::TControl(TForm& owner) : TComponent(owner), parent_(&owner), font_(owner.Font()) {}

TControl::TControl(TComponent& owner) : TComponent(owner), parent_(nullptr), visible_(false) {}

TControl::~TControl() = default;

void TControl::Realize() {
    if (peer_)
        return;
    // Stored before ShowState, which reaches the peer through peer_, as the overrides do through
    // PeerAs.
    peer_ = CreatePeer();
    ShowState();
}

void TControl::ShowState() {
    peer_->SetName(Name());
    peer_->SetFont(ShownFont());
    peer_->SetCursor(cursor_);
    ShowCaption();
    peer_->SetDescription(description_);
    ShowBounds();
    peer_->SetEnabled(enabled_);
    // Visibility goes last, so the peer already has its font, caption and bounds when it is told
    // to appear.
    peer_->SetVisible(visible_);
}

const TClassInfo& TControl::StaticClass() {
    // The null parent ends the chain of classes, and the null creator means that a design cannot
    // make a plain TControl.
    static const TClassInfo info{
        "TControl",
        nullptr,
        nullptr,
        {
            Prop<TControl>("Left",
                           [](TControl& c, const TDesignValue& v) { c.Left = v.AsInteger(); }),
            Prop<TControl>("Top",
                           [](TControl& c, const TDesignValue& v) { c.Top = v.AsInteger(); }),
            Prop<TControl>("Width",
                           [](TControl& c, const TDesignValue& v) { c.Width = v.AsInteger(); }),
            Prop<TControl>("Height",
                           [](TControl& c, const TDesignValue& v) { c.Height = v.AsInteger(); }),
            Prop<TControl>("Visible",
                           [](TControl& c, const TDesignValue& v) { c.Visible = v.AsBoolean(); }),
            Prop<TControl>("Enabled",
                           [](TControl& c, const TDesignValue& v) { c.Enabled = v.AsBoolean(); }),
            Prop<TControl>("Caption",
                           [](TControl& c, const TDesignValue& v) { c.Caption = v.AsString(); }),
            Prop<TControl>("Cursor",
                           [](TControl& c, const TDesignValue& v) { c.Cursor = v.AsCursor(); }),
            Prop<TControl>("Font.Name",
                           [](TControl& c, const TDesignValue& v) {
                               // Font() is read-only, so each Font property changes a copy and
                               // sets it whole, keeping the parts set before.
                               TFont f = c.Font();
                               f.Name = v.AsString();
                               c.SetFont(f);
                           }),
            Prop<TControl>("Font.Height",
                           [](TControl& c, const TDesignValue& v) {
                               TFont f = c.Font();
                               f.Height = v.AsInteger();
                               c.SetFont(f);
                           }),
            Prop<TControl>("Font.Color",
                           [](TControl& c, const TDesignValue& v) {
                               TFont f = c.Font();
                               f.Color = v.AsColor();
                               c.SetFont(f);
                           }),
            Prop<TControl>("Font.Style",
                           [](TControl& c, const TDesignValue& v) {
                               TFont f = c.Font();
                               f.Style = v.AsFontStyles();
                               c.SetFont(f);
                           }),
            Prop<TControl>("Font.Charset",
                           [](TControl& c, const TDesignValue& v) {
                               TFont f = c.Font();
                               f.Charset = v.AsCharset();
                               c.SetFont(f);
                           }),
        }};
    return info;
}

void TControl::SetName(std::string name) {
    TComponent::SetName(std::move(name));
    if (peer_)
        peer_->SetName(Name());
}

void TControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (peer_)
        ShowBounds();
}

void TControl::ShowBounds() {
    peer_->SetBounds(left_, top_, width_, height_);
}

bool TControl::Contains(int x, int y) const {
    // The right and bottom edges are outside: with left 10 and width 5, x from 10 to 14 is inside,
    // and a zero width holds nothing.
    return x >= left_ && x < left_ + width_ && y >= top_ && y < top_ + height_;
}

void TControl::SetVisible(bool v) {
    // Leaving runs only on a change from visible to hidden, and before the flag and the peer
    // change, so an override still sees the old state. SetEnabled keeps the same order.
    if (!v && visible_)
        Leaving();
    visible_ = v;
    if (peer_)
        peer_->SetVisible(v);
}

void TControl::SetEnabled(bool v) {
    if (!v && enabled_)
        Leaving();
    enabled_ = v;
    if (peer_)
        peer_->SetEnabled(v);
}

void TControl::SetCaption(std::string v) {
    caption_ = std::move(v);
    if (peer_)
        ShowCaption();
    // Called with or without a peer, so a subclass hears of captions set before the form is shown.
    CaptionChanged();
}

void TControl::SetAccessibleDescription(std::string v) {
    description_ = std::move(v);
    if (peer_)
        peer_->SetDescription(description_);
}

void TControl::SetCursor(TCursor v) {
    cursor_ = v;
    if (peer_)
        peer_->SetCursor(v);
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    // While a design is read, the font is only stored; Loaded then calls FontChanged once, however
    // many Font properties came.
    if (Loading())
        return;
    if (peer_)
        peer_->SetFont(ShownFont());
    FontChanged();
}

TColor TControl::FaceColor() const {
    return parent_ ? parent_->Color() : clBtnFace;
}

TFont TControl::PlatformFont() const {
    TFont font = font_;
    // A form has no parent, so it is asked for its own charset. The lookup goes by the design's
    // font, not by one already changed.
    if (const TForm* form = parent_ ? parent_ : dynamic_cast<const TForm*>(this))
        font.Charset = form->ShownCharset(font_);
    return font;
}

TFont TControl::ShownFont() const {
    TFont shown = PlatformFont();
    // Worked out afresh from the design's colour on each call, so ShowColors follows a change of
    // system colours and earlier adjustments never add up.
    shown.Color =
        ReadableTextColor(font_.Color, Backend().ColorToRGB(FaceColor()), Backend().HighContrast());
    return shown;
}

void TControl::ShowColors() {
    if (peer_)
        peer_->SetFont(ShownFont());
}

void TControl::Loaded() {
    FontChanged();
}

void TControl::ScaleBy(int m, int n) {
    // The edges scale, not the sizes: controls that meet, or meet the form's edge, in
    // the design still do, where rounding left and width apart could leave a pixel over.
    const int left = Scaled(left_, m, n), top = Scaled(top_, m, n);
    // Scaling left 1 and width 1 by 3/2 puts the edges at 2 and 3, so the width is 1; rounding the
    // width alone would give 2 and overlap a neighbour starting at 3.
    SetBounds(left, top, Scaled(left_ + width_, m, n) - left, Scaled(top_ + height_, m, n) - top);
}

} // namespace vcl
