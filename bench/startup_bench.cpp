// How long a user waits from starting a program until its window stands drawn on the
// screen, seen from the X server: the clock starts when the process is started and stops
// when the server reports the window mapped, its first drawing (the Damage extension),
// and its last drawing before the window stays quiet. The program is measured against a
// yardstick program in interleaved triples (yardstick, program, yardstick again, in
// turning order); the two yardstick runs of each triple measure nothing but the noise.
//
//   startup_bench [--quick] PROGRAM YARDSTICK
//
// Prints the medians and one "GOAL <name> <value> <limit> ok|MISSED|NOT_MEASURABLE(noise)"
// line per goal. Needs DISPLAY on an X server with the Damage extension and no window
// manager.

#include "bench/bench_statistics.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct StartUp {
    double mapped = 0;
    double firstPaint = 0;
    double drawn = 0; // the last drawing before the window stayed quiet
};

class Display {
public:
    Display() : m_connection(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_connection))
            fail("cannot reach the X server named by DISPLAY");
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no Damage extension");
        m_damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_connection,
                                            xcb_damage_query_version(m_connection, 1, 1), nullptr));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        // The pointer to the screen's corner, where no window opens: a new X server puts
        // it in the middle, where it rests on the program's Push button, and the button's
        // hover highlight would be counted as one more drawing of the start-up.
        xcb_warp_pointer(m_connection, XCB_NONE, m_root, 0, 0, 0, 0, 0, 0);
        xcb_flush(m_connection);
    }
    ~Display() { xcb_disconnect(m_connection); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Starts the program, waits until its window has been drawn and stays quiet, ends it.
    StartUp measure(const std::string& program) {
        drainEvents();
        const Clock::time_point start = Clock::now();
        pid_t child = 0;
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
            fail("cannot start " + program);
        std::optional<Clock::time_point> mapped;
        std::optional<Clock::time_point> firstPaint;
        Clock::time_point lastPaint;
        const Clock::time_point giveUp = start + std::chrono::seconds(20);
        constexpr auto kQuiet = std::chrono::milliseconds(300);
        while (Clock::now() < giveUp) {
            if (firstPaint && Clock::now() - lastPaint > kQuiet)
                break;
            xcb_generic_event_t* event = nextEvent(std::chrono::milliseconds(20));
            if (!event)
                continue;
            const Clock::time_point now = Clock::now();
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Watched from its creation on: it is drawn only after it is mapped.
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
                xcb_damage_create(m_connection, damage, created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(m_connection);
            } else if (type == XCB_MAP_NOTIFY) {
                if (!mapped)
                    mapped = now;
            } else if (type == m_damageNotify && mapped) {
                if (!firstPaint)
                    firstPaint = now;
                lastPaint = now;
            }
            free(event);
        }
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        if (!firstPaint)
            fail(program + " showed no drawn window within 20 s");
        return {millisecondsBetween(start, *mapped), millisecondsBetween(start, *firstPaint),
                millisecondsBetween(start, lastPaint)};
    }

private:
    [[noreturn]] static void fail(const std::string& why) {
        std::fprintf(stderr, "startup_bench: %s\n", why.c_str());
        std::exit(1);
    }

    xcb_generic_event_t* nextEvent(std::chrono::milliseconds wait) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            return event;
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&descriptor, 1, int(wait.count()));
        if (xcb_connection_has_error(m_connection))
            fail("lost the X server");
        return xcb_poll_for_event(m_connection);
    }

    // What the last program's windows reported while they went away.
    void drainEvents() {
        xcb_flush(m_connection);
        while (xcb_generic_event_t* event = nextEvent(std::chrono::milliseconds(50)))
            free(event);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    uint8_t m_damageNotify = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    const int first = quick ? 2 : 1;
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: startup_bench [--quick] PROGRAM YARDSTICK\n");
        return 2;
    }
    const std::string program = argv[first];
    const std::string yardstick = argv[first + 1];
    const int triples = quick ? 31 : 101;
    Display display;
    // The first starts fill the file cache and the font cache; they are not counted.
    for (int i = 0; i < 2; ++i) {
        display.measure(yardstick);
        display.measure(program);
    }
    enum Run { kYardstick, kProgram, kYardstickAgain };
    std::map<Run, std::vector<StartUp>> runs;
    for (int triple = 0; triple < triples; ++triple) {
        std::array<Run, 3> order{kYardstick, kProgram, kYardstickAgain};
        std::rotate(order.begin(), order.begin() + triple % 3, order.end());
        for (Run run : order)
            runs[run].push_back(display.measure(run == kProgram ? program : yardstick));
    }

    const auto medianOf = [&](Run run, double StartUp::*figure) {
        std::vector<double> values;
        for (const StartUp& s : runs[run])
            values.push_back(s.*figure);
        return median(values);
    };
    // Each triple's own ratio, so that a machine that is busier for a while moves both
    // sides of it; the figure is the median of the triples' ratios.
    const auto medianRatio = [&](double StartUp::*figure, auto ratioInTriple) {
        std::vector<double> ratios;
        for (int i = 0; i < triples; ++i)
            ratios.push_back(ratioInTriple(runs[kProgram][i].*figure, runs[kYardstick][i].*figure,
                                           runs[kYardstickAgain][i].*figure));
        return median(ratios);
    };
    const auto programAgainstYardsticks = [](double program, double yard, double again) {
        return program / ((yard + again) / 2);
    };
    const auto yardstickAgainstItself = [](double, double yard, double again) {
        return again / yard;
    };
    struct Figure {
        const char* name;
        double StartUp::*member;
    };
    const Figure figures[] = {{"mapped", &StartUp::mapped},
                              {"first_paint", &StartUp::firstPaint},
                              {"drawn", &StartUp::drawn}};
    std::printf("start-up, median ms of %d triples  %10s %10s %10s\n", triples, "program",
                "yardstick", "again");
    double noise = 0;
    for (const Figure& f : figures) {
        std::printf("%-35s %10.1f %10.1f %10.1f\n", f.name, medianOf(kProgram, f.member),
                    medianOf(kYardstick, f.member), medianOf(kYardstickAgain, f.member));
        noise = std::max(noise, std::abs(medianRatio(f.member, yardstickAgainstItself) - 1));
    }
    std::printf("noise: the yardstick against itself differs by up to %.1f %%\n", noise * 100);
    constexpr double kLimit = 1.05;
    for (const Figure& f : figures) {
        const double ratio = medianRatio(f.member, programAgainstYardsticks);
        std::printf("GOAL startup_%s_vs_yardstick %.3f %g %s\n", f.name, ratio, kLimit,
                    verdictOf(ratio, kLimit, true, noise));
    }
    return 0;
}
