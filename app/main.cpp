#include "forms/Unit1.h"
#include "vcl/TApplication.h"

int main() {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
