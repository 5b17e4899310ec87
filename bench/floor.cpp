// The toolkit's floor for the start-up benchmark: one empty top-level window and nothing else.
//   glasgow_bench_floor [--size WIDTHxHEIGHT] [--text]
// --size gives the window the measured program's size (a backing store costs by its area);
// --text puts one line in the designs' face into it: the floor of any window with text.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    int width = 0, height = 0;
    bool text = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (std::strcmp(argv[i], "--text") == 0)
            text = true;
    }
    int none = 1;
    char name[] = "glasgow_bench_floor";
    char* args[] = {name, nullptr};
    QApplication app(none, args);
    QWidget window;
    if (width > 0 && height > 0)
        window.resize(width, height);
    if (text) {
        auto* line = new QLabel(QString::fromUtf8("Оценка глубины комы по шкале Глазго."), &window);
        QFont font;
        font.setFamily(QStringLiteral("Liberation Sans"));
        font.setPointSize(8);
        line->setFont(font);
        line->move(8, 8);
    }
    window.show();
    return QApplication::exec();
}
