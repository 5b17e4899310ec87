// The About window's first Show, timed inside the program: from Show() until its first frame
// is painted and handed to the window system, with the main window already on screen.
//   glasgow_bench_about    prints that time in ms
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "vcl/TApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {
// Waits until the form's window has been painted once; the flush follows in the same pass.
void WaitForFirstPaint(const char* form) {
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(form))
            window = w;
    if (!window) {
        std::fprintf(stderr, "glasgow_bench_about: no window %s\n", form);
        std::exit(1);
    }
    struct Seen : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* e) override {
            painted = painted || e->type() == QEvent::Paint;
            return false;
        }
    } seen;
    window->installEventFilter(&seen);
    while (!seen.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window->removeEventFilter(&seen);
}
} // namespace

int main() {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(Form2);
    Form1->Show();
    WaitForFirstPaint("Form1");
    QElapsedTimer timer;
    timer.start();
    Form2->Show();
    WaitForFirstPaint("Form2");
    std::printf("%.2f\n", static_cast<double>(timer.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
    std::_Exit(0);
}
