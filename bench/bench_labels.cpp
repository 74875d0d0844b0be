// The label controls' cost: arranging and drawing one edit-label control of its design size (320 x 75
// pixels) and showing it, and the order form's 21 Layout calls, beside showing a Qt label and line
// edit of the same size.
#include "labels/EditLabel.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// The order form's rows: control width, label position and alignment, label width (0: the layout
// width) and the caption, as the form lays them out.
struct Row {
    double width; // share of the layout width
    int32_t position;
    int32_t alignment;
    int32_t labelWidth;
    const char* caption;
};

constexpr Row kRows[] = {
    {1.0, 1, 4, 0, "Glyphtag Label Controls"},
    {1.0, 1, 1, 0, "Order the complete source code"},
    {1.0, 1, 1, 0, "See the reseller's pages"},
    {1.0, 1, 1, 0, "Fax and telephone numbers"},
    {1.0, 1, 1, 0, "FROM:"},
    {1.0, 1, 1, 1000, "&First Name:"},
    {1.0, 1, 1, 1000, "&Sur Name:"},
    {1.0, 1, 1, 1000, "&Address:"},
    {0.5, 1, 1, 1000, "&City:"},
    {0.4, 1, 1, 1000, "S&tate:"},
    {0.5, 1, 1, 1000, "C&ountry:"},
    {0.4, 1, 1, 1000, "Postal Co&de:"},
    {0.5, 1, 1, 1000, "&Phone/Voice:"},
    {0.4, 1, 1, 1000, "Fa&x:"},
    {1.0, 1, 1, 1000, "Emai&l:"},
    {0.2, 1, 1, 1500, "PLEASE SEND:"},
    {0.2, 1, 1, 1000, "CHARGE MY:"},
    {1.0, 1, 1, 1000, "Name:"},
    {0.7, 1, 1, 1000, "Ca&rd: #"},
    {0.3, 1, 1, 1000, "&Exp.Date:"},
    {1.0, 1, 1, 1000, "Signature:"},
};

void BM_EditLabel_ArrangeDrawAndShow(benchmark::State& state) {
    EditLabel label;
    label.InitNew();
    label.setFrmAppearance(zelAppearance::zelEtched);
    label.setCaption(QStringLiteral("&First Name:"));
    QImage screen(label.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        label.Refresh();
        label.render(&screen);
        benchmark::DoNotOptimize(screen.bits());
    }
}
BENCHMARK(BM_EditLabel_ArrangeDrawAndShow)->Unit(benchmark::kMicrosecond);

void BM_QtLabelAndLineEdit_Show(benchmark::State& state) {
    QWidget pair;
    pair.resize(320, 75);
    auto* caption = new QLabel(QStringLiteral("&First Name:"), &pair);
    caption->setGeometry(0, 0, 100, 75);
    auto* edit = new QLineEdit(QStringLiteral("Text"), &pair);
    edit->setGeometry(101, 27, 204, 20);
    QImage screen(pair.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        pair.render(&screen);
        benchmark::DoNotOptimize(screen.bits());
    }
}
BENCHMARK(BM_QtLabelAndLineEdit_Show)->Unit(benchmark::kMicrosecond);

void BM_OrderForm_21Layouts(benchmark::State& state) {
    QWidget form;
    std::vector<EditLabel*> rows;
    for (size_t i = 0; i < std::size(kRows); ++i) {
        auto* row = new EditLabel(&form);
        row->InitNew();
        rows.push_back(row);
    }
    const int32_t W = 7250;
    for (auto _ : state) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = kRows[i];
            const int32_t C = int32_t(W * row.width);
            rows[i]->Layout(C, 0, zelPosEnum(row.position), zelAlignEnum(row.alignment),
                            row.labelWidth ? row.labelWidth : W, 0, QString::fromLatin1(row.caption), W, 0,
                            QString());
        }
        benchmark::DoNotOptimize(rows.back()->height());
    }
}
BENCHMARK(BM_OrderForm_21Layouts)->Unit(benchmark::kMicrosecond);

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
