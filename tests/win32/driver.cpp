// The typical assessment, driven from outside as a person would: a Windows program of
// its own that starts glasgow.exe, finds its windows by their captions, reads their
// controls and sends real pointer and keyboard input.
//   driver.exe PATH\glasgow.exe          the whole walk; exit code 0 when all holds
//   driver.exe --pose PATH\glasgow.exe   an evaluated assessment left on screen
//   driver.exe --tab PATH\glasgow.exe    the fresh window after one Tab, left on screen
//   driver.exe --shortcut PATH.lnk       the walk with the program a shortcut names,
//                                        started from its folder and as it says

#include "WinReach.h"

#include <windows.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Program::Find compares captions whole, so a change of one character in the program's title makes
// every scenario run into its timeout. FocusStops also compares this array by address, so its
// steps must name MainCaption itself and not a literal of equal text.
const wchar_t MainCaption[] = L"Оценка глубины комы по шкале Глазго.";
const wchar_t AboutCaption[] = L"О программе";
const wchar_t Banner[] = L"Сделай выбор по каждому признаку и нажми кнопку \"оценить!\"";

// Raised by Check alone. A failed check does not stop the walk, so one run reports as many results
// as it can reach, and wmain turns any count above zero into exit code 1.
int failures = 0;

// How a shortcut starts the program: in its folder, in its show state.
std::wstring startFolder;
// -1 stands for no show state given. ReadShortcut fills this and startFolder, and each Program
// started afterwards uses them; an empty startFolder means the program inherits the driver's own
// current folder.
int startShow = -1;

std::string Utf8(const std::wstring& text) {
    // WideCharToMultiByte reports failure for a length of zero, so the empty text is answered here
    // and n below is the size of a real conversion.
    if (text.empty())
        return {};
    // The first call only measures. The length is passed explicitly, so no terminator is counted:
    // two Cyrillic letters give n = 4 and a string of exactly four bytes.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

void Check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    // Flushed line by line, so the results already reached are visible even if a later step hangs
    // or the driver is ended from outside.
    std::fflush(stdout);
    if (!ok)
        ++failures;
}

// Polls about every 20 ms and asks before it first sleeps, so a condition that already holds costs
// no delay. The time limit is looked at only between two calls of the condition, so a slow
// condition can overrun it.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction stays right when the tick counter wraps: a start of 0xFFFFFFF0 and
        // a present value of 0x10 give 32 ms.
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}

// Texts of another process's windows come by message, with a time limit.
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    // A window that does not answer gives a marker text instead of an empty one, so a check that
    // expects an empty label fails on a hung program.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return L"<no answer>";
    // WM_GETTEXT counts the terminator in the size it is given but not in the count it returns.
    // For "11" the buffer has 3 characters, copied becomes 2, and the resize below cuts the
    // terminator off. If this second message times out, copied stays 0 and the result is empty.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(copied);
    return text;
}

std::wstring ClassOf(HWND window) {
    // Zeroed beforehand, so a window that has gone meanwhile yields an empty class name, which
    // equals none of the names compared.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

// The control's name, which the backend leaves on each window as a global atom.
std::string NameOf(HWND window) {
    // A property value is handle-sized while an atom has 16 bits, so it goes through an integer
    // before it is narrowed. A window without the property gives 0, and the test below returns an
    // empty name for it.
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"VclName")));
    wchar_t name[256] = {};
    if (!atom || !GlobalGetAtomNameW(atom, name, 256))
        return {};
    return Utf8(name);
}

// A snapshot of one child window. Name, class and text are those of the moment ControlsOf ran and
// do not follow later changes.
struct Control {
    HWND window;
    std::string name;
    std::wstring cls;
    std::wstring text;
};

// Asks each descendant for its text by message, so one call costs several round trips to the
// program, and a program that does not answer can cost the time limit once per control.
std::vector<Control> ControlsOf(HWND top) {
    std::vector<Control> controls;
    for (HWND w : wintest::Descendants(top))
        controls.push_back({w, NameOf(w), ClassOf(w), TextOf(w)});
    return controls;
}

// Holds just the handle and caches nothing: each question lists the controls afresh, which is what
// lets the waiting checks repeat the same call until the answer changes. The handle is not owned
// and is never closed here.
class Window {
public:
    explicit Window(HWND window) : window_(window) {}
    HWND Handle() const { return window_; }

