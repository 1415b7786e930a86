/*
 * Runs the BeamCut import against a scripted tool in place of a real process. Tool_Writes installs
 * a spawn handler that records the call, writes ZezAdide.res and shows the tool's window; the
 * import then parses that file, and the Get_BeamCut getters expose the rows. Those results are
 * shared state outside the fixture and last until the next import or Free_BeamCut_Results.
 * MULTICUT files with several sets and V: files with a single set are covered, along with refusals
 * before the tool starts and the lookup of the tool itself.
 */
#include "hostx/beamcut_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/cp850.h"
#include "test_streams.h"
#include "tool_env.h"

namespace {

// The tool's window title in the Windows code page.
const char kToolTitle[] =
    "JOV - Schnittgr\xF6\xDF"
    "enauswahl";

class BeamCut_Import : public Tool_Env {
 protected:
  Jov_Component_Selection component{};
  std::vector<Plat_Spawn_Call> calls;

  void SetUp() override {
    // The base class comes first because the component path below is built from its dir.
    Tool_Env::SetUp();
    std::snprintf(component.text4, sizeof component.text4, "%s/Bauteil", dir.c_str());
  }
  void TearDown() override {
    // The results belong to the import module rather than to the fixture, so rows left here would
    // still be visible to the next test.
    Free_BeamCut_Results();
    Tool_Env::TearDown();
  }

  // The tool: writes its result file, shows its window once and returns.
  // Other tools of the host cannot be started.
  void Tool_Writes(const std::string& result) {
    // An empty file is enough for the import to regard the tool as installed; without it the
    // import stops with a message box.
    Write("ZezAdide.exe", "");
    // The result is captured by value because the handler runs later, during the import, when the
    // caller's string may be gone.
    Plat_Set_Spawn_Handler([this, result](const Plat_Spawn_Call& call) {
      if (call.path.find("ZezAdide.exe") == std::string::npos) return -1;  // no other tool
      calls.push_back(call);
      // The file has to appear during the call: the import deletes a ZezAdide.res that was there
      // before the tool started.
      Write("ZezAdide.res", result);
      Plat_Open_JOV_Window(kToolTitle, 1);
      return 77;
    });
  }
};

// Consumes the object: it is freed once its text is taken, so a freshly created one can be passed
// in place and must not be used afterwards.
std::string Object_Text(Jov_Export_Object* object) {
  FILE* f = std::tmpfile();
  Jov_Write_Export_Object(f, object);
  std::string bytes = Test_Stream_All(f);
  std::fclose(f);
  Jov_Free_Export_Object(object);
  return bytes;
}

// Two sets of one and two rows; the rows carry 12 values each.
std::string Multi_File() {
  // The fifth argument 1 gives this object handler data, which Jov_Set_Type3_Data needs; the
  // second set is created with 0 and has none.
  Jov_Export_Object* first = Jov_Create_Export_Object(3, 1, 11, "Stab 1", 1, nullptr);
  Jov_Type3_Data data = {{1, 0, 0, 0, 0}, {2.5, 0, 0, 0, 0, 0, 0, 0}, "S1"};
  Jov_Set_Type3_Data(first, &data);
  // Two sets are announced and two objects follow. The line after RESULTS holds the rows of each
  // set, so "1 2" means three rows in the file.
  std::string file = "MULTICUT\n2\n" + Object_Text(first) +
                     Object_Text(Jov_Create_Export_Object(3, 2, 12, "Stab 2", 0, nullptr)) +
                     "RESULTS\n1 2\n";
  // A row is its values, then number, location, label and second text: here number 5 at location
  // 0.25, with an empty second text.
  file += "1 2 3 4 5 6 7 8 9 10 11 12\n5 0.25 «Schnitt A» «»\n"_cp;
  file += "-1 -2 -3 -4 -5 -6 -7 -8 -9 -10 -11 -12\n6 0.5 «» «zweiter»\n"_cp;
  file += "0.125 0.25 0.375 0.5 0.625 0.75 0.875 1 1.125 1.25 1.375 1.5\n7 1.0 «C» «x»\n"_cp;
  return file;
}

// Follows Multi_File through the import: the arguments the tool gets, then rows, texts and set
// objects from the getters, and finally the empty state after freeing.
TEST_F(BeamCut_Import, MultiSetRowsAgainstTheFile) {
  Tool_Writes(Multi_File());
  const char* list[2] = {"LK 1", "LK 2"};
  ASSERT_EQ(Import_BeamCutMultiResults0(&component, 1, 2, 3, 4, 2, list), 3);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].path, dir + "\\ZezAdide.exe");
  // The first two numbers change places: the call passes 1, 2 and the tool receives "2", "1". The
  // set count and the names come last.
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{dir + "/Bauteil.EX2", "2", "1", "3", "4", "2",
                                                     "LK 1", "LK 2"}));
  EXPECT_EQ(Get_BeamCut_Row_Count(), 3);
  EXPECT_EQ(Get_BeamCut_Value_Count(), 12);
  float values[12];
  ASSERT_EQ(Get_BeamCut_Values(1, values, 12), 12);
  EXPECT_EQ(values[10], -11.0f);
  // The return value is the full row length, not the number copied, so a caller can pass a short
  // buffer and still learn the size needed. Row 2 rises in steps of 0.125, which makes values[3]
  // 0.5.
  ASSERT_EQ(Get_BeamCut_Values(2, values, 4), 12);  // four copied
  EXPECT_EQ(values[3], 0.5f);
  // Rows are numbered from zero across the sets in file order: row 0 is set 0, rows 1 and 2 are
  // set 1.
  EXPECT_EQ(Get_BeamCut_Number(0), 5);
  EXPECT_EQ(Get_BeamCut_Location(1), 0.5f);
  EXPECT_STREQ(Get_BeamCut_Text_Label(0), "Schnitt A");
  EXPECT_EQ(Get_BeamCut_Text_Second(0), nullptr);  // an empty text is none
  EXPECT_EQ(Get_BeamCut_Text_Label(1), nullptr);
  EXPECT_STREQ(Get_BeamCut_Text_Second(1), "zweiter");
  EXPECT_EQ(Get_BeamCut_Text_Info1(0), nullptr);
  EXPECT_EQ(Get_BeamCut_Set_Count(), 2);
  EXPECT_EQ(Get_BeamCut_Set_Rows(0), 1);
  EXPECT_EQ(Get_BeamCut_Set_Rows(1), 2);
  EXPECT_EQ(Get_BeamCut_Set_Rows(2), 0);
  ASSERT_NE(Get_BeamCut_Set_Object(0), nullptr);
  EXPECT_STREQ(Get_BeamCut_Set_Object(1)->id.name, "Stab 2");
  Jov_Type3_Data got;
  ASSERT_EQ(Jov_Get_Type3_Data(Get_BeamCut_Set_Object(0), &got), 1);
  EXPECT_EQ(got.doubles[0], 2.5);
  EXPECT_STREQ(got.text, "S1");
  // Outside the rows.
  EXPECT_EQ(Get_BeamCut_Values(3, values, 12), 0);
  EXPECT_EQ(Get_BeamCut_Text(0, 7), nullptr);
  Free_BeamCut_Results();
  // Getters stay callable after the release and answer 0 or null.
  EXPECT_EQ(Get_BeamCut_Number(0), 0);
  EXPECT_EQ(Get_BeamCut_Set_Object(0), nullptr);
}

