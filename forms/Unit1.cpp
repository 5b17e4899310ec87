/*
 * Runs the assessment window as a chain: answering one group enables the next, the third enables
 * Button1, and Button1Click scores the three indexes, shows total and verdict and builds the line
 * that FormKeyDown copies. Button2Click returns the window to its starting state. Button1 and
 * Button2 swap visibility, and resultLine_ is filled by an evaluation and emptied by a clear. The
 * enabling order matters, since an unanswered group's index of -1 makes the scoring throw.
 */
#include "forms/Unit1.h"

#include "forms/Unit2.h"
#include "scale/ComaScore.h"
#include "scale/ResultText.h"
#include "vcl/AccessKey.h"
#include "vcl/TClipboard.h"

#include <string>
#include <vector>

using namespace vcl;

TForm1* Form1 = nullptr;

const TFormClass& TForm1::FormClass() const {
    // Built once, on the first call. Each string is paired with a member pointer, so renaming a
    // member leaves its string unchanged and both need checking.
    static const TFormTable<TForm1> table{"TForm1",
                                          {
                                              {"RadioGroup1", &TForm1::RadioGroup1},
                                              {"RadioGroup2", &TForm1::RadioGroup2},
                                              {"RadioGroup3", &TForm1::RadioGroup3},
                                              {"Button1", &TForm1::Button1},
                                              {"Button2", &TForm1::Button2},
                                              {"Label1", &TForm1::Label1},
                                              {"Label2", &TForm1::Label2},
                                              {"Label3", &TForm1::Label3},
                                              {"Button4", &TForm1::Button4},
                                              {"Button3", &TForm1::Button3},
                                              {"Label4", &TForm1::Label4},
                                          },
                                          {
                                              {"Button2Click", &TForm1::Button2Click},
                                              {"Button1Click", &TForm1::Button1Click},
                                              {"Button3Click", &TForm1::Button3Click},
                                              {"Button4Click", &TForm1::Button4Click},
                                              {"RadioGroup1Click", &TForm1::RadioGroup1Click},
                                              {"RadioGroup2Click", &TForm1::RadioGroup2Click},
                                              {"RadioGroup3Click", &TForm1::RadioGroup3Click},
                                              {"FormMouseMove", &TForm1::FormMouseMove},
                                              {"FormKeyDown", &TForm1::FormKeyDown},
                                          }};
    return table;
}

void TForm1::Button2Click(TObject*) {
    RadioGroup1->ItemIndex = -1;
    RadioGroup2->ItemIndex = -1;
    RadioGroup3->ItemIndex = -1;
    Label1->Caption = "";
    Label2->Caption = "";
    Label3->Caption = "";
    Button2->AccessibleDescription = "";
    resultLine_.clear();
    // RadioGroup1 stays enabled as the start of the chain. Disabling after the index resets means
    // that a click handler run by a reset could not leave these two enabled.
    RadioGroup2->Enabled = false;
    RadioGroup3->Enabled = false;
    Button2->Visible = false;
    Button1->Visible = true;
    Button1->Enabled = false;
}

void TForm1::Button1Click(TObject*) {
    // Throws if a group has no answer, before any label changes. Indexes 1, 1 and 2 give 3 + 4 + 4
    // = 11.
    const int total =
        ComaScore(RadioGroup1->ItemIndex, RadioGroup2->ItemIndex, RadioGroup3->ItemIndex);
    Label2->Caption = std::string(ComaBandText(total));
    Label3->Caption = "Оценка по шкале Глазго равна";
    Label1->Caption = std::to_string(total);
    // Where the focus lands, a screen reader says the result with the button.
    Button2->AccessibleDescription =
        Label3->Caption() + " " + Label1->Caption() + ". " + Label2->Caption();
    // What Ctrl+C copies until Clear: this result and the answers it was scored from.
    const TAnswerGroup* scales[] = {&EyeOpening, &VerbalContact, &MotorActivity};
    // Same order as scales, because g picks a group and the scale that scores it together.
    TRadioGroup* groups[] = {RadioGroup1, RadioGroup2, RadioGroup3};
    std::vector<TAnsweredGroup> answered;
    for (int g = 0; g < 3; ++g) {
        // ComaScore has already rejected -1, so the cast below cannot wrap to a huge index.
        const int index = groups[g]->ItemIndex;
        answered.push_back({ShownCaption(groups[g]->Caption()).Text,
                            ShownCaption(groups[g]->Items()[static_cast<std::size_t>(index)]).Text,
                            ChoicePoints(*scales[g], index)});
    }
    resultLine_ = ResultLine(Label3->Caption(), Label1->Caption(), Label2->Caption(), answered);
    // Shown before SetFocus, as a hidden control cannot take the focus.
    Button2->Visible = true;
    Button1->Visible = false;
    Button2->SetFocus();
}

void TForm1::Button3Click(TObject*) {
    Close();
}

// Form2 is created once at start-up and reused, so it must exist before this runs.
void TForm1::Button4Click(TObject*) {
    Form2->Show();
}

void TForm1::RadioGroup1Click(TObject*) {
    RadioGroup2->Enabled = true;
}

void TForm1::RadioGroup2Click(TObject*) {
    RadioGroup3->Enabled = true;
}

void TForm1::RadioGroup3Click(TObject*) {
    Button1->Enabled = true;
    // After an evaluation Evaluate is hidden and the result stays until Clear.
    if (Button1->CanFocus())
        Button1->SetFocus();
}

// Hides Label4 at the first mouse move; no handler here shows it again.
void TForm1::FormMouseMove(TObject*, TShiftState, int, int) {
    Label4->Visible = false;
}

// Ctrl+C and Ctrl+Insert, wherever the focus is, copy the result on show into the
// patient's record; with none on show they leave the clipboard as it is.
void TForm1::FormKeyDown(TObject*, Word& Key, TShiftState Shift) {
    // Other state bits are ignored, but Shift and Alt must be up: Ctrl+Shift+C is not taken.
    const auto keys = static_cast<TShiftState>(TShift::ssShift) |
                      static_cast<TShiftState>(TShift::ssCtrl) |
                      static_cast<TShiftState>(TShift::ssAlt);
    if ((Key != vkC && Key != vkInsert) ||
        (Shift & keys) != static_cast<TShiftState>(TShift::ssCtrl))
        return;
    if (!resultLine_.empty())
        Clipboard()->SetAsText(resultLine_);
    // Cleared even when nothing was copied, so the key counts as handled, as in VCL.
    Key = 0;
}
