/*
 * Makes the two forms through the layer, hooks into their errors and group clicks, and resets or
 * destroys them. Create must come first, since Group, LayerButton and PutBackTheStart reach
 * through Form1 and Form2; its lambdas write into the caller's containers by reference.
 */
#include "AssessmentForms.h"

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "vcl/TApplication.h"

namespace assessment_forms {

vcl::TRadioGroup* Group(int g) {
    vcl::TRadioGroup* groups[] = {Form1->RadioGroup1, Form1->RadioGroup2, Form1->RadioGroup3};
    return groups[g];
}

vcl::TButton* LayerButton(int b) {
    vcl::TButton* buttons[] = {Form1->Button1, Form1->Button2, Form1->Button4, Form1->Button3,
                               Form2->Button1};
    return buttons[b];
}

void Create(std::vector<std::string>& errors, std::array<int, glasgow_model::GroupCount>& clicks) {
    vcl::Application->SetErrorHook(
        [&errors](const std::string&, const std::string& message) { errors.push_back(message); });
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(Form2);
    for (int g = 0; g < glasgow_model::GroupCount; ++g) {
        vcl::TNotifyEvent& click = Group(g)->OnClick;
        // The capture copies the form's own handler before the assignment replaces it, so a click
        // is counted and then handled as before.
        click = [&clicks, g, handler = click](vcl::TObject* sender) {
            ++clicks[g];
            if (handler)
                handler(sender);
        };
    }
    Form1->Show();
}

void Destroy() {
    // The hook goes first, as it refers to the caller's vector.
    vcl::Application->SetErrorHook(nullptr);
    vcl::Application->DestroyForms();
    Form1 = nullptr;
    Form2 = nullptr;
}

void PutBackTheStart() {
    Form2->Hide();
    // Clear puts back all but the banner, the result's line for Ctrl+C included.
    Form1->Button2Click(Form1->Button2);
    Form1->Label4->Visible = true;
}

} // namespace assessment_forms
