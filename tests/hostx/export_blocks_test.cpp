/*
 * Pins down the text format of export objects and identity lists byte for byte and checks that the
 * readers accept what the writers produce. Objects go through a temporary stream: Written gives
 * their bytes and Read_Back parses bytes into a new object, so a round trip can be compared as
 * text. Around this, the tests cover comments, typed handler data, the header, sections with their
 * end objects, filtered search of identity lists, component lookup and local coordinate systems.
 * Expected text is spelled in UTF-8 and converted to code page 850, the encoding on the stream.
 */
#include "hostx/export_blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/cp850.h"
#include "platform/host.h"
#include "test_streams.h"

namespace {

// Leaves the object with the caller. The write is checked with EXPECT because gtest's ASSERT
// macros cannot be used in a function that returns a value.
std::string Written(const Jov_Export_Object* object) {
  FILE* f = std::tmpfile();
  EXPECT_EQ(Jov_Write_Export_Object(f, object), 1);
  std::string bytes = Test_Stream_All(f);
  std::fclose(f);
  return bytes;
}

// The caller owns the object returned, which is null if reading failed. If rest is given, it
// receives what the reader left on the stream, showing exactly where it stopped.
Jov_Export_Object* Read_Back(const std::string& bytes, std::string* rest = nullptr) {
  FILE* f = Test_Stream_Of(bytes);
  Jov_Export_Object* object = Jov_Read_Export_Object(f);
  if (rest) *rest = Test_Stream_Rest(f);
  std::fclose(f);
  return object;
}

TEST(ExportObject, PlainObjectIsBlankLineIdentityTypeAndCounts) {
  Jov_Export_Object* object = Jov_Create_Export_Object(5, 7, 2, "Stütze"_cp, 0, nullptr);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->handler, nullptr);
  const std::string bytes = Written(object);
  EXPECT_EQ(bytes, "\n0x5 7 «Stütze» 2 0\n0\n0 0 0\n"_cpv);
  std::string rest;
  Jov_Export_Object* back = Read_Back(bytes + "weiter", &rest);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->id.type, 5);
  EXPECT_EQ(back->id.number, 7);
  EXPECT_EQ(back->id.index, 2);
  EXPECT_STREQ(back->id.name, "Stütze"_cp);
  EXPECT_EQ(back->handler, nullptr);
  EXPECT_EQ(back->comment, nullptr);
  // The line end after the counts is left unread, so whatever reads next has to cope with a
  // leading line break.
  EXPECT_EQ(rest, "\nweiter");
  EXPECT_EQ(Written(back), bytes);
  Jov_Free_Export_Object(object);
  Jov_Free_Export_Object(back);
}

