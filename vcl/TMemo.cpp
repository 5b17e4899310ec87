#include "vcl/TMemo.h"

#include "vcl/Exceptions.h"
#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

namespace vcl {

TMemo::TMemo(TForm& owner) : TWinControl(owner), peer_(Backend().CreateMemo(*owner.FormPeer())) {
    AttachPeer(peer_.get());
    peer_->SetColor(color_);
}

TMemo::~TMemo() = default;

const TClassInfo& TMemo::StaticClass() {
    static const TClassInfo info{
        "TMemo",
        &TWinControl::StaticClass(),
        [](TForm& owner) { return new TMemo(owner); },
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
                            const std::string s = v.AsIdentifier();
                            if (s == "ssNone")
                                m.SetScrollBars(TScrollStyle::ssNone);
                            else if (s == "ssVertical")
                                m.SetScrollBars(TScrollStyle::ssVertical);
                            else if (s == "ssHorizontal")
                                m.SetScrollBars(TScrollStyle::ssHorizontal);
                            else if (s == "ssBoth")
                                m.SetScrollBars(TScrollStyle::ssBoth);
                            else
                                throw EReadError("unknown scroll style \"" + s + "\"");
                        }),
        }};
    return info;
}

void TMemo::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    peer_->SetLines(lines_);
}

void TMemo::SetReadOnly(bool v) {
    readOnly_ = v;
    peer_->SetReadOnly(v);
}

void TMemo::SetWordWrap(bool v) {
    peer_->SetWordWrap(v);
}

void TMemo::SetScrollBars(TScrollStyle v) {
    peer_->SetScrollBars(v == TScrollStyle::ssVertical || v == TScrollStyle::ssBoth,
                         v == TScrollStyle::ssHorizontal || v == TScrollStyle::ssBoth);
}

void TMemo::SetColor(TColor v) {
    color_ = v;
    peer_->SetColor(v);
}

} // namespace vcl
