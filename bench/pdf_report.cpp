// What an engineer waits for when printing a report: the PDF of an output
// list, laid out and written. The lists are those of refresh runs of the
// program itself (run once before the timing): the interior column example
// and a footing with 1000 load cases.
//
//   Pdf_Interior_Column   layout and PDF of the interior column's report
//   Pdf_1000_Load_Cases   layout and PDF of a report of 1000 load cases
//   Layout_1000_Load_Cases  the layout alone, without writing the PDF
//   Text_1000_Load_Cases  baseline: the text rendering of the same list
//   Layout_Broken_Blocks/N  the layout of a damaged list of N unreadable
//                           blocks (two errors each): linear in N, its notes
//                           bounded (the fitted complexity is printed)
//   Pdf_Broken_Blocks/N     the same laid out and written as PDF
//   Text_Big_List/K, Pdf_Big_List/K  the text view and the PDF of lists far
//                           beyond any report: K = 0 three million short
//                           lines (44 MB), 1 lines of 88 bytes up to 255 MB,
//                           2 500 lines of 65 KB of words (32 MB). The text
//                           and the pages stop at their bound, so that each
//                           costs no more than a few times the 1000 cases.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "base/messages.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "pages/oli_pages.h"
#include "platform/oli_reader.h"

namespace {

std::string folder;

// A refresh run of the program on <identifier>_01.INP in the scratch folder.
std::string Refresh(const std::string& identifier) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
      ::_exit(126);
    ::execl(TORVA_PROGRAM, TORVA_PROGRAM, identifier.c_str(), "0", "1", "0", "-refresh",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return folder + "/" + identifier + "_01.OLI";
}

// The example's input with 1000 load cases: V_Ed and both moments varied.
void Write_1000_Cases(const std::string& path) {
  Msg_Set_Mode(3);
  Dst_Input_Record input;
  Dst_Load_List loads;
  Dst_Set_Default_Data(&input, &loads);
  FILE* in = std::fopen((std::string(TORVA_SOURCE_ROOT) + "/examples/single_footing_01.INP").c_str(), "rb");
  if (!in || Dst_Read_Input_File(in, &input, &loads) != 0) std::abort();
  std::fclose(in);
  const Dst_Load_Case first = loads.rows.at(0);
  loads.rows.clear();
  for (int i = 0; i < 1000; ++i) {
    Dst_Load_Case c = first;
    c.v_ed = 1000.0 + 400.0 * (i % 17) / 16.0;
    c.m_ed_x = 150.0 * ((i % 7) - 3) / 3.0;
    c.m_ed_y = 100.0 * ((i % 5) - 2) / 2.0;
    loads.rows.push_back(c);
  }
  if (Dst_Save_Input_File(path.c_str(), &input, &loads) != 0) std::abort();
}

const std::string& Interior_List() {
  static const std::string path = [] {
    std::filesystem::copy_file(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP",
                               folder + "/interior_column_01.INP",
                               std::filesystem::copy_options::overwrite_existing);
    return Refresh("interior_column");
  }();
  return path;
}

const std::string& Cases_List() {
  static const std::string path = [] {
    Write_1000_Cases(folder + "/cases_01.INP");
    return Refresh("cases");
  }();
  return path;
}

void Pdf_Of(benchmark::State& state, const std::string& list) {
  const std::string pdf = folder + "/bench.pdf";
  int pages = 0;
  for (auto _ : state) {
    auto laid_out = Oli_Pages_Layout(list);
    std::string error;
    if (!Oli_Pages_Write_Pdf(*laid_out, pdf, error)) state.SkipWithError(error.c_str());
    pages = Oli_Pages_Count(*laid_out);
  }
  state.counters["pages"] = pages;
}

void Pdf_Interior_Column(benchmark::State& state) { Pdf_Of(state, Interior_List()); }
BENCHMARK(Pdf_Interior_Column)->Unit(benchmark::kMillisecond)->UseRealTime();

void Pdf_1000_Load_Cases(benchmark::State& state) { Pdf_Of(state, Cases_List()); }
BENCHMARK(Pdf_1000_Load_Cases)->Unit(benchmark::kMillisecond)->UseRealTime();

void Layout_1000_Load_Cases(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Oli_Pages_Layout(Cases_List()));
}
BENCHMARK(Layout_1000_Load_Cases)->Unit(benchmark::kMillisecond)->UseRealTime();

