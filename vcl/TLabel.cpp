/*
 * Shows static text and fits its box to it: bounds are taken as given while the design is being
 * read, and afterwards a change of caption or font goes through SetBounds, which measures the text
 * anew.
 */
#include "vcl/TLabel.h"

#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

namespace vcl {

TLabel::TLabel(TForm& owner) : TControl(owner) {}

std::unique_ptr<TControlPeer> TLabel::CreatePeer() {
    return Backend().CreateLabel(*Parent()->FormPeer());
}

void TLabel::ShowCaption() {
    PeerAs<TLabelPeer>()->SetCaption(ShownCaption(GetCaption()));
}

const TClassInfo& TLabel::StaticClass() {
    static const TClassInfo info{
        "TLabel", &TControl::StaticClass(), [](TForm& owner) { return Create<TLabel>(owner); }, {}};
    return info;
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    // Its size follows the text once the design's font is in place.
    if (Loading()) {
        TControl::SetBounds(left, top, width, height);
        return;
    }
    const TSize size = Backend().TextExtent(PlatformFont(), GetCaption());
    TControl::SetBounds(left, top, size.Width, size.Height);
}

void TLabel::CaptionChanged() {
    // The zeros never reach the screen once loading is over: SetBounds then keeps only the corner
    // and measures the size itself.
    SetBounds(GetLeft(), GetTop(), 0, 0);
}

void TLabel::FontChanged() {
    SetBounds(GetLeft(), GetTop(), 0, 0);
}

} // namespace vcl
