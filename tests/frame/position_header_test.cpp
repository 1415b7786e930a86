// The position header file in each of its forms, and the frame's error
// boxes, error list, copied text blocks and quoted fields.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/filenames.h"
#include "frame/error_boxes.h"
#include "frame/position_header.h"
#include "frame/startup.h"
#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/oli_layout.h"
#include "platform/pixel.h"
#include "platform/test_temp_dir.h"
#include "test_streams.h"

namespace {

// Appends the whole string each time, so a letter of two UTF-8 bytes can be repeated, which
// std::string(n, ch) cannot do. A count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(PositionHeader, FileNameTakesFourCharactersOfTheIdentifier) {
  char buffer[261];
  // The identifier is cut from its very start, with drive and separator counted: the four
  // characters here are D, the colon, the backslash and P, so the folder PROJ is not kept.
  ASSERT_TRUE(Dst_Build_Header_Filename("D:\\PROJ\\POS1", "_03.TXT", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "D:\\P_03.TXT");
  ASSERT_TRUE(Dst_Build_Header_Filename("AB", "_07.TXT", buffer, sizeof buffer));
  // An identifier shorter than four characters is used whole, without padding.
  EXPECT_STREQ(buffer, "AB_07.TXT");
  // Characters, not bytes: a UTF-8 letter whole; a byte that starts none
  // (code page 850) as one character.
  ASSERT_TRUE(Dst_Build_Header_Filename("St\u00FCtze", "_01.TXT", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "St\u00FCt_01.TXT");
  ASSERT_TRUE(Dst_Build_Header_Filename("St\x81tze", "_01.TXT", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "St\x81t_01.TXT");
  // The four are the euro sign (3 bytes), ä (2 bytes), the lone byte C3 and x, seven bytes in all;
  // ß falls away. C3 opens a two-byte sequence in UTF-8, but x does not continue it, so it counts
  // by itself. The hex escape ends before x, which is no hex digit.
  ASSERT_TRUE(Dst_Build_Header_Filename("\u20AC\u00E4\xC3x\u00DF", "_01.TXT", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "\u20AC\u00E4\xC3x_01.TXT");
  // "POS1_03.TXT" has 11 characters and needs a twelfth byte for the terminating zero, so a size
  // of 11 is one too small and the result is null.
  EXPECT_EQ(Dst_Build_Header_Filename("POS1", "_03.TXT", buffer, 11), nullptr);
}

// The cases run in order on one file name, and the reader keeps number and name between calls. A
// value left over from the case before therefore shows up: "two lines only" expects an empty name
// right after a case that set "Name".
TEST(PositionHeader, Forms) {
  Test_Temp_Dir dir;
  struct Case {
    const char* what;
    std::string content;
    // 1 does not mean that nothing was read: "two lines only" gives 1 and still leaves the number
    // 15. A single line without a colon gives 0, with an empty name.
    int result;
    // Expected text is in code page 850, one byte a letter, whichever encoding the content has;
    // hence the _cp literals.
    std::string number;
    std::string name;
  } cases[] = {
      {"colon line", "12A:Stuetze Achse B\n", 0, "12A", "Stuetze Achse B"},
      {"colon line without line end", "7:Decke", 0, "7", "Decke"},
      {"colon line, Windows line end", "12A:Stuetze Achse B\r\n", 0, "12A", "Stuetze Achse B"},
      {"no colon", "Pos 17\n", 0, "Pos 17", ""},
      {"number cut to 6", "1234567890:Name\n", 0, "123456", "Name"},
      {"name cut to 50", "1:" + std::string(60, 'n') + "\n", 0, "1", std::string(50, 'n')},
      {"lines 2 and 3", "Kopf\n4711\nUnterzug im Erdgeschoss\n", 0, "4711", "Unterzug im Erdgeschoss"},
      {"line 2 of seven digits", "Kopf\n1234567\nName\n", 0, "123456", "Name"},
      {"two lines only", "Kopf\n15\n", 1, "15", ""},
      {"empty file", "", 1, "", ""},
      // A first line beyond 100 characters is cut there, and its rest is
      // not taken for line 2.
      {"too long colon line", "9:" + std::string(150, 'x') + "\n", 0, "9",
       std::string(50, 'x')},
      {"too long line 2", "Kopf\n123456789012345\nName\n", 0, "123456", "Name"},
      // Code page 850, as the host writes it, and UTF-8, as an editor of
      // today does: both give the same letters. Limits count letters.
      {"code page 850", "1:Innenst\x81tze\n", 0, "1", "Innenstütze"_cp},
      {"UTF-8", "1:Innenst\xC3\xBCtze\n", 0, "1", "Innenstütze"_cp},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" "1:Decke\n", 0, "1", "Decke"},
      {"UTF-8, three lines", "Kopf\nÜ12\nWand Achse ß\n", 0, "Ü12"_cp, "Wand Achse ß"_cp},
      {"UTF-8 name cut to 50 letters", "1:" + Repeat("ä", 60) + "\n", 0, "1",
       Repeat("ä"_cp, 50)},
      {"UTF-8 line beyond its raw length", "1:" + Repeat("ö", 300) + "\n", 0, "1",
       Repeat("ö"_cp, 50)},
      {"code page 850 line beyond its raw length", "1:" + std::string(500, '\x81') + "\n", 0,
       "1", std::string(50, '\x81')},
      {"UTF-8 letter without a code-page-850 form", "1:Stütze €\n", 0, "1", "Stütze ?"_cp},
      // An editor's typographic signs as their nearest sign.
      {"UTF-8 dashes, quotes, ellipsis, blanks",
       "1:Stütze A\u20133\u00A0\u201EOst\u201C \u2018W\u2019 \u2014 \u2026\u202F5\n", 0, "1",
       "Stütze A-3\u00A0\"Ost\" 'W' - ... 5"_cp},
      // One byte that is no UTF-8 makes the file code page 850.
      {"mixed", "Kopf\n7\nSt\x81tze \xC3\xBC\n", 0, "7", "Stütze ├╝"_cp},
  };
  for (const Case& c : cases) {
    dir.Write("P_03.TXT", c.content);
    EXPECT_EQ(Read_Position_Header_File((dir / "P_03.TXT").c_str()), c.result) << c.what;
    // The std::string on the right makes this a comparison of contents. Between two C strings
    // EXPECT_EQ would compare pointers, which is why other tests here use EXPECT_STREQ.
    EXPECT_EQ(Dst_Get_Position_Number(), c.number) << c.what;
    EXPECT_EQ(Dst_Get_Position_Name(), c.name) << c.what;
  }
}

// A character without a code-page-850 form and no near sign is named on
// stderr once, however often it stands in the header; mapped signs are not.
TEST(PositionHeader, UnmappableCharacterNamedOnceOnStderr) {
  Test_Temp_Dir dir;
  // Two characters without any form (the euro sign twice, U+2603 once) and one dash that becomes a
  // hyphen: three question marks in the name, but only two characters to report.
  dir.Write("P_03.TXT", "Kopf\n7\nSt\u00FCtze \u20AC \u2013 \u20AC \u2603\n");
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(Read_Position_Header_File((dir / "P_03.TXT").c_str()), 0);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Dst_Get_Position_Name(), std::string("Stütze ? - ? ?"_cp));
  // Counts the places where the text occurs; the search resumes one character after each hit, so
  // it ends once find returns npos.
  const auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = err.find(what); at != std::string::npos; at = err.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("U+20AC"), 1u) << err;
  EXPECT_EQ(count("U+2603"), 1u) << err;
  EXPECT_EQ(count("U+2013"), 0u) << err;
  EXPECT_NE(err.find("P_03.TXT"), std::string::npos) << err;
}

TEST(PositionHeader, MissingFileLeavesNumberAndNameEmpty) {
  Test_Temp_Dir dir;
  dir.Write("POS1.TXT", "1:Decke\n");
  // A successful read first, so that number and name hold something which the failing read below
  // has to clear.
  ASSERT_EQ(Read_Position_Header_File((dir / "POS1.TXT").c_str()), 0);
  EXPECT_EQ(Read_Position_Header_File((dir / "none.TXT").c_str()), 1);
  EXPECT_STREQ(Dst_Get_Position_Number(), "");
  EXPECT_STREQ(Dst_Get_Position_Name(), "");
  EXPECT_EQ(Read_Position_Header("/nonexistent/folder", "_01.TXT"), 1);
}

// The header of the run: the first four characters of the identifier and
// the run's own suffix, looked up from the working folder.
TEST(PositionHeader, OfTheRunFromTheWorkingFolder) {
  Test_Temp_Dir dir;
  dir.Write("POS1_03.TXT", "Kopf\n12\nDecke ueber EG\n");
  // The working folder belongs to the whole process. It is put back before the checks and before
  // the temporary folder goes out of scope, so later tests do not start in a removed folder.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  // Must precede the call with one argument, which takes its suffix from here: run 3 gives
  // "_03.TXT", and "POS12/Stuetze" cut to "POS1" completes POS1_03.TXT.
  Dst_Build_File_Names(3, 0);
  const int result = Read_Position_Header("POS12/Stuetze");
  std::filesystem::current_path(before);
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(Dst_Get_Position_Number(), "12");
  EXPECT_STREQ(Dst_Get_Position_Name(), "Decke ueber EG");
}

// The recorded boxes outlast a single test, so they are cleared before each one and indices count
// from 0. The echo is switched back on in TearDown, which runs even after a failed ASSERT.
class FrameBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    Plat_Set_Message_Echo(0);
    Plat_Clear_Message_Boxes();
  }
  void TearDown() override { Plat_Set_Message_Echo(1); }
};

