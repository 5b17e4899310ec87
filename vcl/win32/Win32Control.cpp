/*
 * Ties windows to the control objects that own them and does the work the peers have in common.
 * Bind puts the object in a window's user data, FromHandle reads it back, and RouteFromChild uses
 * that to bring a parent's notifications and colour requests to the right control. Replace and the
 * destructor unbind a window before destroying it, so messages sent during destruction find no
 * control. Exceptions from window procedures wait in one shared slot until RethrowDeferred.
 */
#include "vcl/win32/Win32Control.h"

#include <initguid.h>

#include <oleacc.h>

#include <utility>

namespace vcl::win32 {

namespace {
constexpr wchar_t NameProp[] = L"VclName";

// Shared by all windows; holds the first exception until the loop rethrows it.
std::exception_ptr deferred;

ATOM NameAtom(HWND window) {
    return static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, NameProp)));
}
} // namespace

HWND CreateChild(HWND parent, const wchar_t* windowClass, DWORD style, DWORD exStyle) {
    return CreateWindowExW(exStyle, windowClass, L"", style | WS_CHILD, 0, 0, 0, 0, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

std::wstring TextOf(HWND window) {
    // One more than the reported length, for the terminator GetWindowTextW writes. That length may
    // be larger than the text, so the string is then cut to the count really copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring WindowName(HWND window) {
    // A global atom's name has at most 255 characters, so this holds any of them with its
    // terminator.
    wchar_t name[256] = {};
    const ATOM atom = NameAtom(window);
    return atom ? std::wstring(name, GlobalGetAtomNameW(atom, name, 256)) : std::wstring();
}

// Each named window holds one reference to its atom, and global atoms outlive the process unless
// released. The old reference is therefore given back before a new one is taken; an empty name
// just clears it.
void SetWindowName(HWND window, const std::wstring& name) {
    if (const ATOM old = NameAtom(window)) {
        RemovePropW(window, NameProp);
        GlobalDeleteAtom(old);
    }
    if (const ATOM atom = name.empty() ? 0 : GlobalAddAtomW(name.c_str()))
        SetPropW(window, NameProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

void SetWindowEnabled(HWND window, bool enabled) {
    if ((IsWindowEnabled(window) != FALSE) != enabled)
        EnableWindow(window, enabled);
}

Win32Control::Win32Control(HWND window, const TBrushHandle* background)
    : textColor_(GetSysColor(COLOR_WINDOWTEXT)), background_(background) {
    if (window)
        Adopt(window);
}

Win32Control::~Win32Control() {
    // A window its form took along is no longer this control's.
    if (FromHandle(hwnd_) == this) {
        // Unbound first: DestroyWindow sends messages while this object is already partly
        // destroyed.
        Unbind(hwnd_);
        DestroyWindow(hwnd_);
    }
    // After the window, which draws with this font until it is gone.
    if (font_)
        DeleteObject(font_);
}

// The control rides in the slot each window keeps for its program, read without a trip to
// the window server as a property is not; the module's own windows alone are asked, since a
// system window (a message box) may use its slot.
Win32Control* Win32Control::FromHandle(HWND window) {
    if (!window || GetWindowLongPtrW(window, GWLP_HINSTANCE) !=
                       reinterpret_cast<LONG_PTR>(GetModuleHandleW(nullptr)))
        return nullptr;
    return reinterpret_cast<Win32Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Win32Control::Adopt(HWND window) {
    hwnd_ = window;
    Bind(window);
}

void Win32Control::Bind(HWND window) {
    // Stored as a Win32Control pointer, the type FromHandle casts back to. A peer has another base
    // before this one, so storing a pointer to the peer itself would give a wrong address there.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// Those inside are a group's buttons, or the controls of a form that goes before them.
void Win32Control::Unbind(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        Unbind(child);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    SetWindowName(window, {});
}

// The order matters: focus and name are read while the old window still has them, since Unbind
// clears the name and destruction loses the focus. The new window takes over the same font handle,
// which stays this object's. Its bounds are left as they were created.
void Win32Control::Replace(HWND window) {
    HWND old = hwnd_;
    const bool focused = HasFocus();
    // The old one's place among its siblings, which overlap as they did.
    SetWindowPos(window, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowName(window, WindowName(old));
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    Unbind(old);
    Adopt(window);
    DestroyWindow(old);
    if (focused)
        ::SetFocus(window);
}

bool Win32Control::HasFocus() const {
    HWND focus = GetFocus();
    // IsChild counts a window nested inside the control, such as a group's button, as the
    // control's own focus.
    return focus && (focus == hwnd_ || IsChild(hwnd_, focus));
}

void Win32Control::Show(bool visible) {
    // SW_SHOWNA shows the window without activating it.
    ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

namespace {
// The system's accessibility annotations, loaded the first time a control has something
// to say: the program imports nothing beyond the core system DLLs.
IAccPropServices* Annotations() {
    // Tried once: a failure is kept as null and not tried again, and later descriptions are then
    // dropped. The library stays loaded because the object's code lives on in it.
    static IAccPropServices* const services = []() -> IAccPropServices* {
        HMODULE ole = LoadLibraryW(L"ole32.dll");
        if (!ole)
            return nullptr;
        using TInit = HRESULT(WINAPI*)(LPVOID);
        using TCreate = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
        // Through void*: the system hands out every entry point as one type.
        auto init =
            reinterpret_cast<TInit>(reinterpret_cast<void*>(GetProcAddress(ole, "CoInitialize")));
        auto create = reinterpret_cast<TCreate>(
            reinterpret_cast<void*>(GetProcAddress(ole, "CoCreateInstance")));
        IAccPropServices* found = nullptr;
        if (!init || !create || FAILED(init(nullptr)) ||
            FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                          IID_IAccPropServices, reinterpret_cast<LPVOID*>(&found))))
            return nullptr;
        return found;
    }();
    return services;
}
} // namespace

void Win32Control::Describe(const std::wstring& text) {
    // A control without a description, given an empty one, returns here and so does not cause
    // ole32 to be loaded.
    if (text.empty() && !described_)
        return;
    described_ = !text.empty();
    IAccPropServices* services = Annotations();
    if (!services)
        return;
    if (text.empty())
        services->ClearHwndProps(hwnd_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 &PROPID_ACC_DESCRIPTION, 1);
    else
        services->SetHwndPropStr(hwnd_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_DESCRIPTION, text.c_str());
}

void Win32Control::Enable(bool enabled) {
    SetWindowEnabled(hwnd_, enabled);
}

void Win32Control::UseFont(const TFont& font) {
    HFONT created = CreateFontFor(font);
    // The window keeps the handle it is sent, not a copy, so the old font may be deleted only
    // after the new one has been set.
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
    if (font_)
        DeleteObject(font_);
    font_ = created;
    textColor_ = ToColorRef(font.Color);
}

HBRUSH Win32Control::PaintColors(HDC dc) const {
    if (!background_)
        return nullptr;
    SetTextColor(dc, textColor_);
    SetBkColor(dc, background_->Color());
    return background_->Get();
}

bool RouteFromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_COMMAND && message != WM_CTLCOLORSTATIC && message != WM_CTLCOLOREDIT &&
        message != WM_CTLCOLORBTN)
        return false;
    // For these messages lParam is the child's handle. A WM_COMMAND from a menu or accelerator has
    // 0 there, finds no control and is left to the caller.
    auto child = reinterpret_cast<HWND>(lParam);
    Win32Control* control = Win32Control::FromHandle(child);
    if (!control)
        return false;
    if (message == WM_COMMAND) {
        control->Command(child, HIWORD(wParam));
        result = 0;
        return true;
    }
    HBRUSH brush = control->PaintColors(reinterpret_cast<HDC>(wParam));
    result = reinterpret_cast<LRESULT>(brush);
    // With no brush the caller must go on to the system's default handling, which picks its own
    // colours.
    return brush != nullptr;
}

void Defer(std::exception_ptr error) noexcept {
    // Later exceptions are dropped while one waits, so the loop hears of the first failure.
    if (!deferred)
        deferred = std::move(error);
}

void RethrowDeferred() {
    // The slot is emptied before the throw, so the exception is thrown once and the next one can
    // be kept.
    if (deferred)
        std::rethrow_exception(std::exchange(deferred, nullptr));
}

} // namespace vcl::win32
