// Writing the report: a long table, a drawing's line records and formatted
// report lines, each beside the C library's printf doing the same, so that
// the ratio within one run says what the report's own formatting saves; and
// a whole drawing of the kind a perimeter picture is.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "base/utl.h"
#include "oli/plot_block.h"
#include "oli/plot_lines.h"
#include "oli/table_writer.h"
#include "oli/text_writer.h"

namespace {

FILE* Null_Stream() {
  static FILE* stream = std::fopen("/dev/null", "w");
  return stream;
}

// A table of 1000 rows as the footing report has them: a row number, a
// name, and six number columns of 2 to 4 decimals.
void Table_1000_Rows(benchmark::State& state) {
  constexpr int kRows = 1000;
  std::vector<char> names(static_cast<std::size_t>(kRows) * 16, '\0');
  std::vector<double> values(6 * kRows);
  for (int r = 0; r < kRows; ++r) {
    std::snprintf(&names[static_cast<std::size_t>(r) * 16], 16, "LK%d", r + 1);
    for (int k = 0; k < 6; ++k) values[k * kRows + r] = 1000.0 + 25.0 * r - 150.0 * k + r / 7.0;
  }
  Oli_Table_Column* columns = nullptr;
  Oli_Alloc_Columns(8, &columns);
  Oli_Set_Column(&columns[0], "", "LK", "ZZ", 4, 0, nullptr, 0, 1.0);
  Oli_Set_Column(&columns[1], "", "-Bezeichnung", "TXT", 16, 0, names.data(), 0, 1.0);
  for (int k = 0; k < 6; ++k)
    Oli_Set_Column(&columns[2 + k], "", "V", "kN", 8, 2 + k % 3, &values[k * kRows], 0, 1.0);
  for (auto _ : state)
    OliTabelle(Null_Stream(), 8, kRows, columns, nullptr, nullptr, 0, 0, nullptr, nullptr, 0,
               nullptr);
  state.counters["per_cell"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 8 * kRows,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Oli_Free_Columns(&columns);
}
BENCHMARK(Table_1000_Rows);

// The line record of a drawing: four coordinates at six decimals.
void Drawing_Line_Own(benchmark::State& state) {
  double x = 0.833333;
  for (auto _ : state) {
    Utl_Fprintf(Null_Stream(), " 1  %lf %lf %lf %lf\n", x, 4.166667, x + 1.4, 0.8125);
    x += 1e-6;
  }
}
BENCHMARK(Drawing_Line_Own);

void Drawing_Line_Printf(benchmark::State& state) {
  double x = 0.833333;
  for (auto _ : state) {
    std::fprintf(Null_Stream(), " 1  %lf %lf %lf %lf\n", x, 4.166667, x + 1.4, 0.8125);
    x += 1e-6;
  }
}
BENCHMARK(Drawing_Line_Printf);

// A drawing as a perimeter picture has it: the column's outline, a
// perimeter of four straight sides and four quarter circles, a closed
// polyline of 40 points, dashed radial lines, coloured fills and labels, in
// a frame turned by a view angle.
void Drawing_Picture(benchmark::State& state) {
  double px[40], py[40];
  for (int k = 0; k < 40; ++k) {
    px[k] = 2.0 + 1.5 * k / 39.0;
    py[k] = 0.25 * (k % 7) - 1.0;
  }
  for (auto _ : state) {
    FILE* f = Null_Stream();
    Oliplot_Open_Drawing(f, -3.0, -3.0, 3.0, 3.0, 2.5, 0.3, nullptr);
    Oliplot_Set_Extended_Records(1);
    Oliplot_Set_Color_RGB(128, 128, 128);
    Oliplot_Color_Fill(Oliplot_Pack_RGB(200, 200, 200), 9);
    Oliplot_Fill_Rectangle(-0.2, -0.2, 0.2, 0.2);
    Oliplot_Rectangle(-0.2, -0.2, 0.2, 0.2);
    const double r = 1.0, e = 0.2;
    Oliplot_Line(e, -e - r, e, -e - r);
    Oliplot_Line(e + r, -e, e + r, e);
    Oliplot_Line(e, e + r, -e, e + r);
    Oliplot_Line(-e - r, e, -e - r, -e);
    for (int q = 0; q < 4; ++q)
      Oliplot_Arc((q == 0 || q == 3) ? e : -e, q < 2 ? e : -e, 2.0 * r, 90.0 * q, 90.0);
    Oliplot_Polyline(40, px, py);
    Oliplot_Set_Dash(1);
    for (int k = 0; k < 16; ++k) {
      const double a = k * 0.3927;
      Oliplot_Line(0.0, 0.0, 2.0 * std::cos(a), 2.0 * std::sin(a));
    }
    Oliplot_Set_Dash(0);
    Oliplot_Set_Text_Size(0.25);
    for (int k = 0; k < 8; ++k) Oliplot_Text_Aligned(0.5 * k - 2.0, -2.5, 4, 4, "u%d", k + 1);
    Oliplot_Label(0.0, 2.6, "Nachweisschnitte");
    std::fputs(" -1\n", f);
  }
}
BENCHMARK(Drawing_Picture);

// A derivation line of the report with its paragraph around it.
void Report_Line(benchmark::State& state) {
  for (auto _ : state)
    Oli_Write_Line(Null_Stream(), "u = %.2f m, d = %.1f cm, k = %.3f, v = %.3f N/mm2", 4.0712,
                   52.5, 1.617, 0.502);
}
BENCHMARK(Report_Line);

}  // namespace

BENCHMARK_MAIN();