// Damages one place of a good file per case and expects the import to drop everything, then checks
// that a leftover result file is not read.
TEST_F(BeamCut_Import, FilesThatDoNotFitGiveNothing) {
  const char* list[2] = {"LK 1", "LK 2"};
  std::string file = Multi_File();
  struct Case {
    std::string what, bytes;
  };
  // Three sets are announced while two objects follow, so the text RESULTS stands where the third
  // object should begin.
  std::string wrong_count = file;
  wrong_count.replace(wrong_count.find("MULTICUT\n2"), 10, "MULTICUT\n3");
  // The cut leaves the twelve values of the last row but removes its number, location and texts.
  std::string short_row = file.substr(0, file.rfind("7 1.0"));
  std::string open_label = file;
  open_label.replace(open_label.find("«C»"_cp), 4, "C»"_cp);
  std::string too_many = file;
  too_many.replace(too_many.find("RESULTS\n1 2"), 11, "RESULTS\n1 100000");
  const Case cases[] = {{"set count differs", wrong_count},
                        {"row cut short", short_row},
                        {"label without its opening mark", open_label},
                        {"too many rows", too_many}};
  for (const Case& c : cases) {
    calls.clear();
    Tool_Writes(c.bytes);
    EXPECT_EQ(Import_BeamCutMultiResults0(&component, 1, 2, 3, 4, 2, list), 0) << c.what;
    EXPECT_EQ(Get_BeamCut_Row_Count(), 0) << c.what;
    // In the case of the short row both set objects precede the error, so this shows that parts
    // already read are discarded too.
    EXPECT_EQ(Get_BeamCut_Set_Object(0), nullptr) << c.what;
  }
  // A result file of an earlier run is never taken for the user's choice.
  Write("ZezAdide.res", file);
  // This tool opens its window but writes nothing, as when the user leaves without choosing; the
  // good file from above would otherwise yield three rows.
  Plat_Set_Spawn_Handler([](const Plat_Spawn_Call&) {
    Plat_Open_JOV_Window(kToolTitle, 1);
    return 77;
  });
  EXPECT_EQ(Import_BeamCutMultiResults0(&component, 1, 2, 3, 4, 2, list), 0);
  EXPECT_FALSE(Exists("ZezAdide.res"));
}

