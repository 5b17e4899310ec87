#include "vcl/TApplication.h"

#include "vcl/TForm.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace vcl {

TApplication* const Application = new TApplication;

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
            if (--app.steps_ == 0)
                for (int i = 0; i < app.ComponentCount(); ++i)
                    if (auto* f = dynamic_cast<TForm*>(app.Components(i)))
                        f->ApplyFocus(false);
        }
    };
    ++steps_;
    TEnd end{*this};
    work();
}

void TApplication::Abandon(const std::string& message) const {
    std::fprintf(stderr, "%s: %s\n", Title().c_str(), message.c_str());
    std::exit(EXIT_FAILURE);
}

void TApplication::Run() {
    if (!mainForm_)
        return;
    terminated_ = false;
    try {
        mainForm_->Show();
    } catch (const std::exception& e) {
        Abandon(e.what());
    }
    // What a handler throws is shown where it is called; anything else that comes out
    // of the loop is shown here, and the loop goes on.
    while (!terminated_) {
        try {
            Backend().Run();
            break;
        } catch (const std::exception& e) {
            HandleException(e);
        }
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
