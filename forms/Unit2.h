#pragma once

#include "vcl/TButton.h"
#include "vcl/TForm.h"
#include "vcl/TMemo.h"

using namespace vcl;

// The About window: a note on use and the author's credit. Closing only hides it.
class TForm2 : public TForm {
public:
    using TForm::TForm;
    const TFormClass& FormClass() const override;

    TButton* Button1 = nullptr;
    TMemo* Memo1 = nullptr;

    void Button1Click(TObject* Sender);
    void FormActivate(TObject* Sender);
};

extern TForm2* Form2;
