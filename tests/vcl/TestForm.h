#pragma once

// A small form for exercising the layer: one of each control, handlers that count.

#include "vcl/TButton.h"
#include "vcl/TForm.h"
#include "vcl/TLabel.h"
#include "vcl/TMemo.h"
#include "vcl/TRadioGroup.h"

#include <stdexcept>
#include <string>

// The handlers record calls in plain public counters, so a test can compare them before and after
// an input.
class TTestForm : public vcl::TForm {
public:
    using TForm::TForm;
    const vcl::TFormClass& FormClass() const override {
        // Static, so the table is built on the first call and shared by later forms of this class.
        static const vcl::TFormTable<TTestForm> table{"TTestForm",
                                                      {{"Button", &TTestForm::Button},
                                                       {"Group", &TTestForm::Group},
                                                       {"Label", &TTestForm::Label}},
                                                      {{"ButtonClick", &TTestForm::ButtonClick},
                                                       {"GroupClick", &TTestForm::GroupClick},
                                                       {"FormMouseMove", &TTestForm::FormMouseMove},
                                                       {"Fail", &TTestForm::Fail}}};
        return table;
    }

    // Null until the design has been loaded into the form.
    vcl::TButton* Button = nullptr;
    vcl::TRadioGroup* Group = nullptr;
    vcl::TLabel* Label = nullptr;

    int ButtonClicks = 0;
    int GroupClicks = 0;
    int Moves = 0;

    void ButtonClick(vcl::TObject*) { ++ButtonClicks; }
    void GroupClick(vcl::TObject*) { ++GroupClicks; }
    void FormMouseMove(vcl::TObject*, vcl::TShiftState, int, int) { ++Moves; }
    // Listed in the table but attached to no event in the design; a test that wants a failing
    // handler connects it itself.
    void Fail(vcl::TObject*) { throw std::runtime_error("handler failed on purpose"); }
};

// Line numbers matter: the error tests name them.
// (AccessKeyDesign below is this design with access keys in its captions.)
inline const std::string TestDesign = R"(object Form: TTestForm
  Left = 10
  Top = 20
  Width = 408
  Height = 327
  Caption = 'Test ''form'''#33
  OnMouseMove = FormMouseMove
  TextHeight = 13
  object Button: TButton
    Left = 100
    Top = 200
    Width = 80
    Height = 26
    Caption = 'Press ' + 'me'
    TabOrder = 1
    OnClick = ButtonClick
  end
  object Group: TRadioGroup
    Left = 0
    Top = 0
    Width = 200
    Height = 150
    Caption = 'Pick'
    Items.Strings = (
      'One'
      'Two'
      'Three')
    TabOrder = 0
    Font.Style = [fsBold]
    Font.Color = clNavy
    OnClick = GroupClick
  end
  object Label: TLabel
    Left = 250
    Top = 30
    Width = 5
    Height = 16
    Cursor = crHandPoint
    Caption = 'Banner'
  end
end
)";

// The same form with an access key in every kind of caption; the button, first in the
// design, and the group share theirs, so that the first of them acts.
inline std::string AccessKeyDesign() {
    std::string design = TestDesign;
    const auto replace = [&design](const std::string& from, const std::string& to) {
        design.replace(design.find(from), from.size(), to);
    };
    replace("Caption = 'Press ' + 'me'", "Caption = '&Go'");
    replace("Caption = 'Pick'", "Caption = '&Group'");
    replace("'Two'", "'T&wo'");
    replace("'Three')", "'Th&ree')");
    replace("Caption = 'Banner'", "Caption = '&Banner'");
    return design;
}
