#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "model/AssessmentModel.h"
#include "vcl/TApplication.h"
#include "vcl/win32/Win32Convert.h"

// After the layer's headers: <windows.h> defines names they use as macros.
#include "Win32AssessmentDriver.h"
#include "Win32Times.h"
#include "WinTestSupport.h"
#include "model/AssessmentForms.h"

#include <stdexcept>

using namespace assessment_forms;
using namespace glasgow_model;

namespace {
constexpr wchar_t DesktopName[] = L"GlasgowExplorer";

HWND Named(HWND window, const std::string& name) {
    for (HWND w : wintest::Descendants(window))
        if (wintest::NameOf(w) == name)
            return w;
    throw std::runtime_error("no window " + name);
}

std::string Text(HWND window) {
    return vcl::win32::Narrow(vcl::win32::TextOf(window));
}

bool IsForm(HWND window) {
    return window == GetAncestor(window, GA_ROOT);
}

// The program's own message handling until nothing is left for it. Nothing drawn is part
// of a state, and drawing is most of what an event costs here: what needs painting is only
// marked done.
void Handle(MSG& message) {
    win32_times::Timing t(win32_times::Dispatch);
    if (message.message == WM_PAINT)
        ValidateRect(message.hwnd, nullptr);
    else
        vcl::win32::Win32Backend::Dispatch(message);
}

void Pump() {
    win32_times::Timing t(win32_times::Pump);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        Handle(message);
}

// The desktop this thread leaves is closed by the system a second later, when no other
// program is on it. Wine keeps the clipboard in step with the X selection from the process
// of one desktop: that keeper then moves to this desktop's, and while it moves the
// clipboard is held open and emptied. No state is observed before it has moved.
void AwaitTheClipboardKeeper() {
    GetDesktopWindow(); // starts this desktop's process
    // Wine's null graphics driver has no X selection to keep in step, and no keeper.
    wchar_t driver[16] = L"";
    DWORD size = sizeof driver;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Wine\\Drivers", L"Graphics", RRF_RT_REG_SZ,
                     nullptr, driver, &size) == ERROR_SUCCESS &&
        std::wstring(driver) == L"null")
        return;
    const DWORD start = GetTickCount();
    while (!FindWindowExW(HWND_MESSAGE, nullptr, L"__wine_clipboard_manager", nullptr) &&
           GetTickCount() - start < 10000)
        Sleep(5);
}

// Input sent through the system arrives in order: once the marker key sent after it (in
// the same SendInput) has come through the loop, the program has dealt with all of it.
constexpr WORD MarkerKey = VK_F24;

void AwaitTheMarker() {
    win32_times::Timing t(win32_times::Marker);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 3000) {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            continue;
        }
        const bool marker = message.message == WM_KEYUP && message.wParam == MarkerKey;
        Handle(message);
        if (marker) {
            Pump();
            return;
        }
    }
    throw std::runtime_error("the input sent never came through the message loop");
}