// With n = 0 the argument list ends after the four numbers, and a null list is accepted.
TEST_F(BeamCut_Import, NoSetsMeansNoCountAndNoList) {
  Tool_Writes("MULTICUT\n0\nRESULTS\n");
  EXPECT_EQ(Import_BeamCutMultiResults0(&component, 1, 2, 3, 4, 0, nullptr), 0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{dir + "/Bauteil.EX2", "2", "1", "3", "4"}));
}

// Covers two refusals before the tool starts: its window is already open, or the number of sets is
// too large.
TEST_F(BeamCut_Import, OpenToolOrTooManySetsStartNothing) {
  Tool_Writes(Multi_File());
  // The open window has " - Stab 4" behind the tool's title, so the check must not demand an equal
  // title. The literal is split because the e after \xDF would be read as another hex digit.
  Plat_Open_JOV_Window(
      "JOV - Schnittgr\xF6\xDF"
      "enauswahl - Stab 4",
      -1);
  EXPECT_EQ(Import_BeamCutMultiResults0(&component, 1, 2, 3, 4, 0, nullptr), 0);
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  EXPECT_EQ(Plat_Message_Boxes()[0].lines,
            (std::vector<std::string>{"Das JOV-Werkzeug zur Auswahl von Schnittgrößen-"_cp,
                                      "sätzen ist bereits aktiv. Bitte schließen Sie"_cp,
                                      "das Fenster und versuchen es erneut."}));
  EXPECT_TRUE(calls.empty());

  // The refusal of eleven sets is printed rather than shown in a box, hence the capture.
  testing::internal::CaptureStdout();
  EXPECT_EQ(Import_BeamCutMultiResults0(&component, 1, 2, 3, 4, 11, nullptr), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Import_BeamCutMultiResults0: n=11 ? to much :-(\n");
  EXPECT_TRUE(calls.empty());
}

TEST_F(BeamCut_Import, ComponentInAnArchiveIsUnpackedAndRemoved) {
  Write("ZezAdide.exe", "");
  Write("bauteil.7z", "archive");
  // A count of 1 with an archive path in text7 leads to unpacking; the other tests leave both
  // zeroed and hand over the .EX2 file beside text4.
  component.count = 1;
  std::snprintf(component.text7, sizeof component.text7, "%s/bauteil.7z", dir.c_str());
  std::string command;
  Plat_Set_System_Handler([&](const std::string& c) {
    command = c;
    Write("AAAA.EX2", "exchange");  // what the archive tool unpacks
    return 0;
  });
  Plat_Set_Spawn_Handler([&](const Plat_Spawn_Call& call) {
    EXPECT_EQ(call.args[0], dir + "\\AAAA.EX2");
    EXPECT_TRUE(Exists("AAAA.EX2"));
    // A valid file with zero rows. The 0 returned below therefore does not mean failure, and the
    // command and the spawn count show that the import went through.
    Write("ZezAdide.res", "V:1\n0 6\n");
    Plat_Open_JOV_Window(kToolTitle, 1);
    return 77;
  });
  EXPECT_EQ(Import_BeamCutResults0(&component, 1, 2, 3, 4), 0);
  // The e command unpacks without folder names, so AAAA.EX2 lands directly in dir, where the tool
  // is told to look. With the output sent to 7zprot.txt a question would go unseen, and -y answers
  // it in advance.
  EXPECT_EQ(command, dir + "\\7za e \"" + dir + "/bauteil.7z\" AAAA.EX2 -o\"" + dir + "\" -y > \"" +
                         dir + "\\7zprot.txt\"");
  EXPECT_FALSE(Exists("AAAA.EX2"));
  EXPECT_EQ(Plat_Spawn_Calls().size(), 1u);

  // An archive that cannot be unpacked ends the import before the tool.
  Plat_Set_System_Handler([](const std::string&) { return 2; });
  EXPECT_EQ(Import_BeamCutResults0(&component, 1, 2, 3, 4), 0);
  // Still the one start from the first import.
  EXPECT_EQ(Plat_Spawn_Calls().size(), 1u);
}

TEST_F(BeamCut_Import, TheComponentChosenBeforeIsOffered) {
  Tool_Writes("V:1\n1 1\n2.5 3 0.75 «a» «b»\n"_cp);
  // This import leaves its component behind as the one offered by the next call, which takes no
  // component.
  ASSERT_EQ(Import_BeamCutResults0(&component, 1, 2, 3, 4), 1);
  Plat_Script_Push("answer", "yes");
  ASSERT_EQ(Import_BeamCutResults(1, 2, 3, 4), 1);
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  EXPECT_EQ(Plat_Message_Boxes()[0].lines,
            (std::vector<std::string>{"Gleiches Bauteil", "(" + dir + "/Bauteil)", "wie zuvor?"}));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].args[0], dir + "/Bauteil.EX2");
  // No: the component selection runs, and without a choice nothing is imported.
  Write("JOVOSelct.exe", "");
  Plat_Script_Push("answer", "no");
  EXPECT_EQ(Import_BeamCutResults(1, 2, 3, 4), 0);
  // The handler of Tool_Writes answers -1 for JOVOSelct.exe before recording it, so calls stays at
  // two while Plat_Spawn_Calls lists the attempt.
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(Plat_Spawn_Calls().back().path, dir + "\\JOVOSelct.exe");
  // The selection tool not installed: its notice, and nothing imported.
  std::remove(Path("JOVOSelct.exe").c_str());
  const std::size_t spawned = Plat_Spawn_Calls().size();
  Plat_Script_Push("answer", "no");
  EXPECT_EQ(Import_BeamCutResults(1, 2, 3, 4), 0);
  EXPECT_EQ(Plat_Spawn_Calls().size(), spawned);
  EXPECT_EQ(Plat_Message_Boxes().back().lines,
            (std::vector<std::string>{"Das JOV-Werkzeug", "-JOVOSelct.exe-",
                                      "ist nicht installiert!"}));
  // The row from the earlier successful import is gone as well.
  EXPECT_EQ(Get_BeamCut_Row_Count(), 0);
}

