/*
 * Keeps a memo's text, flags and colour in its own fields and mirrors them to the peer. The
 * setters store first and forward only when a peer exists, so earlier values wait until ShowState
 * sends them.
 */
#include "vcl/TMemo.h"

#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

namespace vcl {

TMemo::TMemo(TForm& owner) : TWinControl(owner) {}

std::unique_ptr<TControlPeer> TMemo::CreatePeer() {
    return Backend().CreateMemo(*Parent()->FormPeer());
}

void TMemo::ShowState() {
    TWinControl::ShowState();
    // Each setter is called with the value already stored, just to pass it to the peer.
    SetReadOnly(readOnly_);
    SetWordWrap(wordWrap_);
    SetScrollBars(scrollBars_);
    SetColor(color_);
}

void TMemo::ShowColors() {
    TWinControl::ShowColors();
    SetColor(color_);
}

bool TMemo::KeyDown(Word key, TShiftState shift) {
    // Enter with Shift or Ctrl also stays with the text; with Alt it goes to the base class.
    if (key == vkReturn && !readOnly_ && !HasShift(shift, TShift::ssAlt))
        return false;
    return TWinControl::KeyDown(key, shift);
}

void TMemo::ShowCaption() {
    // Sent as it is, without the ShownCaption step a label's caption goes through.
    PeerAs<TMemoPeer>()->SetText(GetCaption());
}

const TClassInfo& TMemo::StaticClass() {
    static const TClassInfo info{
        "TMemo",
        &TWinControl::StaticClass(),
        [](TForm& owner) { return Create<TMemo>(owner); },
        {
            Prop<TMemo>("Lines.Strings",
                        [](TMemo& m, const TDesignValue& v) { m.SetLines(v.AsStrings()); }),
            Prop<TMemo>("ReadOnly",
                        [](TMemo& m, const TDesignValue& v) { m.SetReadOnly(v.AsBoolean()); }),
            Prop<TMemo>("WordWrap",
                        [](TMemo& m, const TDesignValue& v) { m.SetWordWrap(v.AsBoolean()); }),
            Prop<TMemo>("Color", [](TMemo& m, const TDesignValue& v) { m.SetColor(v.AsColor()); }),
            Prop<TMemo>("ScrollBars",
                        [](TMemo& m, const TDesignValue& v) {
                            // The cast is unchecked, so AsName's numbers must match the values of
                            // TScrollStyle.
                            m.SetScrollBars(
                                static_cast<TScrollStyle>(v.AsName(TNameKind::ScrollStyle)));
                        }),
        }};
    return info;
}

void TMemo::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    std::string text;
    // Newlines go between lines only: "a" and "b" give "a\nb". No lines and one empty line both
    // give an empty text.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        text += (i ? "\n" : "") + lines_[i];
    SetCaption(std::move(text));
}

void TMemo::SetReadOnly(bool v) {
    readOnly_ = v;
    if (auto* peer = PeerAs<TMemoPeer>())
        peer->SetReadOnly(v);
}

void TMemo::SetWordWrap(bool v) {
    wordWrap_ = v;
    if (auto* peer = PeerAs<TMemoPeer>())
        peer->SetWordWrap(v);
}

void TMemo::SetScrollBars(TScrollStyle v) {
    scrollBars_ = v;
    // Vertical comes first: ssVertical gives true, false and ssBoth gives true, true.
    if (auto* peer = PeerAs<TMemoPeer>())
        peer->SetScrollBars(v == TScrollStyle::ssVertical || v == TScrollStyle::ssBoth,
                            v == TScrollStyle::ssHorizontal || v == TScrollStyle::ssBoth);
}

void TMemo::SetColor(TColor v) {
    color_ = v;
    if (auto* peer = PeerAs<TMemoPeer>())
        peer->SetColor(v);
}

} // namespace vcl
