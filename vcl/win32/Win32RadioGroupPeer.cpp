#include "vcl/win32/Win32RadioGroupPeer.h"

#include <algorithm>

namespace vcl::win32 {

namespace {
WNDPROC buttonProc = nullptr; // the system's, the same for every button

// The buttons' notes and colours come to the box, which passes them on as a form does.
LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Guarded([&] {
        LRESULT result = 0;
        if (RouteFromChild(message, wParam, lParam, result))
            return result;
        return CallWindowProcW(buttonProc, window, message, wParam, lParam);
    });
}

HWND MakeBox(HWND form) {
    HWND box = CreateChild(form, L"BUTTON", BS_GROUPBOX | WS_GROUP);
    buttonProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoxProc)));
    return box;
}
} // namespace

Win32RadioGroupPeer::Win32RadioGroupPeer(Win32FormPeer& form)
    : Win32Peer(MakeBox(form.Handle()), &form.Brush()) {}

void Win32RadioGroupPeer::SetName(std::string_view name) {
    Win32Peer::SetName(name);
    NameButtons();
}

void Win32RadioGroupPeer::NameButtons() {
    const std::wstring name = WindowName(Handle());
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        SetWindowName(buttons_[i], name.empty() ? name : name + L"_" + std::to_wstring(i));
}

void Win32RadioGroupPeer::SetBounds(int left, int top, int width, int height) {
    Win32Peer::SetBounds(left, top, width, height);
    Layout();
}

void Win32RadioGroupPeer::SetEnabled(bool enabled) {
    Win32Peer::SetEnabled(enabled);
    for (HWND button : buttons_)
        SetWindowEnabled(button, enabled);
}

void Win32RadioGroupPeer::SetFont(const TFont& font) {
    Win32Peer::SetFont(font);
    for (HWND button : buttons_)
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
    Layout();
}

void Win32RadioGroupPeer::SetCaption(const TShownCaption& caption) {
    SetWindowTextW(Handle(), WithAccessKey(caption).c_str());
}

// The buttons share the height under the caption evenly, one above the other.
void Win32RadioGroupPeer::Layout() {
    if (buttons_.empty())
        return;
    RECT box;
    GetClientRect(Handle(), &box);
    const int caption = TextSize(Font(), L"").cy;
    const int n = static_cast<int>(buttons_.size());
    const int room = std::max(0, static_cast<int>(box.bottom) - caption - 6);
    const int first = caption + 2 + room % n / 2;
    for (int i = 0; i < n; ++i)
        MoveWindow(buttons_[static_cast<std::size_t>(i)], 8, first + i * (room / n),
                   std::max(0, static_cast<int>(box.right) - 10), room / n, TRUE);
}

void Win32RadioGroupPeer::SetItems(const std::vector<TShownCaption>& items) {
    for (HWND button : buttons_) {
        Unbind(button);
        DestroyWindow(button);
    }
    buttons_.clear();
    for (const TShownCaption& item : items) {
        // BS_NOTIFY: each button says when it takes the focus.
        HWND button = CreateChild(Handle(), L"BUTTON",
                                  BS_RADIOBUTTON | BS_NOTIFY | WS_VISIBLE |
                                      (buttons_.empty() ? WS_GROUP : 0));
        // Windows clicks a radio button that the keyboard brings the focus to.
        SendMessageW(button, BM_SETDONTCLICK, TRUE, 0);
        SetWindowTextW(button, WithAccessKey(item).c_str());
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
        SetWindowEnabled(button, IsWindowEnabled(Handle()));
        Bind(button);
        buttons_.push_back(button);
    }
    NameButtons();
    Layout();
}

void Win32RadioGroupPeer::SetChecked(int index) {
    // Only what changes: each check set redraws the button there and then.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const WPARAM check = static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED;
        if (static_cast<WPARAM>(SendMessageW(buttons_[i], BM_GETCHECK, 0, 0)) != check)
            SendMessageW(buttons_[i], BM_SETCHECK, check, 0);
    }
}

void Win32RadioGroupPeer::FocusItem(int index) {
    if (index >= 0 && index < static_cast<int>(buttons_.size()))
        ::SetFocus(buttons_[static_cast<std::size_t>(index)]);
}

int Win32RadioGroupPeer::FocusedItem() const {
    const auto at = std::find(buttons_.begin(), buttons_.end(), GetFocus());
    return at == buttons_.end() ? -1 : static_cast<int>(at - buttons_.begin());
}

void Win32RadioGroupPeer::Command(HWND window, UINT code) {
    // A plain radio button takes the second click of a double click for a double click.
    const auto at = std::find(buttons_.begin(), buttons_.end(), window);
    if (at == buttons_.end())
        return;
    if (code == BN_SETFOCUS)
        ReportFocus();
    else if ((code == BN_CLICKED || code == BN_DOUBLECLICKED) && Chosen)
        Chosen(static_cast<int>(at - buttons_.begin()));
}

} // namespace vcl::win32