TEST_F(BeamCut_Import, MissingToolIsReportedAndNothingImported) {
  // No ZezAdide.exe in the program directory: reported before any component
  // is asked for, extracted or the tool started.
  Plat_Set_Spawn_Handler([this](const Plat_Spawn_Call&) {
    // Would deliver a valid row, so an import that started the tool in spite of the missing file
    // would show up in the checks below.
    Write("ZezAdide.res", "V:1\n1 1\n2.5 3 0.75 «a» «b»\n"_cp);
    return 77;
  });
  const char* list[1] = {"LK 1"};
  EXPECT_EQ(Import_BeamCutMultiResults(1, 2, 3, 4, 1, list), 0);
  EXPECT_EQ(Import_BeamCutResults0(&component, 1, 2, 3, 4), 0);
  EXPECT_TRUE(Plat_Spawn_Calls().empty());
  EXPECT_TRUE(Plat_System_Calls().empty());
  ASSERT_EQ(Plat_Message_Boxes().size(), 2u);
  for (const Plat_Message_Box& box : Plat_Message_Boxes()) {
    EXPECT_EQ(box.title, "Installationsproblem");
    EXPECT_EQ(box.lines, (std::vector<std::string>{"Das JOV-Werkzeug", "-ZezAdide.exe-",
                                                   "ist nicht installiert!"}));
  }
  EXPECT_EQ(Get_BeamCut_Row_Count(), 0);
  EXPECT_EQ(Plat_Script_Pending(), 0);
}