    // The search covers the descendants of this window alone, so "Button1" is Evaluate in the main
    // window and Gut! in the About window. quiet is for callers that expect a miss, such as those
    // counting through a group's buttons.
    HWND Named(const std::string& name, bool quiet = false) const {
        for (const Control& c : ControlsOf(window_))
            if (c.name == name)
                return c.window;
        if (!quiet)
            std::printf("     (no control named %s)\n", name.c_str());
        return nullptr;
    }
    // Returns the first control with exactly this text. Where two groups share an answer text this
    // cannot tell them apart, and Copying looks within one group instead.
    HWND Texted(const std::wstring& text) const {
        for (const Control& c : ControlsOf(window_))
            if (c.text == text)
                return c.window;
        std::printf("     (no control reads %s)\n", Utf8(text).c_str());
        return nullptr;
    }
    std::wstring Text(const std::string& name) const {
        HWND w = Named(name);
        // The marker keeps a missing control apart from an empty one, so a check for an empty
        // label does not pass when the label is not there.
        return w ? TextOf(w) : L"<missing>";
    }
    bool Visible(const std::string& name) const {
        HWND w = Named(name);
        // IsWindowVisible also takes the parents into account, so a control in a hidden window
        // counts as hidden. A missing control counts as hidden too.
        return w && IsWindowVisible(w);
    }
    bool Enabled(const std::string& name) const {
        HWND w = Named(name);
        // IsWindowEnabled reads the control's own state and not that of its parents. That is why
        // GroupEnabled asks the group box and each of its buttons separately.
        return w && IsWindowEnabled(w);
    }
    // Index of the checked radio button of a group, -1 for none.
    int Checked(const std::string& group) const {
        // Buttons are named with the group's name, an underscore and an index from 0, as in
        // RadioGroup1_0. The first missing name ends the loop, so the indexes must run without a
        // gap.
        for (int i = 0;; ++i) {
            HWND b = Named(group + "_" + std::to_string(i), true);
            if (!b)
                return -1;
            // Zero is BST_UNCHECKED, so a button that does not answer in time counts as not
            // chosen.
            DWORD_PTR state = 0;
            SendMessageTimeoutW(b, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
            if (state == BST_CHECKED)
                return i;
        }
    }
    // True only if the group box and all its buttons are enabled. The negation therefore says just
    // that something in the group is disabled, and FreshState asks a button directly where it
    // needs to know more.
    bool GroupEnabled(const std::string& group) const {
        if (!Enabled(group))
            return false;
        for (int i = 0;; ++i) {
            HWND b = Named(group + "_" + std::to_string(i), true);
            // Reached after the last button. A group with no buttons at all ends here with i = 0
            // and counts as not enabled.
            if (!b)
                return i > 0;
            if (!IsWindowEnabled(b))
                return false;
        }
    }

private:
    HWND window_;
};

void MoveTo(POINT at) {
    wintest::SendPointerTo(at);
}

// Works in screen coordinates, as the pointer functions need. A control from 100 to 201 across has
// its centre at 150, since the division drops the half.
POINT CentreOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void ClickAt(POINT at) {
    MoveTo(at);
    Sleep(30);
    wintest::SendLeftClick();
    Sleep(30);
}

// A missing control is recorded as a failure and nothing is clicked, so the pointer never goes to
// a meaningless place. Most callers ignore the result, because their next check notices that the
// click had no effect.
bool Click(HWND control, const std::string& what) {
    if (!control) {
        Check(false, "there is " + what + " to click");
        return false;
    }
    ClickAt(CentreOf(control));
    return true;
}

// No window is named: real key input goes to whatever has the keyboard focus. The target must
// already be in front, by an earlier click or by SetForegroundWindow.
void Key(WORD vk) {
    wintest::SendKey(vk);
    Sleep(50);
}

// GetFocus would see only the driver's own thread, so the focus is asked of the thread that owns
// the window. The answer covers all windows of that thread, which lets FocusStops pass the main
// window and still learn of the focus in the About window.
HWND FocusOf(HWND top) {
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the structure states its own size.
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

// Owns one run of the program. The destructor ends a process that is still running, so a scenario
// may return early at any point without leaving a window that the next one could click on.
class Program {
public:
    // show: the show state the program is started with, as a shortcut gives it.
    explicit Program(const std::wstring& path, int show = -1) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // A show state given by the caller wins over the one from the shortcut. If both are -1 the
        // flag stays unset and the program sees no requested state.
        if (show < 0)
            show = startShow;
        if (show >= 0) {
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = static_cast<WORD>(show);
        }
        // The quotes keep a path with spaces together as one argument. It is a string of its own
        // because CreateProcessW may write into the command line buffer, which rules out a
        // constant.
        std::wstring command = L"\"" + path + L"\"";
        started_ = CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  startFolder.empty() ? nullptr : startFolder.c_str(), &startup,
                                  &process_);
    }
    ~Program() {
        if (!started_)
            return;
        // A wait of zero only asks whether the process has ended. WAIT_TIMEOUT means it is still
        // running, and it is then ended with code 99, which no scenario expects.
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 99);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    bool Started() const { return started_; }
    // Leaves the program running when the driver ends.
    void Detach() { started_ = false; }
    // Busy for a while: its one thread stops, and the input sent meanwhile waits for it.
    void Pause() const { SuspendThread(process_.hThread); }
    // Suspensions are counted, so each Pause needs its own Resume before the program runs on.
    void Resume() const { ResumeThread(process_.hThread); }
    // The error box the program shows when a handler fails, if it is on screen.
    bool ShowsErrorBox() const {
        for (HWND w : wintest::TopLevelWindows()) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            // #32770 is the window class of the system's dialogs and message boxes. Going by class
            // finds the box whatever its caption or text.
            if (pid == process_.dwProcessId && IsWindowVisible(w) && ClassOf(w) == L"#32770")
                return true;
        }
        return false;
    }

    // A visible top-level window of this process with the caption, or null.
    HWND Find(const wchar_t* caption, bool visible = true) const {
        for (HWND w : wintest::TopLevelWindows()) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            // The process is compared before the text, so no message is sent to windows of other
            // programs, which might answer slowly or not at all.
            if (pid == process_.dwProcessId && TextOf(w) == caption &&
                (!visible || IsWindowVisible(w)))
                return w;
        }
        return nullptr;
    }
    HWND WaitForWindow(const wchar_t* caption, DWORD timeoutMs = 30000) const {
        HWND found = nullptr;
        // The lambda stores each result as it polls, so after a timeout found holds the null of
        // the last attempt and callers need only test the handle.
        WaitFor([&] { return (found = Find(caption)) != nullptr; }, timeoutMs);
        return found;
    }
    // The exit code once the program has ended within the time, else -1.
    long ExitCode(DWORD timeoutMs = 10000) const {
        // The wait comes first because GetExitCodeProcess also succeeds for a running process and
        // then gives STILL_ACTIVE (259), which would look like a real exit code.
        if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<long>(code);
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

std::string Quoted(const std::wstring& text) {
    return "\"" + Utf8(text) + "\"";
}

// The About window as its button opens it, or nullptr with the check failed.
HWND OpenAbout(Program& program, const Window& main, const std::string& what) {
    Click(main.Named("Button4"), "About");
    HWND about = program.WaitForWindow(AboutCaption, 5000);
    Check(about != nullptr, what);
    return about;
}

void CheckText(const Window& w, const std::string& name, const std::wstring& expected) {
    // The program handles input in its own time, so the text gets three seconds to arrive. On
    // failure it is read once more, and the message shows what the control reads by then.
    const bool ok = WaitFor([&] { return w.Text(name) == expected; }, 3000);
    Check(ok, name + " reads " + Quoted(expected) + (ok ? "" : ", not " + Quoted(w.Text(name))));
}

void CheckSoon(const std::function<bool()>& condition, const std::string& what) {
    Check(WaitFor(condition, 3000), what);
}

// Nothing happens for a while: the state stays as it is.
void CheckStays(const std::function<bool()>& condition, const std::string& what) {
    // The pause comes before the question. Polling would be met at once by the state from before
    // the input, and would miss a change that comes a moment later.
    Sleep(400);
    Check(condition(), what);
}

// Reads everything once, without waiting. After Clear, callers must first wait until Label1 is
// empty, or this may still see the evaluated state.
void FreshState(const Window& w, const std::string& when) {
    Check(w.Checked("RadioGroup1") < 0 && w.Checked("RadioGroup2") < 0 &&
              w.Checked("RadioGroup3") < 0,
          when + ": no answer is chosen");
    Check(w.GroupEnabled("RadioGroup1"), when + ": the eye group is enabled");
    // The button is asked as well because a disabled group box alone already makes GroupEnabled
    // false. Its own state shows that the buttons are disabled too and not merely placed in a
    // disabled box.
    Check(!w.GroupEnabled("RadioGroup2") && !IsWindowEnabled(w.Named("RadioGroup2_0")),
          when + ": the verbal group and its buttons are disabled");
    Check(!w.GroupEnabled("RadioGroup3"), when + ": the motor group is disabled");
    Check(w.Visible("Button1") && !w.Enabled("Button1"), when + ": Evaluate shows, disabled");
    Check(!w.Visible("Button2"), when + ": Clear is hidden");
    for (const char* label : {"Label1", "Label2", "Label3"})
        Check(w.Text(label).empty(), when + ": " + label + " is empty");
}

// One run of the program carries the whole walk, so the order matters: the pointer part must end
// with Clear to give the keyboard part a fresh form, and Exit comes last because nothing can be
// asked after it.
void Assessment(const std::wstring& path) {
    std::printf("-- the typical assessment, by pointer and keyboard\n");
    Program program(path);
    Check(program.Started(), "glasgow.exe starts");
    HWND main = program.WaitForWindow(MainCaption);
    Check(main != nullptr, "the assessment window shows");
    if (!main)
        return;
    Window w(main);
    // Its window is made when it is first shown.
    Check(!program.Find(AboutCaption), "the About window is not on screen");
    // WS_CAPTION consists of two bits, one of them shared with WS_BORDER, so the masked value is
    // compared with the full pattern. A test for non-zero would accept a window with a plain
    // border.
    Check((StyleOf(main) & (WS_CAPTION | WS_SYSMENU)) == (WS_CAPTION | WS_SYSMENU) &&
              !(StyleOf(main) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)),
          "the caption bar has the system menu and the close box alone");
    RECT client;
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    GetClientRect(main, &client);
    Check(client.right == 569 && client.bottom == 273, "the client area is the design's, 569x273");
    CheckText(w, "Label4", Banner);
    Check(w.Visible("Label4"), "the banner shows");
    FreshState(w, "at start");
    Check(_wcsicmp(w.Named("Label4") ? ClassOf(w.Named("Label4")).c_str() : L"", L"Static") == 0,
          "labels are STATIC controls");
    // The button type is a number in the low four bits and not a set of flags: BS_GROUPBOX is 7
    // and BS_RADIOBUTTON is 4, so testing one bit would take a group box for a radio button.
    // Equality also rules out the automatic kind, which is 9.
    Check((StyleOf(w.Named("RadioGroup1")) & BS_TYPEMASK) == BS_GROUPBOX &&
              (StyleOf(w.Named("RadioGroup1_0")) & BS_TYPEMASK) == BS_RADIOBUTTON,
          "a group is a group box of plain radio buttons");

    // Pointer moves over controls are theirs: the banner stays.
    MoveTo(CentreOf(w.Named("Label4")));
    // This group is still disabled here, so the check covers the pointer over a disabled control
    // as well as over a label.
    MoveTo(CentreOf(w.Named("RadioGroup2")));
    CheckStays([&] { return w.Visible("Label4"); },
               "the banner stays while the pointer is on controls");

    Click(w.Texted(L"По команде врача"), "the eye answer");
    CheckSoon([&] { return w.Checked("RadioGroup1") == 1; }, "eye: \"По команде врача\" is chosen");
    CheckSoon([&] { return w.GroupEnabled("RadioGroup2"); }, "the verbal group is enabled");
    Check(!w.GroupEnabled("RadioGroup3"), "the motor group is still disabled");
    Click(w.Texted(L"Спутанность речи"), "the verbal answer");
    CheckSoon([&] { return w.Checked("RadioGroup2") == 1; },
              "verbal: \"Спутанность речи\" is chosen");
    CheckSoon([&] { return w.GroupEnabled("RadioGroup3"); }, "the motor group is enabled");
    Check(!w.Enabled("Button1"), "Evaluate is still disabled");
    Click(w.Texted(L"Реакция на боль"), "the motor answer");
    CheckSoon([&] { return w.Checked("RadioGroup3") == 2; },
              "motor: \"Реакция на боль\" is chosen");
    CheckSoon([&] { return w.Enabled("Button1"); }, "Evaluate is enabled");
    Check(FocusOf(main) == w.Named("Button1"), "Evaluate has the focus");

    Click(w.Named("Button1"), "Evaluate");
    // The answers run from the highest score down. Eye index 1 gives 3, verbal index 1 gives 4 and
    // motor index 2 gives 4, together 11.
    CheckText(w, "Label1", L"11");
    CheckText(w, "Label3", L"Оценка по шкале Глазго равна");
    CheckText(w, "Label2", L"Сопор, летальность 2%");
    Check(!w.Visible("Button1") && w.Visible("Button2"), "Clear takes Evaluate's place");
    Check(w.Visible("Label4"), "the banner still shows: every move was over a control");

    // A move over the bare surface hides the banner, never to come back.
    POINT surface{20, 8};
    // The point is given within the client area while the pointer moves in screen coordinates. It
    // must lie on no control, or the banner would rightly stay.
    ClientToScreen(main, &surface);
    MoveTo(surface);
    CheckSoon([&] { return !w.Visible("Label4"); },
              "a move over the window's surface hides the banner");

    Click(w.Named("Button2"), "Clear");
    // This wait lets the program finish Clear before FreshState reads the form without waiting.
    CheckSoon([&] { return w.Text("Label1").empty(); }, "Clear empties the total");
    FreshState(w, "after Clear");
    HWND focus = FocusOf(main);
    // Clear hides the button that was just pressed, and Evaluate is disabled again. The focus must
    // not be left on either, or the keyboard would have nowhere to go.
    Check(focus && IsWindowVisible(focus) && IsWindowEnabled(focus),
          "the focus is on a usable control after Clear");
    Check(!w.Visible("Label4"), "the banner stays hidden");

    // The same by keyboard: arrows choose, Tab reaches a group without choosing,
    // Space chooses, Escape does nothing, Enter presses the focused button.
    Click(w.Texted(L"Самостоятельно"), "the first eye answer");
    CheckSoon([&] { return w.Checked("RadioGroup1") == 0; }, "eye: the first answer is chosen");
    Key(VK_DOWN);
    CheckSoon([&] { return w.Checked("RadioGroup1") == 1; }, "Down chooses the next eye answer");
    CheckSoon([&] { return w.GroupEnabled("RadioGroup2"); }, "the verbal group is enabled");
    Key(VK_TAB);
    CheckSoon([&] { return FocusOf(main) == w.Named("RadioGroup2_0"); },
              "Tab moves to the verbal group's first answer");
    CheckStays([&] { return w.Checked("RadioGroup2") < 0; }, "reaching the group chooses nothing");
    Key(VK_SPACE);
    CheckSoon([&] { return w.Checked("RadioGroup2") == 0; }, "Space chooses it");
    CheckSoon([&] { return w.GroupEnabled("RadioGroup3"); }, "the motor group is enabled");
    Key(VK_TAB);
    CheckSoon([&] { return FocusOf(main) == w.Named("RadioGroup3_0"); },
              "Tab moves to the motor group");
    Key(VK_DOWN);
    // The first motor answer had the focus but was not chosen. Down still moves on from it, so the
    // choice is index 1, worth 5.
    CheckSoon([&] { return w.Checked("RadioGroup3") == 1; },
              "Down chooses the second motor answer");
    CheckSoon([&] { return FocusOf(main) == w.Named("Button1"); }, "Evaluate takes the focus");
    Key(VK_ESCAPE);
    // Evaluate has the focus and could be pressed at this moment, so the empty total shows that
    // Escape did not press it.
    CheckStays([&] { return IsWindowVisible(main) && w.Text("Label1").empty(); },
               "Escape does nothing");
    Key(VK_RETURN);
    CheckText(w, "Label1", L"13"); // 3 + 5 + 5
    CheckText(w, "Label2", L"Оглушение");
    // Waited for before the next key, because Space presses whichever button has the focus at that
    // moment.
    CheckSoon([&] { return FocusOf(main) == w.Named("Button2"); }, "Clear takes the focus");
    Key(VK_SPACE);
    CheckSoon([&] { return w.Text("Label1").empty(); }, "Space on Clear clears");
    FreshState(w, "after Clear by keyboard");

    std::printf("-- the About window\n");
    HWND aboutWindow = OpenAbout(program, w, "About shows the window \"О программе\"");
    if (aboutWindow) {
        Window about(aboutWindow);
        Check(!(StyleOf(aboutWindow) & WS_SYSMENU), "the About window has no system menu");
        // A top-level window has an owner and not a parent. Ownership keeps the About window above
        // the main one.
        Check(GetWindow(aboutWindow, GW_OWNER) == main, "the About window belongs to the main one");
        const std::wstring memo = about.Text("Memo1");
        // rfind with position 0 can match only at the very start, so this asks whether the memo
        // begins with the phrase.
        Check(memo.rfind(L"Программа создана для быстрой оценки", 0) == 0 &&
                  memo.find(L"Created by Mirtelis") != std::wstring::npos,
              "the memo holds the note and the credit");
        const DWORD memoStyle = StyleOf(about.Named("Memo1"));
        Check((memoStyle & (ES_MULTILINE | ES_READONLY)) == (ES_MULTILINE | ES_READONLY) &&
                  !(memoStyle & (WS_VSCROLL | WS_HSCROLL)),
              "the memo is read-only, multi-line, without scroll bars");
        CheckSoon([&] { return FocusOf(aboutWindow) == about.Named("Button1"); },
                  "\"Gut!\" has the focus");
        Key(VK_ESCAPE);
        CheckStays([&] { return IsWindowVisible(aboutWindow); },
                   "Escape leaves the About window open");
        Click(about.Texted(L"Gut!"), "Gut!");
        CheckSoon([&] { return !IsWindowVisible(aboutWindow); }, "\"Gut!\" hides it");
        Check(IsWindowVisible(main), "the assessment window stays");
    }

    std::printf("-- Exit\n");
    Click(w.Named("Button3"), "Exit");
    const long code = program.ExitCode();
    Check(code == 0, "Exit ends the program with exit code 0 (got " + std::to_string(code) + ")");
}

