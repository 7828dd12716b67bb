// What a user waits for, at every size: real mouse clicks on the real windows, real
// message boxes closed with a click once they show, and the clock stopped only when no
// event is left pending. One program per size (10, 12, 13, 1,000, 100,000, 1,000,000
// elements) lives in this one process; the rounds visit them in turn, and the figures
// are medians with ratios against the 10-element window measured in the same run.
//
//   stack_bench [--quick]      prints a table, then one GOAL line per goal

#include "app/program.h"
#include "options/form_opt.h"
#include "stack/haupt_form.h"
#include "toolkit/edit.h"
#include "toolkit/speed_button.h"
#include "toolkit/string_align_grid.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSmall = 10;
constexpr int kLarge = 1000000;
const std::vector<int> kSizes{10, 12, 13, 1000, 100000, 1000000};

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Handles events until none is left pending: posted events, repaints, relayouts.
void settle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    while (dispatcher->processEvents(QEventLoop::AllEvents)) {
    }
}

// Closes the next message box with a click on its OK button as soon as it shows.
void clickOkOnceShown() {
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !dialog->windowHandle()->isExposed()) {
            clickOkOnceShown();
            return;
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    });
}

// Lets the window system catch up with the last step, so that nothing it sends back
// falls into the next measurement.
void quiesce() {
    settle();
    QTest::qWait(3);
    settle();
}

double millisecondsOf(const std::function<void()>& userAction) {
    quiesce();
    QElapsedTimer clock;
    clock.start();
    userAction();
    settle();
    return double(clock.nsecsElapsed()) / 1e6;
}

void click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

