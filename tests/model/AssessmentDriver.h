#pragma once

// What the drivers of every backend share: the program's two forms put back to their start
// and observed, through the layer and the backend's screen, by the same code, so that two
// backends' explorers compare what was observed alike. A backend says how its screen shows
// a control of the designs and how input reaches it.

#include "model/ExplorerDriver.h"
#include "vcl/TControl.h"
#include "vcl/TRadioGroup.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace glasgow_model {

class AssessmentDriver : public ExplorerDriver {
public:
    void Reset() final;
    void ResetFully() final;
    WindowView Observe() final;

protected:
    // A control as the backend's screen has it.
    struct Shown {
        bool visible = false;    // on screen: it and every window holding it
        bool ownVisible = false; // its own flag, whatever its window's
        bool enabled = false;
    };

    // Both forms made as the program starts (assessment_forms::Create, into errors_ and
    // clicks_), and the backend's windows of them found.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Until the program has dealt with all that was sent to it.
    virtual void Settle() = 0;
    // What the window manager does for a click on a form that is not in front.
    virtual void ToFront(const vcl::TForm& form) = 0;
    // The About window is made the first time it is shown: found once it is.
    virtual void FindAbout() = 0;

    // Nothing for a control whose window is not made yet.
    virtual std::optional<Shown> ShownOf(const vcl::TControl& control) = 0;
    // Whether answer `item` of group `group` (as assessment_forms::Group numbers them) shows
    // its check mark.
    virtual bool Checked(int group, int item) = 0;
    virtual std::string TextOf(const vcl::TControl& label) = 0;
    // By the designs' names: the form in front ("Form1"); the control with the keyboard
    // focus ("Form2.Button1"), or a bare form's name; empty for none.
    virtual std::string ActiveWindow() = 0;
    virtual std::string Focus() = 0;
    // Shown top-level windows besides the program's two forms.
    virtual int OtherWindows() = 0;
    // The clipboard's text as another program would paste it, and put back as the program
    // found it, so that a copy that ought to change nothing shows.
    virtual std::string Clipboard() = 0;
    virtual void PutBackTheClipboard() = 0;

    std::vector<std::string> errors_;
    std::array<int, GroupCount> clicks_{};
};

} // namespace glasgow_model