// Another program's text on the clipboard.
void PutOnClipboard(const std::wstring& text) {
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!data || !wintest::OpenClipboardSoon(nullptr)) {
        Check(false, "the driver puts text on the clipboard");
        return;
    }
    auto* to = static_cast<wchar_t*>(GlobalLock(data));
    // The loop runs up to and including size(), where c_str() holds the terminator. Readers of
    // CF_UNICODETEXT find the end of the text by it, and the block was sized one character larger
    // for it.
    for (std::size_t i = 0; i <= text.size(); ++i)
        to[i] = text.c_str()[i];
    GlobalUnlock(data);
    EmptyClipboard();
    // On success the memory belongs to the system, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

void CheckClipboard(const std::wstring& expected, const std::string& what) {
    // If the expected text is already on the clipboard this passes at once. A check that nothing
    // was copied therefore relies on the pause in CtrlKey to give the program time to act.
    const bool ok = WaitFor([&] { return wintest::ClipboardText() == expected; }, 3000);
    Check(ok, what + ": the clipboard reads " + Quoted(expected) +
                  (ok ? "" : ", not " + Quoted(wintest::ClipboardText())));
}

void CtrlKey(WORD vk) {
    wintest::SendKey(vk, {VK_CONTROL});
    Sleep(100);
}

