// What a user waits for, at every size: real mouse clicks on the real windows, real
// message boxes closed with a click once they show, and the clock stopped only when no
// event is left pending. One program per size lives in this one process: 1 to 12
// elements (the column's fixed rows), 13, 20, 40, 75 (the scroll bar's thumb still
// changes size), 1,000 and 1,000,000, and a second 10 that measures nothing but the
// noise. The rounds visit them in turn, each size a few times per round. A figure is the
// mean of the middle half of its times (the interquartile mean: the slowest and fastest
// quarter do not count, so a slow round cannot move it, and it settles sooner than a
// median); the slow steps, measured a few times only, give their median. Each size is
// judged against the reference size of its side of the switch, in the same run.
//
// At each size the operations stay on its side of the switch at the 13th element: up to
// 12 elements Pop (with or without its message) comes first and Push brings the element
// back; from 13 on Push comes first. The switch itself (Push of the 13th element, Pop back
// to 12) is its own figure.
//
//   stack_bench [--quick]      prints a table, then one GOAL line per goal

#include "app/program.h"
#include "bench/bench_statistics.h"
#include "options/form_opt.h"
#include "stack/haupt_form.h"
#include "toolkit/edit.h"
#include "toolkit/speed_button.h"
#include "toolkit/string_align_grid.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSmall = 10;
constexpr int kNoise = -10; // a second program at size 10
constexpr int kFirstScrolling = 13;
constexpr int kLarge = 1000000;
const std::vector<int> kSizes{1,  2,  3,  4,  5,  6,  7,    8,       9,     10,
                              11, 12, 13, 20, 40, 75, 1000, 1000000, kNoise};

int elementsAt(int size) {
    return size == kNoise ? kSmall : size;
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Handles events until none is left pending: posted events, repaints, relayouts, and
// the deletions a closed message asked for, which the program's event loop would make
// at once.
void settle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    do {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (dispatcher->processEvents(QEventLoop::AllEvents));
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

// A click that a message box answers, closed with a click on its OK button.
std::function<void()> clickAnsweredByMessage(QWidget* control) {
    return [control] {
        clickOkOnceShown();
        click(control);
    };
}

void clickMenuItem(THauptForm& w, QMenu* menu, QAction* item, QElapsedTimer* clockFromItem) {
    QMenuBar* bar = w.findChild<QMenuBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    settle();
    if (clockFromItem)
        clockFromItem->start();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// Fills a window through its handler; filling is setup, not measured. Each element gets
// a text of its own, as typed ones have: shared with the others it would cost less memory
// and, when rewritten, an allocation each.
void fillTo(THauptForm& w, int count, const QString& text = QStringLiteral("12345")) {
    while (w.anzahl() < count) {
        w.EdFeld->setText(QString(text.constData(), text.size()));
        w.SpBEinfuegenElementClick(w.SpBEinfuegenElement);
    }
    settle();
}

// Neu beginnen frees the elements it threw away in portions while the program is idle:
// that work is over once the resident size stops falling.
void untilThrownAwayIsFreed() {
    double before = residentMegabytes();
    for (;;) {
        QTest::qWait(200);
        const double now = residentMegabytes();
        if (now > before - 0.5)
            return;
        before = now;
    }
}

// The peak resident size, counted anew from now on (Linux keeps it per process).
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0; // in kB
    return 0;
}

// The share of one core the process used while its event loop ran for the given time.
double cpuShareWithin(int milliseconds) {
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    const double used = seconds(after.ru_utime) + seconds(after.ru_stime) -
                        seconds(before.ru_utime) - seconds(before.ru_stime);
    return used / (milliseconds / 1000.0);
}

double threadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// How long the window was kept from handling its events, in milliseconds: the longest gap
// between two ticks of a 1 ms timer while the event loop ran for the given time, and the
// longest stretch of the window's own work within such a gap (the CPU time of its thread;
// the rest of a gap is the machine running something else).
struct Block {
    double wall = 0;
    double ownWork = 0;
};

Block longestBlockWithin(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    double lastWall = 0;
    double lastCpu = threadCpuNanoseconds();
    Block longest;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double wall = double(clock.nsecsElapsed());
        const double cpu = threadCpuNanoseconds();
        longest.wall = std::max(longest.wall, (wall - lastWall) / 1e6);
        longest.ownWork = std::max(longest.ownWork, (cpu - lastCpu) / 1e6);
        lastWall = wall;
        lastCpu = cpu;
    });
    tick.start();
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return longest;
}

