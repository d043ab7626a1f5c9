// The window with a 32767-sheet run, as a user works with it, one figure set per process so
// that each peak is its own:
//   window_bench box [random|worst]    presses Generate in the main window, then goes through
//                                      what a user does next: Ctrl+End at once, waiting while
//                                      the rest of the lines wrap, typing at the end and in the
//                                      middle, Ctrl+End again, select all and copy, Generate
//                                      again replacing the run, "Clear text"; then, with a
//                                      12000-sheet run small enough to be kept for undo, a
//                                      Generate replacing it, Ctrl+Z, Ctrl+Y, "Clear text" and
//                                      Ctrl+Z;
//   window_bench plain [random|worst]  the same text and the same steps in a QPlainTextEdit, up
//                                      to "Clear text" (it cannot undo a text set whole);
//   window_bench keys [random|worst]   Ctrl+End, then Page Up, Up, Ctrl+Right and Ctrl+Home
//                                      at once, while most lines are still to be wrapped;
//   window_bench kept [random|worst]   a 400-sheet run, then 32767 sheets replacing it while it
//                                      is kept for undo: the peak of that Generate;
//   window_bench reader [random|worst] [on|off]
//                                      with a screen reader listening ("on": told of every
//                                      change, the box's accessible interface asked for as a
//                                      reader does) or none: Generate, then every kind of text
//                                      query at, before and after offsets across the whole
//                                      text (worst and median of each), a keystroke, "Clear
//                                      text";
//   window_bench paste lines|line MB   Ctrl+V of MB megabytes of sheet-like lines, or of one
//                                      line without a blank, into the empty box: until it is
//                                      painted, the first keystroke after it, the idle wrapping;
//   window_bench plainpaste lines|line MB  the same paste into a QPlainTextEdit;
//   window_bench generate [random|worst] [SHEETS]
//                                      Generate alone, shown and painted, as the first run of
//                                      a fresh window (SHEETS defaults to 32767; 1 gives the
//                                      fixed cost it is compared with), with its page faults,
//                                      then until the whole run is in (a large run takes the
//                                      rest of its text while idle) with the longest pass of
//                                      the event loop meanwhile;
//   window_bench wrapkeys [random|worst] [SHEETS]
//                                      Generate, Ctrl+End, then a letter typed every 37 ms for
//                                      the next three seconds while the rest of the lines wrap:
//                                      how late each key is painted after it was due (the
//                                      worst and the median), and the longest pass of the
//                                      event loop, which is how long the idle wrapping holds
//                                      the window in one slice;
//   window_bench arrivalkeys [random|worst] [SHEETS]
//                                      the same without Ctrl+End: the letters are typed where
//                                      the caret is from the moment the run is shown, while the
//                                      rest of the run comes in and its lines wrap;
//   window_bench memory                two 32767-sheet runs, each left to finish wrapping its
//                                      lines while idle, then a 1-sheet run, then 1000 runs of
//                                      10: the peak, what the 1-sheet run leaves above the
//                                      start, and any growth over the 1000 runs.
// "random" leaves every option on Random at the first level; "worst" chooses the longest sheets
// (a Givin bounty hunter or outlaw at level 6). Each prints key=value lines for
// scripts/bench.sh: times in milliseconds, peaks of each step in kilobytes (the peak is reset
// before each step). Both modes draw from the same seeded source, so they show the same text;
// the printed checksum lets the script confirm it.
#include "engine/character_generator.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "tests/ui/main_window_driver.h"
#include "ui/app/application.h"
#include "ui/sheet_view/text_events.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <time.h>
#include <utility>
#include <vector>

namespace {

using korvessa::SystemRandomSource;

constexpr std::uint64_t seed = 6;

// FNV-1a over the text, enough to tell two texts apart.
std::uint64_t checksum(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    return hash;
}

// A field of /proc/self/status in kilobytes: VmRSS now, VmHWM the peak so far.
long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
        }
    }
    return -1;
}

// Heap bytes in use, for growth too small to show in the resident size.
long long heapInUse() {
    return static_cast<long long>(mallinfo2().uordblks);
}

using korvessa::test::MainWindowDriver;
using korvessa::test::stillClock;

void settle() {
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
    }
}

// Starts a new peak, so that each step reports its own; false where the kernel does not allow it.
bool resetPeak() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return static_cast<bool>(clearRefs);
}