TEST_F(FrameBoxes, FileErrorBoxes) {
  EXPECT_EQ(Show_Read_Error(), 101);
  EXPECT_EQ(Show_Write_Error(), 102);
  EXPECT_EQ(Show_Data_Error(), 103);
  EXPECT_EQ(Show_Text_Box("Hallo"), 1);
  const auto& boxes = Plat_Message_Boxes();
  // Fatal on purpose: with fewer boxes the indexing below would run past the end.
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].lines, std::vector<std::string>{"Lesefehler !!!"});
  EXPECT_EQ(boxes[1].lines, std::vector<std::string>{"Schreibfehler !!!"});
  EXPECT_EQ(boxes[2].lines, std::vector<std::string>{"Datenfehler !!!"});
  EXPECT_EQ(boxes[3].kind, "draw");
}

TEST_F(FrameBoxes, ErrorListAndTableColours) {
  Test_Temp_Dir dir;
  // Open_Error_List is given only a suffix, so the identifier set here puts the list into the
  // temporary folder. It is shared state and is emptied again at the end of the test.
  Set_Bauteilkennung((dir / "POS1").c_str());
  FILE* list = Open_Error_List("_01.ERR");
  ASSERT_TRUE(list);
  // The return value is the code passed in, with or without a list. The code itself does not
  // appear in the written line.
  EXPECT_EQ(Add_Error_List_Line(list, 17, "Stütze zu schlank"_cp), 17);
  EXPECT_EQ(Add_Error_List_Line(nullptr, 5, "x"), 5);
  Show_Error_List(list);
  EXPECT_EQ(Test_Stream_All(list), std::string("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Stütze zu schlank\n"
                                               "#END_OF_TEXT\n"_cp));
  std::fclose(list);
  OLI_Table_Colours colours;
  ASSERT_TRUE(getOLITableColours(&colours));
  EXPECT_EQ(colours.text, Nearest_RGB_Color(240, 240, 240));
  EXPECT_EQ(colours.background, Nearest_RGB_Color(240, 240, 240));
  EXPECT_EQ(colours.header_background, BUTTON_CI);
  EXPECT_EQ(Set_Table_Colours_Once(), 1);
  Set_Bauteilkennung("");
}

