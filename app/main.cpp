#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "vcl/TApplication.h"

int main() {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->Run();
    return 0;
}
