/*
 * Checks the text helpers and the display calls of oli/display.h against exact strings, return
 * codes and message boxes. The sign, formatting and plain text tests need no setup, while the
 * others rely on process-wide platform state: scripted keys and answers, recorded message boxes,
 * the message echo and environment variables. Two fixtures put that state back, so tests do not
 * depend on their order. The display tests work in a fresh directory that TEMP also points to,
 * which lets them count files there to prove that no temporary file is left behind.
 */
#include "oli/display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/script.h"
#include "saved_env.h"

namespace {

TEST(OliSigns, LessAndGreaterWithTheirEqualSigns) {
  // The sign tells how the first value relates to the second, so both functions return "<" and ">"
  // alike; only equal operands tell them apart.
  EXPECT_STREQ(Oli_Sign_Less(2.0f, 2.0f), "\xF3");
  EXPECT_STREQ(Oli_Sign_Less(1.0f, 2.0f), "<");
  EXPECT_STREQ(Oli_Sign_Less(3.0f, 2.0f), ">");
  EXPECT_STREQ(Oli_Sign_Greater(2.0f, 2.0f), "\xF2");
  EXPECT_STREQ(Oli_Sign_Greater(3.0f, 2.0f), ">");
  EXPECT_STREQ(Oli_Sign_Greater(1.0f, 2.0f), "<");
  // Single precision: values that differ only beyond it are equal.
  EXPECT_STREQ(Oli_Sign_Less(0.1f, static_cast<float>(0.1 + 1e-12)), "\xF3");
}

TEST(OliFormatStatic, FormatsIntoOneBufferOfHundredBytes) {
  const char* a = Oli_Format_Static("%d-%s", 5, "x");
  EXPECT_STREQ(a, "5-x");
  // The second call overwrites what a points to, so a result must be used or copied before the
  // next call. Of the 150 characters 99 remain, plus the terminator.
  const char* b = Oli_Format_Static("%s", std::string(150, 'y').c_str());
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::string(b), std::string(99, 'y'));
}

TEST(OliPlainText, StripsCodesAndObjects) {
  // The literal is split because a hex escape takes every hex digit that follows: \xCEbb would be
  // read as one escape. The code byte goes together with the character after it, so a, [CE b], b,
  // [CE r] leaves "ab".
  char text[] =
      "a\xCE"
      "bb\xCEr";
  EXPECT_STREQ(Oli_Plain_Text(text, 1, 0), "ab");
  // A brace after the code byte extends the removal through the closing brace. The lone code byte
  // at the end is dropped too, with no character after it to take along.
  char object[] = "x\xCE{obj 1}y\xCE";
  EXPECT_STREQ(Oli_Plain_Text(object, 1, 0), "xy");
  char broken[] = "x\xCE{ob\nj}y";  // not followed past the line feed
  EXPECT_STREQ(Oli_Plain_Text(broken, 1, 0), "x\nj}y");
  EXPECT_EQ(Oli_Plain_Text(nullptr, 1, 1), nullptr);
}

TEST(OliPlainText, TranslatesToTheWindowsCodePage) {
  // Letters by their Latin-1 positions, signs without counterpart by kind.
  struct Case {
    unsigned char from, to;
  };
  const Case cases[] = {
      {0x84, 0xE4},               // ä
      {0x8E, 0xC4},               // Ä
      {0xE1, 0xDF},               // ß
      {0xF8, 0xB0},               // degree
      {0xFD, 0xB2},               // superscript two
      {0x9F, 0x83},               // the florin sign
      {0xC4, '-'},                // horizontal box line
      {0xCD, '-'},                // double horizontal
      {0xB3, 0xA6},               // vertical box line: the broken bar
      {0xBA, 0xA6}, {0xDA, '+'},  // corner
      {0xC5, '+'},                // cross
      {0xB0, '_'},                // light shade
      {0xDB, '_'},                // full block
      {0xD5, '_'},                // dotless i
      {0xFF, ' '},                // the fixed blank
      {'A', 'A'},
  };
  for (const Case& c : cases) {
    char text[2] = {static_cast<char>(c.from), 0};
    // The result is ignored on purpose: the text is changed in place, which is why the tests pass
    // writable arrays.
    Oli_Plain_Text(text, 0, 1);
    // Plain char may be signed, and 0xE4 would then compare as a negative number without the cast.
    EXPECT_EQ(static_cast<unsigned char>(text[0]), c.to) << std::hex << int(c.from);
  }
  // Both steps at once: [CE b] and [CE 0] vanish, while 0x94 and 0xE1 become 0xF6 and 0xDF.
  char mixed[] =
      "\xCE"
      "bGr\x94\xE1"
      "e\xCE"
      "0";
  EXPECT_STREQ(Oli_Plain_Text(mixed, 1, 1),
               "Gr\xF6\xDF"
               "e");
}

// The message echo is process-wide: back on after the test.
class AskIfKeyPressed : public testing::Test {
 protected:
  void TearDown() override {
    Plat_Set_Message_Echo(1);
    Plat_Clear_Message_Boxes();
  }
};