TEST_F(FrameBoxes, TextBlocks) {
  FILE* source = Test_Stream_Of("Zeile 1\n" + std::string(450, 'z') + "\nEnde\n");
  FILE* target = std::tmpfile();
  EXPECT_EQ(Append_Text_File(nullptr, source), 1);
  EXPECT_EQ(Append_Text_File(target, nullptr), 1);
  std::fgetc(source);  // the copy starts at the beginning all the same
  EXPECT_EQ(Append_Text_File(target, source), 0);
  EXPECT_EQ(Test_Stream_All(target),
            "Zeile 1\n" + std::string(450, 'z') + "\nEnde\n#END_OF_TEXT\n");
  std::fclose(target);

  // A fresh stream, since Test_Stream_All compares the entire content and the earlier copy would
  // still be in it.
  target = std::tmpfile();
  // A missing source is allowed here and yields the heading block alone, unlike in
  // Append_Text_File; a missing target still gives 1.
  EXPECT_EQ(Write_Not_Verifiable_Block(target, nullptr), 0);
  EXPECT_EQ(Write_Not_Verifiable_Block(nullptr, source), 1);
  EXPECT_EQ(Test_Stream_All(target),
            std::string(" ╬bDer Nachweis kann nicht geführt werden ==>╬r\n#END_OF_TEXT\n"_cp));
  std::fclose(target);
  target = std::tmpfile();
  // The source was already read to its end by the copy above, so its text appears here only if
  // copying starts from the beginning again.
  EXPECT_EQ(Write_Not_Verifiable_Block(target, source), 0);
  EXPECT_NE(Test_Stream_All(target).find("#END_OF_TEXT\nZeile 1\n"), std::string::npos);
  std::fclose(target);
  std::fclose(source);
}

