// Includes of an output list read from its file: a bare name beside the
// list stands in its place as "%PROJ%" does, a name with a path is refused;
// what the includes of one list add is bounded by number and by bytes; and
// includes left out as repeats are named ten times, the rest counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"

namespace {

std::string Table(const std::string& text) {
  return "#SHOWTABLE\n 0 0 1\n " + text + "\n 0 0 0 0\n";
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

TEST(OliIncludes, BareNameBesideTheListStandsInItsPlace) {
  Test_Temp_Dir dir;
  dir.Write("_drstlkm.OLI", Table("Alle Lastkollektive"));
  dir.Write("pos_01.OLI", Table("Vorher") + "#INCLUDE\n_drstlkm.OLI\n" + Table("Nachher"));
  Oli_View_Document doc;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(Oli_View_Read_File((dir / "pos_01.OLI").c_str(), &doc));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Oli_View_Render_Text(doc, nullptr), "Vorher\n\n\nAlle Lastkollektive\n\n\nNachher\n");

  // A name with a folder in it is not read, though the file is there.
  std::filesystem::create_directories(dir / "sub");
  dir.Write("sub/_drstlkm.OLI", Table("Anderswo"));
  for (const char* name : {"sub/_drstlkm.OLI", "sub\\_drstlkm.OLI", "../_drstlkm.OLI"}) {
    SCOPED_TRACE(name);
    dir.Write("sub/pos_01.OLI", Table("Vorher") + "#INCLUDE\n" + name + "\n");
    const std::string list = name[0] == '.' ? dir / "sub/pos_01.OLI" : dir / "pos_01.OLI";
    if (name[0] != '.') dir.Write("pos_01.OLI", Table("Vorher") + "#INCLUDE\n" + name + "\n");
    testing::internal::CaptureStderr();
    Oli_View_Read_File(list.c_str(), &doc);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Oli_View_Render_Text(doc, nullptr), "Vorher\n");
    EXPECT_NE(err.find("nur eine Datei aus dem Ordner der Liste wird eingebunden"), std::string::npos)
        << err;
  }
}

// 10000 lists are included, the next is not; 64 MB are included, the list
// that would pass them is not. Each limit is named once.
TEST(OliIncludes, CountBudgetStopsTheFurtherIncludes) {
  Test_Temp_Dir dir;
  {
    std::string list;
    for (int i = 0; i <= 10000; ++i) {
      const std::string name = "l" + std::to_string(i) + ".OLI";
      dir.Write(name, Table("Liste " + std::to_string(i)));
      list += "#INCLUDE\n" + name + "\n";
    }
    dir.Write("pos_01.OLI", list);
    Oli_View_Document doc;
    testing::internal::CaptureStderr();
    Oli_View_Read_File((dir / "pos_01.OLI").c_str(), &doc);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(doc.blocks.size(), 10000u);
    ASSERT_FALSE(doc.blocks.empty());
    const std::string text = Oli_View_Render_Text(doc, nullptr);
    EXPECT_NE(text.find("Liste 9999\n"), std::string::npos);
    EXPECT_EQ(text.find("Liste 10000\n"), std::string::npos);
    EXPECT_EQ(Count(err, "mehr als 10000 Listen oder 64 MB eingebunden"), 1) << err.substr(0, 2000);
  }
}

TEST(OliIncludes, ByteBudgetStopsTheFurtherIncludes) {
  Test_Temp_Dir dir;
  {
    // Four lists of 15 MB are 60 MB; the fifth would pass 64 MB.
    const std::string padding(15 * 1024 * 1024, 'x');
    std::string list;
    for (int i = 1; i <= 5; ++i) {
      const std::string name = "g" + std::to_string(i) + ".OLI";
      dir.Write(name, Table("Gross " + std::to_string(i)) + padding + "\n");
      list += "#INCLUDE\n" + name + "\n";
    }
    dir.Write("pos_02.OLI", list + Table("Danach"));
    Oli_View_Document doc;
    testing::internal::CaptureStderr();
    Oli_View_Read_File((dir / "pos_02.OLI").c_str(), &doc);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string text = Oli_View_Render_Text(doc, nullptr);
    for (int i = 1; i <= 4; ++i)
      EXPECT_NE(text.find("Gross " + std::to_string(i)), std::string::npos) << i;
    EXPECT_EQ(text.find("Gross 5"), std::string::npos);
    EXPECT_NE(text.find("Danach"), std::string::npos);  // the list's own blocks go on
    EXPECT_EQ(Count(err, "mehr als 10000 Listen oder 64 MB eingebunden"), 1) << err.substr(0, 2000);
  }
}

// A list named 5000 times is read once; the 4999 repeats are named ten
// times on standard error, then counted.
TEST(OliIncludes, RepeatsAreNamedTenTimesThenCounted) {
  Test_Temp_Dir dir;
  dir.Write("_drstlkm.OLI", Table("Alle Lastkollektive"));
  std::string list;
  for (int i = 0; i < 5000; ++i) list += "#INCLUDE\n_drstlkm.OLI\n";
  dir.Write("pos_01.OLI", list);
  Oli_View_Document doc;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(Oli_View_Read_File((dir / "pos_01.OLI").c_str(), &doc));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Oli_View_Render_Text(doc, nullptr), "Alle Lastkollektive\n");
  EXPECT_EQ(Count(err, "ist schon eingebunden; hier ausgelassen\n"), 10) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 11) << err;
  EXPECT_NE(err.find((dir / "pos_01.OLI") +
                     ": 4989 weitere Einbindungen schon eingebundener Listen ausgelassen\n"),
            std::string::npos)
      << err;
}

}  // namespace
