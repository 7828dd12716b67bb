/*
 * Makes the application object before the windows, so they are destroyed before it.
 */
#include "app/program.h"
#include "stack/haupt_form.h"
#include "toolkit/form.h"

#include <QApplication>

int main(int, char* argv[]) {
    const auto app = startApplication(argv[0]);
    Program program;
    showAsDesigned(&program.mainWindow());
    return QApplication::exec();
}
