// The program's own windows, made and left without Run: main returns, or calls exit().
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "vcl/TApplication.h"

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(Form2);
    Form1->Show();
    if (argc > 1 && std::strcmp(argv[1], "exit") == 0)
        std::exit(0);
    return 0;
}
