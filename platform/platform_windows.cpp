// Windows.

#include "platform/platform.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <cstdlib>
#include <string>
#include <windows.h>

namespace platform {

bool activationIsOnlyAWish() {
    return false; // Windows lets a program's window take the keyboard from its own window
}

// While the program runs, it holds a named mutex in the global namespace, which the setup
// looks for: it refuses to replace files in use, also when a deployment tool runs it in
// another session. Windows releases it with the process.
//
// The windows keep their light colours when Windows is set to dark, title bars included,
// as Windows draws programs that know no dark mode: their texts and frames were laid out
// and checked for contrast in them. Qt's Windows platform reads that from its options,
// which a program that hands Qt no arguments gives it by the environment.
void prepareApplication(const QString& runningMark) {
    const std::wstring name = L"Global\\" + runningMark.toStdWString();
    CreateMutexW(nullptr, FALSE, name.c_str());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:darkmode=0");
}

void setUpApplication(QApplication*) {
}

// The classic Windows look on Windows 10 and 11 alike: Qt's Windows 11 style, its choice
// there, draws wider margins and rounder frames, and the windows' sizes are fixed.
QString widgetStyle() {
    return QStringLiteral("windowsvista");
}

// It stays loaded: Qt, which loads it next, finds it there.
bool windowSystemLoads() {
    wchar_t exe[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path(exe, length);
    path = path.substr(0, path.find_last_of(L"\\/")) + L"\\platforms\\qwindows.dll";
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH) != nullptr;
}

// Qt's German texts lie beside the program (qt.conf names the folder).
QString qtTextsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

// Windows places the menu and passes the keyboard on.
void popUpMenu(QMenu* menu, const QPoint& at) {
    menu->popup(at);
}

// A Windows program has no console to say why it cannot start: it shows a message box.
void endAtStartUp(const QString&, const QString& boxText) {
    MessageBoxW(nullptr, boxText.toStdWString().c_str(),
                QCoreApplication::applicationName().toStdWString().c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    std::_Exit(1);
}

// MS Sans Serif as Windows has it, a bitmap font with the designed 8-point size; where
// the machine's MS Sans Serif lacks that size (Wine's has 10 points and up), or where a
// screen is scaled (125 %, 150 %, the projector's 200 %), its TrueType successor: Qt
// draws a bitmap face at a scale by tracing its pixels, blocky and blurred. Else the
// dialog font every Windows and Wine has. Never a serif face. Only families that are
// there: each missing name costs a font lookup at start.
QStringList formFontFamilies() {
    const QString bitmapFace = QStringLiteral("MS Sans Serif");
    QStringList families;
    if (qGuiApp->devicePixelRatio() == 1.0 && QFontDatabase::pointSizes(bitmapFace).contains(8))
        families << bitmapFace;
    families << QStringLiteral("Microsoft Sans Serif") << QStringLiteral("Tahoma");
    return families;
}

// The allocator gives large freed blocks back by itself.
void returnFreedMemory() {
}

} // namespace platform
