// How the stack's operations scale: Push and Pop at 10 and at 100,000 (and 1,000,000)
// elements, Neu beginnen on 100,000 elements, and toggling quoting on 1,000,000, all on the
// real main window and options window (offscreen). Prints plain figures; not a test.

#include "app/program.h"
#include "options/form_opt.h"
#include "stack/haupt_form.h"
#include "toolkit/edit.h"
#include "toolkit/message_dlg.h"
#include "toolkit/speed_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <cstdio>

namespace {

void fillTo(THauptForm& w, int count) {
    while (w.anzahl() < count) {
        w.EdFeld->setText(QStringLiteral("x"));
        w.SpBEinfuegenElementClick(w.SpBEinfuegenElement);
    }
}

// Mean microseconds of one Push followed by one Pop at the given size.
double pushPopMicros(THauptForm& w, int size, int rounds) {
    fillTo(w, size);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        w.EdFeld->setText(QStringLiteral("42"));
        w.SpBEinfuegenElementClick(w.SpBEinfuegenElement);
        w.SpBentfernenElementClick(w.SpBLoeschenElement);
        QApplication::processEvents(); // includes the repaint of the column
    }
    return double(timer.nsecsElapsed()) / 1000.0 / rounds;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setMessageRecorder([](MsgDlgType, const QString&) {});
    Program program;
    THauptForm& main = program.main();
    TFormOpt& options = program.options();
    main.show();
    main.SpBErzeugenClick(&main);

    // Below 13 elements the column has a fixed layout without scroll bar; from 13 on every
    // Push and Pop also inserts or removes a row and updates the scroll bar.
    for (int size : {10, 100, 100000})
        std::printf("Push+Pop at %9d elements: %8.1f us\n", size, pushPopMicros(main, size, 5000));
    {
        QElapsedTimer timer;
        timer.start();
        main.MenueNeubeginnenClick(&main);
        std::printf("Neu beginnen on 100000 elements: %lld ms\n",
                    static_cast<long long>(timer.elapsed()));
    }
    main.SpBErzeugenClick(&main);
    std::printf("Push+Pop at %9d elements: %8.1f us\n", 1000000,
                pushPopMicros(main, 1000000, 5000));
    {
        QElapsedTimer timer;
        timer.start();
        options.CBAnfuehrungszeichen->setChecked(false);
        const qint64 off = timer.restart();
        options.CBAnfuehrungszeichen->setChecked(true);
        const qint64 on = timer.elapsed();
        std::printf("Quoting off / on with 1000000 elements: %lld ms / %lld ms\n",
                    static_cast<long long>(off), static_cast<long long>(on));
        timer.restart();
        options.CBnurZahlen->setChecked(true);
        std::printf("Numbers-only on with 1000000 elements: %lld ms\n",
                    static_cast<long long>(timer.elapsed()));
    }
    {
        QElapsedTimer timer;
        timer.start();
        main.MenueNeubeginnenClick(&main);
        std::printf("Neu beginnen on 1000000 elements: %lld ms\n",
                    static_cast<long long>(timer.elapsed()));
    }
    return 0;
}
