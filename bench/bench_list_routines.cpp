// Selecting entries of a filled list: by whole text first with the beginning as fall-back (the list
// routines), beside the beginning alone (the platform's find-string search), and beside the same
// search of the same entries held in a std::vector<QString>, which tells what the list control adds.
// The empty list each run fills is made, and the filled one destroyed, with the clock stopped.
#include "addin/editors/modVexlaneUtility.h"
#include "platform/forms/ListBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace {

// 1 000 names, one in ten a duplicate of the one before or the beginning of the ten that follow.
QStringList Names() {
    QStringList names;
    for (int i = 0; i < 1000; ++i) {
        if (i % 10 == 5)
            names << names.constLast();
        else if (i % 10 == 0)
            names << QStringLiteral("Member%1").arg(i / 10, 3, 10, QLatin1Char('0'));
        else
            names << QStringLiteral("Member%1").arg(i, 4, 10, QLatin1Char('0'));
    }
    return names;
}

vb::forms::ListBox& FilledList() {
    static vb::forms::ListBox* list = [] {
        auto* filled = new vb::forms::ListBox;
        for (const QString& name : Names())
            modVexlaneUtility::AddListStringUnique(filled, name, -1, false);
        return filled;
    }();
    return *list;
}

void BM_AddListStringUnique(benchmark::State& state) {
    const QStringList names = Names();
    std::optional<vb::forms::ListBox> list;
    list.emplace();
    for (auto _ : state) {
        for (const QString& name : names)
            modVexlaneUtility::AddListStringUnique(&*list, name, -1, false);
        benchmark::DoNotOptimize(list->ListCount());
        state.PauseTiming();
        list.emplace(); // the filled list destroyed, an empty one made
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddListStringUnique)->Unit(benchmark::kMillisecond);

void BM_FindListString_EqualFirst(benchmark::State& state) {
    vb::forms::ListBox& list = FilledList();
    const QStringList names = Names();
    for (auto _ : state) {
        for (const QString& name : names)
            modVexlaneUtility::FindListString(&list, name, false, false);
        benchmark::DoNotOptimize(list.ListIndex());
    }
}
BENCHMARK(BM_FindListString_EqualFirst)->Unit(benchmark::kMillisecond);

void BM_FindListString_PrefixOnly(benchmark::State& state) {
    vb::forms::ListBox& list = FilledList();
    const QStringList names = Names();
    for (auto _ : state) {
        for (const QString& name : names)
            list.setListIndex(list.FindString(name.toLower()));
        benchmark::DoNotOptimize(list.ListIndex());
    }
}
BENCHMARK(BM_FindListString_PrefixOnly)->Unit(benchmark::kMillisecond);

// The list routines' search without the control: the entry equal to the text ignoring case, else the
// first that begins with it.
int32_t FindInVector(const std::vector<QString>& entries, const QString& text) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].size() == text.size() && entries[i].compare(text, Qt::CaseInsensitive) == 0)
            return int32_t(i);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].startsWith(text, Qt::CaseInsensitive))
            return int32_t(i);
    return -1;
}

void BM_FindInVector_EqualFirst(benchmark::State& state) {
    const vb::forms::ListBox& list = FilledList();
    std::vector<QString> entries;
    for (int32_t i = 0; i < list.ListCount(); ++i)
        entries.push_back(list.List(i));
    const QStringList names = Names();
    for (auto _ : state) {
        for (const QString& name : names)
            benchmark::DoNotOptimize(FindInVector(entries, name.toLower()));
    }
}
BENCHMARK(BM_FindInVector_EqualFirst)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