void Text_1000_Load_Cases(benchmark::State& state) {
  for (auto _ : state) {
    Oli_View_Document doc;
    Oli_View_Read_File(Cases_List().c_str(), &doc);
    benchmark::DoNotOptimize(Oli_View_Render_Text(doc, nullptr));
  }
}
BENCHMARK(Text_1000_Load_Cases)->Unit(benchmark::kMillisecond)->UseRealTime();

// A list whose blocks the reader cannot take: a keyword it does not know,
// then a text line outside any block.
const std::string& Broken_List(int blocks) {
  static std::string bytes;
  static int made = -1;
  if (made != blocks) {
    bytes = "#CONTENTS\n Bericht\n";
    bytes.reserve(bytes.size() + 18u * static_cast<std::size_t>(blocks));
    for (int i = 0; i < blocks; ++i) bytes += "#NOSUCHBLOCK 1\n x\n";
    made = blocks;
  }
  return bytes;
}

void Layout_Broken_Blocks(benchmark::State& state) {
  const std::string& list = Broken_List(static_cast<int>(state.range(0)));
  std::size_t notes = 0;
  for (auto _ : state) {
    auto laid_out = Oli_Pages_Layout_Bytes(list, "broken.OLI");
    notes = Oli_Pages_Notes(*laid_out).size();
  }
  state.counters["notes"] = static_cast<double>(notes);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(Layout_Broken_Blocks)
    ->RangeMultiplier(2)
    ->Range(25000, 200000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();

void Pdf_Broken_Blocks(benchmark::State& state) {
  const std::string& list = Broken_List(static_cast<int>(state.range(0)));
  const std::string pdf = folder + "/broken.pdf";
  int pages = 0;
  for (auto _ : state) {
    auto laid_out = Oli_Pages_Layout_Bytes(list, "broken.OLI");
    std::string error;
    if (!Oli_Pages_Write_Pdf(*laid_out, pdf, error)) state.SkipWithError(error.c_str());
    pages = Oli_Pages_Count(*laid_out);
  }
  state.counters["pages"] = pages;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(Pdf_Broken_Blocks)
    ->RangeMultiplier(2)
    ->Range(25000, 200000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Complexity();

// Written once per kind into the scratch folder.
std::string Big_List(int kind) {
  const std::string path = folder + "/big" + std::to_string(kind) + "_01.OLI";
  if (std::ifstream(path, std::ios::binary).good()) return path;
  std::ofstream out(path, std::ios::binary);
  out << "#CONTENTS\n Bericht\n#SHOWTABLE\n1 0 0\n Titel\n0 0 -1 0\n";
  if (kind == 0) {
    for (int k = 0; k < 3000000; ++k) out << " Zeile " << k << "\n";
  } else if (kind == 1) {
    const std::string line = " Zeile " + std::string(80, 'x') + "\n";
    for (std::size_t n = 0; n < (255u << 20) / line.size(); ++n) out << line;
  } else {
    std::string words;
    for (int k = 0; words.size() < 65000; ++k) words += " Wort" + std::to_string(k % 97);
    for (int k = 0; k < 500; ++k) out << words << "\n";
  }
  out << "#END_OF_TEXT\n#CONTENTS\n Das Ende\n";
  return path;
}

void Text_Big_List(benchmark::State& state) {
  const std::string list = Big_List(static_cast<int>(state.range(0)));
  FILE* null = std::fopen("/dev/null", "w");
  for (auto _ : state) benchmark::DoNotOptimize(Oli_View_Print_File(list.c_str(), null, nullptr));
  std::fclose(null);
}
BENCHMARK(Text_Big_List)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void Pdf_Big_List(benchmark::State& state) {
  Pdf_Of(state, Big_List(static_cast<int>(state.range(0))));
}
BENCHMARK(Pdf_Big_List)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  std::string templ = (std::filesystem::temp_directory_path() / "torva_bench_XXXXXX").string();
  if (!::mkdtemp(templ.data())) return 1;
  folder = templ;
  // The host environment of the refresh runs (and of the input file's reader).
  const std::string root = TORVA_SOURCE_ROOT;
  ::setenv("DATA", (root + "/hostenv/DATA").c_str(), 1);
  ::setenv("EXEC", (root + "/hostenv/EXEC").c_str(), 1);
  ::setenv("DRAM", (root + "/hostenv/DRAM").c_str(), 1);
  ::setenv("TEMP", folder.c_str(), 1);
  ::setenv("TORVA_PRIVAT_DATAPATH", (root + "/hostenv/EXEC/9K-TORVA").c_str(), 1);
  ::unsetenv("TORVA_SCRIPT");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