// Ctrl+C and Ctrl+Insert, read back as CF_UNICODETEXT.
void Copying(const std::wstring& path) {
    std::printf("-- copying the result\n");
    Program program(path);
    HWND main = program.WaitForWindow(MainCaption);
    Check(main != nullptr, "the assessment window shows");
    if (!main)
        return;
    Window w(main);
    const std::wstring before = L"what the clipboard held before";
    // The lowest, a middle and the highest result. Each line carries its own sum: 1 + 1 + 1 = 3, 3
    // + 4 + 4 = 11 and 4 + 5 + 6 = 15. Answers stand in the order of the groups, since a group
    // opens only after the one before it is answered.
    const struct {
        const wchar_t* answers[3];
        const wchar_t* line;
    } assessments[] = {
        {{L"Отсутствует", L"Отсутствие речи", L"Отсутствует"},
         L"Оценка по шкале Глазго равна 3. Смерть мозга, а это уже не лечиться! Открывание "
         L"глаз: отсутствует (1); словесный контакт: отсутствие речи (1); двигательная "
         L"активность: отсутствует (1)."},
        {{L"По команде врача", L"Спутанность речи", L"Реакция на боль"},
         L"Оценка по шкале Глазго равна 11. Сопор, летальность 2%. Открывание глаз: по команде "
         L"врача (3); словесный контакт: спутанность речи (4); двигательная активность: "
         L"реакция на боль (4)."},
        {{L"Самостоятельно", L"Правильные ответы", L"Выполняет команды"},
         L"Оценка по шкале Глазго равна 15. Сознание ясное. Открывание глаз: самостоятельно "
         L"(4); словесный контакт: правильные ответы (5); двигательная активность: выполняет "
         L"команды (6)."},
    };
    const char* groups[] = {"RadioGroup1", "RadioGroup2", "RadioGroup3"};
    // A known text goes on the clipboard first. Without it, a shortcut that rightly copies nothing
    // could not be told from one that copies something unexpected.
    PutOnClipboard(before);
    // Nothing has been clicked yet in this run, so the window is brought forward for the keys to
    // reach it.
    SetForegroundWindow(main);
    CtrlKey('C');
    CtrlKey(VK_INSERT);
    CheckClipboard(before, "Ctrl+C and Ctrl+Insert in a fresh window");
    for (const auto& a : assessments) {
        for (int g = 0; g < 3; ++g) {
            CheckSoon([&] { return w.GroupEnabled(groups[g]); },
                      std::string(groups[g]) + " is enabled");
            // The eye and motor groups both have "Отсутствует": the button of that group.
            HWND answer = nullptr;
            // Six covers the largest group, whose scores run from 6 down to 1. The loop stops at
            // the match, so a shorter group that holds the answer is not searched past its end.
            for (int i = 0; i < 6 && !answer; ++i) {
                HWND b = w.Named(std::string(groups[g]) + "_" + std::to_string(i));
                if (b && TextOf(b) == a.answers[g])
                    answer = b;
            }
            Click(answer, Utf8(a.answers[g]));
            CheckSoon([&] { return w.Checked(groups[g]) >= 0; },
                      std::string(groups[g]) + " answered");
        }
        CheckSoon([&] { return FocusOf(main) == w.Named("Button1"); }, "Evaluate takes the focus");
        CtrlKey('C');
        CheckClipboard(before, "Ctrl+C before ОЦЕНИТЬ!");
        Key(VK_RETURN);
        CheckSoon([&] { return FocusOf(main) == w.Named("Button2"); }, "Clear takes the focus");
        CtrlKey('C');
        CheckClipboard(a.line, "Ctrl+C after ОЦЕНИТЬ!");
        std::printf("     pasted: %s\n", Utf8(wintest::ClipboardText()).c_str());
        // The line is already on the clipboard from the first copy. Replacing it makes the next
        // check depend on Ctrl+Insert alone.
        PutOnClipboard(before);
        Key(VK_TAB);
        CtrlKey(VK_INSERT);
        CheckClipboard(a.line, "Ctrl+Insert with the focus on О программе");
        // Another answer after the evaluation: the line stays the evaluated one.
        PutOnClipboard(before);
        // The click has to change the answer. In the 15 point case the first eye answer is already
        // chosen, so the second is clicked; in the other two cases the first is. Comparing with a
        // wstring compares the characters and not the addresses.
        const bool first = a.answers[0] == std::wstring(L"Самостоятельно");
        Click(w.Named(first ? "RadioGroup1_1" : "RadioGroup1_0"), "another eye answer");
        CtrlKey('C');
        CheckClipboard(a.line, "Ctrl+C after another eye answer, not evaluated");
        Click(w.Named("Button2"), "Clear");
        CheckSoon([&] { return w.Text("Label1").empty(); }, "Clear clears");
        PutOnClipboard(before);
        CtrlKey('C');
        CtrlKey(VK_INSERT);
        CheckClipboard(before, "Ctrl+C and Ctrl+Insert after ОЧИСТИТЬ");
    }

    std::printf("-- copying in the About window\n");
    HWND aboutWindow = OpenAbout(program, w, "About shows the window");
    if (aboutWindow) {
        Window about(aboutWindow);
        HWND memo = about.Named("Memo1");
        Click(memo, "the note");
        // Sent after the click, because a click in the text sets the selection itself. Positions 0
        // to 9 cover the nine letters of the first word. The message carries plain numbers, so it
        // works across processes.
        SendMessageW(memo, EM_SETSEL, 0, 9);
        CtrlKey('C');
        CheckClipboard(L"Программа", "Ctrl+C in the note copies its selection");
    }
    Click(w.Named("Button3"), "Exit");
    Check(program.ExitCode() == 0, "Exit ends the program");
    // Text that a program only promises to supply on demand can vanish with it. Reading it after
    // the exit shows that the copied text outlives the program.
    CheckClipboard(L"Программа", "after the program ended");
}

