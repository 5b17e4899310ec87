#pragma once

#include "vcl/TButton.h"
#include "vcl/TForm.h"
#include "vcl/TMemo.h"

// The About window: a note on use and the author's credit. Closing only hides it.
class TForm2 : public vcl::TForm {
public:
    using TForm::TForm;
    const vcl::TFormClass& FormClass() const override;

    vcl::TButton* Button1 = nullptr;
    vcl::TMemo* Memo1 = nullptr;

    void Button1Click(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
};

extern TForm2* Form2;