TEST_F(FrameBoxes, QuotedFields) {
  FILE* f = std::tmpfile();
  EXPECT_EQ(Write_Quoted_Field(f, "Stütze B3"_cp), 0);
  EXPECT_EQ(Write_Quoted_Field(f, ""), 0);
  EXPECT_EQ(Write_Quoted_Field(f, std::string(100, 'a').c_str()), 0);
  // The writer accepts 101 characters and returns 0; it is the reader that refuses the field
  // further down.
  EXPECT_EQ(Write_Quoted_Field(f, std::string(101, 'b').c_str()), 0);
  EXPECT_EQ(Write_Quoted_Field(f, nullptr), 1);
  EXPECT_EQ(Write_Quoted_Field(nullptr, "x"), 1);
  // 12 bytes in code page 850: nine for the text, two for the quotes and one for the line end.
  EXPECT_EQ(Test_Stream_All(f).substr(0, 12), std::string("«Stütze B3»\n"_cp));
  // A stream has to be repositioned between writing and reading, and the fields are then read back
  // in the order they were written.
  std::rewind(f);
  char buffer[DST_QUOTED_FIELD_CHARS + 1];
  EXPECT_EQ(Read_Quoted_Field(f, buffer), 0);
  EXPECT_STREQ(buffer, "Stütze B3"_cp);
  EXPECT_EQ(Read_Quoted_Field(f, buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(Read_Quoted_Field(f, buffer), 0);
  EXPECT_EQ(std::string(buffer), std::string(100, 'a'));
  // One character too many: no closing byte where one is due.
  EXPECT_EQ(Read_Quoted_Field(f, buffer), 1);
  std::fclose(f);

  f = Test_Stream_Of("  ohne");
  EXPECT_EQ(Read_Quoted_Field(f, buffer), 1);
  std::fclose(f);
  // AE is the opening quote « in code page 850, so this field starts properly and fails only
  // because the text ends before a closing one.
  f = Test_Stream_Of("\xAEnicht geschlossen");
  EXPECT_EQ(Read_Quoted_Field(f, buffer), 1);
  std::fclose(f);
}

}  // namespace