void CloseBox(const std::wstring& path) {
    std::printf("-- the close box, while the About window is open\n");
    Program program(path);
    HWND main = program.WaitForWindow(MainCaption);
    Check(main != nullptr, "the assessment window shows again");
    if (!main)
        return;
    Window w(main);
    OpenAbout(program, w, "the About window shows");
    // What the close box and the system menu's Close send.
    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    const long code = program.ExitCode();
    Check(code == 0, "closing the main window ends the program with exit code 0 (got " +
                         std::to_string(code) + ")");
}

// About pressed again and Gut! at once while the program is busy: Qt hears of the About
// window's activation, which the second press asks for, after Gut! has hidden it, and the
// layer drops that report. Windows activates a thread's own window before the call that
// asks for it returns, so the report cannot come late here; the same clicks must still
// show no error box, and Exit must still end the program.
void BusyClicks(const std::wstring& path) {
    std::printf("-- About and Gut! clicked while the program is busy\n");
    Program program(path);
    HWND main = program.WaitForWindow(MainCaption);
    Check(main != nullptr, "the assessment window shows");
    if (!main)
        return;
    Window w(main);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const std::string at = "try " + std::to_string(attempt) + ": ";
        HWND about = OpenAbout(program, w, at + "the About window shows");
        if (!about)
            return;
        HWND gut = Window(about).Named("Button1");
        // The button is tested for null first: with neither a button nor a focus, both sides would
        // be null and the comparison would hold.
        CheckSoon([&] { return gut && FocusOf(about) == gut; }, at + "Gut! has the focus");
        // Read before the pause: a paused program answers no message.
        const POINT aboutButton = CentreOf(w.Named("Button4")), gutButton = CentreOf(gut);
        // From here to Resume the driver may use only screen points it already has. The three
        // clicks queue up and are handled in one go afterwards. Gut! is last, so the About window
        // has to end up hidden.
        program.Pause();
        ClickAt(aboutButton);
        ClickAt(aboutButton);
        ClickAt(gutButton);
        Sleep(700);
        program.Resume();
        CheckSoon([&] { return !IsWindowVisible(about); }, at + "Gut! hides the About window");
        CheckStays([&] { return !program.ShowsErrorBox(); }, at + "no error box comes");
    }
    Click(w.Named("Button3"), "Exit");
    const long code = program.ExitCode();
    Check(code == 0, "Exit ends the program with exit code 0 (got " + std::to_string(code) + ")");
}

