/*
 * Pins down the text form of parameter ids and value lists, together with the string and stream
 * helpers for such files. Round-trip tests write a record to a temporary file, rewind and read it
 * back, while others feed hand-written text to reach cuts and failures. Strings stand between
 * guillemets, one byte each in code page 850, so literals containing them pass through _cp or
 * _cpv. A record is initialised before its first use and freed at the end, because it holds its
 * own copies of the strings.
 */
#include "hostx/param_ids.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/cp850.h"
#include "platform/host.h"
#include "test_streams.h"

namespace {

TEST(ParamId, WrittenAsOneLineAndReadBack) {
  Jov_Param_Id id;
  Jov_Init_Param_Id(&id);
  ASSERT_EQ(Jov_Set_Param_Id(16, 5, 2, "Stütze"_cp, &id), 1);
  FILE* f = std::tmpfile();
  ASSERT_EQ(Jov_Write_Param_Id(f, &id), 1);
  // The type is written in hex, 0x10 for 16, and the index 2 comes after the name although it is
  // set before it. The last figure tells whether a comment follows: 0 here, 1 in the next test.
  EXPECT_EQ(Test_Stream_All(f), "0x10 5 «Stütze» 2 0\n"_cpv);
  std::fputs("next", f);
  std::rewind(f);
  Jov_Param_Id back;
  Jov_Init_Param_Id(&back);
  ASSERT_EQ(Jov_Read_Param_Id(f, &back), 1);
  EXPECT_EQ(back.type, 16);
  EXPECT_EQ(back.number, 5);
  EXPECT_EQ(back.index, 2);
  EXPECT_STREQ(back.name, "Stütze"_cp);
  EXPECT_EQ(back.comment, nullptr);
  // The reader stops right behind the last number and leaves the line end in the stream.
  EXPECT_EQ(Test_Stream_Rest(f), "\nnext");
  std::fclose(f);
  Jov_Free_Param_Id(&id);
  Jov_Free_Param_Id(&back);
  // Freeing also resets the pointer, so the record does not keep a dangling name.
  EXPECT_EQ(back.name, nullptr);
}

// A null name is written as an empty pair of guillemets and comes back as null, so an empty name
// and no name look the same in the file.
TEST(ParamId, CommentRoundTripsAndNullNameIsEmpty) {
  Jov_Param_Id id;
  Jov_Init_Param_Id(&id);
  Jov_Set_Param_Id(3, -1, 0, nullptr, &id);
  // 16 + 150 = 166 characters with a line break inside, more than the 100 bytes one chunk of a
  // text block holds.
  std::string comment = "Zeile 1\nZeile 2 " + std::string(150, 'z');
  ASSERT_EQ(Jov_Set_Param_Comment(comment.c_str(), &id), 1);
  FILE* f = std::tmpfile();
  ASSERT_EQ(Jov_Write_Param_Id(f, &id), 1);
  std::fputs("after\n", f);
  std::string bytes = Test_Stream_All(f);
  // In code page 850 these are exactly 17 bytes: 14 for the line with its end and 3 for the start
  // of the text block.
  EXPECT_EQ(bytes.substr(0, 17), "0x3 -1 «» 0 1\nTXB"_cpv);
  EXPECT_NE(bytes.find("\xAF\n#EOC\nafter\n"), std::string::npos);
  std::rewind(f);
  Jov_Param_Id back;
  Jov_Init_Param_Id(&back);
  ASSERT_EQ(Jov_Read_Param_Id(f, &back), 1);
  EXPECT_EQ(back.name, nullptr);
  ASSERT_NE(back.comment, nullptr);
  EXPECT_EQ(std::string(back.comment), comment);
  // With a comment present the reader also consumes the closing #EOC line, so the next read begins
  // on a fresh line.
  EXPECT_EQ(Test_Stream_Rest(f), "after\n");
  std::fclose(f);
  Jov_Free_Param_Id(&id);
  Jov_Free_Param_Id(&back);
}

TEST(ParamId, ReadFailures) {
  Jov_Param_Id id;
  Jov_Init_Param_Id(&id);
  // In order: nothing at all, a name without guillemets, an index that is no number, and a type
  // that is no number. One record serves all tries, so a failed read must leave it fit for the
  // next.
  for (const char* bad : {"", "0x1 2 name 3 0\n", "0x1 2 «n» x 0\n"_cp, "zz"}) {
    FILE* f = Test_Stream_Of(bad);
    EXPECT_EQ(Jov_Read_Param_Id(f, &id), 0) << bad;
    std::fclose(f);
  }
  EXPECT_EQ(Jov_Read_Param_Id(nullptr, &id), 0);
  EXPECT_EQ(Jov_Init_Param_Id(nullptr), 0);
  // A decimal type reads as well.
  FILE* f = Test_Stream_Of("  7 1 «a» 0 0\n"_cp);
  EXPECT_EQ(Jov_Read_Param_Id(f, &id), 1);
  EXPECT_EQ(id.type, 7);
  std::fclose(f);
  Jov_Free_Param_Id(&id);
}

TEST(ValueList, WrittenForm) {
  Jov_Value_List list;
  Jov_Init_Value_List(&list);
  ASSERT_EQ(Jov_Resize_Value_List(&list, 2, 0, 1), 1);
  list.ints[0] = 1;
  list.ints[1] = 2;
  FILE* f = std::tmpfile();
  ASSERT_EQ(Jov_Write_Value_List(f, &list), 1);
  // The first line gives the counts of ints, doubles and strings; then each kind that has values
  // gets a line. The string slot was never set and is written as an empty pair of guillemets.
  EXPECT_EQ(Test_Stream_All(f), "2 0 1\n 1 2\n«»\n"_cpv);
  std::fclose(f);

  // Resizing to no ints and no strings drops those kinds, and the output then has no line for
  // them.
  Jov_Resize_Value_List(&list, 0, 2, 0);
  list.doubles[0] = 1.5;
  list.doubles[1] = -0.002;
  f = std::tmpfile();
  Jov_Write_Value_List(f, &list);
  // Exponents are written with three digits, where many C libraries would print e+00.
  EXPECT_EQ(Test_Stream_All(f), "0 2 0\n 1.500000e+000 -2.000000e-003\n");
  std::fclose(f);
  Jov_Free_Value_List(&list);
  EXPECT_EQ(list.doubles, nullptr);
  EXPECT_EQ(list.double_count, 0);
}

TEST(ValueList, RoundTripWithLongStrings) {
  Jov_Value_List list, back;
  Jov_Init_Value_List(&list);
  Jov_Init_Value_List(&back);
  const int ints[] = {7, -3, 0};
  // Values with few digits survive the six written decimals unchanged, so the comparison after
  // reading can be exact. 1e100 also fills all three exponent digits.
  const double doubles[] = {2.5e-7, 1e100};
  // 150 characters are more than the 99 that Jov_Read_Quoted_String returns at once, so a reader
  // taking one such piece would lose the end.
  std::string long_text(150, 'L');
  const char* strings[] = {"kurz", nullptr, long_text.c_str()};
  ASSERT_EQ(Jov_Put_Value_List_Arrays(&list, ints, nullptr, 3, nullptr, doubles, nullptr, 2,
                                      nullptr, strings, nullptr, 3, nullptr),
            1);
  FILE* f = std::tmpfile();
  Jov_Write_Value_List(f, &list);
  std::fputs("7\n", f);
  std::rewind(f);
  // With JOV_READ_COUNTS the counts come from the stream, and the zeros passed here do not limit
  // the list.
  ASSERT_EQ(Jov_Read_Value_List(f, 0, 0, 0, &back, JOV_READ_COUNTS), 1);
  EXPECT_EQ(back.int_count, 3);
  EXPECT_EQ(Jov_Get_Int_Value(&back, 1), -3);
  EXPECT_EQ(Jov_Get_Double_Value(&back, 0), 2.5e-7);
  EXPECT_EQ(Jov_Get_Double_Value(&back, 1), 1e100);
  EXPECT_STREQ(Jov_Get_String_Value(&back, 0), "kurz");
  EXPECT_EQ(back.strings[1], nullptr);
  EXPECT_EQ(std::string(Jov_Get_String_Value(&back, 2)), long_text);
  int after = 0;
  // The 7 written behind the list is the next thing found, so the reader took neither too little
  // nor too much.
  EXPECT_EQ(std::fscanf(f, " %d", &after), 1);
  EXPECT_EQ(after, 7);
  std::fclose(f);
  Jov_Free_Value_List(&list);
  Jov_Free_Value_List(&back);
}

TEST(ValueList, ReadWithGivenCountsAndHalfWayFailure) {
  Jov_Value_List list;
  Jov_Init_Value_List(&list);
  FILE* f = Test_Stream_Of(" 4 5 \n 0.5 «x» "_cp);
  // Without the flag the stream holds values only, and the arguments say how many: two ints, one
  // double, one string.
  EXPECT_EQ(Jov_Read_Value_List(f, 2, 1, 1, &list, 0), 1);
  EXPECT_EQ(Jov_Get_Int_Value(&list, 1), 5);
  EXPECT_EQ(Jov_Get_Double_Value(&list, 0), 0.5);
  EXPECT_STREQ(Jov_Get_String_Value(&list, 0), "x");
  std::fclose(f);
  f = Test_Stream_Of(" 9 oops");
  EXPECT_EQ(Jov_Read_Value_List(f, 2, 0, 0, &list, 0), 0);
  EXPECT_EQ(Jov_Get_Int_Value(&list, 0), 9);  // kept what was read
  std::fclose(f);
  f = Test_Stream_Of("1 0 1\n 3\nno quotes\n");
  // The counts and the int are read before the missing guillemet stops the string, so the result
  // is 0 but the 3 stays in the list.
  EXPECT_EQ(Jov_Read_Value_List(f, 0, 0, 0, &list, JOV_READ_COUNTS), 0);
  EXPECT_EQ(Jov_Get_Int_Value(&list, 0), 3);
  std::fclose(f);
  Jov_Free_Value_List(&list);
}

TEST(ValueList, GetPutCopyAndClear) {
  Jov_Value_List list;
  Jov_Init_Value_List(&list);
  EXPECT_EQ(Jov_Value_List_Has_Data(&list), 0);
  const int ints[] = {11, 22, 33};
  // Step i stores ints[source[i]] at target[i]: 33 goes to slot 4 and 11 to slot 1, while the
  // source -1 skips slot 0. The highest target, 4, makes the list 5 long.
  const int source[] = {2, -1, 0};
  const int target[] = {4, 0, 1};
  ASSERT_EQ(Jov_Put_Value_List_Arrays(&list, ints, source, 3, target, nullptr, nullptr, 0, nullptr,
                                      nullptr, nullptr, 0, nullptr),
            1);
  EXPECT_EQ(list.int_count, 5);
  EXPECT_EQ(Jov_Get_Int_Value(&list, 4), 33);
  EXPECT_EQ(Jov_Get_Int_Value(&list, 0), 0);  // skipped by the map
  EXPECT_EQ(Jov_Get_Int_Value(&list, 1), 11);
  // An index outside the list gives 0, 0.0 or an empty text, so callers of the getters need no
  // range check.
  EXPECT_EQ(Jov_Get_Int_Value(&list, 5), 0);
  EXPECT_EQ(Jov_Get_Double_Value(&list, -1), 0.0);
  EXPECT_STREQ(Jov_Get_String_Value(&list, 0), "");
  EXPECT_EQ(Jov_Value_List_Has_Data(&list), 1);

  const char* names[] = {"a", "b"};
  // Only strings are put; the ints from the first call must survive, as the 33 read below shows.
  Jov_Put_Value_List_Arrays(&list, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr,
                            names, nullptr, 2, nullptr);
  int got_ints[7];
  // Slots the list does not have take the default of the same index, so slot 5 becomes -6. Without
  // a default array they become 0.0 or an empty text.
  const int int_defaults[7] = {-1, -2, -3, -4, -5, -6, -7};
  double got_doubles[2];
  const char* got_strings[3];
  ASSERT_EQ(Jov_Get_Value_List_Arrays(&list, got_ints, int_defaults, 7, got_doubles, nullptr, 2,
                                      got_strings, nullptr, 3),
            1);
  EXPECT_EQ(got_ints[4], 33);
  EXPECT_EQ(got_ints[5], -6);
  EXPECT_EQ(got_ints[6], -7);
  EXPECT_EQ(got_doubles[1], 0.0);
  EXPECT_STREQ(got_strings[1], "b");
  EXPECT_STREQ(got_strings[2], "");

  Jov_Value_List copy;
  Jov_Init_Value_List(&copy);
  ASSERT_EQ(Jov_Copy_Value_List(&copy, &list), 1);
  // The copy has strings of its own, so clearing the source below leaves its "b" intact.
  EXPECT_NE(copy.strings[0], list.strings[0]);
  EXPECT_STREQ(copy.strings[0], "a");
  EXPECT_EQ(copy.ints[4], 33);
  Jov_Clear_Value_List(&list);
  // Clearing keeps the size and wipes the values. Jov_Value_List_Has_Data looks at the values, so
  // it gives 0 in spite of the count 5.
  EXPECT_EQ(list.int_count, 5);
  EXPECT_EQ(list.strings[1], nullptr);
  EXPECT_EQ(Jov_Value_List_Has_Data(&list), 0);
  EXPECT_STREQ(copy.strings[1], "b");
  // Copying from null counts as success and empties the target.
  ASSERT_EQ(Jov_Copy_Value_List(&copy, nullptr), 1);
  EXPECT_EQ(copy.int_count, 0);
  EXPECT_EQ(copy.ints, nullptr);
  Jov_Free_Value_List(&list);
  Jov_Free_Value_List(&copy);
}

TEST(QuotedStrings, CutAfter99AndDelimited) {
  char buffer[JOV_QUOTED_SIZE];
  FILE* f = Test_Stream_Of(" \t\n\xAE" + std::string(99, 'a') + std::string(21, 'b') + "\xAF rest");
  EXPECT_EQ(Jov_Read_Quoted_String(f, buffer), 99);
  EXPECT_EQ(std::string(buffer), std::string(99, 'a'));
  // After a cut at 99 the reader stops at once: the other 21 characters and the closing guillemet
  // are still in the stream.
  EXPECT_EQ(Test_Stream_Rest(f), std::string(21, 'b') + "\xAF rest");
  std::fclose(f);
  f = Test_Stream_Of("\xAE" + std::string(99, 'a') + "\xAF!");
  EXPECT_EQ(Jov_Read_Quoted_String(f, buffer), 99);
  // With exactly 99 characters the closing guillemet is consumed too.
  EXPECT_EQ(Test_Stream_Rest(f), "!");
  std::fclose(f);
  f = Test_Stream_Of("  plain");
  EXPECT_EQ(Jov_Read_Quoted_String(f, buffer), 0);
  EXPECT_STREQ(buffer, "");
  // Without an opening guillemet only the leading blanks are consumed, and the buffer becomes an
  // empty string.
  EXPECT_EQ(Test_Stream_Rest(f), "plain");
  std::fclose(f);

  f = Test_Stream_Of("  (abcdef) tail");
  char small[4];
  // The buffer holds 3 characters and the terminator. Unlike the quoted reader above, this one
  // skips the surplus "def" up to and including the closing delimiter.
  EXPECT_EQ(Jov_Read_Delimited_String(f, small, sizeof small, '(', ')'), 3);
  EXPECT_STREQ(small, "abc");
  EXPECT_EQ(Test_Stream_Rest(f), " tail");
  std::fclose(f);
  f = Test_Stream_Of("x(abc)");
  // A missing opening delimiter gives 0, while a null stream or a buffer of size 0 gives -1.
  EXPECT_EQ(Jov_Read_Delimited_String(f, small, sizeof small, '(', ')'), 0);
  EXPECT_EQ(Jov_Read_Delimited_String(nullptr, small, sizeof small, '(', ')'), -1);
  EXPECT_EQ(Jov_Read_Delimited_String(f, small, 0, '(', ')'), -1);
  std::fclose(f);

  f = std::tmpfile();
  // Writers return 0 for success and 1 for a null stream, the reverse of the record functions
  // above.
  EXPECT_EQ(Jov_Write_Quoted_String(f, "Maß"_cp), 0);
  EXPECT_EQ(Jov_Write_Quoted_String(f, nullptr), 0);
  EXPECT_EQ(Jov_Write_Delimited_String(f, "d", '<', '>'), 0);
  EXPECT_EQ(Test_Stream_All(f), "«Maß»«»<d>"_cpv);
  std::fclose(f);
  EXPECT_EQ(Jov_Write_Quoted_String(nullptr, "x"), 1);
}

// Flag 1 trims the front, 2 the end and 3 both; 4 pads the copy with blanks to the full target.
// The result is the length of the text afterwards.
TEST(Texts, TrimAndCopy) {
  struct Case {
    const char* text;
    int flags;
    const char* expected;
  };
  const Case cases[] = {
      {"  a b \t\n", 1, "a b \t\n"},
      {"  a b \t\n", 2, "  a b"},
      {"  a b \t\n", 3, "a b"},
      {"   ", 3, ""},
      {"x", 0, "x"},
  };
  for (const Case& c : cases) {
    char text[32];
    std::snprintf(text, sizeof text, "%s", c.text);
    EXPECT_EQ(Jov_Trim_String(text, c.flags), static_cast<int>(std::string(c.expected).size()));
    EXPECT_STREQ(text, c.expected);
  }
  char target[8];
  // Eight bytes leave room for 7 characters, so the text is cut after "abcde" and its two leading
  // blanks count.
  EXPECT_EQ(Jov_Copy_Trimmed(target, sizeof target, "  abcdefghij", 0), 7);
  EXPECT_STREQ(target, "  abcde");
  EXPECT_EQ(Jov_Copy_Trimmed(target, sizeof target, "  ab ", 3 | 4), 7);
  EXPECT_STREQ(target, "ab     ");
  EXPECT_EQ(Jov_Copy_Trimmed(target, sizeof target, " ab ", 1), 3);
  EXPECT_STREQ(target, "ab ");
}

TEST(Streams, SkipToKeywordAndReadLine) {
  FILE* f = Test_Stream_Of("x #JXP_PARAM\n#JXP_PARAMS rest of line\nnext\r\n" +
                           std::string(300, 'w') + "\nlast");
  // The match is by prefix, so #JXP_PARAMS is accepted. The rest of that line is skipped, and the
  // next read starts at "next".
  EXPECT_EQ(Jov_Skip_To_Keyword(f, "#JXP_PARAM", 0), 1);
  char line[16];
  EXPECT_EQ(Jov_Read_Line(f, line, sizeof line), 4);
  EXPECT_STREQ(line, "next");
  // A line too long for the buffer is cut to 15 characters and its remainder dropped, so the
  // following read gets "last".
  EXPECT_EQ(Jov_Read_Line(f, line, sizeof line), 15);
  EXPECT_EQ(std::string(line), std::string(15, 'w'));
  EXPECT_EQ(Jov_Read_Line(f, line, sizeof line), 4);
  EXPECT_STREQ(line, "last");
  EXPECT_EQ(Jov_Read_Line(f, line, 0), -1);
  // Only at the start of a line: the first line's keyword is not found.
  EXPECT_EQ(Jov_Skip_To_Keyword(f, "#JXP_PARAM", 0), 0);
  // With 1 as the last argument the search begins again at the start of the stream; with 0 it goes
  // on from the current position, which was the end.
  EXPECT_EQ(Jov_Skip_To_Keyword(f, "next", 1), 1);
  Jov_Skip_Line(f);
  EXPECT_EQ(Jov_Read_Line(f, line, sizeof line), 4);
  EXPECT_STREQ(line, "last");
  EXPECT_EQ(Jov_Skip_To_Keyword(f, "#JXP", 1), 1);
  EXPECT_EQ(Jov_Read_Line(f, line, sizeof line), 4);
  EXPECT_STREQ(line, "next");
  std::fclose(f);
}

TEST(Streams, RegisterStdio) {
  Jov_Register_Stdio();
  const JOV_STDIO_FCT* table = JOVGetStdioFctPtr();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->count, 18);
  FILE* f = table->fopen_fct == nullptr ? nullptr : std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(table->fprintf_fct(f, "%d", 42), 2);
  EXPECT_EQ(table->fputc_fct('!', f), '!');
  // C requires a repositioning between writing to a stream and reading from it.
  std::rewind(f);
  char buffer[8];
  EXPECT_EQ(table->fgets_fct(buffer, sizeof buffer, f), buffer);
  EXPECT_STREQ(buffer, "42!");
  std::fclose(f);
  // Takes the table away again so that later tests do not run with it.
  JOVSetStdioFctPtr(nullptr);
}

}  // namespace
