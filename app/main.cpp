/*
 * Creates both forms before running the event loop, because a Form1 handler shows Form2.
 */
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "vcl/TApplication.h"

int main() {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(Form2);
    vcl::Application->Run();
    return 0;
}