void StartedMaximized(const std::wstring& path) {
    std::printf("-- started maximized\n");
    Program program(path, SW_SHOWMAXIMIZED);
    HWND main = program.WaitForWindow(MainCaption);
    Check(main != nullptr, "the assessment window shows");
    if (!main)
        return;
    // The window may become visible a moment before it reports its maximized state, so this is
    // waited for.
    CheckSoon([&] { return IsZoomed(main) != FALSE; }, "it shows maximized");
    PostMessageW(main, WM_CLOSE, 0, 0);
    Check(program.ExitCode() == 0, "closing it ends the program with exit code 0");
}

// The focus changes the system reports, as a screen reader hears them: each step of the
// keyboard walk must move the focus once, straight to where it ends.
std::vector<HWND> focusStops;
// Must be set before the hook is installed. A hook callback gets no data of the caller's, so the
// process to watch and the list of stops are kept outside any scenario.
DWORD watchedProcess = 0;

void CALLBACK FocusEvent(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // Keeps each report in the order it arrives, repeated windows included, because a focus that
    // leaves and returns is just what the count has to show.
    if (pid == watchedProcess)
        focusStops.push_back(window);
}

// Out-of-context events come through this thread's message queue.
void Pump(DWORD ms) {
    // Used in place of Sleep wherever focus reports matter: while this thread merely sleeps they
    // stay queued and focusStops does not grow. At least one pass is made, even for a time of
    // zero.
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(10);
    } while (GetTickCount() - start < ms);
}

