#pragma once

#include "vcl/backend/Peers.h"

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

namespace vcl::win32 {

class Win32FormPeer;

// What every peer does the same way on its window. Each of a peer's windows carries
// the peer and, as a global atom, the control's name, so tools outside the process
// can tell the controls apart.
class Win32Control : public virtual TControlPeer {
public:
    ~Win32Control() override;

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetFont(const TFont& font) override;
    void SetCursor(TCursor cursor) override;
    void SetText(std::string_view text) override;
    void SetName(std::string_view name) override;
    void SetFocus() override;
    bool Focused() const override;

    HWND Handle() const { return hwnd_; }
    TCursor Cursor() const { return cursor_; }
    const TFont& Font() const { return font_; }
    HFONT FontHandle() const { return hfont_; }
    const std::string& Name() const { return name_; }

    // The peer one of whose windows this is, or null.
    static Win32Control* FromHandle(HWND window);

    // WM_CTLCOLOR* for one of this peer's windows; null leaves it to the system.
    virtual HBRUSH ControlColor(HDC dc, HWND window);
    // A WM_COMMAND notification from one of this peer's windows.
    virtual void Notify(HWND, UINT) {}

protected:
    Win32Control() = default;

    // The peer's main window; its data go on it.
    void Adopt(HWND window);
    // A further window of the peer (a radio button); it gets the peer and a name.
    void Bind(HWND window, const std::string& name);
    void Unbind(HWND window);
    // Puts a new main window in the old one's place, as when a style needs a new window.
    void Replace(HWND window);
    // The main window and the windows inside it that share its font and state.
    virtual std::vector<HWND> Parts() const { return {hwnd_}; }
    virtual void FontChanged() {}
    // A child window of the form, hidden, with a control id of its own.
    HWND CreateChild(HWND parent, const wchar_t* windowClass, DWORD style, DWORD exStyle = 0);
    // Keeps the keyboard usable when the focused control goes away: on to the next
    // tab stop after the window that had the focus, else to the form.
    void PassFocusOn(HWND from);
    // The window of this peer that has the focus, or null.
    HWND FocusedPart() const;

    Win32FormPeer* form_ = nullptr; // null for a form itself
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = false;
    bool enabled_ = true;

private:
    HWND hwnd_ = nullptr;
    HFONT hfont_ = nullptr;
    TFont font_;
    TCursor cursor_ = crDefault;
    std::string name_;
};

// Routes WM_CTLCOLOR* and WM_COMMAND from a child window to the child's peer, for the
// form and for a container inside it. False when the message is not one of those.
bool RouteFromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Replaces a window's procedure; CallBaseProc reaches the one it had.
void Subclass(HWND window, WNDPROC procedure);
LRESULT CallBaseProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Shows an error that escaped the portable side's own handling.
void ReportStray(const char* what);

// Runs a callback of the portable side; nothing it throws may cross the system's frames.
template <class F> void Safely(F&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        ReportStray(e.what());
    } catch (...) {
        ReportStray("unknown error");
    }
}

} // namespace vcl::win32
