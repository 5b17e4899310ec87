#pragma once

#include "vcl/TButton.h"
#include "vcl/TForm.h"
#include "vcl/TLabel.h"
#include "vcl/TRadioGroup.h"

#include <string>

// The assessment window: three answer groups, left to right, then Evaluate.
class TForm1 : public vcl::TForm {
public:
    using TForm::TForm;
    const vcl::TFormClass& FormClass() const override;

    vcl::TRadioGroup* RadioGroup1 = nullptr;
    vcl::TRadioGroup* RadioGroup2 = nullptr;
    vcl::TRadioGroup* RadioGroup3 = nullptr;
    vcl::TButton* Button1 = nullptr; // Evaluate: ОЦЕНИТЬ!
    vcl::TButton* Button2 = nullptr; // Clear: ОЧИСТИТЬ, in Button1's place after an evaluation
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    // About comes before Exit in the tab order, as the design numbers them.
    vcl::TButton* Button4 = nullptr; // About: О программе
    vcl::TButton* Button3 = nullptr; // Exit: ВЫХОД
    vcl::TLabel* Label4 = nullptr;

    void Button2Click(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void Button3Click(vcl::TObject* Sender);
    void Button4Click(vcl::TObject* Sender);
    void RadioGroup1Click(vcl::TObject* Sender);
    void RadioGroup2Click(vcl::TObject* Sender);
    void RadioGroup3Click(vcl::TObject* Sender);
    void FormMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);

private:
    // The result on show and the answers it was scored from, as the line Ctrl+C copies;
    // empty while no result is shown.
    std::string resultLine_;
};

extern TForm1* Form1;
