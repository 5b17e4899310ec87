#pragma once

#include "vcl/TComponent.h"
#include "vcl/backend/Peers.h"

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>

namespace vcl {

class TForm;

// Owns the forms, holds the main form (the first one created) and runs the loop.
class TApplication : public TComponent {
public:
    TApplication();

    const char* ClassName() const override { return "TApplication"; }

    void Initialize();

    // Sets the caller's variable before the design is read, as a handler that runs
    // while the form is made may already use it. A design that cannot be read ends
    // the program with one line naming it.
    template <class F> void CreateForm(F*& reference) {
        try {
            F* form = Create<F>(*this);
            reference = form;
            if (!mainForm_)
                mainForm_ = form;
            form->Load();
        } catch (const std::bad_alloc&) {
            Abandon("out of memory while making the windows");
        } catch (const std::exception& e) {
            Abandon(e.what());
        }
    }

    // The form whose window a form's window belongs to: the main form, for every other
    // form the application made.
    TForm* WindowOwnerOf(const TForm* form) const;
    // The form to activate when `going`, the active one, hides: the one its window belongs
    // to, if shown. The main form hides only as the program ends, and activates none.
    TForm* FormToActivateAfter(const TForm* going) const;

    // One thing the user or the system did, as a peer reports it. The focus asked for
    // while it runs reaches the platform once, when the outermost step ends; the forms
    // released in it go then, first.
    void Step(const std::function<void()>& work);
    bool InStep() const { return steps_ > 0; }

    // Shows the main form and dispatches events until it closes, then finalizes. An
    // exception out of the toolkit's loop ends the program with one line.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    TForm* MainForm() const { return mainForm_; }
    // The executable's file name without its extension.
    std::string Title() const;

    // Runs a handler; an exception it throws is shown and the loop goes on.
    void Invoke(const std::function<void()>& handler);
    void HandleException(const std::exception& error);

    // Replaces the error box, as tests do.
    using TErrorHook = std::function<void(const std::string& title, const std::string& message)>;
    void SetErrorHook(TErrorHook hook) { errorHook_ = std::move(hook); }

    // Destroys every form, for a fresh start in tests.
    void DestroyForms();

    // Destroys the forms and closes the toolkit; Run does it once its loop ends.
    void Finalize();

private:
    friend class TForm;
    // A form is being deleted: it is the main one no more.
    void FormGone(const TForm* form);
    // The forms released during the step that ends.
    void DeleteReleased();

    [[noreturn]] void Abandon(const std::string& message) const;
    [[noreturn]] void Collapse(const std::string& what) const;
    // What no font here can show of what the forms show, in one line; empty when none.
    std::string MissingText() const;

    TForm* mainForm_ = nullptr;
    bool initialized_ = false;
    bool terminated_ = false;
    int steps_ = 0;
    TErrorHook errorHook_;
};

// Made at start-up and never destroyed: its forms go in Run, or with the process when
// the program ends some other way (a return from main, exit(), a lost display), long
// after the toolkit's own statics may be gone.
extern TApplication* const Application;

} // namespace vcl