// The flag is 268435456, which is 2 to the power 28, added to the handler type: 0 becomes
// 268435456 and 1 becomes 268435457. The comment block follows the value list and precedes the
// handler data.
TEST(ExportObject, CommentAddsTheFlagToTheTypeLine) {
  Jov_Export_Object* plain = Jov_Create_Export_Object(1, 1, 0, "A", 0, nullptr);
  ASSERT_EQ(Jov_Set_Export_Comment(plain, "Hallo"), 1);
  EXPECT_EQ(Written(plain),
            "\n0x1 1 «A» 0 0\n268435456\n0 0 0\nTXB5\n«Hallo»\n#JXP_OBJECT_EOC\n"_cpv);
  ASSERT_EQ(Jov_Set_Export_Comment(plain, ""), 1);  // an empty text clears it
  EXPECT_EQ(Jov_Get_Export_Comment(plain), nullptr);
  Jov_Free_Export_Object(plain);

  Jov_Export_Object* typed = Jov_Create_Export_Object(3, 1, 0, "P", 1, nullptr);
  ASSERT_EQ(Jov_Set_Export_Comment(typed, "Zeile 1\nZeile 2"), 1);
  const std::string bytes = Written(typed);
  // The line break is stored as byte 1, which keeps the comment on one line. TXB15 counts the
  // stored bytes: 7 + 1 + 7. The 0 after the comment says that no handler list follows.
  EXPECT_EQ(bytes,
            "\n0x3 1 «P» 0 0\n268435457\n0 0 0\nTXB15\n«Zeile 1\x01Zeile 2»\n#JXP_OBJECT_EOC\n"
            "0\n\n#JXP_OBJECT_EOD\n"_cpv);
  Jov_Export_Object* back = Read_Back(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(Jov_Get_Export_Comment(back), "Zeile 1\nZeile 2");
  ASSERT_NE(back->handler, nullptr);
  // The flag is taken off again in reading, leaving the plain handler type.
  EXPECT_EQ(back->handler->type, 1);
  EXPECT_EQ(Written(back), bytes);
  Jov_Free_Export_Object(typed);
  Jov_Free_Export_Object(back);
}

// Handler data is a flag 1, a value list with its own counts "5 8 1" and the closing
// #JXP_OBJECT_EOD line, separate from the object's value list, whose counts are zero here.
TEST(ExportObject, TypedDataIsWrittenAsTheHandlerListAndReadBack) {
  Jov_Export_Object* object = Jov_Create_Export_Object(3, 4, 9, "Typ", 1, nullptr);
  Jov_Type3_Data data = {{1, 2, 3, 4, 5}, {1.5, -2.0, 0, 0, 0, 0, 0, 0.25}, "Text"};
  ASSERT_EQ(Jov_Set_Type3_Data(object, &data), 1);
  const std::string bytes = Written(object);
  // Doubles carry three exponent digits. The C format %e guarantees just two, so the bytes must
  // not depend on the runtime's own choice.
  EXPECT_EQ(bytes,
            "\n0x3 4 «Typ» 9 0\n1\n0 0 0\n"
            "1\n5 8 1\n 1 2 3 4 5\n"
            " 1.500000e+000 -2.000000e+000 0.000000e+000 0.000000e+000 0.000000e+000"
            " 0.000000e+000 0.000000e+000 2.500000e-001\n«Text»\n"
            "\n#JXP_OBJECT_EOD\n"_cpv);
  Jov_Export_Object* back = Read_Back(bytes);
  ASSERT_NE(back, nullptr);
  Jov_Type3_Data got;
  ASSERT_EQ(Jov_Get_Type3_Data(back, &got), 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(got.ints[i], i + 1);
  // Exact comparison works because these values lose nothing at six decimals; 1.0/3 would not come
  // back equal.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(got.doubles[i], data.doubles[i]);
  EXPECT_STREQ(got.text, "Text");
  EXPECT_EQ(Jov_Get_Object_Int(back, 3, 4), 5);
  EXPECT_EQ(Jov_Get_Object_Int(back, 4, 4), 0);  // another identity type
  EXPECT_EQ(Jov_Get_Object_Double(back, 3, 7), 0.25);
  EXPECT_STREQ(Jov_Get_Object_String(back, 3, 0), "Text");
  EXPECT_EQ(Jov_Get_Object_Third_Int(back), 3);

  // Cleared data: flag 0 and no list on the stream.
  ASSERT_EQ(Jov_Set_Type3_Data(object, nullptr), 1);
  EXPECT_EQ(Written(object), "\n0x3 4 «Typ» 9 0\n1\n0 0 0\n0\n\n#JXP_OBJECT_EOD\n"_cpv);
  ASSERT_EQ(Jov_Get_Type3_Data(object, &got), 1);
  EXPECT_EQ(got.ints[0], 0);
  EXPECT_EQ(got.text, nullptr);
  Jov_Free_Export_Object(object);
  Jov_Free_Export_Object(back);
}

// Separates two outcomes of the getter: 1 when there is handler data, even of another type, and 0
// when there is none. The output is cleared in both, which the nines filled in beforehand make
// visible.
TEST(ExportObject, TypedDataAccessOnOtherObjects) {
  Jov_Type3_Data got = {{9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9, 9, 9}, "x"};
  EXPECT_EQ(Jov_Get_Type3_Data(nullptr, nullptr), 0);
  Jov_Export_Object* type4 = Jov_Create_Export_Object(4, 1, 0, "Q", 1, nullptr);
  Jov_Type3_Data data = {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7, 8}, "T"};
  EXPECT_EQ(Jov_Set_Type3_Data(type4, &data), 0);  // not type 3: unchanged
  EXPECT_EQ(Jov_Get_Type3_Data(type4, &got), 1);   // handler data, not type 3: cleared
  EXPECT_EQ(got.ints[0], 0);
  EXPECT_EQ(got.doubles[7], 0.0);
  EXPECT_EQ(got.text, nullptr);
  Jov_Export_Object* plain = Jov_Create_Export_Object(3, 1, 0, "R", 0, nullptr);
  // Set again because the call before has already zeroed it.
  got.ints[0] = 9;
  EXPECT_EQ(Jov_Get_Type3_Data(plain, &got), 0);  // no handler data: 0, cleared
  EXPECT_EQ(got.ints[0], 0);
  EXPECT_EQ(Jov_Set_Type3_Data(plain, &data), 0);
  Jov_Free_Export_Object(type4);
  Jov_Free_Export_Object(plain);
}

TEST(ExportObject, BrokenObjectsReadAsNull) {
  // Each text ends early, lacks a required line or announces more than follows; "2 0 0" with a
  // single int is one value short.
  const std::string cases[] = {
      "",                                                    // nothing
      "\n0x5 7 «A» 2 0\n",                                   // no type line
      "\n0x5 7 «A» 2 0\n0\n2 0 0\n 1\n",                     // one int short
      "\n0x3 1 «P» 0 0\n1\n0 0 0\n1\n5 8 1\n 1 2\n",         // handler list short
      "\n0x3 1 «P» 0 0\n1\n0 0 0\n0\n",                      // no end line
      "\n0x1 1 «A» 0 0\n268435456\n0 0 0\nTXB5\n«Hallo»\n",  // no comment end line
      "\n0x1 1 «A» 0 0\n268435456\n0 0 0\nHallo\n#JXP_OBJECT_EOC\n",  // no text block
      "\n0x5 7 «A» 2 0\n0\n2000000000 0 0\n",                // a count no file holds
  };
  for (const std::string& bytes : cases) {
    // The conversion matters: left in UTF-8, the marks would take two bytes, and a case could fail
    // for that reason instead of the one it stands for.
    EXPECT_EQ(Read_Back(cp850::From_Utf8(bytes)), nullptr) << bytes;
  }
}

// Writing a null object produces the header, filled from the host settings.
TEST(ExportHeader, NamesTheProducingComponent) {
  // The settings are shared by the whole process, so they are copied here and put back right after
  // the write.
  Plat_Host_Settings saved = Plat_Host();
  Plat_Host().filername = "Filer";
  Plat_Host().basicname = "Basis";
  Plat_Host().suffixname = "";
  Plat_Host().programname = "Prog";
  Plat_Host().programstring = "Durchstanzen";
  Plat_Host().versionstring = "1.0";
  Plat_Host().application_number = 12;
  Plat_Host().object_id = 345;
  FILE* f = std::tmpfile();
  ASSERT_EQ(Jov_Write_Export_Object(f, nullptr), 1);
  Plat_Host() = saved;
  const std::string bytes = Test_Stream_All(f);
  // The ints end with application number 12 and object id 345; the six strings follow in the order
  // in which the settings are assigned above.
  EXPECT_EQ(bytes,
            "\n0x2 1 «JOVExportObject_Header» 0 0\n0\n3 0 6\n 1 12 345\n"
            "«Filer»\n«Basis»\n«»\n«Prog»\n«Durchstanzen»\n«1.0»\n"_cpv);
  std::rewind(f);
  Jov_Export_Object* header = Jov_Read_Export_Header(f);
  ASSERT_NE(header, nullptr);
  EXPECT_STREQ(Jov_Get_String_Value(&header->values, 3), "Prog");
  // The empty suffix reads back as null but keeps its slot, so string 3 is still "Prog".
  EXPECT_EQ(header->values.strings[2], nullptr);
  Jov_Free_Export_Object(header);
  std::fclose(f);

  // An object that is not a header is refused.
  Jov_Export_Object* other = Jov_Create_Export_Object(2, 1, 0, "X", 0, nullptr);
  // Type 2 and number 1 are the same as in a header; the name and the empty value list differ.
  FILE* g = Test_Stream_Of(Written(other));
  EXPECT_EQ(Jov_Read_Export_Header(g), nullptr);
  std::fclose(g);
  Jov_Free_Export_Object(other);
}

// Writes a section with two objects and its end, then reads it back into a pointer list and
// searches that by key.
TEST(ExportBlock, SectionsObjectsAndEndReadBack) {
  // A section number without a keyword gives a placeholder text, not null.
  EXPECT_STREQ(Jov_Get_Section_Keyword(7), "#JXP_??????");
  EXPECT_STREQ(Jov_Get_Section_Keyword(-1), "#JXP_??????");
  EXPECT_STREQ(Jov_Get_Section_Keyword(2), "#JXP_EINWNCHW");
  FILE* f = std::tmpfile();
  Jov_Export_Object* a = Jov_Create_Export_Object(3, 1, 10, "A", 1, nullptr);
  Jov_Export_Object* b = Jov_Create_Export_Object(4, 2, 20, "B", 0, nullptr);
  ASSERT_EQ(Jov_Write_Section_Keyword(f, 3), 1);
  ASSERT_EQ(Jov_Write_Export_Object(f, a), 1);
  ASSERT_EQ(Jov_Write_Export_Object(f, b), 1);
  ASSERT_EQ(Jov_Write_Export_Block_End(f, 3), 1);
  ASSERT_EQ(Jov_Write_Export_Block_End(f, 4), 1);
  const std::string bytes = Test_Stream_All(f);
  EXPECT_EQ(bytes.substr(0, 14), "\n#JXP_OBJECTS\n");
  // A block end is itself an export object of type 1 with index -1; the section goes into its
  // number field.
  const std::string end3 = "\n0x1 3 «End_Of_JOVExportBlock» -1 0\n0\n0 0 0\n"_cp;
  const std::string end4 = "\n0x1 4 «End_Of_JOVExportBlock» -1 0\n0\n0 0 0\n"_cp;
  EXPECT_EQ(bytes.substr(bytes.size() - end3.size() - end4.size()), end3 + end4);

  ASSERT_EQ(Jov_Find_Section_Keyword(f, 3, 1), 1);
  Ptrarr* list = Ptrarr_Create(4);
  // Three reads: A, B and the end object of section 3, which the reader treats like any other
  // object. The end for section 4 stays on the stream.
  for (int i = 0; i < 3; ++i) {
    Jov_Export_Object* o = Jov_Read_Export_Object(f);
    ASSERT_NE(o, nullptr);
    Ptrarr_Insert(list, i, o);
  }
  // The ID in the key is the object's index, here 20, and not its number 2.
  auto* found = Find_JOVExportParam_Obj(Jov_Export_Key{20, 4}, list);
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->id.name, "B");
  testing::internal::CaptureStdout();
  // Type 3 occurs with ID 10 and ID 20 with type 4, so this shows that both parts must match in
  // the same object.
  EXPECT_EQ(Find_JOVExportParam_Obj(Jov_Export_Key{20, 3}, list), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Find_JOVExportParam_Obj: (type=3, ID=20) nicht gefunden\n");
  // The objects are freed through the list, so this has to come before the list is destroyed.
  for (int i = 0; i < Ptrarr_Count(list); ++i)
    Jov_Free_Export_Object(static_cast<Jov_Export_Object*>(Ptrarr_Get(list, i)));
  Ptrarr_Destroy(list);
  Jov_Free_Export_Object(a);
  Jov_Free_Export_Object(b);
  std::fclose(f);
}

// ---- Identity lists ----

Jov_Id_List* Record(std::initializer_list<int> key, std::initializer_list<double> doubles) {
  Jov_Id_List* r = Jov_Create_Id_List();
  int i = 0;
  // The key has seven places, so no more than seven may be passed.
  for (int k : key) r->key[i++] = k;
  // Room for one int, as many doubles as given and no strings; the int is a fixed 77 that the
  // tests look for later.
  Jov_Resize_Value_List(&r->values, 1, static_cast<int>(doubles.size()), 0);
  r->values.ints[0] = 77;
  i = 0;
  for (double d : doubles) r->values.doubles[i++] = d;
  return r;
}

// Two records are written one after the other, and a filter then decides which one is read.
TEST(IdList, WrittenAndFoundByFilter) {
  Jov_Id_List* first = Record({1, 2, 3, 4, 5, 6, 2}, {0.5});
  Jov_Id_List* second = Record({9, 2, 3, 4, 5, 6, 3}, {1.5, 2.5});
  FILE* f = std::tmpfile();
  ASSERT_EQ(Jov_Write_Id_List(f, first), 1);
  ASSERT_EQ(Jov_Write_Id_List(f, second), 1);
  const std::string start = "\n<JXP\n1|2|3|4|5|6|2\n1 1 0\n 77\n 5.000000e-001\n\n<JXP\n";
  EXPECT_EQ(Test_Stream_All(f).substr(0, start.size()), start);

  // A -1 in the filter matches any key value, so an untouched filter accepts the first record.
  Jov_Id_List* filter = Jov_Create_Id_List();  // seven -1: the first record
  Jov_Id_List* got = Jov_Create_Id_List();
  std::rewind(f);
  ASSERT_EQ(Jov_Read_Id_List(f, filter, got), 1);
  EXPECT_EQ(Jov_Get_Id_Key(got, 0), 1);
  EXPECT_EQ(Jov_Get_Id_Double(got, 0), 0.5);
  filter->key[0] = 9;
  // Searching goes forward from the current position, so each search needs the rewind to see the
  // first record again.
  std::rewind(f);
  ASSERT_EQ(Jov_Read_Id_List(f, filter, got), 1);
  EXPECT_EQ(Jov_Get_Id_Key(got, 6), 3);
  EXPECT_EQ(Jov_Get_Id_Double(got, 1), 2.5);
  EXPECT_EQ(Jov_Get_Id_Int(got, 0), 77);
  // The seven keys are 0 to 6; an index beyond them gives -1.
  EXPECT_EQ(Jov_Get_Id_Key(got, 7), -1);
  // The second record has 9 in front but 2 in second place, so one differing key is enough to
  // reject it.
  filter->key[1] = 5;
  std::rewind(f);
  EXPECT_EQ(Jov_Read_Id_List(f, filter, got), 0);
  std::fclose(f);
  for (Jov_Id_List* r : {first, second, filter, got}) Jov_Destroy_Id_List(r);
}

TEST(IdList, KeyLinesShorterAndLongerThanSeven) {
  Jov_Id_List* r = Jov_Create_Id_List();
  FILE* f = Test_Stream_Of("1|2|3|4|5|6|7|8|9\n4|5\nx|1\n");
  ASSERT_EQ(Jov_Read_Id_Key(f, r), 1);
  EXPECT_EQ(r->key[6], 7);
  ASSERT_EQ(Jov_Read_Id_Key(f, r), 1);  // the rest of the longer line was skipped
  EXPECT_EQ(r->key[0], 4);
  EXPECT_EQ(r->key[1], 5);
  // Held 3 from the line before; places that a short line does not fill are reset to -1.
  EXPECT_EQ(r->key[2], -1);
  // A line that does not begin with a number is refused.
  EXPECT_EQ(Jov_Read_Id_Key(f, r), 0);
  std::fclose(f);
  Jov_Destroy_Id_List(r);
}

TEST(IdList, ComponentsByKind) {
  EXPECT_EQ(Jov_Get_Component_Table(4), nullptr);
  const Jov_Component_Table* rst = Jov_Get_Component_Table(3);
  ASSERT_EQ(rst, Jov_Get_Component_Table(1));
  EXPECT_EQ(rst->count, 13);
  EXPECT_STREQ(rst->entries[3].name, "vr");
  EXPECT_STREQ(rst->entries[3].unit, "\x89");
  const Jov_Component_Table* lmn = Jov_Get_Component_Table(0);
  EXPECT_STREQ(lmn->entries[7].name, "V\xC1");
  // IDs and positions are different things: ID 24 stands at position 12, while ID 12 does not
  // exist in this table.
  EXPECT_EQ(Jov_Find_Component(lmn, 11), 11);
  EXPECT_EQ(Jov_Find_Component(lmn, 24), 12);
  EXPECT_EQ(Jov_Find_Component(lmn, 12), -1);

  // The last key is the kind, 3 here, and the thirteen doubles correspond to the thirteen table
  // entries.
  Jov_Id_List* r = Record({1, 1, 1, 1, 1, 1, 3},
                          {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 0.6});
  // Each ID is turned into a position in the kind's table and the double there is returned: 13 is
  // at position 1, giving 0.2, and 24 at position 12, giving 0.6. An ID the table lacks gives 0.
  const int ids[3] = {13, 24, 6};  // us, kmod, and N that kind 3 lacks
  double out[3];
  ASSERT_EQ(Jov_Get_Component_Values(r, ids, 3, out), 1);
  EXPECT_EQ(out[0], 0.2);
  EXPECT_EQ(out[1], 0.6);
  EXPECT_EQ(out[2], 0.0);
  // Without IDs the first doubles are copied in stored order.
  ASSERT_EQ(Jov_Get_Component_Values(r, nullptr, 2, out), 1);
  EXPECT_EQ(out[1], 0.2);
  EXPECT_EQ(Jov_Get_Kmod(r), 0.6);
  EXPECT_EQ(Jov_Get_First_Int(r), 77);
  // Kind 1 shares the table of kind 3, yet both getters now answer 0: they go by the kind, not by
  // the data, which is still there.
  r->key[6] = 1;
  EXPECT_EQ(Jov_Get_Kmod(r), 0.0);
  EXPECT_EQ(Jov_Get_First_Int(r), 0);
  Jov_Destroy_Id_List(r);
}

// The output is an origin followed by three axes of three numbers each. The third argument selects
// how the angle is used and the fourth transposes the axes; where the doubles are read from
// depends on the identity type.
TEST(ExportObject, LocalSystems) {
  const double kPi = 3.14159265358979323846;
  Jov_Export_Object* o = Jov_Create_Export_Object(3, 1, 0, "S", 0, nullptr);
  Jov_Resize_Value_List(&o->values, 0, 14, 0);
  double* d = o->values.doubles;
  d[1] = 1, d[2] = 2, d[3] = 3;     // origin
  d[4] = 0, d[5] = 1, d[6] = 0;     // first axis
  d[7] = -1, d[8] = 0, d[9] = 0;    // second axis
  d[10] = 0, d[11] = 0, d[12] = 1;  // third axis
  d[13] = kPi / 2;                  // angle
  double out[12];
  ASSERT_EQ(Jov_Get_Local_System(o, out, 2, 0), 1);  // axes about the first global axis
  // The given axes play no part: the global y axis turns to z and z to -y, while x stays.
  const double mode2[12] = {1, 2, 3, 1, 0, 0, 0, 0, 1, 0, -1, 0};
  // Cosine of a rounded pi/2 is not exactly zero, hence the tolerance.
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(out[i], mode2[i], 1e-12) << i;
  ASSERT_EQ(Jov_Get_Local_System(o, out, 1, 0), 1);  // given axes, turned about x by 90 degrees
  // Each given axis is turned by itself: (0,1,0) becomes (0,0,1), (-1,0,0) lies on x and stays,
  // and (0,0,1) becomes (0,-1,0).
  const double mode1[12] = {1, 2, 3, 0, 0, 1, -1, 0, 0, 0, -1, 0};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(out[i], mode1[i], 1e-12) << i;
  ASSERT_EQ(Jov_Get_Local_System(o, out, 0, 1), 1);  // given axes, transposed
  // Mode 0 leaves the angle out. Rows become columns, so the first entries of the three axes, 0,
  // -1 and 0, form the first output axis; the origin is not affected.
  const double transposed[12] = {1, 2, 3, 0, -1, 0, 1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(out[i], transposed[i], 1e-12) << i;
  // Type 3 starts its origin at double 1, type 4 at double 0, so the same array now reads one
  // place earlier and is copied unchanged.
  o->id.type = 4;  // origin and axes from doubles 0 .. 11
  ASSERT_EQ(Jov_Get_Local_System(o, out, 0, 0), 1);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(out[i], d[i]) << i;
  // The values are still in the object but are ignored for this type.
  o->id.type = 5;  // the global system
  ASSERT_EQ(Jov_Get_Local_System(o, out, 0, 0), 1);
  const double global[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(out[i], global[i]) << i;
  EXPECT_EQ(Jov_Get_Local_System(nullptr, out, 0, 0), 0);
  Jov_Free_Export_Object(o);
}

}  // namespace