// Serves the printed list only. A focus that stops on the form itself, and not on a control in it,
// is named as such, since that is a typical needless extra stop.
std::string StopName(HWND window) {
    const std::string name = NameOf(window);
    if (!name.empty())
        return name;
    return GetAncestor(window, GA_ROOT) == window ? "(the form " + Quoted(TextOf(window)) + ")"
                                                  : "(unnamed)";
}

// True where a row of the window's pixels on screen holds the dotted line of a focus
// rectangle: two colours taking turns pixel by pixel over a stretch no text makes.
bool ShowsFocusRectangle(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Copied from the screen and not from the window, so this sees what a person sees. The window
    // must therefore be uncovered and already painted.
    BitBlt(dc, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    bool found = false;
    for (int y = 0; y < height && !found; ++y) {
        int run = 0;
        for (int x = 2; x < width && !found; ++x) {
            const COLORREF a = GetPixel(dc, x - 2, y), b = GetPixel(dc, x - 1, y),
                           c = GetPixel(dc, x, y);
            // A pixel continues the run if it equals the one two before it and differs from its
            // neighbour. In A B A B the run is 1 at x = 2 and reaches 20 at x = 21, so 22
            // alternating pixels are needed. A plain stretch has a equal to b and sets the run
            // back to 0.
            run = a == c && a != b ? run + 1 : 0;
            found = run >= 20;
        }
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one is put
    // back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return found;
}

void FocusStops(const std::wstring& path) {
    std::printf("-- one focus change per step\n");
    Program program(path);
    HWND main = program.WaitForWindow(MainCaption);
    Check(main != nullptr, "the assessment window shows");
    if (!main)
        return;
    GetWindowThreadProcessId(main, &watchedProcess);
    // The lowest and highest event are the same, so focus events alone arrive. Thread 0 takes in
    // all threads of the watched process.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
                                         FocusEvent, watchedProcess, 0, WINEVENT_OUTOFCONTEXT);
    Check(hook != nullptr, "the system's focus events can be watched");
    Window w(main);
    CheckSoon([&] { return FocusOf(main) == w.Named("RadioGroup1_0"); },
              "the focus starts on the first eye answer");
    SetForegroundWindow(main);
    // Takes in the reports from the start and from bringing the window forward, which are then
    // cleared. Otherwise the first step would be charged with them.
    Pump(300);
    focusStops.clear();
    // Each step by keyboard, the one control the focus must stop at, and the window it is in.
    struct Step {
        const char* what;
        WORD key;
        const char* to;
        const wchar_t* in;
        bool shift = false;
    } steps[] = {
        {"Down in the eye group", VK_DOWN, "RadioGroup1_1", MainCaption},
        {"Tab", VK_TAB, "RadioGroup2_0", MainCaption},
        {"Down in the verbal group", VK_DOWN, "RadioGroup2_1", MainCaption},
        {"Tab", VK_TAB, "RadioGroup3_0", MainCaption},
        {"Down in the motor group", VK_DOWN, "Button1", MainCaption},
        {"Shift+Tab back to the motor group", VK_TAB, "RadioGroup3_1", MainCaption, true},
        {"Tab on to Evaluate", VK_TAB, "Button1", MainCaption},
        {"Space on Evaluate", VK_SPACE, "Button2", MainCaption},
        {"Space on Clear", VK_SPACE, "Button4", MainCaption},
        {"Space on About", VK_SPACE, "Button1", AboutCaption},
        {"Space on Gut!", VK_SPACE, "Button4", MainCaption},
    };
    // Each step starts where the last one ended, so they cannot be reordered. Down in the motor
    // group gives the last missing answer, so the focus must go straight to Evaluate without a
    // stop at RadioGroup3_1; Shift+Tab then returns to that chosen answer and not to the first.
    for (const Step& s : steps) {
        if (s.shift)
            wintest::SendKey(s.key, {VK_SHIFT});
        else
            Key(s.key);
        // For the steps in the About window this waits until it is on screen, because its controls
        // are looked up by name right afterwards.
        HWND window = s.in == MainCaption ? main : program.WaitForWindow(s.in, 3000);
        Window in(window ? window : main);
        WaitFor([&] { return FocusOf(main) == in.Named(s.to, true); }, 3000);
        // The wait above ends as soon as the focus arrives. Pumping on delivers the reports queued
        // meanwhile and leaves time for a second, unwanted change to show itself.
        Pump(400);
        std::string seen;
        for (HWND stop : focusStops)
            seen += (seen.empty() ? "" : ", ") + StopName(stop);
        std::printf("     %s: %zu focus change(s): %s\n", s.what, focusStops.size(), seen.c_str());
        Check(focusStops.size() == 1 && focusStops[0] == in.Named(s.to, true),
              std::string(s.what) + " moves the focus once, to " + s.to);
        // The rectangle is looked for after Tab and after Down within a group. Steps that press a
        // button, and the Down that ends on Evaluate, are left out.
        if (s.key == VK_TAB || (s.key == VK_DOWN && std::string(s.to).rfind("RadioGroup", 0) == 0))
            Check(ShowsFocusRectangle(in.Named(s.to, true)),
                  std::string(s.what) + " shows the focus rectangle on " + s.to);
        focusStops.clear();
    }
    if (hook)
        UnhookWinEvent(hook);
    PostMessageW(main, WM_CLOSE, 0, 0);
    Check(program.ExitCode() == 0, "closing it ends the program");
}

// For the screenshot: the typical assessment evaluated, the program left running.
void Pose(const std::wstring& path) {
    // If the window never shows, the early return lets the destructor end the program. Only a run
    // that gets to Detach leaves it on screen.
    Program program(path);
    HWND main = program.WaitForWindow(MainCaption);
    Check(main != nullptr, "the assessment window shows");
    if (!main)
        return;
    Window w(main);
    const std::pair<const char*, const wchar_t*> answers[] = {
        {"RadioGroup1", L"По команде врача"},
        {"RadioGroup2", L"Спутанность речи"},
        {"RadioGroup3", L"Реакция на боль"},
    };
    // The order is that of the form, since each group is enabled by the answer to the one before
    // it.
    for (const auto& [group, answer] : answers) {
        CheckSoon([&] { return w.GroupEnabled(group); }, std::string(group) + " is enabled");
        Click(w.Texted(answer), Utf8(answer));
    }
    CheckSoon([&] { return w.Enabled("Button1"); }, "Evaluate is enabled");
    Click(w.Named("Button1"), "Evaluate");
    CheckText(w, "Label2", L"Сопор, летальность 2%");
    // The pointer rests on a control, where it hides nothing.
    MoveTo(CentreOf(w.Named("Button2")));
    Sleep(300);
    RECT client{};
    GetClientRect(main, &client);
    // A rectangle is laid out as two points, so mapping two points to the null window turns both
    // corners into screen coordinates. Width and height are then taken as differences for the
    // printed line.
    MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&client), 2);
    std::printf("client area %ld %ld %ld %ld\n", client.left, client.top,
                client.right - client.left, client.bottom - client.top);
    std::fflush(stdout);
    program.Detach();
}

