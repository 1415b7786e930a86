// oli_view as a process on lists that came from elsewhere: includes and
// pictures that name files outside their folder, includes that fan out,
// pictures that are no files, lines of any length. Nothing outside the
// component's folder and the picture folder is shown, no run waits or ends
// abnormally, and what a run costs stays in proportion to the list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pages_test_util.h"

namespace {

namespace fs = std::filesystem;

// A run that waits for a pipe or reads for ever is ended by this and fails.
constexpr int kTimeout = 120;

const std::string kSecret = "#CONTENTS\n GEHEIM\n";

class OddLists : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"comp", "exec/FONT", "capture"}) fs::create_directories(dir_ / sub);
    dir_.Write("secret.OLI", kSecret);
    dir_.Write("secret.ocm", "OCM 1 1\nTEXT GEHEIM\n");
    dir_.Write("exec/FONT/good.ocm", "OCM 2 1\nTEXT Gutes Bild\n");
  }
  // oli_view on comp/<list> as text (no pdf) or into comp/out.pdf.
  Program_Result View(const std::string& list, bool pdf = false) {
    Program_Run run;
    run.program = TORVA_OLI_VIEW;
    run.args = {dir_ / ("comp/" + list)};
    if (pdf) run.args.insert(run.args.begin(), {"--pdf", dir_ / "comp/out.pdf"});
    run.set_env = {{"EXEC", dir_ / "exec"}, {"QT_QPA_PLATFORM", "offscreen"}};
    run.timeout_seconds = kTimeout;
    return Run_Program(run, dir_ / "capture");
  }
  std::string Pdf_Text() { return Pages_Pdf_Text(dir_ / "comp/out.pdf"); }

  Test_Temp_Dir dir_;
};

std::string Include(const std::string& name) { return "#INCLUDE\n" + name + "\n"; }

std::string Picture(const std::string& name) {
  return "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 2.0 0 1.0\n 27 0 1.0 %FONT%\\" + name + "\n-1\n";
}

TEST_F(OddLists, OnlyFilesOfTheListsOwnFolderAreIncluded) {
  dir_.Write("comp/_drstlkm.OLI", "#CONTENTS\n Lastfaelle\n");
  fs::create_directories(dir_ / "comp/sub");
  dir_.Write("comp/sub/inner.OLI", kSecret);
  fs::create_symlink("../secret.OLI", dir_ / "comp/leads_out.OLI");
  fs::create_symlink("_drstlkm.OLI", dir_ / "comp/stays.OLI");
  const std::vector<std::string> refused = {
      "../secret.OLI",       "%PROJ%..\\secret.OLI", "%PROJ%../secret.OLI",
      dir_ / "secret.OLI",   "/proc/self/environ",   "%PROJ%sub\\inner.OLI",
      "%PROJ%sub/inner.OLI", "%PROJ%leads_out.OLI",  "..",
  };
  std::string list = "#CONTENTS\n Bericht\n" + Include("%PROJ%_drstlkm.OLI");
  for (const std::string& r : refused) list += Include(r);
  list += Include("%PROJ%stays.OLI") + Include("_drstlkm.OLI");
  dir_.Write("comp/x_01.OLI", list);

  const Program_Result r = View("x_01.OLI");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find("GEHEIM"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("PATH="), std::string::npos);
  // The list's own include, by %PROJ%, by a link inside the folder and bare.
  std::size_t shown = 0;
  for (std::size_t at = r.out.find("Lastfaelle"); at != std::string::npos;
       at = r.out.find("Lastfaelle", at + 1))
    ++shown;
  EXPECT_EQ(shown, 3u) << r.out;
  for (const std::string& name : refused)
    EXPECT_NE(r.err.find("included list " + name + " refused"), std::string::npos)
        << name << "\n"
        << r.err;

  const Program_Result p = View("x_01.OLI", true);
  EXPECT_EQ(p.exit_code, 0) << p.err;
  const std::string text = Pdf_Text();
  EXPECT_NE(text.find("Lastfaelle"), std::string::npos) << text;
  EXPECT_EQ(text.find("GEHEIM"), std::string::npos) << text;
}

TEST_F(OddLists, OnlyPicturesOfThePictureFolderAreShown) {
  fs::create_directories(dir_ / "exec/FONT/sub");
  dir_.Write("exec/FONT/sub/inner.ocm", "OCM 1 1\nTEXT GEHEIM\n");
  fs::create_symlink("../../secret.ocm", dir_ / "exec/FONT/leads_out.ocm");
  const std::vector<std::string> refused = {"..\\..\\secret.ocm", "../../secret.ocm",
                                            "sub\\inner.ocm", "leads_out.ocm"};
  std::string list = "#CONTENTS\n Bericht\n" + Picture("good.ocm");
  for (const std::string& name : refused) list += Picture(name);
  list += Picture(dir_ / "secret.ocm");
  dir_.Write("comp/x_01.OLI", list);

  const Program_Result r = View("x_01.OLI");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Gutes Bild"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("GEHEIM"), std::string::npos) << r.out;
  for (const std::string& name : refused)
    EXPECT_NE(r.err.find("picture " + name + " refused"), std::string::npos) << name << "\n"
                                                                             << r.err;
  const Program_Result p = View("x_01.OLI", true);
  EXPECT_EQ(p.exit_code, 0) << p.err;
  EXPECT_EQ(Pdf_Text().find("GEHEIM"), std::string::npos);
}

