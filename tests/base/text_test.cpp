/*
 * Checks the text helpers: reading keywords, quoted texts and rows of numbers from files, trimming
 * and padding, code page conversion, and file name checks. The reading tests build a temporary
 * stream with Stream and make successive calls on it, so each expectation depends on what the call
 * before consumed. Several expectations pin down buffer limits: 255 characters for quoted texts
 * and 511 for the copying helpers.
 */
#include "base/text.h"

#include "platform/cp850.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A temporary stream holding the given bytes, rewound.
FILE* Stream(const std::string& content) {
  // tmpfile opens in binary mode, so line ends and bytes above 127 arrive unchanged. The caller
  // closes the stream, which also deletes the file.
  FILE* f = std::tmpfile();
  std::fwrite(content.data(), 1, content.size(), f);
  std::rewind(f);
  return f;
}

TEST(Text, FindKeywordLine) {
  FILE* f = Stream("# Kopf\nKEYX 3\nKEY 7\n");
  int value = -1;
  // The keyword is compared as a mere prefix. The line counts as found even when no number
  // follows, and value then keeps its old content.
  EXPECT_EQ(Find_Keyword_Line("KEY", f, &value), 1);  // KEYX comes first
  EXPECT_EQ(value, -1);                                // "X 3" is no number
  EXPECT_EQ(Find_Keyword_Line("KEY ", f, &value), 1);
  EXPECT_EQ(value, 7);
  // The last line was matched just before, so this succeeds only because the search starts again
  // at the top.
  EXPECT_EQ(Find_Keyword_Line("KEY", f, nullptr), 1);
  EXPECT_EQ(Find_Keyword_Line("FEHLT", f, &value), 0);
  std::fclose(f);
}

