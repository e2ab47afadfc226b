// The viewer's speed: File/Open of a full journal with the first paint (goal: under 10 ms), and
// one pan step at 2.5 times zoom (goal: under 1 ms), each with the time axis, the legend and the
// marks of the record's infringements drawn over the chart; the walk that finds those marks on a
// full journal (goal: under 5 ms). Paints offscreen into an image.
// Before Qt's headers, which make "slots" a keyword: the report's journal sections have a member
// of that name.
#include "record_journals.h"

#include "timeline_widget.h"
#include "uAbout.h"
#include "uMain.h"
#include "uTachograph.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "chart_overlay.h"
#include "tachograph_status.h"
#include "viewer_ini.h"
#include "viewer_journal.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

namespace {

// The main window with a chooser that picks the benchmark's file.
class Viewer {
public:
    Viewer()
    {
        if (!folder_.isValid()) return;
        path_ = folder_.filePath("hourwatch.ini");
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly)) file.write(QByteArray::fromStdString(full_viewer_journal()));
        Form1 = new TForm1();
        Form2 = new TForm2(Form1);
        Form3 = new TForm3(Form1);
        // Each Open remembers its file, as it does for the user, but not in the user's settings.
        Form1->session().use_settings_file(std::filesystem::path(QFile::encodeName(folder_.path()).constData()) /
                                           "OrvaneViewer.ini");
        std::ofstream(status_path(), std::ios::binary) << benchmark_status_text;
        Form1->SetFileChooser([this](QFileDialog&) { return std::optional<QString>(path_); });
        Form1->resize(1192, Form1->height());
        Form1->show();
        QApplication::processEvents();
        image_ = QImage(Form1->Chart1->size(), QImage::Format_RGB32);
    }
    ~Viewer()
    {
        delete Form1;
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
    }

    std::filesystem::path journal_path() const { return QFile::encodeName(path_).constData(); }
    std::filesystem::path status_path() const
    {
        return std::filesystem::path(QFile::encodeName(folder_.path()).constData()) / "hourwatch_status.json";
    }

    void paint()
    {
        QPainter painter(&image_);
        Form1->Chart1->paint_chart(painter);
    }

private:
    QTemporaryDir folder_;
    QString path_;
    QImage image_;
};

