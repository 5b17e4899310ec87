#include "vcl/TForm.h"

#include "vcl/Exceptions.h"
#include "vcl/TApplication.h"
#include "vcl/TDesignReader.h"
#include "vcl/TMemo.h"
#include "vcl/TRadioGroup.h"
#include "vcl/backend/Peers.h"

#include <algorithm>
#include <cctype>

namespace vcl {

namespace {
// A sizeable frame at the design's metrics: 4 pixels each side, a 19-pixel caption.
constexpr int FrameWidth = 4;
constexpr int CaptionHeight = 19;

} // namespace

TForm::TForm(TComponent& owner) : TWinControl(owner) {}

TForm::~TForm() {
    Application->FormGone(this);
    if (TFormPeer* peer = FormPeer()) {
        peer->MouseMoved = nullptr;
        peer->CloseRequested = nullptr;
        peer->Activated = nullptr;
        peer->SystemColorsChanged = nullptr;
        peer->Deactivated = nullptr;
        peer->FocusEntered = nullptr;
    }
    // The controls' windows live inside this one: they go first.
    DestroyComponents();
}

TFormPeer* TForm::FormPeer() const {
    return PeerAs<TFormPeer>();
}

// The forms show Russian words and numbers, and their handlers set more of both (a
// total, a verdict), so each face must hold the whole alphabet and the digits besides
// the design's own texts: a face that lacks them would draw boxes where a score is read.
// (A form's caption is the window system's to draw.)
TFontCharset TForm::ShownCharset(const TFont& font) const {
    return charsets_.For(font, [&] {
        std::string text = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                           "абвгдеёжзийклмнопрстуфхцчшщъыьэюя0123456789";
        for (int c = 0; c < ComponentCount(); ++c) {
            auto* control = dynamic_cast<TControl*>(Components(c));
            if (!control || !TCharsetChoice::SameFace(control->Font(), font))
                continue;
            text += control->GetCaption();
            if (auto* group = dynamic_cast<TRadioGroup*>(control))
                for (const std::string& item : group->Items())
                    text += item;
            if (auto* memo = dynamic_cast<TMemo*>(control))
                for (const std::string& line : memo->Lines())
                    text += line;
        }
        return text;
    });
}

const TCharsetChoice::TFace* TForm::LackingFace() const {
    ShownCharset(Font());
    for (int c = 0; c < ComponentCount(); ++c)
        if (auto* control = dynamic_cast<TControl*>(Components(c)))
            ShownCharset(control->Font());
    return charsets_.Lacking();
}

std::unique_ptr<TControlPeer> TForm::CreatePeer() {
    // The owner's window must exist before it can be given as this window's owner, so an owner not
    // yet realized is realized here.
    TForm* owner = Application->WindowOwnerOf(this);
    if (owner)
        owner->Realize();
    return Backend().CreateForm(owner ? owner->FormPeer() : nullptr);
}

void TForm::ShowState() {
    TWinControl::ShowState();
    TFormPeer* peer = FormPeer();
    peer->SetColor(color_);
    peer->SetBorderIcons(ShownBorderIcons());
    peer->SetIcon("MAINICON");
    peer->MouseMoved = [this](TShiftState shift, int x, int y) {
        Application->Step([&] { PeerMouseMoved(shift, x, y); });
    };
    peer->CloseRequested = [this] {
        Application->Step([this] { Application->Invoke([this] { Close(); }); });
    };
    peer->Activated = [this] { PeerActivated(); };
    peer->Deactivated = [this] { active_ = false; };
    // The window itself took the focus (restored, or left with nothing focused): it goes
    // on to the active control.
    peer->FocusEntered = [this] {
        if (!Visible())
            return; // late: hidden since (PeerActivated)
        active_ = true;
        ApplyFocus(true);
    };
    peer->SystemColorsChanged = [this] {
        Application->Step([this] { Application->Invoke([this] { ShowColors(); }); });
    };
}

void TForm::PeerActivated() {
    // A window hidden since the platform was asked to activate it hears of it late: its
    // controls can take no focus, and its OnActivate would ask one of them.
    if (!Visible())
        return;
    active_ = true;
    Application->Step([this] {
        Application->Invoke([this] {
            if (OnActivate)
                OnActivate(this);
        });
        // At once, whatever step this comes within: a platform that finds no focus in its
        // newly active window puts the focus on the window itself.
        if (!released_)
            ApplyFocus(true);
    });
}

// Notes the request and shows it at once only outside a step. Within one the last request wins, so
// a handler that focuses several controls in turn causes one move, when ApplyFocus next runs.
void TForm::FocusControl(TWinControl* control) {
    activeControl_ = control;
    focusAsked_ = true;
    if (!Application->InStep())
        ApplyFocus(false);
}

void TForm::ControlEntered(TWinControl* control) {
    // Late: the control, or its window, was hidden or disabled since.
    if (!control->CanFocus())
        return;
    activeControl_ = control;
    active_ = true;
}

void TForm::ControlLeaving(TWinControl* control) {
    if (control != activeControl_ && !control->Focused())
        return;
    // The next control takes the focus before this one goes, so that the platform never
    // passes it on by itself: one move, not two.
    TWinControl* next = FindNext(control, true);
    // Recorded even when the form is inactive, so that its next activation focuses the right
    // control. FindNext passes over the leaving control, which may still look focusable.
    activeControl_ = next;
    if (active_ && next && control->Focused())
        next->FocusPeer();
}

void TForm::ControlGone(const TWinControl* control) {
    if (activeControl_ == control)
        activeControl_ = nullptr;
}

// Without always it acts only on an outstanding request, so a call with nothing asked changes
// nothing. An active control that can no longer take the focus is replaced by the first in tab
// order that can. A control already showing the focus is left alone, which avoids a needless
// second move.
void TForm::ApplyFocus(bool always) {
    if (!active_ || !Realized() || !(always || focusAsked_))
        return;
    focusAsked_ = false;
    if (!activeControl_ || !activeControl_->CanFocus())
        activeControl_ = FindNext(nullptr, true);
    if (activeControl_ && !activeControl_->FocusShown())
        activeControl_->FocusPeer();
}

void TForm::Leaving() {
    if (!active_)
        return;
    active_ = false;
    if (TForm* next = Application->FormToActivateAfter(this))
        next->FormPeer()->Activate();
}

void TForm::ShowColors() {
    TWinControl::ShowColors();
    if (TFormPeer* peer = FormPeer())
        peer->SetColor(color_);
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(Components(i)))
            c->ShowColors();
}

