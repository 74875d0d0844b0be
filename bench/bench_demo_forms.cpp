// The sort demonstration's work on screen, offscreen: its load (1000 adds and 5000 cells), one sort
// with its full refill of the list view, the sort alone, and, for scale, a QTreeWidget filled directly
// with the same 5000 strings. The refill (sort and refill less the sort) is meant to stay within 1.5
// times the direct fill. A load makes the form, as loading a form does; destroying it is not timed.
#include "DEMOCODE/KeyListEX.h"
#include "DEMOCODE/forms/frmDemo0.h"

#include "platform/runtime/Random.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <memory>
#include <optional>

namespace {

QApplication& Application() {
    static int argc = 1;
    static char name[] = "bench_demo_forms";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

void BM_Load(benchmark::State& state) {
    Application();
    std::optional<frmDemo0> form;
    for (auto _ : state) {
        form.emplace();
        form->Load();
        benchmark::DoNotOptimize(form->LV->topLevelItemCount());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

// Alternating the two sorts, so every refill shows a new order.
void BM_SortAndRefill(benchmark::State& state) {
    Application();
    frmDemo0 form;
    form.Load();
    int16_t button = 3;
    for (auto _ : state) {
        form.Command1[size_t(button)]->click();
        button = button == 3 ? 0 : 3;
        benchmark::DoNotOptimize(form.LV->topLevelItemCount());
    }
}

// The form's list on its own, sorted by the same two fields in turn.
void BM_Sort(benchmark::State& state) {
    vxdemo::KeyListEX list;
    vb::RndGenerator rnd;
    const auto draw = [&rnd] { return int32_t(rnd.Next() * 1000.0f + 1.0f); };
    for (int32_t n = 1; n <= frmDemo0::kItemCount; ++n) {
        const int32_t p =
            list.Add(vb::Variant(QStringLiteral("Variant%1").arg(draw())), QStringLiteral("String%1").arg(n))
                .toLong();
        list.ItemLong(vb::Variant(p), draw());
        list.ItemString(vb::Variant(p), QStringLiteral("str%1").arg(draw()));
    }
    bool byLong = true;
    for (auto _ : state) {
        list.SortBy(byLong ? QStringLiteral("Itemlong") : QStringLiteral("Key"), false);
        list.Sort();
        byLong = !byLong;
    }
}

// The same 5000 texts, read from a view the form filled, into a QTreeWidget cleared first, as the
// form's refill clears its view.
void BM_DirectFill(benchmark::State& state) {
    Application();
    frmDemo0 form;
    form.Load();
    std::vector<QStringList> texts;
    for (int row = 0; row < form.LV->topLevelItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 5; ++column)
            cells << form.LV->topLevelItem(row)->text(column);
        texts.push_back(cells);
    }
    QTreeWidget view;
    view.setColumnCount(5);
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.resize(form.LV->size());
    for (auto _ : state) {
        view.clear();
        QList<QTreeWidgetItem*> rows;
        rows.reserve(qsizetype(texts.size()));
        for (const QStringList& cells : texts)
            rows.append(new QTreeWidgetItem(cells));
        view.addTopLevelItems(rows);
        benchmark::DoNotOptimize(view.topLevelItemCount());
    }
}

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAndRefill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectFill)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
