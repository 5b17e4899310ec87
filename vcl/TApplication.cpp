#include "vcl/TApplication.h"

#include "vcl/TForm.h"
#include "vcl/TMemo.h"
#include "vcl/TRadioGroup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace vcl {

// The root, which nothing owns or deletes.
TApplication* const Application = ::new TApplication;

TApplication::TApplication() = default;

void TApplication::Finalize() {
    DestroyForms();
    if (initialized_)
        Backend().Shutdown();
    initialized_ = false;
}

void TApplication::Initialize() {
    if (initialized_)
        return;
    Backend().Initialize();
    initialized_ = true;
}

TForm* TApplication::WindowOwnerOf(const TForm* form) const {
    return form->Owner() == this && form != mainForm_ ? mainForm_ : nullptr;
}

TForm* TApplication::FormToActivateAfter(const TForm* going) const {
    TForm* owner = WindowOwnerOf(going);
    return owner && owner->Visible() && owner->Realized() ? owner : nullptr;
}

void TApplication::Step(const std::function<void()>& work) {
    struct TEnd {
        TApplication& app;
        ~TEnd() {
            if (--app.steps_ != 0)
                return;
            app.DeleteReleased();
            for (int i = 0; i < app.ComponentCount(); ++i)
                if (auto* f = dynamic_cast<TForm*>(app.Components(i)))
                    f->ApplyFocus(false);
        }
    };
    ++steps_;
    TEnd end{*this};
    work();
}

void TApplication::DeleteReleased() {
    // One at a time, looked for afresh: a form's going may start a step of its own (the
    // platform activates another window), which deletes what is released by then.
    for (;;) {
        TForm* released = nullptr;
        for (int i = 0; i < ComponentCount() && !released; ++i)
            if (auto* f = dynamic_cast<TForm*>(Components(i)); f && f->released_)
                released = f;
        if (!released)
            return;
        released->released_ = false; // being deleted: not found again
        delete released;
    }
}

void TApplication::FormGone(const TForm* form) {
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::Abandon(const std::string& message) const {
    std::fprintf(stderr, "%s: %s\n", Title().c_str(), message.c_str());
    std::fflush(stderr);
    // Nothing more to say: the toolkit's own ends would only add lines of theirs (a
    // mutex left locked by what failed).
    std::_Exit(EXIT_FAILURE);
}

void TApplication::Collapse(const std::string& what) const {
    std::fprintf(stderr, "%s: an error inside the toolkit's own code: %s\n", Title().c_str(),
                 what.c_str());
    std::fflush(stderr);
    // No destructors: they would run on top of the broken toolkit.
    std::_Exit(EXIT_FAILURE);
}

// The forms show Russian words and numbers, and their handlers set more of both (a
// total, a verdict), so each face must hold the whole alphabet and the digits besides
// the designs' own texts. A face that lacks them would draw boxes where a score is read.
// Whether a face holds a letter does not hang on its size or underline: each face is
// asked once, at the size most of its controls use, which the first frame loads anyway.
// (A form's caption is the window system's to draw.)
std::string TApplication::MissingText() const {
    static const char* const always = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                      "абвгдеёжзийклмнопрстуфхцчшщъыьэюя0123456789";
    struct TFace {
        TFont font;
        std::string text = always;
        std::vector<std::pair<int, int>> heights; // height, controls
    };
    std::vector<TFace> faces;
    auto add = [&](const TFont& font, const std::string& text) {
        auto same = [&](const TFace& f) {
            return f.font.Name == font.Name &&
                   f.font.Style.Contains(TFontStyle::fsBold) ==
                       font.Style.Contains(TFontStyle::fsBold) &&
                   f.font.Style.Contains(TFontStyle::fsItalic) ==
                       font.Style.Contains(TFontStyle::fsItalic);
        };
        auto face = std::find_if(faces.begin(), faces.end(), same);
        if (face == faces.end())
            face = faces.insert(faces.end(), TFace{font, always, {}});
        face->text += text;
        auto height = std::find_if(face->heights.begin(), face->heights.end(),
                                   [&](const auto& h) { return h.first == font.Height; });
        if (height == face->heights.end())
            face->heights.emplace_back(font.Height, 1);
        else
            ++height->second;
    };
    for (int f = 0; f < ComponentCount(); ++f) {
        auto* form = dynamic_cast<TForm*>(Components(f));
        if (!form)
            continue;
        for (int c = 0; c < form->ComponentCount(); ++c) {
            auto* control = dynamic_cast<TControl*>(form->Components(c));
            if (!control)
                continue;
            std::string text = control->GetCaption();
            if (auto* group = dynamic_cast<TRadioGroup*>(control))
                for (const std::string& item : group->Items())
                    text += item;
            if (auto* memo = dynamic_cast<TMemo*>(control))
                for (const std::string& line : memo->Lines())
                    text += line;
            add(control->Font(), text);
        }
    }
    for (TFace& face : faces) {
        face.font.Height =
            std::max_element(face.heights.begin(), face.heights.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; })
                ->first;
        const std::string missing = Backend().MissingCharacters(face.font, face.text);
        if (missing.empty())
            continue;
        // The first few are enough to tell which script is missing.
        std::size_t shown = 0;
        for (int n = 0; shown < missing.size() && n < 12; ++n)
            do
                ++shown;
            while (shown < missing.size() && (missing[shown] & 0xC0) == 0x80);
        return "no installed font shows the windows' Cyrillic letters and digits: \"" +
               face.font.Name + "\" lacks \"" + missing.substr(0, shown) +
               (shown < missing.size() ? "…" : "") + "\" (Debian: fonts-liberation)";
    }
    return {};
}

void TApplication::Run() {
    if (!mainForm_)
        return;
    terminated_ = false;
    if (const std::string missing = MissingText(); !missing.empty())
        Abandon(missing);
    try {
        mainForm_->Show();
    } catch (const std::bad_alloc&) {
        Abandon("out of memory while showing the window");
    } catch (const std::exception& e) {
        Abandon(e.what());
    }
    // What a handler throws is shown where it is called (Invoke) and the loop goes on.
    // Anything that comes out of the loop itself went through the toolkit's own code,
    // which is left in a state no one knows: another loop on top of it (an error box)
    // may never draw or end. One line, and the end.
    try {
        Backend().Run();
    } catch (const std::exception& e) {
        Collapse(e.what());
    } catch (...) {
        Collapse("unknown error");
    }
    Finalize();
}

void TApplication::Terminate() {
    terminated_ = true;
    Backend().Quit();
}

std::string TApplication::Title() const {
    std::string path = Backend().ExecutablePath();
    auto slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

void TApplication::Invoke(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        HandleException(e);
    } catch (...) {
        HandleException(std::runtime_error("unknown error"));
    }
}

void TApplication::HandleException(const std::exception& error) {
    if (errorHook_)
        errorHook_(Title(), error.what());
    else
        Backend().ShowError(Title(), error.what());
}

void TApplication::DestroyForms() {
    DestroyComponents();
    mainForm_ = nullptr;
    terminated_ = false;
}

} // namespace vcl
