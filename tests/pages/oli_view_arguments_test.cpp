// oli_view --pdf as a process with its arguments wrong: swapped, the same
// file twice, a folder, a device or a pipe where the list is meant. Nothing
// is written over, and the message says which argument is which.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "frame/program_runner.h"
#include "platform/test_temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(OliViewArguments, NothingIsWrittenOverThatIsNotAPdf) {
  Test_Temp_Dir dir;
  const std::string list = "#CONTENTS\n Bericht\n";
  dir.Write("x_01.OLI", list);
  dir.Write("old.pdf", "%PDF-1.4 old\n");
  fs::create_directories(dir / "folder");
  ::mkfifo((dir / "pipe").c_str(), 0644);
  struct Case {
    std::string out, in, said;
    int exit_code;
  };
  const Case cases[] = {
      {dir / "x_01.OLI", dir / "x_01.pdf", "(OUT.pdf, the PDF to write) exists and is not a PDF",
       1},
      {dir / "x_01.OLI", dir / "x_01.OLI", "is the list being read (FILE)", 1},
      {dir / "folder", dir / "x_01.OLI", "(OUT.pdf, the PDF to write) is a folder", 1},
      {dir / "f.pdf", dir / "folder", "(FILE, the list to read) is a folder", 1},
      {dir / "f.pdf", "/dev/zero", "(FILE, the list to read) is not a regular file", 1},
      {dir / "f.pdf", dir / "pipe", "(FILE, the list to read) is not a regular file", 1},
      {dir / "old.pdf", dir / "x_01.OLI", "", 0},  // an older PDF is replaced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out + " " + c.in);
    Program_Run run;
    run.program = TORVA_OLI_VIEW;
    run.args = {"--pdf", c.out, c.in};
    run.timeout_seconds = 60;
    fs::create_directories(dir / "capture");
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    if (!c.said.empty()) {
      EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    EXPECT_EQ(dir.Read("x_01.OLI"), list);
    EXPECT_FALSE(fs::exists(dir / "f.pdf"));
    EXPECT_FALSE(fs::exists(dir / "x_01.pdf"));
  }
  EXPECT_EQ(dir.Read("old.pdf").rfind("%PDF-", 0), 0u);
  EXPECT_NE(dir.Read("old.pdf"), "%PDF-1.4 old\n");

  // Printing as text: the same refusal for what is not a file.
  for (const std::string& in : {std::string(dir / "folder"), std::string("/dev/zero")}) {
    Program_Run run;
    run.program = TORVA_OLI_VIEW;
    run.args = {in};
    run.timeout_seconds = 60;
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find(in + ": is "), std::string::npos) << r.err;
  }
}

// The list named in another letter case is still the list: the files are
// compared, not their names. A list that is missing or cannot be read
// leaves an existing PDF as it is.
TEST(OliViewArguments, TheListInAnotherCaseAndAnExistingPdfStandAsTheyAre) {
  Test_Temp_Dir dir;
  const std::string list = "#CONTENTS\n Bericht\n";
  const std::string old_pdf = "%PDF-1.4 old\n";
  dir.Write("COLU_01.OLI", list);
  dir.Write("old.pdf", old_pdf);
  fs::create_symlink("/proc/self/mem", dir / "unreadable.OLI");  // reading fails (EIO)
  struct Case {
    std::string out, in, said;
  };
  const Case cases[] = {
      {dir / "colu_01.oli", dir / "COLU_01.OLI", "is the list being read (FILE)"},
      {dir / "COLU_01.OLI", dir / "colu_01.oli", "is the list being read (FILE)"},
      {dir / "old.pdf", dir / "missing.OLI", "is missing"},
      {dir / "old.pdf", dir / "unreadable.OLI", "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out + " " + c.in);
    Program_Run run;
    run.program = TORVA_OLI_VIEW;
    run.args = {"--pdf", c.out, c.in};
    run.timeout_seconds = 60;
    fs::create_directories(dir / "capture");
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(dir.Read("COLU_01.OLI"), list);
    EXPECT_EQ(dir.Read("old.pdf"), old_pdf);
  }
}

}  // namespace
