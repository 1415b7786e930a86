// The program run as a process: the exit codes of the command line, the
// host check, refresh runs, saving and not saving, the write error, and a
// refresh run of every example input.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp850.h"
#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";

class ProgramProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "work");
    fs::create_directories(dir_ / "capture");
    fs::create_directories(dir_ / "private");
  }

  // A run of the component "comp" in the work folder with process number 1.
  Program_Result Run(std::vector<std::string> args, std::vector<std::string> unset = {},
                     std::vector<std::pair<std::string, std::string>> set = {}) {
    Program_Run run;
    run.args = std::move(args);
    run.folder = dir_ / "work";
    run.unset_env = {"TORVA_SCRIPT"};
    for (const std::string& u : unset) run.unset_env.push_back(u);
    // A run without a script is headless only where it is asked for.
    run.set_env = {{"TORVA_PRIVAT_DATAPATH", dir_ / "private"}, {"TORVA_BACKEND", "headless"}};
    for (const auto& s : set) run.set_env.push_back(s);
    return Run_Program(run, dir_ / "capture");
  }

  Program_Result Refresh() { return Run({"comp", "0", "1", "0", "-refresh"}); }

  // An interactive run answered by a script.
  Program_Result Interactive(const std::string& script) {
    dir_.Write("script.txt", script);
    return Run({"comp", "0", "1", "0"}, {}, {{"TORVA_SCRIPT", dir_ / "script.txt"}});
  }

  void Put_Example(const std::string& name = "interior_column_01.INP") {
    fs::copy_file(kExamples + name, dir_ / "work/comp_01.INP");
  }
  std::string Work(const std::string& name) const { return dir_.Read("work/" + name); }
  bool Has(const std::string& name) const { return dir_.Exists("work/" + name); }

  Test_Temp_Dir dir_;
};

TEST_F(ProgramProcess, CommandLineErrorsEndWithZeroAndTouchNothing) {
  Put_Example();
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const std::string usage =
      std::string("usage: ") + TORVA_PROGRAM + " Bauteilkennung Nachweistyp ProcNr Plotfilename\n";
  const std::vector<Case> cases = {
      {{"comp", "0", "1"}, usage},
      {{}, usage},
      {{std::string(261, 'a'), "0", "1", "0", "-refresh"}, usage},  // too long counts as missing
      {{"comp", "x", "1", "0", "-refresh"}, "Nachweistyp nicht lesbar\n"},
      {{"comp", "x", "y", "0", "-refresh"}, "Nachweistyp nicht lesbar\n"},
      {{"comp", "0", "y", "0", "-refresh"}, "ProzessNr nicht lesbar\n"},
      {{"comp", "0", "1", "z", "-refresh"}, "Plotfilenummer nicht lesbar\n"},
      {{"comp", "0", "99999999999", "0", "-refresh"}, "ProzessNr nicht lesbar\n"},
  };
  for (const Case& c : cases) {
    Program_Result r = Run(c.args);
    EXPECT_EQ(r.exit_code, 0) << c.out;
    EXPECT_EQ(r.out, c.out);
  }
  EXPECT_EQ(dir_.Count(), 3);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "work"), fs::directory_iterator()), 1);
}

TEST_F(ProgramProcess, FailedHostCheckEndsWithZero) {
  Put_Example();
  for (const char* missing : {"DATA", "EXEC", "TEMP", "TORVA_PRIVAT_DATAPATH"}) {
    Program_Result r =
        missing == std::string("TORVA_PRIVAT_DATAPATH")
            ? Run({"comp", "0", "1", "0", "-refresh"}, {}, {{"TORVA_PRIVAT_DATAPATH", ""}})
            : Run({"comp", "0", "1", "0", "-refresh"}, {missing});
    EXPECT_EQ(r.exit_code, 0) << missing;
    // In a refresh run the notice is plain lines on stderr, no box; the last
    // names the variable that is missing.
    EXPECT_EQ(r.err, "ABBRUCH\nJOV ist nicht korrekt installiert\n(DATA, EXEC oder/und TEMP "
                     "unbekannt)\n" + std::string(missing) + " ist nicht gesetzt.\n")
        << missing;
  }
  // A value too long for the path buffer counts as missing.
  Program_Result r =
      Run({"comp", "0", "1", "0", "-refresh"}, {}, {{"TEMP", std::string(261, 't')}});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.err.find("ABBRUCH"), std::string::npos);
  EXPECT_NE(r.err.find("\nTEMP ist länger als 260 Zeichen: " + std::string(60, 't') + "...\n"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(Has("comp_01.OLI"));

  // Interactively the notice is a message box.
  r = Run({"comp", "0", "1", "0"}, {"DATA"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.err.find("[draw]\n  ABBRUCH\n"), std::string::npos) << r.err;
}

TEST_F(ProgramProcess, RefreshRunWritesTheReportWithThePositionAndEndsWithOne) {
  Put_Example();
  const std::string input = Work("comp_01.INP");
  dir_.Write("work/comp_01.TXT", "12A:Stuetze Achse B\n");
  dir_.Write("work/comp_01.OLI", "old report\n");
  Program_Result r = Refresh();
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.find("["), std::string::npos) << "no box in a refresh run: " << r.err;
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read_File((dir_ / "work/comp_01.OLI").c_str(), &doc));
  bool head = false;
  for (const Oli_View_Block& b : doc.blocks)
    if (b.kind == Oli_View_Kind::Contents) head = b.text == " POS. 12A: Stuetze Achse B";
  EXPECT_TRUE(head) << Work("comp_01.OLI");
  // Nothing saved, nothing left behind.
  EXPECT_EQ(Work("comp_01.INP"), input);
  EXPECT_FALSE(Has("comp_01.BAK"));
}