void clickMenuItem(THauptForm& w, QMenu* menu, QAction* item, QElapsedTimer* clockFromItem) {
    QMenuBar* bar = w.findChild<QMenuBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    settle();
    if (clockFromItem)
        clockFromItem->start();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// Fills a window through its handler; filling is setup, not measured.
void fillTo(THauptForm& w, int count) {
    while (w.anzahl() < count) {
        w.EdFeld->setText(QStringLiteral("12345"));
        w.SpBEinfuegenElementClick(w.SpBEinfuegenElement);
    }
    settle();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Qt's notes about what the offscreen platform cannot do would bury the figures.
void quietWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtWarningMsg && type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

struct Goal {
    std::string name;
    double value;
    double limit;
};

} // namespace

int main(int argc, char* argv[]) {
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    const int rounds = quick ? 21 : 51;
    const int slowRounds = quick ? 3 : 5;
    qInstallMessageHandler(quietWarnings);
    QApplication app(argc, argv);

    std::map<int, std::unique_ptr<Program>> programs;
    for (int size : kSizes)
        programs[size] = std::make_unique<Program>();
    // Each program's main window reads its own options window; the conversions are
    // measured on the largest.
    THauptForm& large = programs[kLarge]->mainWindow();
    TFormOpt& options = programs[kLarge]->optionsWindow();
    for (auto& [size, program] : programs) {
        program->mainWindow().show();
        program->mainWindow().SpBErzeugenClick(&program->mainWindow());
    }
    settle();
    for (auto& [size, program] : programs)
        if (size != kLarge)
            fillTo(program->mainWindow(), size);
    const double before = residentMegabytes();
    fillTo(large, kLarge);
    const double bytesPerElement = (residentMegabytes() - before) * 1024 * 1024 / kLarge;

    std::map<std::string, std::map<int, std::vector<double>>> times;
    const auto measure = [&](const std::string& op, int size, const std::function<void()>& f) {
        times[op][size].push_back(millisecondsOf(f));
    };
    for (int round = 0; round < rounds; ++round) {
        // Each round starts at another size, so no size always comes first.
        std::vector<int> order = kSizes;
        std::rotate(order.begin(), order.begin() + round % order.size(), order.end());
        // Side by side, none covering another, so the window system draws each in full;
        // and each round at other places, since drawing costs differ a little by place.
        for (size_t i = 0; i < order.size(); ++i)
            programs[order[i]]->mainWindow().move(20 + int(i % 4) * 300, 20 + int(i / 4) * 420);
        settle();
        for (int size : order) {
            THauptForm& w = programs[size]->mainWindow();
            QCheckBox* popReports = programs[size]->optionsWindow().CBPopRueckgabe;
            popReports->setChecked(false);
            w.EdFeld->setText(QStringLiteral("42"));
            measure("push", size, [&] { click(w.SpBEinfuegenElement); });
            measure("pop", size, [&] { click(w.SpBLoeschenElement); });
            popReports->setChecked(true);
            w.EdFeld->setText(QStringLiteral("42"));
            click(w.SpBEinfuegenElement);
            settle();
            measure("pop_box", size, [&] {
                clickOkOnceShown();
                click(w.SpBLoeschenElement);
            });
            measure("top", size, [&] {
                clickOkOnceShown();
                click(w.SpBAnsehenVorne);
            });
            measure("leer", size, [&] {
                clickOkOnceShown();
                click(w.SpBSchlangeLeer);
            });
        }
    }

    // The conversions at a million elements, clicked in the shown options window.
    clickMenuItem(large, large.MenueDatei, large.MenueNeubeginnen, nullptr); // warm the menu
    settle();
    large.SpBErzeugenClick(&large);
    fillTo(large, kLarge);
    QMenuBar* bar = large.findChild<QMenuBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(large.MenueOptionen).center());
    settle();
    for (int round = 0; round < slowRounds; ++round) {
        measure("quoting_off", kLarge, [&] { click(options.CBAnfuehrungszeichen); });
        measure("quoting_on", kLarge, [&] { click(options.CBAnfuehrungszeichen); });
        measure("numbers_only", kLarge, [&] { click(options.CBnurZahlen); });
        click(options.CBnurZahlen); // off again converts nothing
        settle();
    }
    options.hide();

    // Neu beginnen at a million, and what the process keeps afterwards.
    std::vector<double> rssBack;
    for (int round = 0; round < slowRounds; ++round) {
        if (round > 0) {
            large.SpBErzeugenClick(&large);
            fillTo(large, kLarge);
        }
        QElapsedTimer clock;
        clickMenuItem(large, large.MenueDatei, large.MenueNeubeginnen, &clock);
        settle();
        times["neu_beginnen"][kLarge].push_back(double(clock.nsecsElapsed()) / 1e6);
        // The same click on the small window, for comparison.
        THauptForm& small = programs[kSmall]->mainWindow();
        quiesce();
        clickMenuItem(small, small.MenueDatei, small.MenueNeubeginnen, &clock);
        settle();
        times["neu_beginnen"][kSmall].push_back(double(clock.nsecsElapsed()) / 1e6);
        small.SpBErzeugenClick(&small);
        fillTo(small, kSmall);
        QTest::qWait(2000);
        rssBack.push_back(residentMegabytes() - before);
    }

    std::printf("%-14s", "median ms");
    for (int size : kSizes)
        std::printf(" %11d", size);
    std::printf("\n");
    for (const auto& [op, bySize] : times) {
        std::printf("%-14s", op.c_str());
        for (int size : kSizes) {
            const auto it = bySize.find(size);
            if (it == bySize.end())
                std::printf(" %11s", "-");
            else
                std::printf(" %11.3f", median(it->second));
        }
        std::printf("\n");
    }
    std::printf("platform %s, %d rounds (%d for the slow steps)\n",
                qPrintable(QGuiApplication::platformName()), rounds, slowRounds);

    const auto ratio = [&](const std::string& op) {
        return median(times[op][kLarge]) / median(times[op][kSmall]);
    };
    const std::vector<Goal> goals{
        {"push_ratio", ratio("push"), 1.10},
        {"pop_ratio", ratio("pop"), 1.10},
        {"pop_box_ratio", ratio("pop_box"), 1.10},
        {"top_ratio", ratio("top"), 1.10},
        {"leer_ratio", ratio("leer"), 1.10},
        {"neu_beginnen_1e6_ms", median(times["neu_beginnen"][kLarge]), 20},
        {"rss_back_after_neu_beginnen_mb", median(rssBack), 10},
        {"quoting_off_1e6_ms", median(times["quoting_off"][kLarge]), 60},
        {"quoting_on_1e6_ms", median(times["quoting_on"][kLarge]), 60},
        {"numbers_only_1e6_ms", median(times["numbers_only"][kLarge]), 60},
        {"bytes_per_element", bytesPerElement, 100},
    };
    for (const Goal& g : goals)
        std::printf("GOAL %s %.3f %g %s\n", g.name.c_str(), g.value, g.limit,
                    g.value <= g.limit ? "ok" : "MISSED");
    return 0;
}