// Reads a V: file whose rows are followed by an information block: its row count, then five texts
// for each row.
TEST_F(BeamCut_Import, SingleSetWithInformationTexts) {
  const std::string long_label(300, 'L');
  Tool_Writes(
      "V:3\n2 3\n"
      "1.5 -2 0.25\n4 0.5 «"_cp +
      long_label +
      "» «zwei»\n"_cp
      "7 8 9\n5 1.5 «» «»\n"
      "2 Info\n«i1» «i2» «i3» «i4» «i5»\n«j1» «» «j3» «j4» «j5»\n"_cp);
  ASSERT_EQ(Import_BeamCutResults0(&component, 1, 2, 3, 4), 2);
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{dir + "/Bauteil.EX2", "2", "1", "3", "4"}));
  EXPECT_EQ(Get_BeamCut_Value_Count(), 3);
  float v[3];
  ASSERT_EQ(Get_BeamCut_Values(0, v, 3), 3);
  EXPECT_EQ(v[1], -2.0f);
  EXPECT_EQ(Get_BeamCut_Location(1), 1.5f);
  EXPECT_EQ(std::string(Get_BeamCut_Text_Label(0)), std::string(255, 'L'));  // cut at 255
  EXPECT_STREQ(Get_BeamCut_Text_Second(0), "zwei");  // not shifted by the long one
  EXPECT_STREQ(Get_BeamCut_Text_Info1(0), "i1");
  EXPECT_STREQ(Get_BeamCut_Text_Info5(0), "i5");
  // An empty text reads as null but keeps its place, so "j3" is still the third one.
  EXPECT_EQ(Get_BeamCut_Text_Info2(1), nullptr);
  EXPECT_STREQ(Get_BeamCut_Text_Info3(1), "j3");
  // Set counts belong to MULTICUT files; a single set reports none although it has rows.
  EXPECT_EQ(Get_BeamCut_Set_Count(), 0);
}

// Feeds the reader directly from a stream, without tool or fixture, so the results must be freed
// at the end of the test.
TEST(BeamCut_Read, SingleSetCountsAreChecked) {
  struct Case {
    const char* bytes;
    int rows;
  };
  // \xAE and \xAF are the marks « and » in code page 850; the literals are split where a following
  // a would extend the escape. In the first case "1 2" announces one row of two values, so 1 and 2
  // are values, 3 is the number and 0.5 the location.
  const Case cases[] = {
      {"V:1\n1 2\n1 2 3 0.5 \xAE"
       "a\xAF \xAE\xAF\n",
       1},                                                     // no information texts
      {"V:1\n1 2\n1 2 3 0.5 \xAE\xAF \xAE\xAF\n7 Info\n", 1},  // count differs: ignored
      {"V:1\n1 2\n1 2 3 0.5 \xAE\xAF \xAE\xAF\n1 Info\n\xAE"
       "a\xAF",
       1},                                           // cut short: kept
      {"1\n1 2\n", 0},                               // no version
      {"V:1\n-1 2\n", 0},                            // negative rows
      {"V:1\n1 2000\n", 0},                          // too many values per row
      {"V:1\n2 1\n1 2 0.5 \xAE\xAF \xAE\xAF\n", 0},  // a row missing
  };
  for (const Case& c : cases) {
    FILE* f = Test_Stream_Of(c.bytes);
    EXPECT_EQ(Jov_Read_BeamCut_Single(f), c.rows) << c.bytes;
    // A failed read also clears what the case before it had stored, so the count is 0 and not the
    // old 1.
    EXPECT_EQ(Get_BeamCut_Row_Count(), c.rows) << c.bytes;
    std::fclose(f);
  }
  // The shortened information block again, now looking at the texts: the one before the cut is
  // kept and the others are null.
  FILE* f = Test_Stream_Of(
      "V:1\n1 2\n1 2 3 0.5 \xAE\xAF \xAE\xAF\n1 Info\n\xAE"
      "a\xAF");
  ASSERT_EQ(Jov_Read_BeamCut_Single(f), 1);
  EXPECT_STREQ(Get_BeamCut_Text_Info1(0), "a");
  EXPECT_EQ(Get_BeamCut_Text_Info2(0), nullptr);
  std::fclose(f);
  Free_BeamCut_Results();
}

TEST_F(BeamCut_Import, ToolCheck) {
  EXPECT_EQ(Jov_Check_ZezAdide(), 0);
  Write("ZezAdide.exe", "#!/bin/sh\n");
  // Stricter than the import, which accepts the plain file that Tool_Writes creates in the same
  // way.
  EXPECT_EQ(Jov_Check_ZezAdide(), 0);  // present but not executable
  ::chmod(Path("ZezAdide.exe").c_str(), 0755);
  EXPECT_EQ(Jov_Check_ZezAdide(), 1);
  ::unsetenv("EXEC");
  // The executable is still in place; without the environment variable EXEC it is not found.
  EXPECT_EQ(Jov_Check_ZezAdide(), 0);
}

}  // namespace