double processCpuMilliseconds() {
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Minor page faults of the process so far: each one is a page touched for the first time.
long pageFaults() {
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double threadCpuMilliseconds() {
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double millisecondsSince(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double stepCpuStart = 0;

// Prints a figure, the processor time and the peak of the step that produced it, then starts
// the next step's peak and processor time.
void report(const char* step, double milliseconds) {
    std::printf("%s_ms=%.2f\n%s_cpu_ms=%.2f\n%s_peak_kb=%ld\n", step, milliseconds, step,
                processCpuMilliseconds() - stepCpuStart, step, statusKilobytes("VmHWM"));
    resetPeak();
    stepCpuStart = processCpuMilliseconds();
}

struct Choice {
    const char* name;
    korvessa::GenerationOptions options;
    std::vector<const char*> buttons; // the option buttons that choose them in the window
};

Choice choiceNamed(const std::string& name, const QString& sheets) {
    if (name == "worst") {
        return {"worst",
                {.level = 6,
                 .species = korvessa::Species::Givin,
                 .characterType = korvessa::CharacterType::BountyhunterOutlaw,
                 .count = sheets.toStdString()},
                {"givin", "bountyhunter", "exlevel6"}};
    }
    return {"random", {.count = sheets.toStdString()}, {}};
}

// A key as the user types it: pressed and released on the focused control, then painted.
void typeKey(QWidget* target, QWidget* painted, int key, Qt::KeyboardModifiers modifiers = {},
             const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
    painted->repaint();
    QApplication::processEvents();
}

// The median time of a series of keystrokes typing letters where the caret stands.
double typingMilliseconds(QWidget* target, QWidget* painted) {
    constexpr int keystrokes = 21;
    std::vector<double> times;
    for (int stroke = 0; stroke < keystrokes; ++stroke) {
        QElapsedTimer timer;
        timer.start();
        typeKey(target, painted, Qt::Key_X, {}, QStringLiteral("x"));
        times.push_back(millisecondsSince(timer));
    }
    return median(times);
}

std::string_view clipboardBytes(QByteArray& holder) {
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    holder = copied != nullptr ? copied->data(QStringLiteral("text/plain")) : QByteArray();
    return {holder.constData(), static_cast<std::size_t>(holder.size())};
}

// Keys that move the caret right after Ctrl+End, while most lines are still to be wrapped.
int timeKeysAtOnce(const Choice& choice, const QString& sheets) {
    MainWindowDriver window(seed);
    settle();
    window.choose(choice.buttons);
    QWidget* box = window.text();
    QWidget* painted = window.text()->viewport();
    box->setFocus();
    window.generate(sheets);
    typeKey(box, painted, Qt::Key_End, Qt::ControlModifier);
    resetPeak();
    const struct {
        const char* step;
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] {
        {"page_up_at_once", Qt::Key_PageUp, Qt::NoModifier},
        {"up_at_once", Qt::Key_Up, Qt::NoModifier},
        {"word_at_once", Qt::Key_Right, Qt::ControlModifier},
        {"home_at_once", Qt::Key_Home, Qt::ControlModifier},
    };
    for (const auto& [step, key, modifiers] : keys) {
        QElapsedTimer timer;
        timer.start();
        stepCpuStart = processCpuMilliseconds();
        typeKey(box, painted, key, modifiers);
        report(step, millisecondsSince(timer));
    }
    return EXIT_SUCCESS;
}

int timeBox(const Choice& choice, const QString& sheets) {
    MainWindowDriver window(seed);
    settle();
    window.choose(choice.buttons);
    QWidget* box = window.text();
    QWidget* painted = window.text()->viewport();
    box->setFocus();
    settle();
    const long startKb = statusKilobytes("VmRSS");
    std::printf("peak_reset=%d\n", resetPeak() ? 1 : 0);
    stepCpuStart = processCpuMilliseconds();

    QElapsedTimer timer;
    timer.start();
    window.generate(sheets);
    report("set", millisecondsSince(timer));
    const auto shown = window.shownText();
    const std::uint64_t shownChecksum = checksum(shown);
    std::printf("bytes=%zu\nchecksum=%016llx\n", shown.size(),
                static_cast<unsigned long long>(shownChecksum));

    // Ctrl+End at once, while most lines are still to be wrapped.
    timer.restart();
    stepCpuStart = processCpuMilliseconds();
    typeKey(box, painted, Qt::Key_End, Qt::ControlModifier);
    report("end_at_once", millisecondsSince(timer));
    std::printf("end_at_once_shows_end=%d\n", window.showsTheEnd() ? 1 : 0);

    // The rest of the lines wrap while the user looks.
    const double cpuBefore = processCpuMilliseconds();
    timer.restart();
    stepCpuStart = processCpuMilliseconds();
    const double longestPass = window.finishIdleWork();
    std::printf("wrap_cpu_ms=%.1f\nwrap_wall_ms=%.1f\nlongest_pass_ms=%.2f\n",
                processCpuMilliseconds() - cpuBefore, millisecondsSince(timer), longestPass);
    resetPeak();
    typeKey(box, painted, Qt::Key_End, Qt::ControlModifier);
    stepCpuStart = processCpuMilliseconds();
    report("type_end", typingMilliseconds(box, painted));
    window.placeCaretInTheMiddle();
    report("type_middle", typingMilliseconds(box, painted));

    timer.restart();
    stepCpuStart = processCpuMilliseconds();
    typeKey(box, painted, Qt::Key_End, Qt::ControlModifier);
    report("end_wrapped", millisecondsSince(timer));
    std::printf("end_wrapped_shows_end=%d\n", window.showsTheEnd() ? 1 : 0);

    timer.restart();
    stepCpuStart = processCpuMilliseconds();
    typeKey(box, painted, Qt::Key_A, Qt::ControlModifier);
    typeKey(box, painted, Qt::Key_C, Qt::ControlModifier);
    report("copy", millisecondsSince(timer));
    QByteArray copied;
    std::printf("copy_matches=%d\n", clipboardBytes(copied) == window.shownText() ? 1 : 0);
    copied.clear();
    QGuiApplication::clipboard()->clear();
    resetPeak();

    // "Generate" again, the new run replacing the one shown; then its lines wrap as before.
    timer.restart();
    stepCpuStart = processCpuMilliseconds();
    window.generate(sheets);
    report("replace", millisecondsSince(timer));
    window.finishIdleWork();
    resetPeak();

    timer.restart();
    stepCpuStart = processCpuMilliseconds();
    window.clear();
    report("clear", millisecondsSince(timer));
    std::printf("clear_above_start_kb=%ld\n", statusKilobytes("VmRSS") - startKb);

    // Undo and redo of a replacement, with a run small enough to be kept for undo: "Generate"
    // replacing one such run, Ctrl+Z, Ctrl+Y, then "Clear text" and Ctrl+Z.
    const QString keptSheets = QStringLiteral("12000");
    window.generate(keptSheets);
    window.finishIdleWork();
    const std::uint64_t firstKept = checksum(window.shownText());
    resetPeak();
    const auto timed = [&](const char* step, const auto& action) {
        timer.restart();
        stepCpuStart = processCpuMilliseconds();
        action();
        report(step, millisecondsSince(timer));
    };
    timed("replace_kept", [&] { window.generate(keptSheets); });
    const std::uint64_t secondKept = checksum(window.shownText());
    timed("undo_generate", [&] { typeKey(box, painted, Qt::Key_Z, Qt::ControlModifier); });
    bool undoneAndRedone = checksum(window.shownText()) == firstKept;
    timed("redo_generate", [&] { typeKey(box, painted, Qt::Key_Y, Qt::ControlModifier); });
    undoneAndRedone = undoneAndRedone && checksum(window.shownText()) == secondKept;
    window.finishIdleWork();
    resetPeak();
    timed("clear_kept", [&] { window.clear(); });
    timed("undo_clear", [&] { typeKey(box, painted, Qt::Key_Z, Qt::ControlModifier); });
    undoneAndRedone = undoneAndRedone && checksum(window.shownText()) == secondKept;
    std::printf("undo_redo_matches=%d\n", undoneAndRedone ? 1 : 0);
    return EXIT_SUCCESS;
}

// Generate as the first run of a fresh window, until the sheets are painted.
int timeGenerate(const Choice& choice, const QString& sheets) {
    MainWindowDriver window(seed);
    settle();
    window.choose(choice.buttons);
    window.text()->setFocus();
    settle();
    std::printf("peak_reset=%d\n", resetPeak() ? 1 : 0);
    const long faultsBefore = pageFaults();
    stepCpuStart = processCpuMilliseconds();
    QElapsedTimer timer;
    timer.start();
    window.generate(sheets);
    const double milliseconds = millisecondsSince(timer);
    std::printf("set_faults=%ld\n", pageFaults() - faultsBefore);
    report("set", milliseconds);
    // A large run shows its first part at once and takes the rest while idle: how long until
    // all of it is in, and the longest any input could have waited meanwhile.
    double longestPass = 0;
    while (window.text()->arriving()) {
        QElapsedTimer pass;
        pass.start();
        QApplication::processEvents();
        longestPass = std::max(longestPass, millisecondsSince(pass));
    }
    report("arrived", millisecondsSince(timer));
    std::printf("arrival_longest_pass_ms=%.2f\n", longestPass);
    const auto shown = window.shownText();
    std::printf("bytes=%zu\nchecksum=%016llx\n", shown.size(),
                static_cast<unsigned long long>(checksum(shown)));
    return EXIT_SUCCESS;
}

// Keys typed while the rest of a run's lines wrap. A key that comes while the window is busy
// waits until the event loop turns; each is typed as soon as the loop turns after the moment
// it was due, and its delay runs from that moment until the box has painted it. Typed at the
// end of the text (Ctrl+End first, which takes the rest of a large run at once), or from the
// moment the run is shown, where the caret is, while the rest of the run is still coming in.
int timeKeysWhileWrapping(const Choice& choice, const QString& sheets, bool atTheEnd) {
    MainWindowDriver window(seed);
    settle();
    window.choose(choice.buttons);
    QWidget* box = window.text();
    QWidget* painted = window.text()->viewport();
    box->setFocus();
    window.generate(sheets);
    if (atTheEnd) {
        typeKey(box, painted, Qt::Key_End, Qt::ControlModifier);
    }
    const long rowsAtStart = window.displayRowCount();
    constexpr double period = 37;
    constexpr double watched = 3000;
    // On a busy machine the wall clock also counts the time others had the processor; the
    // thread's own processor time of the longest pass and of each key does not.
    std::vector<double> delays;
    std::vector<double> keyCpu;
    std::vector<double> passes;
    double longestPass = 0;
    double longestPassCpu = 0;
    QElapsedTimer clock;
    clock.start();
    for (int key = 1; period * key < watched; ++key) {
        const double due = period * key;
        while (millisecondsSince(clock) < due) {
            const double passStart = millisecondsSince(clock);
            const double passCpuStart = threadCpuMilliseconds();
            QApplication::processEvents();
            const double passCpu = threadCpuMilliseconds() - passCpuStart;
            longestPass = std::max(longestPass, millisecondsSince(clock) - passStart);
            longestPassCpu = std::max(longestPassCpu, passCpu);
            if (passCpu >= 1) {
                passes.push_back(passCpu);
            }
        }
        // The key counts until the box has painted it; the turn of the event loop after it
        // runs the next slice of wrapping, which is a pass like any other.
        const double keyCpuStart = threadCpuMilliseconds();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, {}, QStringLiteral("x"));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, {}, QStringLiteral("x"));
        QApplication::sendEvent(box, &release);
        painted->repaint();
        keyCpu.push_back(threadCpuMilliseconds() - keyCpuStart);
        delays.push_back(millisecondsSince(clock) - due);
    }
    std::printf("keys=%zu\nkey_worst_ms=%.2f\nkey_median_ms=%.2f\nlongest_pass_ms=%.2f\n"
                "longest_pass_cpu_ms=%.2f\nkey_worst_cpu_ms=%.2f\nkey_median_cpu_ms=%.2f\n"
                "busy_passes=%zu\nbusy_pass_median_cpu_ms=%.2f\nkey_worst_at=%td\n"
                "rows_at_start=%ld\nrows_after=%ld\n",
                delays.size(), *std::max_element(delays.begin(), delays.end()), median(delays),
                longestPass, longestPassCpu, *std::max_element(keyCpu.begin(), keyCpu.end()),
                median(keyCpu), passes.size(), passes.empty() ? 0.0 : median(passes),
                std::max_element(delays.begin(), delays.end()) - delays.begin() + 1, rowsAtStart,
                window.displayRowCount());
    return EXIT_SUCCESS;
}

// Counts what a listening screen reader would be sent, as the bridge would get it.
long eventsTold = 0;
void countEvent(QAccessibleEvent*) {
    ++eventsTold;
}

int timeReader(const Choice& choice, const QString& sheets, bool listening) {
    korvessa::ui::TextEvents::sink = &countEvent;
    MainWindowDriver window(seed);
    settle();
    window.choose(choice.buttons);
    QWidget* box = window.text();
    QWidget* painted = window.text()->viewport();
    QAccessibleInterface* accessible = nullptr;
    if (listening) {
        QAccessible::setActive(true);
        accessible = QAccessible::queryAccessibleInterface(box);
        static_cast<void>(accessible->textInterface()->characterCount());
    }
    box->setFocus();
    settle();
    stepCpuStart = processCpuMilliseconds();
    QElapsedTimer timer;
    timer.start();
    window.generate(sheets);
    report("set", millisecondsSince(timer));
    settle();
    std::printf("events=%ld\n", eventsTold);
    if (!listening) {
        return EXIT_SUCCESS;
    }

    QAccessibleTextInterface* text = accessible->textInterface();
    const int length = text->characterCount();
    std::printf("characters=%d\n", length);
    const struct {
        const char* name;
        QAccessible::TextBoundaryType type;
    } kinds[] {
        {"char", QAccessible::CharBoundary},           {"word", QAccessible::WordBoundary},
        {"sentence", QAccessible::SentenceBoundary},   {"line", QAccessible::LineBoundary},
        {"paragraph", QAccessible::ParagraphBoundary},
    };
    // Offsets spread over the whole text, the start and the very end among them.
    std::vector<int> offsets {0, 1, length / 2, length - 2, length - 1, length};
    for (int step = 1; step < 200; ++step) {
        offsets.push_back(static_cast<int>(static_cast<long long>(length) * step / 200));
    }
    // Right after the run, while most lines are still to be wrapped, and once they are.
    for (const char* when : {"at_once", "wrapped"}) {
        if (std::string_view(when) == "wrapped") {
            window.finishIdleWork();
        }
        for (const auto& [name, type] : kinds) {
            std::vector<double> times;
            int worstOffset = 0;
            for (const int offset : offsets) {
                int start = 0;
                int end = 0;
                for (int where = 0; where < 3; ++where) {
                    QElapsedTimer call;
                    call.start();
                    if (where == 0) {
                        static_cast<void>(text->textAtOffset(offset, type, &start, &end));
                    } else if (where == 1) {
                        static_cast<void>(text->textBeforeOffset(offset, type, &start, &end));
                    } else {
                        static_cast<void>(text->textAfterOffset(offset, type, &start, &end));
                    }
                    times.push_back(millisecondsSince(call));
                    if (times.back() >= *std::max_element(times.begin(), times.end())) {
                        worstOffset = offset;
                    }
                }
            }
            std::printf("%s_%s_median_ms=%.4f\n%s_%s_worst_ms=%.3f\n%s_%s_worst_at=%d\n", name,
                        when, median(times), name, when,
                        *std::max_element(times.begin(), times.end()), name, when, worstOffset);
        }
    }
    std::vector<double> runs;
    for (const int offset : offsets) {
        QElapsedTimer call;
        call.start();
        int start = 0;
        int end = 0;
        static_cast<void>(text->attributes(offset, &start, &end));
        runs.push_back(millisecondsSince(call));
    }
    std::printf("attributes_worst_ms=%.3f\n", *std::max_element(runs.begin(), runs.end()));

    // The whole text, as a screen reader fetches it after select all: the box's answer, the
    // UTF-8 copy Qt's bridge makes of it for the bus, and for comparison Qt's own conversion of
    // the same bytes.
    std::vector<double> answers;
    std::vector<double> copies;
    std::vector<double> conversions;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer call;
        call.start();
        const QString whole = text->text(0, -1);
        answers.push_back(millisecondsSince(call));
        call.restart();
        const QByteArray utf8 = whole.toUtf8();
        copies.push_back(millisecondsSince(call));
        const std::string_view bytes = window.editor().view(0, window.editor().length());
        call.restart();
        const QString converted =
            QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        conversions.push_back(millisecondsSince(call));
    }
    std::printf("whole_text_median_ms=%.1f\nbridge_utf8_median_ms=%.1f\nqt_from_utf8_median_ms="
                "%.1f\n",
                median(answers), median(copies), median(conversions));
    // A character's rectangle, across the text.
    std::vector<double> rectangles;
    for (const int offset : offsets) {
        QElapsedTimer call;
        call.start();
        static_cast<void>(text->characterRect(offset));
        rectangles.push_back(millisecondsSince(call));
    }
    std::printf("character_rect_median_ms=%.4f\ncharacter_rect_worst_ms=%.3f\n", median(rectangles),
                *std::max_element(rectangles.begin(), rectangles.end()));

    typeKey(box, painted, Qt::Key_End, Qt::ControlModifier);
    stepCpuStart = processCpuMilliseconds();
    report("type_end", typingMilliseconds(box, painted));
    timer.restart();
    stepCpuStart = processCpuMilliseconds();
    window.clear();
    report("clear", millisecondsSince(timer));
    return EXIT_SUCCESS;
}

int timePlainText(const Choice& choice) {
    // The same text the window shows, made before the clock starts.
    SystemRandomSource random(seed, &stillClock);
    korvessa::SheetWriter writer;
    korvessa::CharacterGenerator {}.generate(choice.options, writer, random);
    const std::string sheets(writer.text());
    writer.release();
    std::printf("bytes=%zu\nchecksum=%016llx\n", sheets.size(),
                static_cast<unsigned long long>(checksum(sheets)));

    QPlainTextEdit box;
    box.resize(289, 625);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.show();
    box.setFocus();
    settle();
    QWidget* painted = box.viewport();
    const long startKb = statusKilobytes("VmRSS");
    std::printf("peak_reset=%d\n", resetPeak() ? 1 : 0);
    stepCpuStart = processCpuMilliseconds();

    QElapsedTimer timer;
    timer.start();
    box.setPlainText(QString::fromUtf8(sheets.data(), static_cast<qsizetype>(sheets.size())));
    painted->repaint();
    QApplication::processEvents();
    report("set", millisecondsSince(timer));

    const auto showsTheEnd = [&box] {
        return box.textCursor().atEnd() && box.viewport()->rect().contains(box.cursorRect());
    };
    timer.restart();
    stepCpuStart = processCpuMilliseconds();
    typeKey(&box, painted, Qt::Key_End, Qt::ControlModifier);
    report("end_at_once", millisecondsSince(timer));
    std::printf("end_at_once_shows_end=%d\n", showsTheEnd() ? 1 : 0);

    const double cpuBefore = processCpuMilliseconds();
    timer.restart();
    stepCpuStart = processCpuMilliseconds();
    double longestPass = 0;
    for (int round = 0; round < 50; ++round) {
        QElapsedTimer pass;
        pass.start();
        QApplication::processEvents();
        longestPass = std::max(longestPass, millisecondsSince(pass));
    }
    std::printf("wrap_cpu_ms=%.1f\nwrap_wall_ms=%.1f\nlongest_pass_ms=%.2f\n",
                processCpuMilliseconds() - cpuBefore, millisecondsSince(timer), longestPass);
    resetPeak();
    stepCpuStart = processCpuMilliseconds();
    report("type_end", typingMilliseconds(&box, painted));
    QTextCursor middle(box.document());
    middle.setPosition(box.document()->characterCount() / 2);
    box.setTextCursor(middle);
    box.ensureCursorVisible();
    painted->repaint();
    report("type_middle", typingMilliseconds(&box, painted));

    timer.restart();
    stepCpuStart = processCpuMilliseconds();
    typeKey(&box, painted, Qt::Key_End, Qt::ControlModifier);
    report("end_wrapped", millisecondsSince(timer));
    std::printf("end_wrapped_shows_end=%d\n", showsTheEnd() ? 1 : 0);

    timer.restart();
    stepCpuStart = processCpuMilliseconds();
    typeKey(&box, painted, Qt::Key_A, Qt::ControlModifier);
    typeKey(&box, painted, Qt::Key_C, Qt::ControlModifier);
    report("copy", millisecondsSince(timer));
    QByteArray copied;
    // QPlainTextEdit turns line breaks into LF and its paragraph separators; only the length of
    // what it hands over is compared.
    std::printf("copy_matches=%d\n", clipboardBytes(copied).empty() ? 0 : 1);
    copied.clear();
    QGuiApplication::clipboard()->clear();
    resetPeak();

    timer.restart();
    stepCpuStart = processCpuMilliseconds();
    box.setPlainText(QString::fromUtf8(sheets.data(), static_cast<qsizetype>(sheets.size())));
    painted->repaint();
    QApplication::processEvents();
    report("replace", millisecondsSince(timer));

    timer.restart();
    stepCpuStart = processCpuMilliseconds();
    box.clear();
    QApplication::processEvents();
    malloc_trim(0);
    report("clear", millisecondsSince(timer));
    std::printf("clear_above_start_kb=%ld\n", statusKilobytes("VmRSS") - startKb);
    return EXIT_SUCCESS;
}

// Least-squares slope of the heap in use over a series of presses, in bytes per press: a leak
// shows as a steady rise, while caches that come and go average out.
double bytesPerPress(const std::vector<std::pair<double, double>>& samples) {
    double meanPress = 0;
    double meanHeap = 0;
    for (const auto& [press, heap] : samples) {
        meanPress += press;
        meanHeap += heap;
    }
    meanPress /= static_cast<double>(samples.size());
    meanHeap /= static_cast<double>(samples.size());
    double covariance = 0;
    double variance = 0;
    for (const auto& [press, heap] : samples) {
        covariance += (press - meanPress) * (heap - meanHeap);
        variance += (press - meanPress) * (press - meanPress);
    }
    return covariance / variance;
}

int checkMemory() {
    MainWindowDriver window(seed);
    settle();
    const long shownKb = statusKilobytes("VmRSS");
    window.generate(QStringLiteral("1")); // the first run's one-time allocations
    const long startKb = statusKilobytes("VmRSS");

    window.generate(QStringLiteral("32767"));
    window.finishIdleWork();
    const long firstPeakKb = statusKilobytes("VmHWM");
    // A second large run builds its text while the box still holds the first one.
    window.generate(QStringLiteral("32767"));
    window.finishIdleWork();
    const long peakKb = statusKilobytes("VmHWM");
    window.generate(QStringLiteral("1"));
    window.finishIdleWork();
    const long afterKb = statusKilobytes("VmRSS");

    // The first hundred presses fill the caches that a steady series of runs keeps.
    constexpr int presses = 1000;
    constexpr int warmUp = 100;
    std::vector<std::pair<double, double>> heapSamples;
    long warmKb = 0;
    long long warmHeap = 0;
    for (int press = 1; press <= presses; ++press) {
        window.generate(QStringLiteral("10"));
        if (press == warmUp) {
            warmKb = statusKilobytes("VmRSS");
            warmHeap = heapInUse();
        }
        if (press >= warmUp && press % 10 == 0) {
            heapSamples.emplace_back(press, static_cast<double>(heapInUse()));
        }
    }

    std::printf("shown_kb=%ld\nstart_kb=%ld\nfirst_peak_kb=%ld\npeak_kb=%ld\nafter_one_sheet_kb=%"
                "ld\nabove_start_kb=%ld\n"
                "presses_rss_growth_kb=%ld\npresses_heap_growth_bytes=%lld\n"
                "presses_heap_bytes_per_press=%.1f\n",
                shownKb, startKb, firstPeakKb, peakKb, afterKb, afterKb - startKb,
                statusKilobytes("VmRSS") - warmKb, heapInUse() - warmHeap,
                bytesPerPress(heapSamples));
    return EXIT_SUCCESS;
}

} // namespace