// The mean of the middle half (the interquartile mean); the median of a few times.
double figureOf(std::vector<double> values) {
    if (values.size() < 8)
        return median(values);
    std::sort(values.begin(), values.end());
    const size_t quarter = values.size() / 4;
    double sum = 0;
    for (size_t i = quarter; i < values.size() - quarter; ++i)
        sum += values[i];
    return sum / double(values.size() - 2 * quarter);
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
    bool isRatio; // judged only when the run's noise is well inside the limit
};

} // namespace

int main(int argc, char* argv[]) {
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    const int rounds = quick ? 21 : 51;
    const int slowRounds = quick ? 3 : 5;
    constexpr int kPushPopPerRound = 8;
    constexpr int kMessagesPerRound = 4;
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
            fillTo(program->mainWindow(), elementsAt(size));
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
        // Side by side in two rows of ten, none covering another and all on the screen, so
        // the window system draws each in full; the messages show in the middle of the
        // screen, between the rows, so closing one uncovers no window. Each round at other
        // places, since drawing costs differ a little by place.
        for (size_t i = 0; i < order.size(); ++i)
            programs[order[i]]->mainWindow().move(10 + int(i % 10) * 295, i < 10 ? 10 : 700);
        settle();
        for (int size : order) {
            THauptForm& w = programs[size]->mainWindow();
            QCheckBox* popReports = programs[size]->optionsWindow().CBPopRueckgabe;
            const auto push = [&] { click(w.SpBEinfuegenElement); };
            const auto pop = [&] { click(w.SpBLoeschenElement); };
            popReports->setChecked(false);
            // Up to 12 elements the element comes off first and goes back on; from 13 on
            // it goes on first, so no step crosses the switch.
            const auto onItsSide = [&](const std::function<void()>& off,
                                       const std::function<void()>& on) {
                if (elementsAt(size) < kFirstScrolling) {
                    off();
                    on();
                } else {
                    on();
                    off();
                }
            };
            for (int i = 0; i < kPushPopPerRound; ++i) {
                w.EdFeld->setText(QStringLiteral("42"));
                onItsSide([&] { measure("pop", size, pop); }, [&] { measure("push", size, push); });
            }
            if (size == 12) {
                w.EdFeld->setText(QStringLiteral("42"));
                measure("switch_push_13th", size, push);
                measure("switch_pop_to_12", size, pop);
            }
            popReports->setChecked(true);
            const auto pushBack = [&] {
                w.EdFeld->setText(QStringLiteral("42"));
                click(w.SpBEinfuegenElement);
                settle();
            };
            for (int i = 0; i < kMessagesPerRound; ++i) {
                onItsSide(
                    [&] { measure("pop_box", size, clickAnsweredByMessage(w.SpBLoeschenElement)); },
                    pushBack);
                measure("top", size, clickAnsweredByMessage(w.SpBAnsehenVorne));
                measure("leer", size, clickAnsweredByMessage(w.SpBSchlangeLeer));
            }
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
        // Elements that are not numbers yet, so that every one is rewritten.
        large.MenueNeubeginnenClick(&large);
        large.SpBErzeugenClick(&large);
        fillTo(large, kLarge, QStringLiteral("Nr. 12345"));
        untilThrownAwayIsFreed();
        measure("numbers_only", kLarge, [&] { click(options.CBnurZahlen); });
        click(options.CBnurZahlen); // off again converts nothing
        settle();
    }
    options.hide();

    // A 10 MB single-line paste into the small window's field with Ctrl+V, then what the
    // field costs while it sits focused, and Push, Top and Pop with their messages. The
    // peak memory counts from just before the paste.
    THauptForm& paster = programs[kSmall]->mainWindow();
    QApplication::clipboard()->setText(QString(10 * 1000 * 1000, u'x'));
    const double rssBeforePaste = residentMegabytes();
    resetPeakMemory();
    paster.activateWindow();
    paster.EdFeld->setFocus();
    settle();
    // The whole process with its 19 windows, idle with the empty field focused: what the
    // field holding 10 MB may add to.
    const double idleCpuEmpty = cpuShareWithin(2000);
    measure("paste_10mb", kSmall,
            [&] { QTest::keyClick(paster.EdFeld, Qt::Key_V, Qt::ControlModifier); });
    const double idleCpu = cpuShareWithin(2000);
    measure("push_10mb", kSmall, [&] { click(paster.SpBEinfuegenElement); });
    programs[kSmall]->optionsWindow().CBPopRueckgabe->setChecked(true);
    measure("top_10mb", kSmall, clickAnsweredByMessage(paster.SpBAnsehenVorne));
    measure("pop_10mb", kSmall, clickAnsweredByMessage(paster.SpBLoeschenElement));
    const double peakForPaste = peakMegabytes() - rssBeforePaste;
    QApplication::clipboard()->clear(); // the pasted text was the clipboard's, not the field's
    settle();
    const double keptAfterPop = residentMegabytes() - rssBeforePaste;

    // Neu beginnen at a million; then, for 2 s, the longest the window was kept from
    // handling its events (a 1 ms timer ticks meanwhile), and what the process keeps. First
    // the same 2 s with nothing to do: what the machine itself keeps the window waiting.
    const Block idleBlock = longestBlockWithin(2000);
    std::vector<double> rssBack;
    std::vector<double> longestWait;
    std::vector<double> longestOwnWork;
    for (int round = 0; round < slowRounds; ++round) {
        if (round > 0) {
            large.SpBErzeugenClick(&large);
            fillTo(large, kLarge);
        }
        QElapsedTimer clock;
        clickMenuItem(large, large.MenueDatei, large.MenueNeubeginnen, &clock);
        settle();
        times["neu_beginnen"][kLarge].push_back(double(clock.nsecsElapsed()) / 1e6);
        const Block block = longestBlockWithin(2000);
        longestWait.push_back(block.wall);
        longestOwnWork.push_back(block.ownWork);
        rssBack.push_back(residentMegabytes() - before);
        // The same click on the small window, for comparison.
        THauptForm& small = programs[kSmall]->mainWindow();
        quiesce();
        clickMenuItem(small, small.MenueDatei, small.MenueNeubeginnen, &clock);
        settle();
        times["neu_beginnen"][kSmall].push_back(double(clock.nsecsElapsed()) / 1e6);
        small.SpBErzeugenClick(&small);
        fillTo(small, kSmall);
    }

    std::printf("%-17s", "ms");
    for (int size : kSizes) {
        if (size == kNoise)
            std::printf(" %8s", "10 again");
        else
            std::printf(" %8d", size);
    }
    std::printf("\n");
    for (const auto& [op, bySize] : times) {
        std::printf("%-17s", op.c_str());
        for (int size : kSizes) {
            const auto it = bySize.find(size);
            if (it == bySize.end())
                std::printf(" %8s", "-");
            else
                std::printf(" %8.3f", figureOf(it->second));
        }
        std::printf("\n");
    }
    std::printf("platform %s, %d rounds (%d for the slow steps), Push and Pop %d times a "
                "round, the messages %d times\n",
                qPrintable(QGuiApplication::platformName()), rounds, slowRounds, kPushPopPerRound,
                kMessagesPerRound);

    const auto at = [&](const std::string& op, int size) { return figureOf(times[op][size]); };
    // The slowest size of one side of the switch against that side's reference size.
    const auto slowestAgainst = [&](const std::string& op, int reference, int from, int to) {
        double slowest = 0;
        for (int size : kSizes)
            if (size >= from && size <= to)
                slowest = std::max(slowest, at(op, size));
        return slowest / at(op, reference);
    };
    // Two programs at size 10 cost the same; what their figures differ by is noise. A
    // limit closer to 1 than twice that noise cannot be judged in this run.
    double noise = 0;
    for (const std::string op : {"push", "pop", "pop_box", "top", "leer"})
        noise = std::max(noise, std::abs(at(op, kNoise) / at(op, kSmall) - 1));
    std::printf("noise: two programs at size 10 differ by up to %.1f %%\n", noise * 100);

    std::vector<Goal> goals;
    for (const std::string op : {"push", "pop"}) {
        goals.push_back(
            {op + "_sizes_1_to_12_vs_10", slowestAgainst(op, kSmall, 1, 12), 1.10, true});
        goals.push_back({op + "_sizes_13_to_1e6_vs_13",
                         slowestAgainst(op, kFirstScrolling, kFirstScrolling, kLarge), 1.10, true});
    }
    for (const std::string op : {"pop_box", "top", "leer"})
        goals.push_back({op + "_1e6_vs_10", at(op, kLarge) / at(op, kSmall), 1.10, true});
    goals.push_back({"switch_push_13th_ms", at("switch_push_13th", 12), 5, false});
    goals.push_back({"switch_pop_to_12_ms", at("switch_pop_to_12", 12), 5, false});
    goals.push_back({"neu_beginnen_1e6_ms", at("neu_beginnen", kLarge), 20, false});
    std::printf("after Neu beginnen at 10^6, the longest wait for a 1 ms timer: %.3f ms "
                "(with nothing to do: %.3f ms); the longest piece of the window's own work: "
                "%.3f ms (with nothing to do: %.3f ms)\n",
                median(longestWait), idleBlock.wall, median(longestOwnWork), idleBlock.ownWork);
    goals.push_back({"neu_beginnen_longest_own_work_after_ms", median(longestOwnWork), 5, false});
    goals.push_back({"rss_back_2s_after_neu_beginnen_mb", median(rssBack), 10, false});
    goals.push_back({"quoting_off_1e6_ms", at("quoting_off", kLarge), 5, false});
    goals.push_back({"quoting_on_1e6_ms", at("quoting_on", kLarge), 5, false});
    goals.push_back({"numbers_only_1e6_ms", at("numbers_only", kLarge), 30, false});
    goals.push_back({"bytes_per_element", bytesPerElement, 100, false});
    goals.push_back({"paste_10mb_ms", at("paste_10mb", kSmall), 1000, false});
    std::printf("idle CPU of the process, focused field empty / holding 10 MB: %.2f / %.2f %%\n",
                idleCpuEmpty * 100, idleCpu * 100);
    goals.push_back({"focused_10mb_field_idle_cpu_percent", idleCpu * 100, 1, false});
    goals.push_back({"push_10mb_ms", at("push_10mb", kSmall), 500, false});
    goals.push_back({"top_10mb_ms", at("top_10mb", kSmall), 1000, false});
    goals.push_back({"pop_10mb_ms", at("pop_10mb", kSmall), 1000, false});
    goals.push_back({"peak_memory_for_10mb_mb", peakForPaste, 300, false});
    goals.push_back({"memory_kept_after_10mb_pop_mb", keptAfterPop, 10, false});
    for (const Goal& g : goals) {
        std::printf("GOAL %s %.3f %g %s\n", g.name.c_str(), g.value, g.limit,
                    verdictOf(g.value, g.limit, g.isRatio, noise));
    }
    return 0;
}
