#include "nad/param_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "nad/block_io.h"
#include "nad/set_file.h"
#include "nad/set_selection.h"
#include "nad_test_env.h"
#include "platform/cp850.h"
#include "test_streams.h"

namespace {

class ParamSetTest : public NadTest {
 protected:
  // Writes user set n with a name and a recognisable EC2 value.
  static void Write_User_Set(int n, const char* name, double alpha_cc) {
    Nad_Param_Set set;
    Nad_Init_Standard_Set(&set);
    set.code = 40 + n;
    set.base_code = 0;
    Nad_Copy_Bounded(set.name, Nad_Name_Size, name);
    set.ec2.alpha_cc = alpha_cc;
    ASSERT_EQ(Nad_Write_Set_File(n, &set), 1);
  }
  static void Expect_German_EC2(const Nad_EC2_Params* p) {
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->base_code, 18);
    EXPECT_DOUBLE_EQ(p->gamma_c[0], 1.5);
    EXPECT_DOUBLE_EQ(p->gamma_c[3], 1.3);
    EXPECT_DOUBLE_EQ(p->gamma_s[3], 1.0);
    EXPECT_DOUBLE_EQ(p->alpha_cc, 0.85);
  }
  static int Fallback_Messages() {
    int n = 0;
    for (const Plat_Message_Box& box : Plat_Message_Boxes())
      for (const std::string& line : box.lines)
        if (line.find("Deutschland.NAD ist nicht lesbar") != std::string::npos) ++n;
    return n;
  }
  static bool Said(const std::string& text) {
    for (const Plat_Message_Box& box : Plat_Message_Boxes())
      for (const std::string& line : box.lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ParamSetTest, AccessorBeforeAnyLoadAnswersTheGermanSet) {
  Use_Host_Tree();
  Expect_German_EC2(Nad_Get_EC2_Params());
  const Nad_Param_Set* set = Nad_Get_Active_Set();
  EXPECT_EQ(set->code, 18);
  EXPECT_STREQ(set->name, "Deutschland");
  EXPECT_EQ(Nad_Get_Base_Code(), 18);
  EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
  EXPECT_EQ(Nad_Get_Active_Code(), 18);
  EXPECT_EQ(Nad_Get_EC1_Params()->table_choice, 2);
  EXPECT_DOUBLE_EQ(Nad_Get_EC6_Params()->gamma_M[1], 1.3);
  EXPECT_EQ(Fallback_Messages(), 0);
}

// A set's files are read once per process: switching sets and back (as the
// material safety factors do several times a run) copies what was read, even
// when the files have gone meanwhile; a user set written anew and a
// forgetting of the loaded sets read the files again.
TEST_F(ParamSetTest, SetsAreReadOncePerProcess) {
  // A copy of the host's data folder whose German set can be taken away.
  std::filesystem::copy(Host_Tree("DATA"), scratch_ / "DATA",
                        std::filesystem::copy_options::recursive);
  ::setenv("DATA", (scratch_ / "DATA").c_str(), 1);
  Use_Scratch_Dram();
  Write_User_Set(1, "Eins", 0.91);
  Nad_Set_Active_Name("Deutschland");
  Expect_German_EC2(Nad_Get_EC2_Params());
  const double table_value = Nad_Get_EC1_Params()->data[0];
  Nad_Set_Active_Name("Eins");
  EXPECT_DOUBLE_EQ(Nad_Get_EC2_Params()->alpha_cc, 0.91);

  ASSERT_TRUE(std::filesystem::remove(scratch_ / "DATA/NAD/Deutschland.NAD"));
  ASSERT_TRUE(std::filesystem::remove(scratch_ / "DATA/NAD/WUSL-Tabs.val"));
  for (int k = 0; k < 3; ++k) {
    Nad_Set_Active_Name("Deutschland");
    Expect_German_EC2(Nad_Get_EC2_Params());
    EXPECT_EQ(Nad_Get_EC1_Params()->data[0], table_value);
    Nad_Set_Active_Name("Eins");
  }
  EXPECT_EQ(Fallback_Messages(), 0);  // the file's set, not the built-in fallback

  // A user set written anew is read anew.
  Write_User_Set(1, "Eins", 0.93);
  Nad_Set_Active_Name("Eins");
  EXPECT_DOUBLE_EQ(Nad_Get_EC2_Params()->alpha_cc, 0.93);
  // Forgotten: the German set is read again, and its file is gone.
  Nad_Forget_Loaded_Sets();
  Nad_Set_Active_Name("Deutschland");
  EXPECT_EQ(Fallback_Messages(), 1);
}

TEST_F(ParamSetTest, OtherHostFoldersAreOtherSets) {
  // The sets are kept while DATA names the same folder (whatever string
  // holds it), and read anew once it names another.
  const std::string data = scratch_ / "DATA";
  std::filesystem::copy(Host_Tree("DATA"), data, std::filesystem::copy_options::recursive);
  ::setenv("DATA", data.c_str(), 1);
  Use_Scratch_Dram();
  Nad_Set_Active_Name("Deutschland");
  Expect_German_EC2(Nad_Get_EC2_Params());
  ASSERT_TRUE(std::filesystem::remove(scratch_ / "DATA/NAD/Deutschland.NAD"));
  ::setenv("DATA", std::string(data).c_str(), 1);
  Nad_Set_Active_Name("Deutschland");
  EXPECT_EQ(Fallback_Messages(), 0);
  ::setenv("DATA", (data + "/").c_str(), 1);
  Nad_Set_Active_Name("Deutschland");
  EXPECT_EQ(Fallback_Messages(), 1);
}

TEST_F(ParamSetTest, AccessorWithoutDataGivesGermanDefaultsAndOneMessage) {
  Expect_German_EC2(Nad_Get_EC2_Params());
  EXPECT_STREQ(Nad_Get_Active_Set()->name, "Deutschland");
  EXPECT_EQ(Fallback_Messages(), 1);
  // Switching away and back, as the material safety factors do, says it once only.
  Nad_Set_Active_Name("EC-Standardparameter");
  EXPECT_DOUBLE_EQ(Nad_Get_EC2_Params()->gamma_c[3], 1.2);
  Nad_Set_Active_Name("Deutschland");
  Expect_German_EC2(Nad_Get_EC2_Params());
  EXPECT_EQ(Fallback_Messages(), 1);
}

TEST_F(ParamSetTest, FallbackMessageReachesStderrInARunWithoutWindows) {
  Plat_Set_Message_Echo(1);
  testing::internal::CaptureStderr();
  Nad_Get_EC2_Params();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("WARNUNG: Die Parameterdatei NAD\\Deutschland.NAD ist nicht lesbar"),
            std::string::npos)
      << err;
}

// A run without windows (refresh) has its sink switched off: no box, but
// the line still reaches stderr.
TEST_F(ParamSetTest, FallbackMessageGoesToStderrWhileMessagesAreOff) {
  Msg_Switch_Off();
  testing::internal::CaptureStderr();
  Expect_German_EC2(Nad_Get_EC2_Params());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(err,
            "WARNUNG: Die Parameterdatei NAD\\Deutschland.NAD ist nicht lesbar, es gelten die "
            "eingebauten Werte des deutschen Nationalen Anhangs!\n");
}

// A German set file that opens well but whose EC2 block cannot be read whole
// would leave recommended values (alpha_cc 1.0, gamma_c 1.2 accidental) under
// the German name: it counts as unreadable.
TEST_F(ParamSetTest, GermanFileWithoutAWholeEC2BlockGivesGermanDefaults) {
  std::ifstream in(Host_Tree("DATA/NAD/Deutschland.NAD"), std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t ec2 = shipped.find("#EC2\n");
  const std::size_t ec3 = shipped.find("\n\n#EC3\n");
  ASSERT_NE(ec2, std::string::npos);
  ASSERT_NE(ec3, std::string::npos);
  const std::size_t line2 = shipped.find('\n', shipped.find('\n', ec2) + 1);
  const std::string cases[] = {
      shipped.substr(0, line2) + "\n 0.5 x\n" + shipped.substr(ec3),  // cut inside
      shipped.substr(0, ec2) + shipped.substr(ec3 + 2),               // no EC2 block
      "NAD/Version\n",                                                // no version line
  };
  std::filesystem::create_directories(scratch_ / "DATA/NAD");
  ::setenv("DATA", (scratch_ / "DATA").c_str(), 1);
  for (const std::string& file : cases) {
    Reset_Nad();
    Plat_Clear_Message_Boxes();
    scratch_.Write("DATA/NAD/Deutschland.NAD", file);
    Expect_German_EC2(Nad_Get_EC2_Params());
    EXPECT_STREQ(Nad_Get_Active_Set()->name, "Deutschland");
    EXPECT_EQ(Fallback_Messages(), 1);
    // The word that stopped the block is named with its place (line 1 of the
    // block holds 14 values, "x" is the 16th).
    if (&file == &cases[0]) {
      EXPECT_TRUE(
          Said("NAD\\Deutschland.NAD, Block #EC2, Wert Nr. 16: der Wert \"x\" ist keine Zahl"));
    }
    Nad_EC2_Params r{};
    Nad_Init_EC2_Deutschland(&r);
    Expect_German_EC2(&r);
    EXPECT_EQ(Fallback_Messages(), 1);  // once per process
  }
}

TEST_F(ParamSetTest, ListBuiltFirstStillLoadsTheGermanSet) {
  Use_Host_Tree();
  Nad_Build_Set_List();
  EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
  EXPECT_EQ(Nad_Get_Active_Code(), 18);
  Expect_German_EC2(Nad_Get_EC2_Params());
}

TEST_F(ParamSetTest, ListStopsAtTheFirstMissingFile) {
  Use_Host_Tree();
  Write_User_Set(1, "Eins", 0.91);
  Write_User_Set(2, "Zwei", 0.92);
  Write_User_Set(4, "Vier", 0.94);
  Nad_Build_Set_List();
  ASSERT_EQ(Nad_Get_Set_Count(), 4);
  EXPECT_EQ(Nad_Get_Set_Slot(0)->name, "EC-Standardparameter");
  EXPECT_EQ(Nad_Get_Set_Slot(0)->code, 19);
  EXPECT_EQ(Nad_Get_Set_Slot(1)->name, "Deutschland");
  EXPECT_EQ(Nad_Get_Set_Slot(3)->name, "Zwei");
  EXPECT_EQ(Nad_Get_Set_Slot(3)->code, 42);
  EXPECT_EQ(Nad_Get_Set_Slot(3)->file_number, 2);
  EXPECT_EQ(Nad_Get_Set_Slot(4), nullptr);
  // Without DRAM only the built-in sets.
  ::unsetenv("DRAM");
  Nad_Build_Set_List();
  EXPECT_EQ(Nad_Get_Set_Count(), 2);
}

TEST_F(ParamSetTest, UserSetIsLoadedAndShownAsUserDefined) {
  Use_Host_Tree();
  Write_User_Set(1, "Eins", 0.91);
  Nad_Set_Active_Name("Eins");
  EXPECT_STREQ(Nad_Get_Active_Name(), "Eins");
  EXPECT_STREQ(Nad_Get_Active_Display_Name(), "Eins (benutzerdefiniert)");
  EXPECT_EQ(Nad_Get_Active_Code(), 41);
  EXPECT_DOUBLE_EQ(Nad_Get_EC2_Params()->alpha_cc, 0.91);
  EXPECT_EQ(Nad_Get_Active_Set()->user_set, 1);
  EXPECT_EQ(Nad_Get_Base_Code(), 0);
  Nad_Set_Active_Name("EC-Standardparameter");
  EXPECT_STREQ(Nad_Get_Active_Display_Name(), "EC-Standardparameter");
  EXPECT_EQ(Nad_Get_Active_Set()->user_set, 0);
  EXPECT_EQ(Sheets_Titled("Warnung"), 0);
}

TEST_F(ParamSetTest, NullAndLocalDefinitionsActivateGermanyWithoutWarning) {
  Use_Host_Tree();
  Nad_Set_Active_Name("EC-Standardparameter");
  Nad_Set_Active_Name(nullptr);
  EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
  Nad_Set_Active_Name("EC-Standardparameter");
  Nad_Set_Active_Name("lokale Definitionen");
  EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
  Expect_German_EC2(Nad_Get_EC2_Params());
  EXPECT_EQ(Sheets_Titled("Warnung"), 0);
}

TEST_F(ParamSetTest, MissingSetTakesGermanyWithWarningBox) {
  Use_Host_Tree();
  Nad_Set_Active_Name("Gibt es nicht");
  EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
  Expect_German_EC2(Nad_Get_EC2_Params());
  ASSERT_EQ(Sheets_Titled("Warnung"), 1);
  const Plat_Sheet& sheet = Plat_Sheets().back();
  bool requested = false;
  for (const std::string& item : sheet.items)
    if (item.find("Gibt es nicht") != std::string::npos) requested = true;
  EXPECT_TRUE(requested);
  EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
}

TEST_F(ParamSetTest, NoWindowInARunWithoutMessages) {
  Use_Host_Tree();
  Msg_Switch_Off();
  Plat_Script_Push("sheet", "2");  // an answer that no sheet may take
  Nad_Set_Active_Name("Gibt es nicht");
  EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
  Nad_Set_Active_Name("EC-Standardparameter");
  Nad_Select_Set();
  EXPECT_STREQ(Nad_Get_Active_Name(), "EC-Standardparameter");
  EXPECT_DOUBLE_EQ(Nad_Get_EC2_Params()->gamma_c[3], 1.2);
  Nad_Edit_Display_Options();
  EXPECT_EQ(Plat_Sheets().size(), 0u);
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(ParamSetTest, WarningBoxButtonOpensTheSelection) {
  Use_Host_Tree();
  Plat_Script_Push("sheet", "4");  // the warning's selection button
  Plat_Script_Push("sheet", "2");  // OK in the selection sheet
  Nad_Set_Active_Name("Gibt es nicht");
  EXPECT_EQ(Sheets_Titled("Warnung"), 1);
  EXPECT_EQ(Sheets_Titled("Nationale Anwendungsdokumente"), 1);
  EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
}

TEST_F(ParamSetTest, ActiveNameInAnInputFile) {
  Use_Host_Tree();
  Write_User_Set(1, "Eins", 0.91);
  Nad_Set_Active_Name("Eins");
  FILE* f = std::tmpfile();
  std::fprintf(f, "anything before\n");
  Nad_Write_Active_Name(f);
  EXPECT_EQ(Test_Stream_All(f), "anything before\n\n\nACTIV_NADNAME\n«Eins»\n"_cpv);
  Nad_Set_Active_Name("Deutschland");
  Nad_Read_Active_Name(f);
  std::fclose(f);
  EXPECT_STREQ(Nad_Get_Active_Name(), "Eins");
  EXPECT_DOUBLE_EQ(Nad_Get_EC2_Params()->alpha_cc, 0.91);
  // Without the keyword, or with an empty name: Deutschland.
  f = Test_Stream_Of("ACTIV_NADNAME\n«»\n"_cp);
  Nad_Read_Active_Name(f);
  std::fclose(f);
  EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
  Expect_German_EC2(Nad_Get_EC2_Params());
}

TEST_F(ParamSetTest, ExportWritesTheActiveSet) {
  Use_Host_Tree();
  const std::string prefix = scratch_ / "POS1";
  Nad_Export_Active_Set(prefix.c_str());
  std::ifstream shipped(Host_Tree("DATA/NAD/Deutschland.NAD"), std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(shipped)),
                             std::istreambuf_iterator<char>());
  // Reading the shipped file and writing it again gives the same bytes.
  EXPECT_EQ(scratch_.Read("POS1_EC2.NAD"), expected);
}

TEST_F(ParamSetTest, PartPointersStayValidAcrossLoads) {
  Use_Host_Tree();
  Nad_EC2_Params* ec2 = Nad_Get_EC2_Params();
  Nad_Set_Active_Name("EC-Standardparameter");
  EXPECT_EQ(ec2, Nad_Get_EC2_Params());
  EXPECT_DOUBLE_EQ(ec2->alpha_cc, 1.0);
  EXPECT_EQ(Nad_Get_Active_Code(), 19);
  EXPECT_STREQ(Nad_Get_Active_Set()->name, "EC-Standardparameter");
}

TEST_F(ParamSetTest, SwitchingSetsLeavesNoTableOfTheSetBefore) {
  Use_Host_Tree();
  const Nad_EC1_Params* ec1 = Nad_Get_EC1_Params();
  ASSERT_TRUE(ec1->tables[0]);
  EXPECT_EQ(ec1->tables[0]->has_values, 1);  // German snow load zones
  EXPECT_DOUBLE_EQ(ec1->tables[0]->values[0], 0.65);
  Nad_Set_Active_Name("EC-Standardparameter");
  ASSERT_TRUE(ec1->tables[0]);  // still defined
  EXPECT_EQ(ec1->tables[0]->has_values, 0);
  EXPECT_FALSE(ec1->tables[0]->value_title);
  EXPECT_EQ(ec1->tables[8]->has_values, 1);  // c_dir, c_season of the recommended set
  EXPECT_EQ(ec1->table_choice, 1);
}

// A sheet toolkit that records the list's click regions and clicks one row
// when the list area handles an event.
struct Fake_Toolkit {
  static inline int* click_target = nullptr;
  static inline int click_row = -1;
  static inline int rows_painted = 0;
  static Nad_Sheet_Toolkit Make() {
    Nad_Sheet_Toolkit tk{};
    tk.create_area = [](int, int, int, int, int v, int) { return v ? 1 : 0; };
    tk.set_area_background = [](int, int) {};
    tk.clear_area = [](int) { rows_painted = 0; };
    tk.delete_area = [](int) {};
    tk.update_area = [](int) {};
    tk.handle_event = [](int area) {
      if (area != 1 || !click_target) return 0;
      *click_target = click_row;
      return 1;
    };
    tk.scroll_to_rect = [](int, int, int, int, int) {};
    tk.add_text = [](int, int, int, const char*, int, int, int) {};
    tk.add_line = [](int, int, int, int, int, int) {};
    tk.add_rectangle = [](int, int, int, int, int, int) {};
    tk.add_user_drawing = [](int, int, int, int, int, const void*,
                             void (*)(int, int, int, int, const void*)) {};
    tk.add_click_region = [](int, int, int, int, int, int* target, int) {
      click_target = target;
      ++rows_painted;
    };
    tk.add_image_button = [](int, int, int, int, int, const char*, int, int, const char*, int,
                             int*) {};
    tk.add_radio_button = [](int, int, int, const char*, int, int, int, int*) {};
    tk.label_width = [](const char* text, int) { return 8 * static_cast<int>(std::strlen(text)); };
    return tk;
  }
};

TEST_F(ParamSetTest, SelectionTakesTheClickedRowOnOk) {
  Use_Host_Tree();
  const Nad_Sheet_Toolkit tk = Fake_Toolkit::Make();
  Nad_Set_Sheet_Toolkit(&tk);
  Fake_Toolkit::click_row = 0;
  Plat_Script_Push("sheet", "1");
  Plat_Script_Push("sheet", "2");
  Nad_Select_Set();
  EXPECT_EQ(Fake_Toolkit::rows_painted, 2);
  EXPECT_STREQ(Nad_Get_Active_Name(), "EC-Standardparameter");
  EXPECT_DOUBLE_EQ(Nad_Get_EC2_Params()->gamma_c[3], 1.2);
}

TEST_F(ParamSetTest, CancelAfterClickingKeepsThePreviousSet) {
  Use_Host_Tree();
  const Nad_Sheet_Toolkit tk = Fake_Toolkit::Make();
  Nad_Set_Sheet_Toolkit(&tk);
  Nad_Get_EC2_Params();
  Fake_Toolkit::click_row = 0;
  Plat_Script_Push("sheet", "1");
  Plat_Script_Push("sheet", "3");
  Nad_Select_Set();
  EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
  Expect_German_EC2(Nad_Get_EC2_Params());
}

TEST_F(ParamSetTest, HeadlessSelectionWithoutAnswerKeepsTheSet) {
  Use_Host_Tree();
  Nad_Set_Active_Name("EC-Standardparameter");
  Nad_Select_Set();
  EXPECT_STREQ(Nad_Get_Active_Name(), "EC-Standardparameter");
  ASSERT_EQ(Sheets_Titled("Nationale Anwendungsdokumente"), 1);
  EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
  const std::vector<std::string>& items = Plat_Sheets().back().items;
  EXPECT_NE(std::find(items.begin(), items.end(), "help NAD_SELECTION_SHEET"), items.end());
}

}  // namespace
