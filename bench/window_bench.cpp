// The window's Generate at full size, one figure per process so that each peak is its own:
//   window_bench generate [count]  presses Generate in the main window and times it until the
//                                  sheets are in the output box and painted;
//   window_bench plain [count]     times a plain QPlainTextEdit's setPlainText of the same text;
//   window_bench memory            two 32767-sheet runs, each left to finish wrapping its lines
//                                  while idle, then a 1-sheet run, then 1000 runs of 10:
//                                  the peak, what the 1-sheet run leaves above the start, and
//                                  any growth over the 1000 runs.
// Each prints key=value lines for scripts/bench.sh. Both timed figures draw from the same
// seeded source, so they show the same text; the printed checksum lets the script confirm it.
#include "engine/character_generator.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "ui/application.h"
#include "ui/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <Qsci/qsciscintilla.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using korvessa::SystemRandomSource;

constexpr std::uint64_t seed = 6;

std::uint64_t fixedClock() {
    return 20260101;
}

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

void settle() {
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
    }
}

class MainWindow {
public:
    explicit MainWindow(SystemRandomSource& random) : window(random) {
        window.show();
        settle();
        count = window.findChild<QLineEdit*>(QStringLiteral("numberofcharacters"));
        generateButton = window.findChild<QPushButton*>(QStringLiteral("Command1"));
        text = window.findChild<QsciScintilla*>(QStringLiteral("Text"));
        if (count == nullptr || generateButton == nullptr || text == nullptr) {
            std::fprintf(stderr, "window_bench: the main window lacks a control it needs\n");
            std::exit(EXIT_FAILURE);
        }
    }

    // Presses Generate with that count and returns once the box has painted the sheets.
    void generate(const QString& sheets) {
        count->setText(sheets);
        generateButton->click();
        text->viewport()->repaint();
        QApplication::processEvents();
    }

    // Lets the box finish the work it leaves for idle time, such as wrapping the lines below
    // the visible ones, as a user looking at the sheets would: until the number of display
    // lines has stopped changing.
    void finishIdleWork() {
        constexpr int quietRounds = 50;
        long displayLines = -1;
        for (int quiet = 0; quiet < quietRounds;) {
            QApplication::processEvents();
            const long lines =
                text->SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE,
                                    text->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
            quiet = lines == displayLines ? quiet + 1 : 0;
            displayLines = lines;
        }
    }

    std::string_view shownText() const {
        const auto* bytes = reinterpret_cast<const char*>(
            text->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        return {bytes,
                static_cast<std::size_t>(text->SendScintilla(QsciScintillaBase::SCI_GETLENGTH))};
    }

private:
    korvessa::ui::Form1 window;
    QLineEdit* count = nullptr;
    QPushButton* generateButton = nullptr;
    QsciScintilla* text = nullptr;
};

int timeGenerate(const QString& sheets) {
    SystemRandomSource random(seed, &fixedClock);
    MainWindow window(random);
    QElapsedTimer timer;
    timer.start();
    window.generate(sheets);
    const double milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const long peak = statusKilobytes("VmHWM");
    const auto shown = window.shownText();
    std::printf("milliseconds=%.1f\npeak_kb=%ld\nbytes=%zu\nchecksum=%016llx\n", milliseconds, peak,
                shown.size(), static_cast<unsigned long long>(checksum(shown)));
    return EXIT_SUCCESS;
}

int timePlainText(const QString& sheets) {
    // The same text the window shows, made before the clock starts.
    SystemRandomSource random(seed, &fixedClock);
    korvessa::SheetWriter writer;
    korvessa::CharacterGenerator {}.generate({.count = sheets.toStdString()}, writer, random);
    const auto text = writer.text();

    QPlainTextEdit box;
    box.resize(640, 480);
    box.show();
    settle();
    QElapsedTimer timer;
    timer.start();
    box.setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    box.viewport()->repaint();
    QApplication::processEvents();
    const double milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("milliseconds=%.1f\npeak_kb=%ld\nbytes=%zu\nchecksum=%016llx\n", milliseconds,
                statusKilobytes("VmHWM"), text.size(),
                static_cast<unsigned long long>(checksum(text)));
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
    SystemRandomSource random;
    MainWindow window(random);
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

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    korvessa::ui::configureApplication();

    const std::string mode = argc > 1 ? argv[1] : "";
    const QString sheets = QString::fromLocal8Bit(argc > 2 ? argv[2] : "32767");
    if (mode == "generate") {
        return timeGenerate(sheets);
    }
    if (mode == "plain") {
        return timePlainText(sheets);
    }
    if (mode == "memory") {
        return checkMemory();
    }
    std::fprintf(stderr, "usage: window_bench generate|plain [count] | memory\n");
    return EXIT_FAILURE;
}
