#pragma once

// The main function of a test that makes the toolkit's windows: the application object
// and then the toolkit's set-up, as start-up makes them; otherwise as QTEST_MAIN.

#include "toolkit/toolkit_setup.h"

#include <QApplication>
#include <QtTest>

#define TOOLKIT_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char** argv) {                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        setUpToolkit();                                                                            \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