// About the largest text that is kept for undo beside a 32767-sheet run: a run of 400 sheets, kept
// while the 32767 sheets replace it, with the peak of that Generate.
int timeKeptBesideLargest(const Choice& choice, const QString& sheets) {
    MainWindowDriver window(seed);
    settle();
    window.choose(choice.buttons);
    window.generate(QStringLiteral("400"));
    window.finishIdleWork();
    std::printf("kept_bytes=%zu\npeak_reset=%d\n", window.shownText().size(), resetPeak() ? 1 : 0);
    stepCpuStart = processCpuMilliseconds();
    QElapsedTimer timer;
    timer.start();
    window.generate(sheets);
    report("set_beside_kept", millisecondsSince(timer));
    std::printf("bytes=%zu\n", window.shownText().size());
    return EXIT_SUCCESS;
}

// The text a paste brings: `megabytes` of sheet-like lines (32767-sheet runs one after another,
// cut at a line end) or one line without a blank (letters and digits from a fixed sequence).
std::string pastedText(const std::string& kind, long megabytes) {
    const std::size_t size = static_cast<std::size_t>(megabytes) << 20;
    std::string text;
    text.reserve(size + 64);
    if (kind == "line") {
        constexpr std::string_view alphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::uint64_t state = seed;
        while (text.size() < size) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            text += alphabet[(state >> 58) & 63U];
        }
        return text;
    }
    SystemRandomSource random(seed, &stillClock);
    while (text.size() < size) {
        korvessa::SheetWriter writer;
        korvessa::CharacterGenerator {}.generate({.count = "32767"}, writer, random);
        text += writer.text();
    }
    text.resize(text.rfind("\r\n", size) + 2);
    return text;
}

