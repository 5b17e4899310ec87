// The program's windows with one failure planted: "handler", a click handler that throws
// (the error box shows, the loop goes on, Exit ends it); "paint", an exception thrown
// while the toolkit paints the window (the end, in one line).
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "vcl/TApplication.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {
class ThrowOnPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            throw std::runtime_error("painting failed on purpose");
        return false;
    }
};

// Answers the error box as a user would, once it is up.
void CloseTheBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
        QTimer::singleShot(20, CloseTheBox);
        return;
    }
    std::printf("box: %s: %s\n", box->windowTitle().toUtf8().constData(),
                box->text().toUtf8().constData());
    box->accept();
}
} // namespace

int main(int argc, char** argv) {
    const bool paint = argc > 1 && std::strcmp(argv[1], "paint") == 0;
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(Form2);
    ThrowOnPaint filter;
    if (paint) {
        qApp->installEventFilter(&filter);
    } else {
        Form1->Button4->OnClick = [](vcl::TObject*) {
            throw std::runtime_error("the handler failed on purpose");
        };
        QTimer::singleShot(0, [] {
            CloseTheBox();
            Form1->Button4->Click();
            std::printf("the loop went on\n");
            std::fflush(stdout);
            QTimer::singleShot(0, [] { Form1->Button3->Click(); });
        });
    }
    vcl::Application->Run();
    return 0;
}
