#pragma once

// The program's two windows on the Win32 backend, in this process and on a desktop of its
// own: keys as real input through SendInput, pointer clicks and moves as the messages the
// system would post for them to the window under the pointer, and the program's own
// message handling between.

#include "model/AssessmentDriver.h"

#include <windows.h>

#include <array>
#include <map>
#include <string>
#include <vector>

class Win32AssessmentDriver final : public glasgow_model::AssessmentDriver {
public:
    Win32AssessmentDriver();
    ~Win32AssessmentDriver() override;
    Win32AssessmentDriver(const Win32AssessmentDriver&) = delete;
    Win32AssessmentDriver& operator=(const Win32AssessmentDriver&) = delete;

    void Apply(const glasgow_model::UserEvent& event) override;

private:
    void Start() override;
    void Stop() override;
    void Settle() override;
    void ToFront(const vcl::TForm& form) override;
    void FindAbout() override;
    std::optional<Shown> ShownOf(const vcl::TControl& control) override;
    bool Checked(int group, int item) override;
    std::string TextOf(const vcl::TControl& label) override;
    std::string ActiveWindow() override;
    std::string Focus() override;
    int OtherWindows() override;
    std::string Clipboard() override;
    void PutBackTheClipboard() override;
    bool ClipboardChanged();

    void Know(const vcl::TControl& control, HWND window);
    void ToFront(HWND window);
    void ClickOn(HWND control);
    void PointAt(HWND control);
    void PointAtSurface(HWND window);
    void SendKey(glasgow_model::Key key);
    HWND SpotWindow(glasgow_model::Spot spot) const;
    std::string NameOf(HWND window);
    void LearnNames(HWND form);

    HDESK screen_ = nullptr;
    HDESK desktop_ = nullptr;
    HWND main_ = nullptr;
    HWND about_ = nullptr;
    std::array<HWND, glasgow_model::GroupCount> groups_{};
    std::array<std::vector<HWND>, glasgow_model::GroupCount> items_;
    std::array<HWND, glasgow_model::ButtonCount> buttons_{};
    std::array<HWND, 4> labels_{};
    HWND memo_ = nullptr;
    std::map<const vcl::TControl*, HWND> windows_; // what the observation asks about
    std::map<HWND, std::string> names_;
    POINT mainBare_{}, aboutBare_{};
    std::string clipboard_;   // as last read
    DWORD clipboardRead_ = 0; // the clipboard's sequence number then
};
