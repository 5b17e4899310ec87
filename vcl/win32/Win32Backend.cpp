#include "vcl/win32/Win32Backend.h"

#include "vcl/win32/Win32ButtonPeer.h"
#include "vcl/win32/Win32Convert.h"
#include "vcl/win32/Win32FormPeer.h"
#include "vcl/win32/Win32LabelPeer.h"
#include "vcl/win32/Win32MemoPeer.h"
#include "vcl/win32/Win32RadioGroupPeer.h"

namespace vcl {

TBackend& Backend() {
    // Never destroyed: forms may still go after static destruction has begun.
    static TBackend* backend = new win32::Win32Backend;
    return *backend;
}

namespace win32 {

namespace {
Win32FormPeer* FormOf(HWND window) {
    if (!window)
        return nullptr;
    return dynamic_cast<Win32FormPeer*>(Win32Control::FromHandle(GetAncestor(window, GA_ROOT)));
}

Win32FormPeer& FormPeerOf(TFormPeer& parent) {
    return dynamic_cast<Win32FormPeer&>(parent);
}
} // namespace

void Win32Backend::Initialize() {}

bool Win32Backend::HandleKey(const MSG& message) {
    if (message.message == WM_KEYDOWN && FormOf(message.hwnd)) {
        int step = 0;
        if (message.wParam == VK_DOWN || message.wParam == VK_RIGHT)
            step = 1;
        else if (message.wParam == VK_UP || message.wParam == VK_LEFT)
            step = -1;
        HWND focus = GetFocus();
        auto* group = dynamic_cast<Win32RadioGroupPeer*>(Win32Control::FromHandle(focus));
        if (step && group && focus != group->Handle()) {
            Safely([&] { group->Step(focus, step); });
            return true;
        }
    }
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP && message.message != WM_CHAR)
        return false;
    // VK_RETURN and VK_ESCAPE are also the characters '\r' and Escape.
    if (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE)
        return false;
    if (!FormOf(message.hwnd))
        return false;
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        HWND focus = GetFocus();
        auto* button = dynamic_cast<Win32ButtonPeer*>(Win32Control::FromHandle(focus));
        if (button && IsWindowVisible(focus) && IsWindowEnabled(focus))
            Safely([&] { button->Press(); });
    }
    return true;
}

void Win32Backend::Dispatch(MSG& message) {
    if (HandleKey(message))
        return;
    if (Win32FormPeer* form = FormOf(message.hwnd))
        if (IsDialogMessageW(form->Handle(), &message))
            return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void Win32Backend::Run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        Dispatch(message);
}

void Win32Backend::Quit() {
    PostQuitMessage(0);
}

void Win32Backend::ShowError(const std::string& title, const std::string& message) {
    const std::wstring caption = Widen(title);
    const std::wstring text = Widen(message);
    MessageBoxW(GetActiveWindow(), text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

std::string Win32Backend::ExecutablePath() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return "glasgow.exe";
        if (n < path.size()) {
            path.resize(n);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

int Win32Backend::TextHeight(const TFont& font) const {
    HFONT handle = CreateFontFor(font);
    const int height = FontTextHeight(handle);
    DeleteObject(handle);
    return height;
}

std::unique_ptr<TFormPeer> Win32Backend::CreateForm() {
    HWND owner = firstForm_ && IsWindow(firstForm_) ? firstForm_ : nullptr;
    auto peer = std::make_unique<Win32FormPeer>(owner);
    if (!owner)
        firstForm_ = peer->Handle();
    return peer;
}

std::unique_ptr<TLabelPeer> Win32Backend::CreateLabel(TFormPeer& parent) {
    return std::make_unique<Win32LabelPeer>(FormPeerOf(parent));
}

std::unique_ptr<TButtonPeer> Win32Backend::CreateButton(TFormPeer& parent) {
    return std::make_unique<Win32ButtonPeer>(FormPeerOf(parent));
}

std::unique_ptr<TRadioGroupPeer> Win32Backend::CreateRadioGroup(TFormPeer& parent) {
    return std::make_unique<Win32RadioGroupPeer>(FormPeerOf(parent));
}

std::unique_ptr<TMemoPeer> Win32Backend::CreateMemo(TFormPeer& parent) {
    return std::make_unique<Win32MemoPeer>(FormPeerOf(parent));
}

} // namespace win32
} // namespace vcl