// What lies uppermost at a point of a form's client area, as the system finds the
// window a click or a move goes to: no hidden or disabled window takes it.
HWND WindowAt(HWND form, POINT at) {
    HWND found = form;
    for (;;) {
        POINT inside = at;
        MapWindowPoints(form, found, &inside, 1);
        HWND child = ChildWindowFromPointEx(found, inside, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
        if (!child || child == found)
            return found;
        found = child;
    }
}

POINT Middle(HWND window, HWND form) {
    RECT r;
    GetClientRect(window, &r);
    POINT at{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
    MapWindowPoints(window, form, &at, 1);
    return at;
}

// The clipboard's CF_UNICODETEXT as another program would paste it, and back as the
// program found it, so that a copy that ought to change nothing shows.
std::string ClipboardText() {
    win32_times::Timing t(win32_times::Clipboard);
    return vcl::win32::Narrow(wintest::ClipboardText(L"(the clipboard cannot be opened)"));
}

// Who holds the clipboard open, for a failure to say.
std::string ClipboardHolder() {
    HWND holder = GetOpenClipboardWindow();
    wchar_t name[128] = L"";
    if (!holder || !GetClassNameW(holder, name, 128))
        return "no window";
    return "a window of class " + vcl::win32::Narrow(name);
}

void PutOnClipboard(HWND owner, const std::string& utf8) {
    win32_times::Timing t(win32_times::Clipboard);
    const std::wstring text = vcl::win32::Widen(utf8);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!data || !wintest::OpenClipboardSoon(owner))
        throw std::runtime_error("cannot put text on the clipboard: " + ClipboardHolder() +
                                 " holds it open");
    wcscpy(static_cast<wchar_t*>(GlobalLock(data)), text.c_str());
    GlobalUnlock(data);
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

void PostAt(HWND form, POINT at, UINT message, WPARAM keys) {
    win32_times::Timing t(win32_times::Post);
    HWND target = WindowAt(form, at);
    POINT local = at;
    MapWindowPoints(form, target, &local, 1);
    PostMessageW(target, message, keys, MAKELPARAM(local.x, local.y));
}
} // namespace

Win32AssessmentDriver::Win32AssessmentDriver() : screen_(GetThreadDesktop(GetCurrentThreadId())) {
    // A desktop of its own, which Wine shows as a virtual one of this size: there windows
    // come and go at once, where on the X server each hidden window waits for a window
    // manager there is none of.
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        const wchar_t size[] = L"1280x1024";
        RegSetValueExW(key, DesktopName, 0, REG_SZ, reinterpret_cast<const BYTE*>(size),
                       sizeof size);
        RegCloseKey(key);
    }
    desktop_ = CreateDesktopW(DesktopName, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (!desktop_ || !SetThreadDesktop(desktop_))
        throw std::runtime_error("cannot make a desktop for the explorer");
    AwaitTheClipboardKeeper();
    // The real pointer stays off both windows, so that no move the system makes up for
    // windows coming and going under it reaches them.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
    Start();
}

Win32AssessmentDriver::~Win32AssessmentDriver() {
    Stop();
    SetThreadDesktop(screen_);
    CloseDesktop(desktop_);
}

void Win32AssessmentDriver::Start() {
    win32_times::Timing t(win32_times::Start);
    Create(errors_, clicks_);
    main_ = wintest::HandleOf(*Form1->FormPeer());
    ToFront(main_);
    windows_.clear();
    Know(*Form1, main_);
    for (int g = 0; g < GroupCount; ++g) {
        Know(*Group(g), groups_[g] = Named(main_, Group(g)->Name()));
        items_[g].clear();
        for (std::size_t i = 0; i < Group(g)->Items().size(); ++i)
            items_[g].push_back(Named(main_, Group(g)->Name() + "_" + std::to_string(i)));
    }
    for (int b = 0; b < ButtonCount - 1; ++b)
        Know(*LayerButton(b), buttons_[b] = Named(main_, LayerButton(b)->Name()));
    vcl::TLabel* labels[] = {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4};
    for (int l = 0; l < 4; ++l)
        Know(*labels[l], labels_[l] = Named(main_, labels[l]->Name()));
    about_ = memo_ = buttons_[static_cast<int>(Button::Gut)] = nullptr;
    names_.clear();
    LearnNames(main_);
    clipboard_ = ClipboardAtStart;
    PutOnClipboard(main_, clipboard_);
    Pump();
    errors_.clear();
    clicks_ = {};
}

void Win32AssessmentDriver::Stop() {
    win32_times::Timing t(win32_times::Start);
    Destroy();
    Pump();
}

// The About window is made the first time it is shown.
void Win32AssessmentDriver::FindAbout() {
    if (about_ || !Form2->FormPeer())
        return;
    about_ = wintest::HandleOf(*Form2->FormPeer());
    Know(*Form2, about_);
    Know(*Form2->Button1,
         buttons_[static_cast<int>(Button::Gut)] = Named(about_, Form2->Button1->Name()));
    memo_ = Named(about_, Form2->Memo1->Name());
    LearnNames(about_);
}

void Win32AssessmentDriver::Know(const vcl::TControl& control, HWND window) {
    windows_[&control] = window;
}

void Win32AssessmentDriver::Settle() {
    Pump();
}

void Win32AssessmentDriver::ToFront(const vcl::TForm& form) {
    ToFront(windows_.at(&form));
}

// What the system does for a click on a window that is not in front.
void Win32AssessmentDriver::ToFront(HWND window) {
    win32_times::Timing t(win32_times::ToFront);
    // The window in front is the active one of the thread in front: one question for both.
    GUITHREADINFO front{};
    front.cbSize = sizeof front;
    if (GetGUIThreadInfo(0, &front) && front.hwndActive == window)
        return;
    SetForegroundWindow(window);
    // Under a busy Wine the window system takes a moment to hand over the keyboard; input
    // sent before then goes nowhere.
    const DWORD start = GetTickCount();
    do
        Pump();
    while (GetForegroundWindow() != window && GetTickCount() - start < 2000);
}

void Win32AssessmentDriver::ClickOn(HWND control) {
    if (!IsWindowVisible(control))
        return; // a hidden window takes no input at all
    HWND form = GetAncestor(control, GA_ROOT);
    ToFront(form);
    // Nothing posted is handled before both are: the window under the point stays.
    const POINT at = Middle(control, form);
    win32_times::Timing t(win32_times::Post);
    HWND target = WindowAt(form, at);
    POINT local = at;
    MapWindowPoints(form, target, &local, 1);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
    PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(local.x, local.y));
}

