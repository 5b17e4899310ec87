#pragma once

// Tab and Shift+Tab as the layer decides them, run against any backend with its own
// keys: a design whose tab order is not the order its controls are made in, with every
// kind of control the walk must stop at or pass over.

#include "vcl/TButton.h"
#include "vcl/TForm.h"
#include "vcl/TMemo.h"
#include "vcl/TRadioGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tab_rules {

class TTabForm : public vcl::TForm {
public:
    using TForm::TForm;
    const vcl::TFormClass& FormClass() const override {
        static const vcl::TFormTable<TTabForm> table{"TTabForm",
                                                     {{"Notes", &TTabForm::Notes},
                                                      {"Last", &TTabForm::Last},
                                                      {"Chosen", &TTabForm::Chosen},
                                                      {"Hidden", &TTabForm::Hidden},
                                                      {"First", &TTabForm::First},
                                                      {"Closed", &TTabForm::Closed},
                                                      {"Fresh", &TTabForm::Fresh},
                                                      {"Off", &TTabForm::Off}},
                                                     {{"Count", &TTabForm::Count}}};
        return table;
    }
    vcl::TMemo* Notes = nullptr;
    vcl::TButton* Last = nullptr;
    vcl::TRadioGroup* Chosen = nullptr;
    vcl::TButton* Hidden = nullptr;
    vcl::TButton* First = nullptr;
    vcl::TRadioGroup* Closed = nullptr;
    vcl::TRadioGroup* Fresh = nullptr;
    vcl::TButton* Off = nullptr;
    int Clicks = 0;
    void Count(vcl::TObject*) { ++Clicks; }
};

// Made in one order, tabbed in another; Hidden, Closed and Off can take no focus.
inline const std::string TabDesign = R"(object Form: TTabForm
  Left = 10
  Top = 20
  Width = 420
  Height = 300
  Caption = 'Tab order'
  TextHeight = 13
  object Notes: TMemo
    Left = 216
    Top = 8
    Width = 180
    Height = 60
    Lines.Strings = (
      'Notes')
    TabOrder = 3
  end
  object Last: TButton
    Left = 216
    Top = 200
    Width = 80
    Height = 26
    Caption = 'Last'
    TabOrder = 6
    OnClick = Count
  end
  object Chosen: TRadioGroup
    Left = 8
    Top = 8
    Width = 200
    Height = 90
    Caption = 'Chosen'
    Items.Strings = (
      'A'
      'B'
      'C')
    ItemIndex = 2
    TabOrder = 1
    OnClick = Count
  end
  object Hidden: TButton
    Left = 8
    Top = 236
    Width = 80
    Height = 26
    Caption = 'Hidden'
    Visible = False
    TabOrder = 2
  end
  object First: TButton
    Left = 8
    Top = 200
    Width = 80
    Height = 26
    Caption = 'First'
    TabOrder = 0
    OnClick = Count
  end
  object Closed: TRadioGroup
    Left = 8
    Top = 104
    Width = 200
    Height = 60
    Caption = 'Closed'
    Enabled = False
    Items.Strings = (
      'X'
      'Y')
    TabOrder = 4
  end
  object Fresh: TRadioGroup
    Left = 216
    Top = 80
    Width = 180
    Height = 90
    Caption = 'Fresh'
    Items.Strings = (
      'P'
      'Q')
    TabOrder = 5
    OnClick = Count
  end
  object Off: TButton
    Left = 104
    Top = 200
    Width = 80
    Height = 26
    Caption = 'Off'
    Enabled = False
    TabOrder = 7
  end
end
)";

// What a user presses on a backend, and where the screen shows the focus.
class TUser {
public:
    virtual ~TUser() = default;
    // Tab (Shift+Tab, backwards) on whatever has the focus.
    virtual void Tab(bool backwards) = 0;
    // The control with the focus by name, a radio button as GROUP_INDEX.
    virtual std::string Focused() = 0;
    virtual std::string Text(const vcl::TMemo& memo) = 0;
};

// A group is one stop, at its chosen item or else its first; the memo lets Tab go, once.
inline const std::vector<std::string> Forward{"Chosen_2", "Notes", "Fresh_0", "Last", "First"};
inline const std::vector<std::string> Back{"Last", "Fresh_0", "Notes", "Chosen_2", "First"};

// Walks the ring forward and back from the first control, the form active; returns the
// walk as "forward: ... | back: ..." for the record.
inline std::string CheckWalk(TTabForm& form, TUser& user) {
    std::string walk = "forward: " + user.Focused();
    EXPECT_EQ(user.Focused(), "First") << "the first in tab order has the focus";
    const auto go = [&](bool backwards, const std::vector<std::string>& ring) {
        for (const std::string& expected : ring) {
            user.Tab(backwards);
            const std::string at = user.Focused();
            walk += " > " + at;
            EXPECT_EQ(at, expected) << (backwards ? "Shift+Tab" : "Tab");
        }
    };
    go(false, Forward);
    walk += " | back: " + user.Focused();
    go(true, Back);
    EXPECT_EQ(form.Clicks, 0) << "reaching a control clicks nothing";
    EXPECT_EQ(form.Chosen->ItemIndex(), 2);
    EXPECT_EQ(form.Fresh->ItemIndex(), -1) << "reaching a group chooses nothing";
    EXPECT_EQ(user.Text(*form.Notes), "Notes") << "Tab typed nothing into the memo";
    return walk;
}

} // namespace tab_rules
