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
constexpr int kTimeout = 300;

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

std::size_t Count(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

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
  // The list's own include by %PROJ%; by a link inside the folder and bare
  // it is the same list, included once.
  EXPECT_EQ(Count(r.out, "Lastfaelle"), 1u) << r.out;
  EXPECT_NE(r.err.find("/stays.OLI ist schon eingebunden; hier ausgelassen"), std::string::npos)
      << r.err;
  for (const std::string& name : refused)
    EXPECT_NE(r.err.find("die eingebundene Liste " + name + " wird abgelehnt"), std::string::npos)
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
  EXPECT_NE(r.err.find("bindet sich selbst ein"), std::string::npos) << r.err.substr(0, 2000);
  EXPECT_EQ(r.out.find("Selbst"), r.out.rfind("Selbst"));  // shown once

  // A ladder of six lists of 69 KB, each naming the next 40 times (64 MB of
  // text were every include followed): each list is included once, where it
  // is named first, and the sixth stands five lists deep, one more than
  // lists are included.
  std::string load_cases;
  while (load_cases.size() < 69 * 1024 - 100)
    load_cases += " Lastfall " + std::to_string(load_cases.size()) + std::string(80, '.') + "\n";
  for (char c = 'a'; c <= 'f'; ++c) {
    std::string rung = std::string("#CONTENTS\n Stufe ") + c + "\n#SHOWTABLE\n1 0 0\n Titel\n" +
                       "0 0 -1 0\n" + load_cases + "#END_OF_TEXT\n";
    if (c != 'f')
      for (int k = 0; k < 40; ++k) rung += Include(std::string("%PROJ%") + char(c + 1) + ".OLI");
    dir_.Write(std::string("comp/") + c + ".OLI", rung);
  }
  for (const bool pdf : {false, true}) {
    SCOPED_TRACE(pdf ? "pdf" : "text");
    const Program_Result l = View("a.OLI", pdf);
    EXPECT_EQ(l.exit_code, 0) << l.err.substr(0, 2000);
    // The 4 x 39 repeats: the first ten named (those of e.OLI, met
    // first), the rest counted.
    EXPECT_EQ(Count(l.err, "/e.OLI ist schon eingebunden; hier ausgelassen"), 10u)
        << l.err.substr(0, 2000);
    EXPECT_EQ(Count(l.err, "ist schon eingebunden"), 10u);
    EXPECT_NE(l.err.find("/a.OLI: " + std::to_string(4 * 39 - 10) +
                         " weitere Einbindungen schon eingebundener Listen ausgelassen"),
              std::string::npos)
        << l.err.substr(0, 2000);
    EXPECT_EQ(Count(l.err, "höchstens 4 tief"), 40u);
    EXPECT_NE(l.err.find("/f.OLI wird ausgelassen: Listen werden höchstens 4 tief eingebunden"),
              std::string::npos)
        << l.err.substr(0, 2000);
    EXPECT_EQ(l.err.find("bindet sich selbst ein"), std::string::npos) << l.err.substr(0, 2000);
    // The first list's heading also heads every page.
    const std::string shown = pdf ? Pages_Squeeze(Pdf_Text()) : l.out;
    for (char c = 'b'; c <= 'e'; ++c)
      EXPECT_EQ(Count(shown, std::string("Stufe ") + c), 1u) << c;
    EXPECT_EQ(Count(shown, "Stufe f"), 0u);
    if (!pdf) {
      EXPECT_EQ(Count(shown, "Stufe"), 5u);
    }
  }
}

