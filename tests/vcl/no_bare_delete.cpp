// Must not compile: a component is deleted by its owner alone, and a form goes early
// through Release, never by a delete that a handler of its own may still be under.
#include "vcl/TForm.h"
#include "vcl/TLabel.h"

void DeleteAForm(vcl::TForm* form) {
    delete form;
}

void DeleteAControl(vcl::TLabel* label) {
    delete label;
}
