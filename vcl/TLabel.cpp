#include "vcl/TLabel.h"

#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

namespace vcl {

TLabel::TLabel(TForm& owner) : TControl(owner), peer_(Backend().CreateLabel(*owner.FormPeer())) {
    AttachPeer(peer_.get());
}

TLabel::~TLabel() = default;

const TClassInfo& TLabel::StaticClass() {
    static const TClassInfo info{
        "TLabel", &TControl::StaticClass(), [](TForm& owner) { return new TLabel(owner); }, {}};
    return info;
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    if (Reading()) {
        TControl::SetBounds(left, top, width, height);
        return;
    }
    TSize size = peer_ ? peer_->TextExtent(GetCaption()) : TSize{};
    TControl::SetBounds(left, top, size.Width, size.Height);
}

void TLabel::CaptionChanged() {
    SetBounds(GetLeft(), GetTop(), 0, 0);
}

void TLabel::FontChanged() {
    SetBounds(GetLeft(), GetTop(), 0, 0);
}

} // namespace vcl
