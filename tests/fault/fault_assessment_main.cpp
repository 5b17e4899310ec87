// The typical assessment, 3 + 4 + 4 = 11, keyed in as a user would on the program's own
// windows, then Exit. Prints "assessment done" once the window shows the right total
// and verdict; an error box on the way is answered and named.
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "vcl/TApplication.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <utility>
#include <vector>

namespace {
const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
    {Qt::Key_Down, {}}, {Qt::Key_Tab, {}},   {Qt::Key_Down, {}},
    {Qt::Key_Tab, {}},  {Qt::Key_Down, {}},  {Qt::Key_Tab, Qt::ShiftModifier},
    {Qt::Key_Down, {}}, {Qt::Key_Return, {}}};
std::size_t next = 0;
int waits = 0;
// Set while a key or a click is delivered: a handler runs only then, and only a handler's
// failure may be shown in a box.
bool delivering = false;

// Answers an error box as a user would, whenever one is up: a box opened by a handler
// runs its own loop inside the key press that led to it.
void AnswerBox() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        std::printf("%s: %s\n", delivering ? "box" : "box outside a handler",
                    box->text().toUtf8().constData());
        std::fflush(stdout);
        box->accept();
    }
}

void Step() {
    QWidget* focus = QApplication::focusWidget();
    if (next < keys.size() && !focus && ++waits < 500) {
        QTimer::singleShot(2, Step);
        return;
    }
    if (next < keys.size() && focus) {
        const auto [key, modifiers] = keys[next++];
        delivering = true;
        QTest::keyClick(focus, key, modifiers);
        delivering = false;
        QTimer::singleShot(1, Step);
        return;
    }
    if (Form1->Label1->GetCaption() == "11" &&
        Form1->Label2->GetCaption() == "Сопор, летальность 2%")
        std::printf("assessment done\n");
    else
        std::printf("assessment not done: \"%s\" \"%s\"\n", Form1->Label1->GetCaption().c_str(),
                    Form1->Label2->GetCaption().c_str());
    std::fflush(stdout);
    delivering = true;
    Form1->Button3->Click();
    delivering = false;
}
} // namespace

int main() {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(Form2);
    QTimer::singleShot(1, Step);
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, AnswerBox);
    boxes.start(10);
    vcl::Application->Run();
    return 0;
}