TEST_F(OddLists, IncludesThatFanOutAreBounded) {
  // A list that includes itself 40 times; a ladder of four lists that each
  // include the next 40 times (2.6 million includes were it followed).
  std::string self = "#CONTENTS\n Selbst\n";
  for (int k = 0; k < 40; ++k) self += Include("%PROJ%self_01.OLI");
  dir_.Write("comp/self_01.OLI", self);
  const Program_Result r = View("self_01.OLI");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("includes itself"), std::string::npos) << r.err.substr(0, 2000);
  EXPECT_EQ(r.out.find("Selbst"), r.out.rfind("Selbst"));  // shown once

  for (char c = 'a'; c <= 'e'; ++c) {
    std::string rung = std::string("#CONTENTS\n Stufe ") + c + "\n";
    if (c != 'e')
      for (int k = 0; k < 40; ++k) rung += Include(std::string("%PROJ%") + char(c + 1) + ".OLI");
    dir_.Write(std::string("comp/") + c + ".OLI", rung);
  }
  const Program_Result l = View("a.OLI");
  EXPECT_EQ(l.exit_code, 0) << l.err.substr(0, 2000);
  EXPECT_NE(l.err.find("more than 10000 lists or 64 MB included"), std::string::npos)
      << l.err.substr(0, 2000);
  std::size_t shown = 0;
  for (std::size_t at = l.out.find("Stufe"); at != std::string::npos;
       at = l.out.find("Stufe", at + 1))
    ++shown;
  EXPECT_EQ(shown, 10001u);  // the list itself and its first 10000 includes
}

TEST_F(OddLists, PicturesThatAreNoFilesAreNamedAndLeftOut) {
  fs::create_directories(dir_ / "exec/FONT/folder.ocm");
  ASSERT_EQ(::mkfifo((dir_ / "exec/FONT/pipe.ocm").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir_ / "exec/FONT/zero.ocm");
  dir_.Write("comp/x_01.OLI", "#CONTENTS\n Bericht\n" + Picture("folder.ocm") +
                                  Picture("pipe.ocm") + Picture("zero.ocm") + Picture("good.ocm"));
  for (const bool pdf : {false, true}) {
    SCOPED_TRACE(pdf ? "pdf" : "text");
    const Program_Result r = View("x_01.OLI", pdf);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("picture folder.ocm is not a file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("picture pipe.ocm is not a file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("picture zero.ocm refused"), std::string::npos) << r.err;
    if (!pdf) {
      EXPECT_NE(r.out.find("Gutes Bild"), std::string::npos) << r.out;
    }
  }
}

TEST_F(OddLists, HugeLinesAreCutAndStrayLinesBounded) {
  // One line of 16 MB zero bytes in a text block.
  dir_.Write("comp/zero_01.OLI", "#SHOWTABLE\n1 0 0\n Titel\n0 0 -1 0\n " +
                                     std::string(16 << 20, '\0') + "\n#END_OF_TEXT\n");
  const Program_Result z = View("zero_01.OLI");
  EXPECT_EQ(z.exit_code, 2) << z.err;
  EXPECT_NE(z.err.find("line 5: line longer than 65536 bytes, cut there"), std::string::npos)
      << z.err;
  EXPECT_LT(z.out.size(), 1000000u);
  const Program_Result zp = View("zero_01.OLI", true);
  EXPECT_EQ(zp.exit_code, 2) << zp.err;

  // 400,000 lines outside any block: the first thousand are shown.
  std::string stray = "#CONTENTS\n Bericht\n";
  for (int k = 0; k < 400000; ++k) stray += "x\n";
  dir_.Write("comp/stray_01.OLI", stray);
  const Program_Result s = View("stray_01.OLI");
  EXPECT_EQ(s.exit_code, 2);
  EXPECT_NE(s.err.find("399000 further lines outside a block left out"), std::string::npos);
  EXPECT_LT(s.out.size(), 100000u);
  const Program_Result sp = View("stray_01.OLI", true);
  EXPECT_EQ(sp.exit_code, 2);
  EXPECT_NE(Pages_Squeeze(Pdf_Text()).find("weitere Fehler"), std::string::npos);
}

}  // namespace