// For the screenshot of the focus rectangle: one Tab from the first eye answer reaches
// About, past the closed groups and buttons; the program left running.
void PoseAfterTab(const std::wstring& path) {
    Program program(path);
    HWND main = program.WaitForWindow(MainCaption);
    Check(main != nullptr, "the assessment window shows");
    if (!main)
        return;
    Window w(main);
    CheckSoon([&] { return FocusOf(main) == w.Named("RadioGroup1_0"); },
              "the focus starts on the first eye answer");
    Key(VK_TAB);
    CheckSoon([&] { return FocusOf(main) == w.Named("Button4"); }, "Tab reaches About");
    // The focus can arrive before the button is repainted, and the next check reads pixels from
    // the screen.
    Sleep(300);
    Check(ShowsFocusRectangle(w.Named("Button4")), "About shows the focus rectangle");
    std::printf("posed after Tab\n");
    std::fflush(stdout);
    program.Detach();
}

// The program, folder and show state a shortcut file names, as the shell reads them.
bool ReadShortcut(const std::wstring& link, std::wstring& target) {
    if (FAILED(CoInitialize(nullptr)))
        return false;
    IShellLinkW* shortcut = nullptr;
    // Each later step starts with ok, so after the first failure none of the calls is made on a
    // null pointer, and all outcomes run down to the releases at the end.
    bool ok = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IShellLinkW, reinterpret_cast<void**>(&shortcut)));
    IPersistFile* file = nullptr;
    ok = ok &&
         SUCCEEDED(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    ok = ok && SUCCEEDED(file->Load(link.c_str(), STGM_READ));
    wchar_t text[MAX_PATH] = {};
    // A shortcut can be read successfully and still hold no file path. An empty path counts as
    // failure, and target is then left untouched.
    ok = ok && SUCCEEDED(shortcut->GetPath(text, MAX_PATH, nullptr, 0)) && text[0];
    if (ok)
        target = text;
    text[0] = L'\0';
    // Folder and show state are optional: if either cannot be read, the start goes on with the
    // default for it.
    if (ok && SUCCEEDED(shortcut->GetWorkingDirectory(text, MAX_PATH)))
        startFolder = text;
    int show = SW_SHOWNORMAL;
    if (ok && SUCCEEDED(shortcut->GetShowCmd(&show)))
        startShow = show;
    if (file)
        file->Release();
    if (shortcut)
        shortcut->Release();
    return ok;
}

} // namespace

// Exit code 2 means wrong arguments, 1 a failed check or an unreadable shortcut, and 0 that all
// checks held. In each accepted form the path is the last argument.
int wmain(int argc, wchar_t** argv) {
    const bool pose = argc == 3 && std::wstring(argv[1]) == L"--pose";
    const bool tab = argc == 3 && std::wstring(argv[1]) == L"--tab";
    const bool link = argc == 3 && std::wstring(argv[1]) == L"--shortcut";
    if (argc != 2 && !pose && !tab && !link) {
        std::fprintf(stderr,
                     "usage: driver [--pose | --tab | --shortcut] PATH\\glasgow.exe|PATH.lnk\n");
        return 2;
    }
    std::wstring path = argv[argc - 1];
    // Slashes are turned before the first character is tested, so /opt/glasgow.exe becomes
    // \opt\glasgow.exe and then Z:\opt\glasgow.exe.
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    if (!path.empty() && path[0] == L'\\') // a Unix path, seen through Wine's drive Z:
        path = L"Z:" + path;
    if (link) {
        std::wstring target;
        // Besides the target this sets the start folder and show state that all the scenarios
        // below then use, so it has to run before the first Program is made.
        if (!ReadShortcut(path, target)) {
            std::printf("FAIL the shortcut %s names no program\n", Utf8(path).c_str());
            return 1;
        }
        std::printf("-- the shortcut starts %s in %s (show %d)\n", Utf8(target).c_str(),
                    Utf8(startFolder).c_str(), startShow);
        path = target;
    }
    if (pose || tab) {
        if (pose)
            Pose(path);
        else
            PoseAfterTab(path);
        return failures ? 1 : 0;
    }
    // Each scenario starts a program of its own and its destructor ends that run, so a failure in
    // one does not leave its state to the next.
    Assessment(path);
    FocusStops(path);
    Copying(path);
    CloseBox(path);
    BusyClicks(path);
    StartedMaximized(path);
    std::printf("%s\n", failures ? "driver: FAILED" : "driver: all checks hold");
    return failures ? 1 : 0;
}
