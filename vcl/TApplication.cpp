#include "vcl/TApplication.h"

#include "vcl/TForm.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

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

namespace {
// "U+0410, U+0411…": the first `count` characters of UTF-8 text.
std::string CodePoints(const std::string& text, int count) {
    std::string out;
    std::size_t at = 0;
    for (int n = 0; at < text.size(); ++n) {
        if (n == count)
            return out + "…";
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length && at + i < text.size(); ++i)
            c = c << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        char number[16];
        std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
        out += (n ? ", " : "") + std::string(number);
        at += static_cast<std::size_t>(length);
    }
    return out;
}
} // namespace

// Each window decides its faces' charsets (TForm::ShownCharset); what none of them shows
// ends the program.
std::string TApplication::MissingText() const {
    for (int f = 0; f < ComponentCount(); ++f) {
        auto* form = dynamic_cast<TForm*>(Components(f));
        const TCharsetChoice::TFace* face = form ? form->LackingFace() : nullptr;
        if (!face)
            continue;
        // The first few are enough to tell which script is missing.
        const std::string& missing = face->Missing;
        std::size_t shown = 0;
        for (int n = 0; shown < missing.size() && n < 12; ++n)
            do
                ++shown;
            while (shown < missing.size() && (missing[shown] & 0xC0) == 0x80);
        std::string named =
            "\"" + missing.substr(0, shown) + (shown < missing.size() ? "…" : "") + "\"";
        // A message box is drawn in the system's fonts, which lack these very letters.
        if (!Backend().HasConsole())
            named += " (" + CodePoints(missing, 3) + ")";
        const std::string advice = Backend().FontAdvice();
        return "no installed font shows the windows' Cyrillic letters and digits: \"" +
               face->Font.Name + "\" lacks " + named + (advice.empty() ? "" : " (" + advice + ")");
    }
    return {};
}

void TApplication::Run() {
    if (!mainForm_)
        return;
    terminated_ = false;
    if (const std::string missing = MissingText(); !missing.empty()) {
        // Where no one reads the line, the user sees why the window never came.
        if (!Backend().HasConsole())
            HandleException(std::runtime_error(missing));
        Abandon(missing);
    }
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
