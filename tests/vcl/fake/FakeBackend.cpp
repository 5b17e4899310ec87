/*
 * Supplies the layer's Backend() with one in-memory object that holds the live peers, the focus
 * and the active form. Peers add themselves when constructed and remove themselves when destroyed.
 * Focus arrivals go through MoveFocus, which logs them and tells the layer, while hiding or
 * destroying clears the focus without a report.
 */
#include "FakeBackend.h"

namespace vcl {
TBackend& Backend() {
    return fake::Fake();
}
} // namespace vcl

namespace fake {

FakeBackend& Fake() {
    // Never deleted, so peers destroyed late in the program's exit can still reach it.
    static FakeBackend* backend = new FakeBackend;
    return *backend;
}

FakeBase::FakeBase() {
    Fake().Peers.push_back(this);
}

FakeBase::~FakeBase() {
    std::erase(Fake().Peers, this);
    if (Fake().Focus == this)
        Fake().Focus = nullptr, Fake().FocusStop.clear();
}

void FakeRadioGroup::FocusItem(int index) {
    // Set before MoveFocus, whose report may lead the layer to ask for FocusedItem.
    focusedItem_ = index;
    Shown.push_back("focus " + std::to_string(index));
    Fake().MoveFocus(this, Name + "_" + std::to_string(index));
}

void FakeRadioGroup::UserClick(int item) {
    Checked = item;
    focusedItem_ = item;
    Fake().MoveFocus(this, Name + "_" + std::to_string(item));
    if (Chosen)
        Chosen(item);
}

FakeForm::~FakeForm() {
    if (Fake().ActiveForm == this)
        Fake().ActiveForm = nullptr;
}

bool FakeForm::IsActive() const {
    return Fake().ActiveForm == this;
}

void FakeForm::SetVisible(bool visible) {
    Visible = visible;
    if (visible) {
        Activate();
    } else if (IsActive()) {
        Fake().ActiveForm = nullptr;
        if (Fake().Focus && Fake().Focus->Form == this)
            Fake().Focus = nullptr, Fake().FocusStop.clear();
        if (Deactivated)
            Deactivated();
    }
}

void FakeForm::Activate() {
    if (!Visible || IsActive())
        return;
    // The active form changes before either callback, so IsActive already gives the new answer in
    // both.
    FakeForm* was = Fake().ActiveForm;
    Fake().ActiveForm = this;
    if (was && was->Deactivated)
        was->Deactivated();
    if (Activated)
        Activated();
    // Activated may have placed the focus inside this form, and then it is kept.
    if (!Fake().Focus || Fake().Focus->Form != this)
        SetFocus();
}

void FakeBackend::MoveFocus(FakeBase* to, const std::string& stop) {
    // Both must match: moving from Group_0 to Group_1 keeps the peer and changes only the stop.
    if (Focus == to && FocusStop == stop)
        return;
    Focus = to;
    FocusStop = stop;
    // A real window system would activate the window; the layer never asks that.
    FocusLog.push_back(to->Form && !to->Form->IsActive() ? "(inactive) " + stop : stop);
    to->ReportFocus();
}

std::string FakeBackend::MissingCharacters(const vcl::TFont& font, std::string_view text) const {
    const vcl::TFontCharset asked =
        font.Charset == vcl::DEFAULT_CHARSET ? SystemCharset : font.Charset;
    if (std::find(CyrillicCharsets.begin(), CyrillicCharsets.end(), asked) !=
        CyrillicCharsets.end())
        return {};
    std::string missing;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at + 1;
        // Takes in UTF-8 continuation bytes, so a two-byte letter gives a length of 2, while ASCII
        // gives 1 and is skipped below.
        while (end < text.size() && (text[end] & 0xC0) == 0x80)
            ++end;
        const std::string_view c = text.substr(at, end - at);
        if (end - at > 1 && missing.find(c) == std::string::npos)
            missing += c;
        at = end;
    }
    return missing;
}

const vcl::TResource* FakeBackend::FindBuiltIn(std::string_view name) const {
    return vcl::FindRegistered(name);
}

} // namespace fake