void BM_OpenAndFirstPaint(benchmark::State& state)
{
    Viewer viewer;
    for (auto _ : state) {
        Form1->Open1Click();  // read, parse, build the bars, fill the series
        viewer.paint();       // measures the new labels, lays out and paints
    }
    state.counters["bars"] = static_cast<double>(Form1->Chart1->Series1.count());
}
BENCHMARK(BM_OpenAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_PanStepAtZoom(benchmark::State& state)
{
    Viewer viewer;
    Form1->Open1Click();
    Form1->Chart1->ZoomPercent(250);
    viewer.paint();
    int step = 20;
    for (auto _ : state) {
        Form1->Chart1->chart().pan_by_pixels(step);  // back and forth, never reaching an end
        step = -step;
        viewer.paint();
    }
    state.counters["labels"] = static_cast<double>(Form1->Chart1->chart().layout().labels.size());
}
BENCHMARK(BM_PanStepAtZoom)->Unit(benchmark::kMicrosecond);

// The same step without painting: the arithmetic a front-end waits for.
void BM_PanStepLayoutOnly(benchmark::State& state)
{
    Viewer viewer;
    Form1->Open1Click();
    Form1->Chart1->ZoomPercent(250);
    viewer.paint();
    TimelineChart& chart = Form1->Chart1->chart();
    int step = 20;
    for (auto _ : state) {
        chart.pan_by_pixels(step);
        step = -step;
        benchmark::DoNotOptimize(chart.layout());
    }
}
BENCHMARK(BM_PanStepLayoutOnly)->Unit(benchmark::kMicrosecond);

// The open journal replaced on disk (its time moved on): the reload the watch starts, and the
// repaint (goal: under 10 ms).
void BM_ReloadAndRepaint(benchmark::State& state)
{
    Viewer viewer;
    Form1->Open1Click();
    viewer.paint();
    const std::filesystem::path journal = viewer.journal_path();
    auto time = std::filesystem::last_write_time(journal);
    for (auto _ : state) {
        state.PauseTiming();
        time += std::chrono::seconds(1);
        std::filesystem::last_write_time(journal, time);
        state.ResumeTiming();
        Form1->ReloadTimer1Timer();
        viewer.paint();
    }
    state.counters["bars"] = static_cast<double>(Form1->Chart1->Series1.count());
}
BENCHMARK(BM_ReloadAndRepaint)->Unit(benchmark::kMillisecond);

// The journal of a settings file as the plugin saves it, from entries oldest first: the newest 500.
std::string journal_text(const std::vector<hourwatch::JournalEntry>& entries)
{
    std::string text;
    int slot = 0;
    for (auto it = entries.rbegin(); it != entries.rend() && slot < hourwatch::journal_size; ++it, ++slot) {
        text += "[info" + std::to_string(slot) + "]\r\nstart_time=" + std::to_string(it->start_time) +
                "\r\ntype=" + std::to_string(it->type) + "\r\n";
    }
    return text;
}

// The marks' walk, as an Open runs it (goal: under 5 ms): the record read from the file as the
// plugin reads it, and the infringements found as hourwatch-report --infringements finds them. The
// report's busy journal: 500 short drives and stops over three weeks with every rule broken, complete
// from its second week.
void BM_InfringementMarksOfAFullJournal(benchmark::State& state)
{
    const ViewerIni file = ViewerIni::from_text(journal_text(hourwatch::report::busy_three_weeks()));
    std::size_t marks = 0;
    for (auto _ : state) {
        marks = infringement_marks(file.document(), std::nullopt).size();
    }
    state.counters["marks"] = static_cast<double>(marks);
}
BENCHMARK(BM_InfringementMarksOfAFullJournal)->Unit(benchmark::kMillisecond);

// A driver's whole history in 499 entries, some of them long drives and days: walked from its
// first minute, every Drive of the journal.
void BM_InfringementMarksOfAWholeHistory(benchmark::State& state)
{
    std::vector<hourwatch::Activity> activities = hourwatch::random_driver(7, 100 * 1440);
    activities.resize(std::min<std::size_t>(activities.size(), hourwatch::journal_size - 1));
    const ViewerIni file = ViewerIni::from_text(journal_text(hourwatch::report::entries_from(10080, activities)));
    std::size_t marks = 0;
    for (auto _ : state) {
        marks = infringement_marks(file.document(), std::nullopt).size();
    }
    state.counters["marks"] = static_cast<double>(marks);
    state.counters["entries"] = static_cast<double>(activities.size());
}
BENCHMARK(BM_InfringementMarksOfAWholeHistory)->Unit(benchmark::kMillisecond);

// One refresh of the tachograph window: the status file read and checked, the texts built, the
// window painted (goal: under 2 ms). The file's age alternates so that every refresh repaints.
void BM_TachographRefresh(benchmark::State& state)
{
    Viewer viewer;
    Form1->Open1Click();
    Form1->Tachograph1Click();
    QImage image(Form3->size(), QImage::Format_RGB32);
    const auto now = std::filesystem::file_time_type::clock::now();
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::last_write_time(viewer.status_path(), now - std::chrono::seconds(++turn % 2 == 0 ? 1 : 30));
        state.ResumeTiming();
        Form3->Timer1Timer();
        Form3->render(&image);
    }
}
BENCHMARK(BM_TachographRefresh)->Unit(benchmark::kMicrosecond);

// The same past the break's limit: the journal beside the status file is read too, to tell how long
// ago the limit ran out (goal: under 2 ms).
void BM_TachographRefreshPastALimit(benchmark::State& state)
{
    Viewer viewer;
    std::ofstream(viewer.journal_path(), std::ios::binary) << full_viewer_journal(true);
    // 4:47 into the Drive in force, which began at minute 600000.
    std::string status = benchmark_status_text;
    const auto replace = [&status](const std::string& from, const std::string& to) {
        status.replace(status.find(from), from.size(), to);
    };
    replace("\"minute\": 10886", "\"minute\": 600287");
    replace("\"clock\": \"mo 13:26\"", "\"clock\": \"" + tachograph_day_clock(600287) + "\"");
    replace("\"activity_start_minute\": 10882", "\"activity_start_minute\": 600000");
    replace("\"activity_minutes\": 4", "\"activity_minutes\": 287");
    replace("\"break_time_left_minutes\": 266", "\"break_time_left_minutes\": 0");
    std::ofstream(viewer.status_path(), std::ios::binary) << status;
    Form1->Open1Click();
    Form1->Tachograph1Click();
    QImage image(Form3->size(), QImage::Format_RGB32);
    const auto now = std::filesystem::file_time_type::clock::now();
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::last_write_time(viewer.status_path(), now - std::chrono::seconds(++turn % 2 == 0 ? 1 : 2));
        state.ResumeTiming();
        Form3->Timer1Timer();
        Form3->render(&image);
    }
    state.counters["overdue"] = Form3->view().alert.find("overdue by") != std::string::npos ? 1 : 0;
}
BENCHMARK(BM_TachographRefreshPastALimit)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace orvane

int main(int argc, char** argv)
{
    // Offscreen unless told otherwise: the benchmark needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qt_arguments = 1;
    QApplication application(qt_arguments, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