void Win32AssessmentDriver::PointAt(HWND control) {
    HWND form = GetAncestor(control, GA_ROOT);
    PostAt(form, Middle(control, form), WM_MOUSEMOVE, 0);
}

// A move to a point of the window where no control is, the last one found while it stays so.
void Win32AssessmentDriver::PointAtSurface(HWND form) {
    win32_times::Timing t(win32_times::Post);
    POINT& bare = form == main_ ? mainBare_ : aboutBare_;
    if (WindowAt(form, bare) != form) {
        RECT r;
        GetClientRect(form, &r);
        for (LONG y = 2; y < r.bottom && WindowAt(form, bare) != form; y += 6)
            for (LONG x = 2; x < r.right; x += 6)
                if (WindowAt(form, POINT{x, y}) == form) {
                    bare = POINT{x, y};
                    break;
                }
    }
    PostMessageW(form, WM_MOUSEMOVE, 0, MAKELPARAM(bare.x, bare.y));
}

void Win32AssessmentDriver::SendKey(Key key) {
    const WORD keys[] = {VK_TAB,   VK_TAB,   VK_UP,     VK_DOWN,   VK_LEFT,
                         VK_RIGHT, VK_SPACE, VK_RETURN, VK_ESCAPE, 'C'};
    const WORD vk = keys[static_cast<int>(key)];
    {
        win32_times::Timing t(win32_times::SendInput);
        if (key == Key::BackTab)
            wintest::SendKey(vk, {VK_SHIFT}, MarkerKey);
        else if (key == Key::CtrlC)
            wintest::SendKey(vk, {VK_CONTROL}, MarkerKey);
        else
            wintest::SendKey(vk, {}, MarkerKey);
    }
    AwaitTheMarker();
}

HWND Win32AssessmentDriver::SpotWindow(Spot spot) const {
    const int s = static_cast<int>(spot);
    if (spot <= Spot::Label4)
        return labels_[s];
    if (spot <= Spot::Group3)
        return groups_[s - static_cast<int>(Spot::Group1)];
    if (spot <= Spot::Exit)
        return buttons_[s - static_cast<int>(Spot::Evaluate)];
    if (spot == Spot::Memo)
        return memo_;
    return buttons_[static_cast<int>(Button::Gut)];
}

