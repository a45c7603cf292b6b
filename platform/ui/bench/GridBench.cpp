// A table of 2,000 rows × 6 columns filled and painted offscreen: the layer's grid against a bare
// QTableWidget given the same texts, in the same run.
#include "platform/ui/Application.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Internal.h"

#include <QHeaderView>
#include <QImage>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Both benchmarks take their sizes from here, so a change keeps the two workloads alike. The
// counts cover data cells only, without headings.
constexpr int kRows = 2000, kColumns = 6, kWidth = 640, kHeight = 480;

// Offscreen, whatever the shell says.
const bool kOffscreen = [] { return setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0; }();

// The texts depend only on the position, so every run fills the same ones: row 0, column 1 gives
// "1.131", and row 1999, column 5 gives "2000.648" (14648 % 1000).
std::u16string CellText(int row, int column) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d.%03d", row + 1, (row * 7 + column * 131) % 1000);
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

// Built once, row by row: cell (r, c) is at r * kColumns + c, which both fill loops rely on.
const std::vector<std::u16string>& Texts() {
    static const std::vector<std::u16string> texts = [] {
        std::vector<std::u16string> t;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) t.push_back(CellText(r, c));
        return t;
    }();
    return texts;
}

// The row-number column's texts, as the table editors write them ("%5d").
const std::vector<std::u16string>& RowNumbers() {
    static const std::vector<std::u16string> numbers = [] {
        std::vector<std::u16string> n;
        char buffer[16];
        for (int r = 0; r < kRows; ++r) {
            // Padded on the left to five characters: row 0 gives four spaces and "1".
            std::snprintf(buffer, sizeof buffer, "%5d", r + 1);
            n.emplace_back(buffer, buffer + std::char_traits<char>::length(buffer));
        }
        return n;
    }();
    return numbers;
}

void BM_Grid(benchmark::State& state) {
    // Qt needs its application object before the first widget, so this comes ahead of the host.
    ui::Application::Instance();
    ui::Window host;
    host.Create(ui::WindowKind::Generic, u"host", 0, {0, 0, kWidth + 20, kHeight + 20}, nullptr, 0);
    const auto& texts = Texts();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        // Creation, filling, painting and destruction all lie inside the loop and count towards
        // the time.
        ui::Grid grid;
        grid.Create({0, 0, kWidth, kHeight}, &host, 1);
        // One more column and row than the data: column 0 holds the row numbers and row 0 the
        // headings, so data cell (r, c) goes to (r + 1, c + 1).
        grid.SetColumnCount(kColumns + 1);
        grid.SetRowCount(kRows + 1);
        for (int c = 1; c <= kColumns; ++c) grid.SetItemText(0, c, u"Heading");
        for (int r = 0; r < kRows; ++r) {
            grid.SetItemText(r + 1, 0, RowNumbers()[static_cast<size_t>(r)]);
            for (int c = 0; c < kColumns; ++c)
                grid.SetItemText(r + 1, c + 1, texts[static_cast<size_t>(r * kColumns + c)]);
        }
        ui::detail::Entry(grid.GetHandle())->widget->render(&image);
        benchmark::DoNotOptimize(image.bits());
        grid.DestroyWindow();
    }
}
BENCHMARK(BM_Grid)->Unit(benchmark::kMillisecond);

void BM_BareQtTable(benchmark::State& state) {
    ui::Application::Instance();
    // Converted before the loop, so the conversion to QString is not timed.
    std::vector<QString> texts;
    for (const auto& t : Texts()) texts.push_back(QString::fromStdU16String(t));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QTableWidget table(kRows, kColumns);
        table.resize(kWidth, kHeight);
        // The table owns the items it is given and deletes them with itself at the end of each
        // pass. Its headers lie outside the row and column counts, so data indices need no shift.
        for (int c = 0; c < kColumns; ++c) table.setHorizontalHeaderItem(c, new QTableWidgetItem(QStringLiteral("Heading")));
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                table.setItem(r, c, new QTableWidgetItem(texts[static_cast<size_t>(r * kColumns + c)]));
        table.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_BareQtTable)->Unit(benchmark::kMillisecond);

} // namespace
