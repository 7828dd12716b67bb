#include "options/form_opt.h"
#include "stack/haupt_form.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Turmlabor - Demonstration"));

    // All the program's texts are German; so are the menus Qt itself adds (the entry
    // field's editing menu), where the German translation is installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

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