// The position header as the host writes it (code page 850) and as an
// editor of today writes it (UTF-8) heads the report with the same letters.
TEST_F(ProgramProcess, PositionHeaderInEitherEncodingHeadsTheReport) {
  Put_Example();
  for (const char* header : {"12A:Innenst\x81tze Achse B\n", "12A:Innenst\xC3\xBCtze Achse B\n",
                             "\xEF\xBB\xBF" "12A:Innenst\xC3\xBCtze Achse B\r\n"}) {
    dir_.Write("work/comp_01.TXT", header);
    Program_Result r = Refresh();
    ASSERT_EQ(r.exit_code, 1) << r.err;
    Oli_View_Document doc;
    ASSERT_TRUE(Oli_View_Read_File((dir_ / "work/comp_01.OLI").c_str(), &doc));
    std::string head;
    for (const Oli_View_Block& b : doc.blocks)
      if (b.kind == Oli_View_Kind::Contents) head = b.text;
    EXPECT_EQ(head, std::string(" POS. 12A: Innenstütze Achse B"_cp)) << header;
  }
}

// Files named in another case are found and used under their own names:
// the input, the position header (optional, so in lower or upper case
// only) and the old report, which is replaced in place with its mode. A
// folder that is not there is no input.
TEST_F(ProgramProcess, RefreshFindsItsFilesInAnyCase) {
  fs::copy_file(kExamples + "interior_column_01.INP", dir_ / "work/COMP_01.inp");
  dir_.Write("work/COMP_01.TXT", "12A:Stuetze Achse B\n");
  dir_.Write("work/COMP_01.oli", "old report\n");
  fs::permissions(dir_ / "work/COMP_01.oli", fs::perms(0640));
  Program_Result r = Refresh();
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_NE(Work("COMP_01.oli").find("POS. 12A"), std::string::npos);
  EXPECT_EQ(fs::status(dir_ / "work/COMP_01.oli").permissions(), fs::perms(0640));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "work"), fs::directory_iterator()), 3);

  r = Run({"missing/comp", "0", "1", "0", "-refresh"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.err.find("missing/comp_01.INP: Die Eingabedatei ist fehlerhaft oder nicht "
                       "vorhanden"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "work/missing"));
}