TEST_F(AskIfKeyPressed, AsksForEachPressOfTheKey) {
  Plat_Script_Clear();
  Plat_Set_Message_Echo(0);
  Plat_Clear_Message_Boxes();
  EXPECT_EQ(Ask_If_Key_Pressed("Abbrechen?", 27), -1);  // nothing pending: no question
  EXPECT_TRUE(Plat_Message_Boxes().empty());
  Plat_Script_Push("key", "13");
  // Key 13 is taken without a question and the search goes on to 27, so one box appears and its
  // answer gives 1.
  Plat_Script_Push("key", "27");
  Plat_Script_Push("answer", "yes");
  EXPECT_EQ(Ask_If_Key_Pressed("Abbrechen?", 27), 1);
  // Fatal on failure, since the next line reads element 0.
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  EXPECT_EQ(Plat_Message_Boxes()[0].lines, std::vector<std::string>{"Abbrechen?"});
  Plat_Script_Push("key", "27");
  Plat_Script_Push("answer", "yes");
  Plat_Script_Push("key", "27");
  Plat_Script_Push("answer", "no");
  EXPECT_EQ(Ask_If_Key_Pressed("Abbrechen?", 27), 0);  // the last answer
  EXPECT_EQ(Plat_Script_Pending(), 0);
  Plat_Script_Push("key", "13");
  EXPECT_EQ(Ask_If_Key_Pressed("Abbrechen?", 27), -1);  // another key is taken, not asked
  EXPECT_EQ(Plat_Script_Pending(), 0);
}

class OliDisplay : public testing::Test {
 protected:
  std::string dir;
  Saved_Env env_{"TEMP", "TMPDIR"};

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "torva-show-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs the writable buffer, and
    // dir can be set only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    ::setenv("TEMP", dir.c_str(), 1);
    Plat_Set_Message_Echo(0);
    Plat_Clear_Message_Boxes();
  }
  void TearDown() override {
    env_.Restore();
    std::filesystem::remove_all(dir);
    Plat_Set_Message_Echo(1);
    Plat_Clear_Message_Boxes();
  }
  int Files() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) n += e.is_regular_file();
    return n;
  }
  // Gives an empty string unless there is exactly one box with one line, so comparing with a
  // notice also fails on surplus messages.
  std::string Only_Message() const {
    return Plat_Message_Boxes().size() == 1 && Plat_Message_Boxes()[0].lines.size() == 1
               ? Plat_Message_Boxes()[0].lines[0]
               : "";
  }
};

TEST_F(OliDisplay, WindowDescription) {
  const int* d = Oli_Table_Window_Description();
  const int expected[11] = {0x300, 20, 20, 1259, 1003, 639, 511, 1, 0, 0, 0};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(d[i], expected[i]) << i;
}

TEST_F(OliDisplay, MissingFilesGiveTheirNoticeAndLeaveNoTemporaryFile) {
  const std::string missing = dir + "/fehlt.txt";
  EXPECT_EQ(Show_Text_File(missing.c_str(), "Datei"), 0);
  EXPECT_EQ(Only_Message(), "Fehler beim Anzeigen der Datei " + missing);
  EXPECT_EQ(Files(), 0);
  // Without this the second notice would be the second box, and Only_Message would return an empty
  // string.
  Plat_Clear_Message_Boxes();
  EXPECT_EQ(Show_Table_File(missing.c_str(), "Tabelle"), 0);
  EXPECT_EQ(Only_Message(), "Fehler beim Anzeigen der Tabelle \"" + missing + "\"");
}

TEST_F(OliDisplay, TextFileAndTextAreShownAsTextBlocks) {
  const std::string file = dir + "/notiz.txt";
  // Binary mode keeps the mixed line ends as written. The unnamed stream closes at the end of the
  // statement, so the file is complete before it is shown.
  std::ofstream(file, std::ios::binary) << "erste Zeile\r\n\r\n"
                                        << std::string(250, 'z') << "\nletzte";
  testing::internal::CaptureStderr();
  EXPECT_EQ(Show_Text_File(file.c_str(), "Notiz"), 1);
  std::string shown = testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("== Notiz =="), std::string::npos);
  EXPECT_NE(shown.find("erste Zeile"), std::string::npos);
  EXPECT_NE(shown.find(std::string(199, 'z')), std::string::npos);  // a long line in pieces
  // Together with the check above this fixes the longest piece at 199 characters: the 250 are
  // broken up rather than cut off or passed whole.
  EXPECT_EQ(shown.find(std::string(200, 'z')), std::string::npos);
  EXPECT_NE(shown.find("letzte"), std::string::npos);
  EXPECT_EQ(Files(), 1);  // only the file itself: the temporary one is gone

  testing::internal::CaptureStderr();
  EXPECT_EQ(Show_Text("Zeile 1\nZeile 2", "Text"), 1);
  shown = testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("Zeile 1"), std::string::npos);
  EXPECT_NE(shown.find("Zeile 2"), std::string::npos);
  EXPECT_EQ(Files(), 1);
  EXPECT_TRUE(Plat_Message_Boxes().empty());
}

TEST_F(OliDisplay, TextWithoutTemporaryFolderGivesItsNotice) {
  ::setenv("TEMP", (dir + "/kein_ordner").c_str(), 1);
  ::setenv("TMPDIR", (dir + "/auch_keiner").c_str(), 1);
  // Both variables name folders that do not exist, so the call fails before anything is shown and
  // reports 0.
  EXPECT_EQ(Show_Text("x", "Titel"), 0);
  EXPECT_EQ(Only_Message(), "Fehler beim Anzeigen des Textes \"Titel\"");
  EXPECT_EQ(Files(), 0);
}

}  // namespace
