/*
 * Puts the two windows back to their starting state and takes a snapshot of what they show, for
 * comparison with a model. Reset is the quick way back and falls to ResetFully, a stop and a
 * start, when the program has ended. Observe reads the controls both through the driver's own
 * functions, such as ShownOf and TextOf, and through the layer's properties, and lists each
 * disagreement it finds in layerMismatch.
 */
#include "AssessmentDriver.h"

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "model/AssessmentForms.h"
#include "vcl/TApplication.h"

namespace glasgow_model {

using assessment_forms::Group;
using assessment_forms::LayerButton;

void AssessmentDriver::ResetFully() {
    Stop();
    Start();
}

// The design's starting values put back through the layer, where making the windows anew
// takes far longer; the explorer checks what this shows against the fresh window before it
// relies on it.
void AssessmentDriver::Reset() {
    if (!Form1 || vcl::Application->Terminated()) {
        ResetFully();
        return;
    }
    assessment_forms::PutBackTheStart();
    PutBackTheClipboard();
    ToFront(*Form1);
    Form1->RadioGroup1->SetFocus();
    Settle();
    // Cleared after Settle, so that clicks or errors recorded while the start is put back do not
    // count against the next event.
    errors_.clear();
    clicks_ = {};
}

WindowView AssessmentDriver::Observe() {
    FindAbout();
    WindowView v;
    v.errors = errors_;
    v.ended = vcl::Application->Terminated();
    // After the end the controls are not touched; the view carries only the errors and the ended
    // flag.
    if (v.ended)
        return v;
    const auto mismatch = [&v](bool differs, const std::string& what) {
        if (differs)
            v.layerMismatch.push_back(what);
    };
    for (int g = 0; g < GroupCount; ++g) {
        const vcl::TRadioGroup& group = *Group(g);
        v.itemIndex[g] = group.ItemIndex();
        // -1 means no button is checked and -2 more than one: with items 1 and 3 checked the value
        // goes from -1 to 1 to -2, and further ones leave it at -2.
        v.checked[g] = -1;
        for (int i = 0; i < static_cast<int>(group.Items().size()); ++i)
            if (Checked(g, i))
                v.checked[g] = v.checked[g] == -1 ? i : -2;
        v.groupClicks[g] = clicks_[g];
        v.groupEnabled[g] = ShownOf(group)->enabled;
        mismatch(group.Enabled() != v.groupEnabled[g], group.Name() + " enabled");
    }
    for (int b = 0; b < ButtonCount; ++b) {
        const vcl::TButton& button = *LayerButton(b);
        const std::optional<Shown> shown = ShownOf(button);
        // A button that ShownOf has nothing for is recorded as not visible, with the layer's word
        // for enabled, and is not compared.
        if (!shown) {
            v.buttons[b] = {false, button.Enabled()};
            continue;
        }
        v.buttons[b] = {shown->visible, shown->enabled};
        const std::string name = ButtonName(static_cast<Button>(b));
        mismatch(button.Visible() != shown->ownVisible, name + " visible");
        mismatch(button.Enabled() != shown->enabled, name + " enabled");
    }
    std::string* texts[] = {&v.total, &v.verdict, &v.heading};
    const vcl::TLabel* labels[] = {Form1->Label1, Form1->Label2, Form1->Label3};
    for (int l = 0; l < 3; ++l) {
        *texts[l] = TextOf(*labels[l]);
        mismatch(labels[l]->Caption() != *texts[l], labels[l]->Name() + " caption");
    }
    const Shown banner = *ShownOf(*Form1->Label4);
    v.banner = banner.visible;
    v.clipboard = Clipboard();
    mismatch(Form1->Label4->Visible() != banner.ownVisible, "Label4 visible");
    const std::optional<Shown> about = ShownOf(*Form2);
    v.aboutVisible = about && about->visible;
    mismatch(Form2->Visible() != v.aboutVisible, "Form2 visible");
    v.active = ActiveWindow();
    v.focus = Focus();
    v.otherWindows = OtherWindows();
    return v;
}

} // namespace glasgow_model
