#include "vcl/TApplication.h"

#include "vcl/Resources.h"
#include "vcl/TForm.h"
#include "vcl/TIconDecoder.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace vcl {

namespace {
TApplication instance;
} // namespace

TApplication* Application = &instance;

TApplication::TApplication() : TComponent(nullptr) {}

// The toolkit's own statics may already be gone here; a program that never
// finalized leaves its windows to the end of the process.
TApplication::~TApplication() = default;

void TApplication::Finalize() {
    DestroyForms();
    if (initialized_)
        Backend().Shutdown();
    initialized_ = false;
}

void TApplication::Initialize() {
    if (initialized_)
        return;
    // Outside the handlers nothing catches: a form whose design cannot be read at
    // start-up ends the program with that error in one line, not with a core dump.
    std::set_terminate([] {
        std::string message = "unknown error";
        if (auto error = std::current_exception()) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                message = e.what();
            } catch (...) {
            }
        }
        std::fprintf(stderr, "%s: %s\n", Application->Title().c_str(), message.c_str());
        std::_Exit(EXIT_FAILURE);
    });
    Backend().Initialize();
    initialized_ = true;
    if (const TResource* icon = FindResource("MAINICON"))
        icon_ = DecodeIcon(icon->Data);
}

void TApplication::Run() {
    if (!mainForm_)
        return;
    terminated_ = false;
    mainForm_->Show();
    if (!terminated_)
        Backend().Run();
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
