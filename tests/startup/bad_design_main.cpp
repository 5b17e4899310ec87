// A program whose window's design names a property that does not exist.
#include "vcl/TApplication.h"
#include "vcl/TForm.h"

using namespace vcl;

class TBadForm : public TForm {
public:
    using TForm::TForm;
    const TFormClass& FormClass() const override {
        static const TFormTable<TBadForm> table{"TBadForm", {}, {}};
        return table;
    }
};

TBadForm* BadForm = nullptr;

int main() {
    Application->Initialize();
    Application->CreateForm(BadForm);
    Application->Run();
    return 0;
}
