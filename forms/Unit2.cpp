/*
 * Binds the second form's controls and handlers to their names through one table; activation puts
 * the focus on Button1, whose click closes the window.
 */
#include "forms/Unit2.h"

using namespace vcl;

TForm2* Form2 = nullptr;

const TFormClass& TForm2::FormClass() const {
    static const TFormTable<TForm2> table{"TForm2",
                                          {
                                              {"Button1", &TForm2::Button1},
                                              {"Memo1", &TForm2::Memo1},
                                          },
                                          {
                                              {"Button1Click", &TForm2::Button1Click},
                                              {"FormActivate", &TForm2::FormActivate},
                                          }};
    return table;
}

// The form object outlives the close, so Form2 stays valid and TForm1 can show it again.
void TForm2::Button1Click(TObject*) {
    Close();
}

// Enter or Space closes the window at once, whenever it comes to the front.
void TForm2::FormActivate(TObject*) {
    Button1->SetFocus();
}
