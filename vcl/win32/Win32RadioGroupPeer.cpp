#include "vcl/win32/Win32RadioGroupPeer.h"

#include "vcl/win32/Win32Convert.h"
#include "vcl/win32/Win32FormPeer.h"

namespace vcl::win32 {

Win32RadioGroupPeer::Win32RadioGroupPeer(Win32FormPeer& form) {
    form_ = &form;
    // WS_EX_CONTROLPARENT lets Tab and the arrows reach the buttons inside.
    HWND box = CreateChild(form.Handle(), L"BUTTON", BS_GROUPBOX | WS_GROUP, WS_EX_CONTROLPARENT);
    Adopt(box);
    Subclass(box, BoxProc);
}

Win32RadioGroupPeer::~Win32RadioGroupPeer() {
    for (HWND button : buttons_)
        Unbind(button);
}

std::vector<HWND> Win32RadioGroupPeer::Parts() const {
    std::vector<HWND> parts{Handle()};
    parts.insert(parts.end(), buttons_.begin(), buttons_.end());
    return parts;
}

LRESULT CALLBACK Win32RadioGroupPeer::BoxProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    LRESULT result = 0;
    if (FromHandle(window) && RouteFromChild(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_NCHITTEST:
        // A plain group box is transparent to the pointer; this one keeps its moves
        // from the form beneath, as every other control does.
        return HTCLIENT;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return 0; // the frame itself is no button to press
    default:
        return CallBaseProc(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK Win32RadioGroupPeer::ButtonProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    auto* peer = dynamic_cast<Win32RadioGroupPeer*>(FromHandle(window));
    if (peer && message == WM_SETFOCUS) {
        // On Windows an auto radio button checks itself when the keyboard brings the
        // focus to it (Wine's does not); reaching a group is no choice.
        ++peer->focusing_;
        const LRESULT result = CallBaseProc(window, message, wParam, lParam);
        --peer->focusing_;
        return result;
    }
    if (peer && message == BM_SETCHECK && peer->focusing_ && !peer->settingChecks_)
        return 0;
    return CallBaseProc(window, message, wParam, lParam);
}

void Win32RadioGroupPeer::SetBounds(int left, int top, int width, int height) {
    Win32Control::SetBounds(left, top, width, height);
    Layout();
}

// The buttons share the height under the caption evenly, one above the other.
void Win32RadioGroupPeer::Layout() {
    if (buttons_.empty())
        return;
    const int caption = FontHandle() ? FontTextHeight(FontHandle()) : 13;
    const int n = static_cast<int>(buttons_.size());
    const int room = height_ - caption - 6;
    const int row = room > 0 ? room / n : 0;
    const int first = caption + 2 + (room > 0 ? room % n / 2 : 0);
    for (int i = 0; i < n; ++i)
        MoveWindow(buttons_[static_cast<std::size_t>(i)], 8, first + i * row,
                   width_ > 10 ? width_ - 10 : 0, row, TRUE);
}

void Win32RadioGroupPeer::SetText(std::string_view text) {
    const std::wstring caption = LiteralAmpersands(Widen(text));
    SetWindowTextW(Handle(), caption.c_str());
}

std::string Win32RadioGroupPeer::ButtonName(std::size_t index) const {
    return Name().empty() ? std::string() : Name() + "_" + std::to_string(index);
}

void Win32RadioGroupPeer::SetName(std::string_view name) {
    Win32Control::SetName(name);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        Bind(buttons_[i], ButtonName(i));
}

void Win32RadioGroupPeer::SetItems(const std::vector<std::string>& items) {
    const bool hadFocus = Focused();
    if (hadFocus)
        ::SetFocus(form_->Handle());
    for (HWND button : buttons_) {
        Unbind(button);
        DestroyWindow(button);
    }
    buttons_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        HWND button =
            CreateChild(Handle(), L"BUTTON", BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
        Subclass(button, ButtonProc);
        const std::wstring caption = LiteralAmpersands(Widen(items[i]));
        SetWindowTextW(button, caption.c_str());
        Bind(button, ButtonName(i));
        EnableWindow(button, enabled_);
        ShowWindow(button, SW_SHOWNA);
        buttons_.push_back(button);
    }
    Layout();
    UpdateTabStop();
}

void Win32RadioGroupPeer::SetChecked(int index) {
    settingChecks_ = true;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        SendMessageW(buttons_[i], BM_SETCHECK,
                     static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
    settingChecks_ = false;
    UpdateTabStop();
}

int Win32RadioGroupPeer::CheckedIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (SendMessageW(buttons_[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
            return static_cast<int>(i);
    return -1;
}

// Tab stops at one button of the group, the chosen one or else the first; the arrows
// move within it. The system moves the stop with each check and drops it when none is.
void Win32RadioGroupPeer::UpdateTabStop() {
    const int checked = CheckedIndex();
    const std::size_t stop = checked < 0 ? 0 : static_cast<std::size_t>(checked);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const auto style = static_cast<DWORD>(GetWindowLongW(buttons_[i], GWL_STYLE));
        const DWORD wanted = i == stop ? style | WS_TABSTOP : style & ~WS_TABSTOP;
        if (wanted != style)
            SetWindowLongW(buttons_[i], GWL_STYLE, static_cast<LONG>(wanted));
    }
}

void Win32RadioGroupPeer::SetFocus() {
    if (buttons_.empty())
        return;
    const int checked = CheckedIndex();
    ::SetFocus(buttons_[checked < 0 ? 0 : static_cast<std::size_t>(checked)]);
}

bool Win32RadioGroupPeer::Focused() const {
    HWND focus = GetFocus();
    for (HWND button : buttons_)
        if (button == focus)
            return true;
    return false;
}

void Win32RadioGroupPeer::Step(HWND from, int step) {
    const int n = static_cast<int>(buttons_.size());
    int current = -1;
    for (int i = 0; i < n; ++i)
        if (buttons_[static_cast<std::size_t>(i)] == from)
            current = i;
    if (current < 0)
        return;
    for (int k = 1; k <= n; ++k) {
        const int next = ((current + step * k) % n + n) % n;
        HWND target = buttons_[static_cast<std::size_t>(next)];
        if (!IsWindowEnabled(target))
            continue;
        ::SetFocus(target);
        if (SendMessageW(target, BM_GETCHECK, 0, 0) != BST_CHECKED) {
            SetChecked(next);
            if (Chosen)
                Chosen(next);
        }
        return;
    }
}

void Win32RadioGroupPeer::Notify(HWND window, UINT code) {
    if (code != BN_CLICKED || settingChecks_ || focusing_)
        return;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == window) {
            UpdateTabStop();
            if (Chosen)
                Chosen(static_cast<int>(i));
            return;
        }
}

} // namespace vcl::win32