void TForm::ShowCaption() {
    FormPeer()->SetText(GetCaption());
}

void TForm::ShowBounds() {
    // The peer places the frame and sizes the client area.
    Peer()->SetBounds(GetLeft(), GetTop(), std::max(0, ClientWidth()), std::max(0, ClientHeight()));
}

void TForm::RealizeAll() {
    Realize();
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(Components(i)))
            c->Realize();
}

std::vector<TWinControl*> TForm::TabOrderList() const {
    std::vector<TWinControl*> list;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(Components(i)))
            list.push_back(w);
    std::stable_sort(list.begin(), list.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    return list;
}

void TForm::SelectNext(const TWinControl* from, bool forward) {
    if (TWinControl* next = FindNext(from, forward))
        next->SetFocus();
}

// From null: the first (the last, backwards).
TWinControl* TForm::FindNext(const TWinControl* from, bool forward) const {
    const std::vector<TWinControl*> list = TabOrderList();
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    const std::ptrdiff_t found = std::find(list.begin(), list.end(), from) - list.begin();
    const std::ptrdiff_t at = found < n ? found : forward ? -1 : n;
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        // With three controls, forward from index 2 gives (2 + 1) % 3 = 0, and backward from 0
        // gives -1, which the added n turns into 2. From null, at is -1 or 3, so the first step
        // lands on 0 or 2. An empty list skips the loop and its division.
        const std::ptrdiff_t i = ((forward ? at + step : at - step) % n + n) % n;
        TWinControl* next = list[static_cast<std::size_t>(i)];
        if (next != from && next->CanFocus())
            return next;
    }
    return nullptr;
}

// CanFocus is asked first, so a control that cannot take the focus is never offered the key. The
// first control to accept it ends the search.
bool TForm::DialogChar(Word key) {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TWinControl*>(Components(i)))
            if (c->CanFocus() && c->AccessKey(key))
                return true;
    return false;
}

const TClassInfo& TForm::StaticClass() {
    // The null creator makes the design reader refuse a nested object of class TForm: a design
    // fills a form that already exists.
    static const TClassInfo info{
        "TForm",
        &TWinControl::StaticClass(),
        nullptr,
        {
            Prop<TForm>("BorderIcons",
                        [](TForm& f, const TDesignValue& v) {
                            f.SetBorderIcons(v.AsSetOf(TNameKind::BorderIcon));
                        }),
            Prop<TForm>("Color", [](TForm& f, const TDesignValue& v) { f.SetColor(v.AsColor()); }),
            Prop<TForm>("PixelsPerInch",
                        [](TForm&, const TDesignValue& v) {
                            // Positions are in the designer's pixels; the text height
                            // alone decides the scaling.
                            if (v.AsInteger() <= 0)
                                throw EReadError("pixels per inch must be positive");
                        }),
            Prop<TForm>("TextHeight",
                        [](TForm& f, const TDesignValue& v) {
                            // The text height the design was drawn with. Loaded scales by a
                            // fraction with this below the line, which is why zero and less are
                            // refused.
                            f.textHeight_ = v.AsInteger();
                            if (f.textHeight_ <= 0)
                                throw EReadError("text height must be positive");
                        }),
            Prop<TForm>("OnMouseMove",
                        [](TForm& f, const TDesignValue& v, TDesignContext& ctx) {
                            f.OnMouseMove = ctx.MouseMoveHandler(v);
                        }),
            Prop<TForm>("KeyPreview",
                        [](TForm& f, const TDesignValue& v) { f.KeyPreview = v.AsBoolean(); }),
            Prop<TForm>("OnKeyDown", [](TForm& f, const TDesignValue& v,
                                        TDesignContext& ctx) { f.OnKeyDown = ctx.KeyHandler(v); }),
            Prop<TForm>("OnActivate",
                        [](TForm& f, const TDesignValue& v, TDesignContext& ctx) {
                            f.OnActivate = ctx.NotifyHandler(v);
                        }),
        }};
    return info;
}