TEST_F(ProgramProcess, NumbersAreReadAsTheirLeadingInteger) {
  fs::copy_file(kExamples + "interior_column_01.INP", dir_ / "work/comp_12.INP");
  Program_Result r = Run({"comp", "7x", "12abc", "5", "-refresh"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_TRUE(Has("comp_12.OLI"));
}

TEST_F(ProgramProcess, RefreshWithMissingOrBrokenInputKeepsTheOldReport) {
  dir_.Write("work/comp_01.OLI", "old report\n");
  for (bool broken : {false, true}) {
    if (broken) dir_.Write("work/comp_01.INP", " 2.53  # Datenversionsnummer\n garbage\n");
    Program_Result r = Refresh();
    EXPECT_EQ(r.exit_code, 0) << broken;
    EXPECT_NE(r.err.find("comp_01.INP: Die Eingabedatei ist fehlerhaft oder nicht vorhanden; "
                         "die Ergebnisliste bleibt unverändert.\n"),
              std::string::npos)
        << r.err;
    // A broken file says what is wrong with it.
    EXPECT_EQ(r.err.find("comp_01.INP: Abschnitt \"Norm\": Wert fehlt oder ist nicht lesbar\n") !=
                  std::string::npos,
              broken)
        << r.err;
    EXPECT_EQ(Work("comp_01.OLI"), "old report\n");
  }
}

TEST_F(ProgramProcess, RefreshWhoseReportCannotBeWrittenEndsWithZero) {
  Put_Example();
  fs::create_directories(dir_ / "work/comp_01.OLI/inside");
  Program_Result r = Refresh();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.err.find("comp_01.OLI: "), std::string::npos) << r.err;
}

TEST_F(ProgramProcess, RefreshSpelledOtherwiseIsInteractive) {
  dir_.Write("script.txt", "sheet 8\nswitch 0\nsheet 1\n");
  Program_Result r =
      Run({"comp", "0", "1", "0", "-Refresh"}, {}, {{"TORVA_SCRIPT", dir_ / "script.txt"}});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.err.find("[print]\n  Es gibt noch keine Eingabedatei: eine neue Eingabe wird begonnen."),
            std::string::npos)
      << r.err;
}

TEST_F(ProgramProcess, EndingWithSavingWritesTheInputAndEndsWithOne) {
  Put_Example();
  // End at once; the finish sheet keeps "speichern".
  Program_Result r = Interactive("sheet 8\nsheet 1\n");
  EXPECT_EQ(r.exit_code, 1) << r.err;
  // The file is written back as it was read: the Eurocode run computes
  // with the annex rule switch off but leaves the stored switch (1) alone.
  const std::string saved = Program_Read_File(kExamples + "interior_column_01.INP");
  ASSERT_NE(saved.find("# Spez. Parameter\n 1  1 "), std::string::npos);
  EXPECT_EQ(Work("comp_01.INP"), saved);
  EXPECT_TRUE(Has("comp_01.OLI"));
  EXPECT_FALSE(Has("comp_01.BAK"));
  EXPECT_EQ(dir_.Count(), 4);  // work, capture, private and the script; no temporary file
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "work"), fs::directory_iterator()), 2);
}

TEST_F(ProgramProcess, CalculateAndViewThenEndWithoutSaving) {
  Put_Example();
  Program_Result r = Interactive("sheet 5\nsheet 8\nswitch 0\nsheet 1\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // The quick view shows the list on standard output, its drawings as pictures.
  EXPECT_NE(r.out.find("Nach DIN EN 1992-1-1:2011-01"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("comp_01_zeichnung_001.svg]"), std::string::npos) << r.out;
  EXPECT_TRUE(Has("comp_01_zeichnung_001.svg"));
  EXPECT_EQ(Work("comp_01.INP"), Program_Read_File(kExamples + "interior_column_01.INP"));
  EXPECT_FALSE(Has("comp_01.BAK"));  // written for the calculation, removed at the end
  EXPECT_TRUE(Has("comp_01.OLI"));
}

// The Eurocode report of several load cases includes the host's list of all
// of them, "_drstlkm.OLI" beside the report: the view shows it in its place
// where the host put it there; where it is not, nothing stands there and
// nothing is said; something else under its name is named.
TEST_F(ProgramProcess, HostsListOfLoadCasesIsShownWhereItIsAndItsAbsenceIsNoFault) {
  Put_Example("load_cases_01.INP");
  const std::string script = "sheet 5\nsheet 8\nswitch 0\nsheet 1\n";
  const std::string heading = "für maßgebendes Lastkollektiv";
  const std::string listed = "Alle Lastkollektive des Projekts";

  Program_Result r = Interactive(script);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find(heading), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.find("_drstlkm"), std::string::npos) << r.out;

  dir_.Write("work/_drstlkm.OLI", "#SHOWTABLE\n 0 0 1\n " + listed + "\n 0 0 0 0\n");
  r = Interactive(script);
  EXPECT_EQ(r.err, "");
  ASSERT_NE(r.out.find(listed), std::string::npos) << r.out;
  EXPECT_GT(r.out.find(listed), r.out.find(heading)) << r.out;

  fs::remove(dir_ / "work/_drstlkm.OLI");
  fs::create_directory(dir_ / "work/_drstlkm.OLI");
  r = Interactive(script);
  EXPECT_NE(r.out.find(heading), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("die eingebundene Liste ./_drstlkm.OLI ist ein Ordner"), std::string::npos)
      << r.err;
}

TEST_F(ProgramProcess, AnInputFileThatCannotBeWrittenKeepsTheBackup) {
  fs::create_directories(dir_ / "work/comp_01.INP/inside");
  dir_.Write("work/comp_01.BAK", "old backup\n");
  Program_Result r = Interactive("sheet 5\nsheet 8\nsheet 1\n");
  EXPECT_EQ(r.exit_code, 0);
  // A folder under the input's name does not read: it is not written over,
  // and the view calculates nothing from the defaults. The backup no one
  // answered for is put aside.
  EXPECT_NE(r.err.find("Lesefehler"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("wird nicht überschrieben"), std::string::npos) << r.err;
  EXPECT_EQ(Work("comp_01.BAK.ungeladen"), "old backup\n");
  EXPECT_FALSE(Has("comp_01.BAK"));
  EXPECT_FALSE(Has("comp_01.OLI"));
  EXPECT_TRUE(fs::is_directory(dir_ / "work/comp_01.INP"));
}

// Every example input: a refresh run ends with 1 and its report parses.
TEST_F(ProgramProcess, RefreshRunOfEveryExample) {
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(kExamples)) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".INP") continue;
    ++examples;
    fs::remove_all(dir_ / "work");
    fs::create_directories(dir_ / "work");
    fs::copy_file(entry.path(), dir_ / "work/comp_01.INP");
    Program_Result r = Refresh();
    EXPECT_EQ(r.exit_code, 1) << file << "\n" << r.err;
    for (const char* box : {"[draw]", "[print]", "[answer]"})
      EXPECT_EQ(r.err.find(box), std::string::npos) << file << ": no box in a refresh run";
    Oli_View_Document doc;
    EXPECT_TRUE(Oli_View_Read_File((dir_ / "work/comp_01.OLI").c_str(), &doc)) << file;
    EXPECT_TRUE(doc.errors.empty()) << file << ": " << (doc.errors.empty() ? "" : doc.errors[0]);
    ASSERT_FALSE(doc.blocks.empty()) << file;
  }
  EXPECT_GE(examples, 12);
}