TEST(Text, ReadQuotedText) {
  char buffer[256];
  // The literals are split because a hex escape takes in every following hex digit: without the
  // break, abc would become part of \xAE.
  FILE* f = Stream("   \xAE" "abc\xAF \r\n\t\xAE" "def");
  EXPECT_EQ(Read_Quoted_Text(f, buffer), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(Read_Quoted_Text(f, buffer), 3);  // ended by the end of the file
  EXPECT_STREQ(buffer, "def");
  std::fclose(f);

  f = Stream("  abc");
  EXPECT_EQ(Read_Quoted_Text(f, buffer), -1);
  EXPECT_EQ(std::fgetc(f), 'b');  // the blanks and the first byte consumed
  std::fclose(f);

  std::string long_text(300, 'x');
  // The y marks the first character that no longer fits: 255 are stored, plus the terminating zero
  // in a buffer of 256.
  long_text[255] = 'y';
  f = Stream("\xAE" + long_text + "\xAF");
  EXPECT_EQ(Read_Quoted_Text(f, buffer), 255);
  EXPECT_EQ(std::strlen(buffer), 255u);
  EXPECT_EQ(std::fgetc(f), 'y');  // the next read starts inside the rest
  std::fclose(f);

  // Here the text fills the buffer exactly. If the closing mark were left in the stream, the next
  // read would meet it first and return -1.
  f = Stream("\xAE" + std::string(255, 'z') + "\xAF \xAE" "n\xAF");
  EXPECT_EQ(Read_Quoted_Text(f, buffer), 255);
  EXPECT_EQ(Read_Quoted_Text(f, buffer), 1);  // the closing mark went with the full text
  std::fclose(f);
}

TEST(Text, ReadLineTrimmedNewline) {
  FILE* f = Stream("eins\r\nzwei\n");
  char buffer[16];
  EXPECT_STREQ(Read_Line_Trimmed_Newline(buffer, sizeof buffer, f), "eins");
  EXPECT_STREQ(Read_Line_Trimmed_Newline(buffer, sizeof buffer, f), "zwei");
  EXPECT_EQ(Read_Line_Trimmed_Newline(buffer, sizeof buffer, f), nullptr);
  EXPECT_EQ(Read_Line_Trimmed_Newline(nullptr, 4, f), nullptr);
  EXPECT_EQ(Read_Line_Trimmed_Newline(buffer, 0, f), nullptr);
  EXPECT_EQ(Read_Line_Trimmed_Newline(buffer, 4, nullptr), nullptr);
  std::fclose(f);
}

TEST(Text, TrimPadAndLength) {
  EXPECT_STREQ(Trim_Copy("  a b  "), "a b");
  EXPECT_STREQ(Trim_Copy("   "), "");
  EXPECT_STREQ(Pad_Copy("abc", 5), "abc  ");
  EXPECT_STREQ(Pad_Copy("abcdef", 3), "abc");
  // The requested width of 900 is capped at 511 characters.
  EXPECT_EQ(std::strlen(Pad_Copy("x", 900)), 511u);
  EXPECT_EQ(Length_Without_Trailing_Blanks("ab  "), 2);
  EXPECT_EQ(Length_Without_Trailing_Blanks("   "), 0);
  EXPECT_EQ(Length_Without_Trailing_Blanks(""), 0);
  std::string huge(800, 'q');
  EXPECT_EQ(std::strlen(Trim_Copy(huge.c_str())), 511u);
}

TEST(Text, PixelWidths) {
  EXPECT_EQ(Get_Text_Pixel_Width(nullptr), 0);
  // The test platform counts 8 pixels per character, so four give 32.
  EXPECT_EQ(Get_Text_Pixel_Width("abcd"), 32);
  EXPECT_EQ(Get_Text_Pixel_Width_Font("ab", 4098), 16);
}

TEST(Text, BlanksAndQuestionMarks) {
  char text[] = "a b c";
  // The result is the text length, not the two replacements; the array is writable because the
  // change is made in place.
  EXPECT_EQ(Blanks_To_Question_Marks(text), 5);
  EXPECT_STREQ(text, "a?b?c");
  EXPECT_EQ(Question_Marks_To_Blanks(text), 5);
  EXPECT_STREQ(text, "a b c");
}

TEST(Text, GermanLettersBetweenCodePages) {
  // The last byte, \x84, is already the DOS code of ä and passes through unchanged.
  const char ansi[] = "\xC4\xE4\xD6\xF6\xDC\xFC\xDF-\x84";
  EXPECT_STREQ(Ansi_To_Dos(ansi), "ÄäÖöÜüß-ä"_cp);
  EXPECT_STREQ(Dos_To_Ansi("ÄäÖöÜüß"_cp), "\xC4\xE4\xD6\xF6\xDC\xFC\xDF");
  EXPECT_STREQ(Dos_To_Html("Ma\xE1"), "Ma&szlig;");
  EXPECT_STREQ(Dos_To_Html("ÄÖÜäöü"_cp), "&Auml;&Ouml;&Uuml;&auml;&ouml;&uuml;");
  EXPECT_STREQ(Dos_To_Html(""), "");
  std::string many(200, '\xE1');
  EXPECT_LE(std::strlen(Dos_To_Html(many.c_str())), 511u);
  // Each ß becomes the 7 characters of &szlig;. After 71 of them the length is 497, so one more is
  // added; at 504 it is past 503 and the copying ends.
  EXPECT_EQ(std::strlen(Dos_To_Html(many.c_str())), 7u * 72);  // stops past 503 bytes
  EXPECT_STREQ(Quote_To_Acute("it's"), "it\xB4s");
}

TEST(Text, SignOf) {
  EXPECT_EQ(Sign_Of(0.0), 1);
  EXPECT_EQ(Sign_Of(2.5), 1);
  // No tolerance applies: even the tiniest negative number counts as negative, while zero counts
  // as positive.
  EXPECT_EQ(Sign_Of(-1e-300), -1);
}

// The message echo is process-wide: back on after the test.
class TextWithoutEcho : public ::testing::Test {
 protected:
  void TearDown() override { Plat_Set_Message_Echo(1); }
};

TEST_F(TextWithoutEcho, CheckFileName) {
  Plat_Set_Message_Echo(0);
  Plat_Clear_Message_Boxes();
  // The second argument asks for a message box on refusal. An empty name is accepted.
  EXPECT_EQ(Check_File_Name("", 1), 1);
  EXPECT_EQ(Check_File_Name(".x", 1), 1);
  EXPECT_EQ(Check_File_Name("Pos 12.INP", 1), 1);
  EXPECT_EQ(Check_File_Name("a|b", 0), 0);
  EXPECT_TRUE(Plat_Message_Boxes().empty());  // refused without a message
  EXPECT_EQ(Check_File_Name("a:b", 1), 0);
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  EXPECT_EQ(Plat_Message_Boxes()[0].lines[0],
            std::string("Unzul\x84ssige Zeichen (\\/:*?\"<>|) im Dateinamen!"));
  EXPECT_EQ(Check_File_Name("..", 1), 0);
  // This is the second box because the refusal of a:b left the first. The literal is split since
  // the e after \xE1 would be read as a hex digit.
  EXPECT_EQ(Plat_Message_Boxes()[1].lines[0],
            std::string("Eine Datei darf weder '.' noch '..' hei\xE1" "en!"));
  for (const char* bad : {"a\\b", "a/b", "a*", "a?", "a\"", "a<", "a>"})
    EXPECT_EQ(Check_File_Name(bad, 0), 0) << bad;
}

TEST(Text, RowsOfNumbersLineByLine) {
  FILE* f = Stream("1.5 -2e+000\n7 0x10 010 9\n");
  double d[3] = {9, 9, 9};
  // A short line still returns 1, and the missing third number is set to 0.
  EXPECT_EQ(Read_Double_Line(f, d, 3), 1);
  EXPECT_EQ(d[0], 1.5);
  EXPECT_EQ(d[1], -2.0);
  EXPECT_EQ(d[2], 0.0);
  int i[3] = {9, 9, 9};
  EXPECT_EQ(Read_Int_Line(f, i, 3), 1);  // "%i": hexadecimal and octal
  EXPECT_EQ(i[0], 7);
  EXPECT_EQ(i[1], 16);
  EXPECT_EQ(i[2], 8);
  // The surplus 9 was dropped along with its line, so this read already meets the end of the file.
  EXPECT_EQ(Read_Double_Line(f, d, 3), 0);
  EXPECT_EQ(d[0] + d[1] + d[2], 0.0);  // zeroed at the end
  std::fclose(f);
}

TEST(Text, RowsOfNumbersAcrossLines) {
  FILE* f = Stream(" 1 2\r\n3\n\n4.5e+001 x 6");
  // The array is left unset on purpose: reading stops at the x after four numbers, and the zeros
  // checked in the last two places must come from the call.
  double d[6];
  EXPECT_EQ(Read_Doubles(f, d, 6), 4);
  EXPECT_EQ(d[3], 45.0);
  EXPECT_EQ(d[4], 0.0);
  EXPECT_EQ(d[5], 0.0);
  std::fclose(f);
  f = Stream("1 2 3");
  int i[2];
  // Reading ends once the array is full, so the 3 is not stored.
  EXPECT_EQ(Read_Ints(f, i, 2), 2);
  EXPECT_EQ(i[1], 2);
  std::fclose(f);
}

}  // namespace