void TForm::Load() {
    std::string name(FormClass().Name());
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const TResource* design = Backend().FindBuiltIn(name);
    if (!design)
        throw EReadError("no design " + name + " is built in for " +
                         std::string(FormClass().Name()));
    LoadFrom(std::string(design->Name) + " (" + std::string(design->Source) + ")", design->Data);
}

void TForm::LoadFrom(std::string_view designName, std::string_view text) {
    TDesignReader(designName, text).Read(*this);
}

void TForm::Loaded() {
    TWinControl::Loaded();
    const int height = Backend().TextHeight(PlatformFont());
    if (height != textHeight_)
        ScaleBy(height, textHeight_);
}

int TForm::ClientWidth() const {
    return GetWidth() - 2 * FrameWidth;
}

int TForm::ClientHeight() const {
    return GetHeight() - 2 * FrameWidth - CaptionHeight;
}

void TForm::ScaleBy(int m, int n) {
    // The client area is scaled and the frame added back unscaled: a form of 408 by 327 has a
    // client area of 400 by 300, which at 16 / 13 becomes 492 by 369, so the form gets 500 by 396.
    // Left and top stay as they are.
    SetBounds(GetLeft(), GetTop(), Scaled(ClientWidth(), m, n) + 2 * FrameWidth,
              Scaled(ClientHeight(), m, n) + 2 * FrameWidth + CaptionHeight);
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(Components(i)))
            c->ScaleBy(m, n);
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    if (TFormPeer* peer = FormPeer())
        peer->SetBorderIcons(ShownBorderIcons());
}

void TForm::SetColor(TColor color) {
    color_ = color;
    if (TFormPeer* peer = FormPeer())
        peer->SetColor(color);
}

TBorderIcons TForm::ShownBorderIcons() const {
    // Minimize and maximize come with the system menu, never without it.
    const auto menu = static_cast<TBorderIcons>(TBorderIcon::biSystemMenu);
    return borderIcons_ & menu ? borderIcons_ : 0;
}

bool TForm::CanFocus() const {
    return Visible() && Enabled();
}

void TForm::Show() {
    // Its windows are made the first time it is shown, not before.
    if (!Realized())
        RealizeAll();
    KeepOnScreen();
    SetVisible(true);
}

void TForm::KeepOnScreen() {
    // The designed place where the window fits; else just far enough in to be seen whole.
    const TRect area = Backend().WorkArea();
    if (area.Width <= 0 || area.Height <= 0)
        return;
    const auto fit = [](int at, int size, int start, int length) {
        // The min pulls in the far edge, then the max protects the near one: in an area from 0 of
        // length 1000, a size of 300 at 900 moves to 700, and a size of 1200 goes to 0, so its
        // left or top edge stays in view.
        return std::max(start, std::min(at, start + length - size));
    };
    const int left = fit(GetLeft(), GetWidth(), area.Left, area.Width);
    const int top = fit(GetTop(), GetHeight(), area.Top, area.Height);
    if (left != GetLeft() || top != GetTop())
        SetBounds(left, top, GetWidth(), GetHeight());
}

void TForm::Hide() {
    SetVisible(false);
}

void TForm::Close() {
    // Closing the main form ends the application as well; another form is just hidden, and keeps
    // its windows for the next Show.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    Hide();
}

void TForm::Release() {
    if (released_)
        return;
    Close();
    released_ = true;
    if (!Application->InStep())
        delete this;
}

void TForm::PeerMouseMoved(TShiftState shift, int x, int y) {
    // A move over a visible control belongs to that control, never to the form.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(Components(i)))
            if (c->Visible() && c->Contains(x, y))
                return;
    Application->Invoke([&] {
        if (OnMouseMove)
            OnMouseMove(this, shift, x, y);
    });
}

} // namespace vcl
