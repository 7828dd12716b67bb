#include "options/form_opt.h"
#include "stack/haupt_form.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Turmlabor - Demonstration"));
    THauptForm mainWindow;
    HauptForm = &mainWindow;
    TFormOpt options;
    FormOpt = &options;
    mainWindow.show();
    const int result = QApplication::exec();
    FormOpt = nullptr;
    HauptForm = nullptr;
    return result;
}