// The display probe's child ends with the program: the program killed
// while its probe waits on an X display that accepts but never answers
// leaves no process behind (the child's end closes its connection).
TEST_F(ProgramProcess, DisplayProbeEndsWithTheProgram) {
  const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(server, 0);
  fs::create_directories("/tmp/.X11-unix");
  std::string display, path;
  for (int n = 70 + ::getpid() % 20; n < 200 && display.empty(); ++n) {
    path = "/tmp/.X11-unix/X" + std::to_string(n);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
    if (::bind(server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) display = ":" + std::to_string(n);
  }
  ASSERT_FALSE(display.empty());
  ASSERT_EQ(::listen(server, 8), 0);
  fs::copy_file(kExamples + "interior_column_01.INP", dir_ / "work/comp_01.INP");
  Program_Run run;
  run.args = {"comp", "0", "1", "0"};
  run.folder = dir_ / "work";
  run.set_env = {{"TORVA_BACKEND", "window"}, {"DISPLAY", display}, {"XDG_SESSION_TYPE", "x11"},
                 {"TORVA_PRIVAT_DATAPATH", dir_ / "private"}};
  run.unset_env = {"TORVA_SCRIPT", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  run.timeout_seconds = 120;
  Program_Result result;
  std::thread program([&] { result = Run_Program(run, dir_ / "capture"); });
  // The parent of a process, from /proc.
  auto parent_of = [](pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    return close == std::string::npos ? 0 : std::atoi(text.c_str() + close + 4);
  };
  bool ended = false, probed = false;
  for (int connections = 0; connections < 4 && !probed; ++connections) {
    pollfd p{server, POLLIN, 0};
    if (::poll(&p, 1, 90000) != 1) break;
    const int client = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
    ucred peer{};
    socklen_t size = sizeof peer;
    ASSERT_EQ(::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size), 0);
    const pid_t program_pid = parent_of(peer.pid);
    if (program_pid == ::getpid()) {  // the program's own check of the socket
      ::close(client);
      continue;
    }
    probed = true;
    ::kill(program_pid, SIGKILL);
    // The child sends its greeting, then must end: its side closes.
    pollfd c{client, POLLIN, 0};
    char drain[512];
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !ended && std::chrono::steady_clock::now() < end;)
      if (::poll(&c, 1, 100) == 1 && ::read(client, drain, sizeof drain) <= 0) ended = true;
    ::close(client);
  }
  program.join();
  ::close(server);
  ::unlink(path.c_str());
  EXPECT_TRUE(probed) << result.err;
  EXPECT_TRUE(ended) << "the probe child outlived the program";
}

}  // namespace
