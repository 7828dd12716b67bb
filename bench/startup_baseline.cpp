// The yardstick for start-up: the plainest Qt window a program of this kind could show,
// a main window with one label and a menu bar, as large as the program's main window so
// that both hand the X server the same number of pixels.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Ende"));
    window.setCentralWidget(new QLabel(QStringLiteral("Turmlabor")));
    window.resize(255, 325);
    window.show();
    return QApplication::exec();
}