void putOnClipboard(const std::string& text) {
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain"),
                  QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

// Ctrl+V of a large clipboard into an empty box, timed until the box is painted and answers
// again, then the first keystroke after it (the caret stands at the end of the pasted text),
// then the idle wrapping of the rest; each with its peak. `plain` does the same in a
// QPlainTextEdit, which lays everything out while it pastes.
int timePaste(bool plain, const std::string& kind, long megabytes) {
    const std::string text = pastedText(kind, megabytes);
    std::printf("bytes=%zu\nchecksum=%016llx\n", text.size(),
                static_cast<unsigned long long>(checksum(text)));
    putOnClipboard(text);
    std::optional<MainWindowDriver> window;
    std::optional<QPlainTextEdit> plainBox;
    QWidget* box = nullptr;
    if (plain) {
        plainBox.emplace();
        plainBox->resize(289, 625);
        plainBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        plainBox->show();
        box = &*plainBox;
    } else {
        window.emplace(seed);
        box = window->text();
    }
    QWidget* painted = plain ? plainBox->viewport() : window->text()->viewport();
    box->setFocus();
    settle();
    std::printf("peak_reset=%d\n", resetPeak() ? 1 : 0);
    stepCpuStart = processCpuMilliseconds();

    QElapsedTimer timer;
    timer.start();
    typeKey(box, painted, Qt::Key_V, Qt::ControlModifier);
    report("paste", millisecondsSince(timer));
    // The plain box keeps paragraphs rather than bytes; only the box's bytes are compared.
    if (!plain) {
        std::printf("pasted_matches=%d\n", window->shownText() == text ? 1 : 0);
    }

    timer.restart();
    typeKey(box, painted, Qt::Key_X, {}, QStringLiteral("x"));
    report("key_after", millisecondsSince(timer));

    timer.restart();
    const double longestPass = plain ? 0.0 : window->finishIdleWork();
    report("wrap", millisecondsSince(timer));
    std::printf("longest_pass_ms=%.2f\n", longestPass);

    // Taking the typed key and the paste back, then the paste again.
    for (const char* step : {"undo_key", "undo_paste"}) {
        timer.restart();
        typeKey(box, painted, Qt::Key_Z, Qt::ControlModifier);
        report(step, millisecondsSince(timer));
    }
    timer.restart();
    typeKey(box, painted, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    report("redo_paste", millisecondsSince(timer));
    if (!plain) {
        std::printf("redone_matches=%d\n", window->shownText() == text ? 1 : 0);
    }
    return EXIT_SUCCESS;
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    korvessa::ui::configureApplication();

    const std::string mode = argc > 1 ? argv[1] : "";
    const QString sheets = QStringLiteral("32767");
    const Choice choice = choiceNamed(argc > 2 ? argv[2] : "random", sheets);
    if (mode == "box") {
        return timeBox(choice, sheets);
    }
    if (mode == "plain") {
        return timePlainText(choice);
    }
    if (mode == "keys") {
        return timeKeysAtOnce(choice, sheets);
    }
    if (mode == "kept") {
        return timeKeptBesideLargest(choice, sheets);
    }
    if (mode == "memory") {
        return checkMemory();
    }
    if (mode == "generate" || mode == "wrapkeys" || mode == "arrivalkeys") {
        const QString count = argc > 3 ? QString::fromLocal8Bit(argv[3]) : sheets;
        const Choice chosen = choiceNamed(argc > 2 ? argv[2] : "random", count);
        return mode == "generate" ? timeGenerate(chosen, count)
                                  : timeKeysWhileWrapping(chosen, count, mode == "wrapkeys");
    }
    if (mode == "reader") {
        return timeReader(choice, sheets, argc <= 3 || std::string(argv[3]) != "off");
    }
    if (mode == "paste" || mode == "plainpaste") {
        const std::string kind = argc > 2 ? argv[2] : "lines";
        const long megabytes = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 10;
        return timePaste(mode == "plainpaste", kind, megabytes);
    }
    std::fprintf(stderr, "usage: window_bench box|plain|keys|kept [random|worst] | reader "
                         "[random|worst] [on|off] | generate|wrapkeys|arrivalkeys [random|worst] "
                         "[SHEETS] | "
                         "memory | paste|plainpaste lines|line MEGABYTES\n");
    return EXIT_FAILURE;
}