void Win32AssessmentDriver::Apply(const UserEvent& e) {
    win32_times::Timing t(win32_times::Apply);
    FindAbout();
    clicks_ = {};
    switch (e.action) {
    case Action::Pick:
        ClickOn(items_[e.target][e.item]);
        break;
    case Action::Press:
        if (buttons_[e.target])
            ClickOn(buttons_[e.target]);
        break;
    case Action::Key:
        // The clipboard is read around the events that may copy, the keys, and only when
        // its sequence number says it changed. Between them it was found empty now and
        // then (two desktops keep the X selection in step there): what it held is put
        // back first.
        if (ClipboardChanged() && ClipboardText() != clipboard_)
            PutOnClipboard(main_, clipboard_);
        SendKey(static_cast<Key>(e.target));
        if (ClipboardChanged())
            clipboard_ = ClipboardText();
        break;
    case Action::MoveOverSurface:
        PointAtSurface(main_);
        break;
    case Action::MoveOver:
        if (static_cast<Spot>(e.target) == Spot::AboutSurface)
            PointAtSurface(about_);
        else
            PointAt(SpotWindow(static_cast<Spot>(e.target)));
        break;
    case Action::CloseAbout:
        PostMessageW(about_, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case Action::CloseMain:
        PostMessageW(main_, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case Action::SwitchWindow:
        ToFront(GetActiveWindow() == main_ ? about_ : main_);
        break;
    }
    Pump();
}

std::optional<AssessmentDriver::Shown>
Win32AssessmentDriver::ShownOf(const vcl::TControl& control) {
    const auto known = windows_.find(&control);
    if (known == windows_.end())
        return std::nullopt;
    HWND w = known->second;
    return Shown{IsWindowVisible(w) != FALSE, (GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE) != 0,
                 IsWindowEnabled(w) != FALSE};
}

bool Win32AssessmentDriver::Checked(int group, int item) {
    return SendMessageW(items_[group][item], BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string Win32AssessmentDriver::TextOf(const vcl::TControl& label) {
    return Text(windows_.at(&label));
}

std::string Win32AssessmentDriver::ActiveWindow() {
    HWND front = GetActiveWindow();
    return front ? NameOf(front) : std::string();
}

std::string Win32AssessmentDriver::Focus() {
    HWND f = GetFocus();
    if (!f)
        return {};
    return IsForm(f) ? NameOf(f) : NameOf(GetAncestor(f, GA_ROOT)) + "." + NameOf(f);
}

int Win32AssessmentDriver::OtherWindows() {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), wintest::CollectWindow,
                      reinterpret_cast<LPARAM>(&windows));
    int others = 0;
    for (HWND w : windows)
        others += w != main_ && w != about_ && IsWindowVisible(w);
    return others;
}

std::string Win32AssessmentDriver::Clipboard() {
    return clipboard_;
}

void Win32AssessmentDriver::PutBackTheClipboard() {
    if (clipboard_ != ClipboardAtStart) {
        clipboard_ = ClipboardAtStart;
        PutOnClipboard(main_, clipboard_);
    }
}

// Whether anything was put on the clipboard since it was last read here; the text read
// next is as new as the number kept, or newer.
bool Win32AssessmentDriver::ClipboardChanged() {
    win32_times::Timing t(win32_times::Clipboard);
    const DWORD now = GetClipboardSequenceNumber();
    const bool changed = now != clipboardRead_;
    clipboardRead_ = now;
    return changed;
}

// Names are the program's global atoms, each a trip to the server: those of its own
// windows are read once.
std::string Win32AssessmentDriver::NameOf(HWND window) {
    const auto known = names_.find(window);
    return known != names_.end() ? known->second : wintest::NameOf(window);
}

void Win32AssessmentDriver::LearnNames(HWND form) {
    names_[form] = wintest::NameOf(form);
    for (HWND w : wintest::Descendants(form))
        names_[w] = wintest::NameOf(w);
}