// 40000 text lines (some 600 pages): the pages stop at their bound, far
// above any report, and the last page says that the list was cut. 100 lines
// of 65 KB of words (6.5 MB, each wrapping to hundreds of printed lines) are
// set up to 4000 characters each, and that is named.
TEST_F(OddLists, ListsLongerThanThePageBoundAreCutWithANote) {
  const std::string head = "#CONTENTS\n Bericht\n#SHOWTABLE\n1 0 0\n Titel\n0 0 -1 0\n";
  const std::string tail = "#END_OF_TEXT\n#CONTENTS\n Das Ende\n";
  std::string many = head;
  for (int k = 0; k < 40000; ++k) many += " Zeile " + std::to_string(k) + "\n";
  dir_.Write("comp/many_01.OLI", many + tail);
  const Program_Result p = View("many_01.OLI", true);
  EXPECT_EQ(p.exit_code, 2) << p.err;
  const std::string said =
      "Die Ausgabeliste ist nach Seite 499 abgeschnitten: mehr als 500 Seiten werden nicht "
      "gesetzt.";
  EXPECT_NE(p.err.find(said), std::string::npos) << p.err;
  EXPECT_EQ(Pages_Pdf_Info(dir_ / "comp/out.pdf", "Pages"), "500");
  const std::string last = Pages_Squeeze(Pages_Pdf_Text(dir_ / "comp/out.pdf", 500, 500));
  EXPECT_NE(last.find(said), std::string::npos) << last;
  EXPECT_EQ(last.find("Zeile"), std::string::npos) << last;
  EXPECT_NE(Pages_Pdf_Text(dir_ / "comp/out.pdf", 499, 499).find("Zeile"), std::string::npos);

  std::string words;
  while (words.size() < 65000) words += " Wort" + std::to_string(words.size() % 97);
  std::string wide = head;
  for (int k = 0; k < 100; ++k) wide += words + "\n";
  dir_.Write("comp/wide_01.OLI", wide + tail);
  const Program_Result w = View("wide_01.OLI", true);
  EXPECT_EQ(w.exit_code, 2) << w.err;
  EXPECT_NE(w.err.find("Zeilen von mehr als 4000 Zeichen sind dort abgeschnitten."),
            std::string::npos)
      << w.err;
  EXPECT_NE(Pages_Squeeze(Pdf_Text()).find("Das Ende"), std::string::npos);
}

// The text stops at the same bound: the lines of 499 pages (65 lines of
// 3.8 mm on 250 mm), then a blank line and the note, which stderr repeats.
TEST_F(OddLists, TextOfListsLongerThanThePageBoundIsCutWithANote) {
  std::string many = "#SHOWTABLE\n1 0 0\n Titel\n0 0 -1 0\n";
  for (int k = 0; k < 40000; ++k) many += " Zeile " + std::to_string(k) + "\n";
  dir_.Write("comp/many_01.OLI", many + "#END_OF_TEXT\n#CONTENTS\n Das Ende\n");
  const Program_Result t = View("many_01.OLI");
  EXPECT_EQ(t.exit_code, 2) << t.err;
  const std::string said =
      "Die Ausgabeliste ist nach Seite 499 abgeschnitten: mehr als 500 Seiten werden nicht "
      "gesetzt.";
  EXPECT_NE(t.err.find(said), std::string::npos) << t.err;
  const std::string end = "\n\n" + said + "\n";
  ASSERT_GE(t.out.size(), end.size());
  EXPECT_EQ(t.out.substr(t.out.size() - end.size()), end);
  EXPECT_EQ(Count(t.out, "\n"), 499u * 65u + 2u);
  EXPECT_NE(t.out.find("Zeile 30000\n"), std::string::npos);
  EXPECT_EQ(t.out.find("Zeile 39999"), std::string::npos);
  EXPECT_EQ(t.out.find("Das Ende"), std::string::npos);
}

// A list of some 100 MB whose tail is damaged and names a missing list: the
// text and the pages stop at their bound with the note, and what stands
// after it is never read (its errors and the missing list would be named).
TEST_F(OddLists, ListsFarBeyondThePageBoundAreReadOnlyAsFarAsShown) {
  const std::string line = " Zeile " + std::string(72, '.') + "\n";
  std::string big = "#CONTENTS\n Bericht\n#SHOWTABLE\n1 0 0\n Titel\n0 0 -1 0\n";
  big.reserve(101 << 20);
  while (big.size() < (100u << 20)) big += line;
  big += "#END_OF_TEXT\n#INCLUDE\n%PROJ%fehlt.OLI\n#SHOWTABLE\n kaputt\nText danach\n";
  dir_.Write("comp/big_01.OLI", big);
  big = std::string();
  const std::string said =
      "Die Ausgabeliste ist nach Seite 499 abgeschnitten: mehr als 500 Seiten werden nicht "
      "gesetzt.";
  for (const bool pdf : {false, true}) {
    SCOPED_TRACE(pdf ? "pdf" : "text");
    const Program_Result r = View("big_01.OLI", pdf);
    EXPECT_EQ(r.exit_code, 2) << r.err;
    EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("fehlt.OLI"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("line 1"), std::string::npos) << r.err;  // no error of the tail
    if (pdf) {
      EXPECT_EQ(Pages_Pdf_Info(dir_ / "comp/out.pdf", "Pages"), "500");
      EXPECT_NE(Pages_Squeeze(Pages_Pdf_Text(dir_ / "comp/out.pdf", 500, 500)).find(said),
                std::string::npos);
    } else {
      EXPECT_EQ(Count(r.out, "\n"), 499u * 65u + 2u);
      EXPECT_EQ(r.out.substr(r.out.size() - said.size() - 1), said + "\n");
    }
  }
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
