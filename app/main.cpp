#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kUsage =
    "Usage: tarnwick [MAP]\n"
    "Opens the Tarnwick network map editor, on MAP when given.\n"
    "\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n";
}

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("Tarnwick 1.0.0.1");
            return 0;
        }
    }
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Tarnwick");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
