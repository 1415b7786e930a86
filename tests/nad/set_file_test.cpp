#include "nad/set_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "nad/block_io.h"
#include "nad_test_env.h"
#include "platform/cp850.h"
#include "test_streams.h"

namespace {

class SetFileTest : public NadTest {
 protected:
  static std::string Set_Text(const Nad_Param_Set& set) {
    FILE* f = std::tmpfile();
    Nad_Write_Set(f, &set);
    std::string text = Test_Stream_All(f);
    std::fclose(f);
    return text;
  }
  static int Read(const std::string& text, Nad_Param_Set* set) {
    FILE* f = Test_Stream_Of(text);
    const int result = Nad_Read_Set(f, set);
    std::fclose(f);
    return result;
  }
  // A set whose parts differ from every built-in value set.
  static void Make_Changed_Set(Nad_Param_Set* set) {
    Nad_Init_Deutschland_Set(set);
    set->code = 7;
    set->base_code = 3;
    Nad_Copy_Bounded(set->name, Nad_Name_Size, "Mein Satz");
    set->ec0.bridge[2][4][0] = 1.25;
    set->ec2.alpha_cc = 0.9;
    set->ec3.ec3_8.eta = 1.1;
    set->ec5.kdef[1] = 0.85;
    set->ec6.gamma_M[2] = 1.4;
    set->ec9.factors[6] = 2.5;
    Set_Base_Codes(set, 3);
  }
  // The header's base code and the copies the blocks carry.
  static void Set_Base_Codes(Nad_Param_Set* set, int code) {
    set->base_code = code;
    set->ec2.base_code = set->ec3.base_code = set->ec5.base_code = code;
    set->ec6.base_code = set->ec9.base_code = code;
  }
  // The text of one block, from its keyword to the next blank line pair.
  static std::string Block_Text(const std::string& file, const char* keyword) {
    const std::size_t start = file.find(keyword);
    const std::size_t end = file.find("\n\n\n#", start);
    return file.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
  }
};

TEST_F(SetFileTest, HeaderAndBlocksOfTheFile) {
  Nad_Param_Set set;
  Make_Changed_Set(&set);
  const std::string text = Set_Text(set);
  EXPECT_EQ(text.substr(0, 34), "NAD/Version 1\n\n 7 «Mein Satz» 3\n\n\n"_cpv);
  std::size_t at = 0;
  for (const char* keyword :
       {"\n#EC0\n", "\n#EC2\n", "\n#EC3\n", "\n#EC5\n", "\n#EC6\n", "\n#EC9\n"}) {
    const std::size_t next = text.find(keyword, at);
    ASSERT_NE(next, std::string::npos) << keyword;
    at = next;
  }
}

TEST_F(SetFileTest, WrittenSetReadsBackIntoAFreshRecord) {
  Nad_Param_Set a;
  Make_Changed_Set(&a);
  Nad_Param_Set b;
  ASSERT_EQ(Read(Set_Text(a), &b), 1);
  EXPECT_EQ(b.code, 7);
  EXPECT_EQ(b.base_code, 3);
  EXPECT_STREQ(b.name, "Mein Satz");
  EXPECT_EQ(Nad_Compare_EC0_Params(&a.ec0, &b.ec0), 0);
  EXPECT_EQ(Nad_Compare_EC2_Params(&a.ec2, &b.ec2), 0);
  EXPECT_DOUBLE_EQ(b.ec2.alpha_cc, 0.9);
  b.ec3.base_code = a.ec3.base_code;  // the EC3 block does not carry it
  EXPECT_EQ(Nad_Compare_EC3_Params(&a.ec3, &b.ec3), 0);
  EXPECT_EQ(Nad_Compare_EC5_Params(&a.ec5, &b.ec5), 0);
  EXPECT_EQ(Nad_Compare_EC6_Params(&a.ec6, &b.ec6), 1);
  EXPECT_EQ(Nad_Compare_EC9_Params(&a.ec9, &b.ec9), 1);
}

TEST_F(SetFileTest, BlocksInAnyOrderAndAMissingBlockLeavesItsPart) {
  Nad_Param_Set a;
  Make_Changed_Set(&a);
  const std::string text = Set_Text(a);
  const std::string head = text.substr(0, text.find("\n\n\n#EC0") + 1);
  const std::string reordered = head + "\n\n" + Block_Text(text, "#EC9") + "\n\n" +
                                Block_Text(text, "#EC5") + "\n\n" + Block_Text(text, "#EC2") +
                                "\n\n" + Block_Text(text, "#EC0") + "\n\n" +
                                Block_Text(text, "#EC6");
  Nad_Param_Set b;
  Nad_Reset_Set(&b);
  b.ec3.ec3_8.eta = 4.5;  // no "#EC3" block: stays
  ASSERT_EQ(Read(reordered, &b), 1);
  EXPECT_DOUBLE_EQ(b.ec3.ec3_8.eta, 4.5);
  EXPECT_DOUBLE_EQ(b.ec2.alpha_cc, 0.9);
  EXPECT_DOUBLE_EQ(b.ec0.bridge[2][4][0], 1.25);
  EXPECT_DOUBLE_EQ(b.ec5.kdef[1], 0.85);
  EXPECT_DOUBLE_EQ(b.ec6.gamma_M[2], 1.4);
  EXPECT_DOUBLE_EQ(b.ec9.factors[6], 2.5);
}

TEST_F(SetFileTest, BadFirstLineRejectsTheFile) {
  Nad_Param_Set a;
  Make_Changed_Set(&a);
  std::string text = Set_Text(a);
  text.replace(0, 3, "XAD");
  Nad_Param_Set b;
  Nad_Reset_Set(&b);
  EXPECT_EQ(Read(text, &b), 0);
  EXPECT_EQ(b.code, 19);
  EXPECT_DOUBLE_EQ(b.ec2.alpha_cc, 1.0);
  // A newer format version is accepted.
  text.replace(0, 14, "NAD/Version 2\n");
  EXPECT_EQ(Read(text, &b), 1);
  EXPECT_EQ(b.code, 7);
}

TEST_F(SetFileTest, LongNameIsCutAndTheBaseCodeStillRead) {
  const std::string text = "NAD/Version 1\n\n 5 «"_cp + std::string(60, 'N') + "» 42\n"_cp;
  Nad_Param_Set b;
  ASSERT_EQ(Read(text, &b), 1);
  EXPECT_EQ(std::string(b.name), std::string(27, 'N'));
  EXPECT_EQ(b.base_code, 42);
}

// A name whose closing quote is missing ends with its line: the blocks below
// are still read, and the set written from it reads back to the same bytes.
TEST_F(SetFileTest, UnclosedNameEndsWithItsLine) {
  Nad_Param_Set a;
  Make_Changed_Set(&a);
  std::string text = Set_Text(a);
  const std::size_t close = text.find("» 3\n"_cp);
  ASSERT_NE(close, std::string::npos);
  text.replace(close, 4, "\n");
  Nad_Param_Set b;
  Nad_Reset_Set(&b);
  ASSERT_EQ(Read(text, &b), 1);
  EXPECT_STREQ(b.name, "Mein Satz");
  EXPECT_EQ(b.ec0.bridge[2][4][0], 1.25);
  EXPECT_EQ(b.ec9.factors[6], 2.5);
  const std::string written = Set_Text(b);
  Nad_Param_Set c;
  Nad_Reset_Set(&c);
  ASSERT_EQ(Read(written, &c), 1);
  EXPECT_EQ(Set_Text(c), written);
}

TEST_F(SetFileTest, LoaderStoresBaseCodeInEveryPart) {
  Use_Scratch_Dram();
  Nad_Param_Set a;
  Make_Changed_Set(&a);
  ASSERT_EQ(Nad_Write_Set_File(2, &a), 1);
  Nad_Param_Set b;
  Nad_Reset_Set(&b);
  ASSERT_EQ(Nad_Load_Set_File(2, nullptr, &b), 1);
  EXPECT_EQ(b.user_set, 1);
  EXPECT_EQ(b.ec2.base_code, 3);
  EXPECT_EQ(b.ec3.base_code, 3);
  EXPECT_EQ(b.ec5.base_code, 3);
  EXPECT_EQ(b.ec6.base_code, 3);
  EXPECT_EQ(b.ec9.base_code, 3);
  EXPECT_EQ(b.ec1.table_choice, 2);
  EXPECT_EQ(Nad_Load_Set_File(3, nullptr, &b), 0);
  EXPECT_EQ(Nad_Write_Set_File(2, nullptr), 1);  // deletes
  EXPECT_FALSE(scratch_.Exists("DRAM/NADS/2.NAD"));
  ::unsetenv("DRAM");
  EXPECT_EQ(Nad_Write_Set_File(2, &a), 0);
  EXPECT_EQ(Nad_Load_Set_File(0, "Deutschland", &b), 0);  // no DATA
}

// What the loader did not take of a file is said once per process and
// text: loading the file again says nothing more, another file with the same
// fault says its own, and a reset of the sets' state forgets what was said.
TEST_F(SetFileTest, ReadNotesAreSaidOncePerProcess) {
  Use_Scratch_Dram();
  Nad_Param_Set a;
  Make_Changed_Set(&a);
  ASSERT_EQ(Nad_Write_Set_File(2, &a), 1);
  std::string text = scratch_.Read("DRAM/NADS/2.NAD");
  const std::size_t at = text.find_first_of("0123456789", text.find("#EC2\n") + 5);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 1, "x");
  scratch_.Write("DRAM/NADS/2.NAD", text);
  scratch_.Write("DRAM/NADS/3.NAD", text);
  auto said = [](const char* file) {
    const std::string note = std::string("Parameterdatei ") + file + ", Block #EC2";
    int n = 0;
    for (const Plat_Message_Box& box : Plat_Message_Boxes())
      for (const std::string& line : box.lines)
        if (line.find(note) != std::string::npos) ++n;
    return n;
  };
  Nad_Param_Set b;
  for (int k = 0; k < 3; ++k) ASSERT_EQ(Nad_Load_Set_File(2, nullptr, &b), 1);
  EXPECT_EQ(said("NADS\\2.NAD"), 1);
  ASSERT_EQ(Nad_Load_Set_File(3, nullptr, &b), 1);
  EXPECT_EQ(said("NADS\\3.NAD"), 1);
  EXPECT_EQ(said("NADS\\2.NAD"), 1);
  Nad_Reset_Active_State();
  ASSERT_EQ(Nad_Load_Set_File(2, nullptr, &b), 1);
  EXPECT_EQ(said("NADS\\2.NAD"), 2);
}

TEST_F(SetFileTest, UserSetFileIsReplacedWholeOrNotAtAll) {
  Use_Scratch_Dram();
  Nad_Param_Set a;
  Make_Changed_Set(&a);
  ASSERT_EQ(Nad_Write_Set_File(2, &a), 1);
  const std::string written = scratch_.Read("DRAM/NADS/2.NAD");
  // A file the user made read-only stays as it is; a writable one keeps its mode.
  const std::string path = scratch_ / "DRAM/NADS/2.NAD";
  ::chmod(path.c_str(), 0444);
  Nad_Param_Set b;
  Nad_Init_Standard_Set(&b);
  EXPECT_EQ(Nad_Write_Set_File(2, &b), 0);
  EXPECT_EQ(scratch_.Read("DRAM/NADS/2.NAD"), written);
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(Nad_Write_Set_File(2, &b), 1);
  EXPECT_NE(scratch_.Read("DRAM/NADS/2.NAD"), written);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// The value number n (from 1) of a block replaced by a word.
std::string With_Value(std::string file, const char* keyword, int n, const std::string& word) {
  std::size_t at = file.find('\n', file.find(std::string("\n") + keyword + "\n") + 1) + 1;
  for (int k = 1;; ++k) {
    at = file.find_first_not_of(" \t\r\n", at);
    const std::size_t end = file.find_first_of(" \t\r\n", at);
    if (k == n) return file.replace(at, end - at, word);
    at = end;
  }
}

// A set read and written again is the same file, also with values that the
// fixed decimals of a block's layout would round (EC0 and EC5 write two,
// EC2 six decimals).
TEST_F(SetFileTest, ReadAndWrittenAgainTheFileIsTheSame) {
  Nad_Param_Set a;
  Make_Changed_Set(&a);
  a.ec0.building[0][0][0] = 1.302;
  a.ec2.cot_theta_min = 0.5773503;
  a.ec2.k4_crack = 1.0 / 3.6;
  a.ec5.kdef[0] = 1.302;
  a.ec5.limit_inst[0] = 300.5;
  a.ec9.factors[2] = 1.0 / 3.0;
  // Values whose fixed-point text would be longer than a block word (63
  // bytes) are written short.
  a.ec2.alpha_cc = 777777777777777777777777777777777777777777777777777777777.0;
  a.ec9.factors[3] = -1e300;
  const std::string text = Set_Text(a);
  EXPECT_NE(text.find(" 7.777777777777778e+56 "), std::string::npos);
  EXPECT_NE(text.find(" -1e+300 "), std::string::npos);
  EXPECT_NE(text.find("\n 1.302 1.00\n"), std::string::npos);
  EXPECT_NE(text.find(" 0.5773503 "), std::string::npos);
  Nad_Param_Set b;
  Nad_Reset_Set(&b);
  ASSERT_EQ(Read(text, &b), 1);
  for (const Nad_Read_Note& n : Nad_Take_Read_Notes())
    ADD_FAILURE() << n.block << " " << n.value_number << " " << n.field << " " << n.text << " "
                  << n.what;
  EXPECT_EQ(b.ec2.cot_theta_min, 0.5773503);
  EXPECT_EQ(b.ec5.kdef[0], 1.302);
  EXPECT_EQ(Set_Text(b), text);
}

// A value the reader cannot take or replaces is named with its block and its
// place; the values before a refused one keep the file's values.
TEST_F(SetFileTest, ValuesNotTakenAreNamedWithBlockAndPlace) {
  Nad_Param_Set a;
  Make_Changed_Set(&a);
  Set_Base_Codes(&a, 18);
  const std::string file = Set_Text(a);
  struct {
    std::string text;
    const char* block;
    int number;
    const char* field;
    const char* word;
    const char* what;
  } cases[] = {
      // fscanf took "1.302" as the switch 1 and ".302" as the next value.
      {With_Value(file, "#EC2", 1, "1.302"), "#EC2", 1, "", "1.302", "ist keine ganze Zahl"},
      {With_Value(file, "#EC0", 3, "1,5"), "#EC0", 3, "", "1,5", "ist keine Zahl"},
      {file.substr(0, file.find("#EC9") + 8), "#EC9", 2, "", "", "fehlt (Ende der Datei)"},
      // Line 20 of the EC2 block: field 102, then field 64 (value 120).
      {With_Value(file, "#EC2", 120, "1.1"), "#EC2", 0, "64 (EN 1992-1-2 6.4.2.1(3))", "1.1",
       "wird durch 1 ersetzt"},
      // Field 94 (value 5 of line 1) is a switch of 1 or 2.
      {With_Value(file, "#EC2", 5, "3"), "#EC2", 0, "94", "3", "nicht im Bereich 1 bis 2"},
      // The EC5 block repeats k_cr in its line 4; the later field counts.
      {With_Value(file, "#EC5", 5, "0.5"), "#EC5", 0, "k_cr", "0.5", "wird nicht gelesen"},
      // A block's base code gives way to the header's.
      {With_Value(file, "#EC9", 2, "0"), "#EC9", 0, "Basiscode", "0",
       "Basiscode der Kopfzeile 18"},
  };
  for (const auto& c : cases) {
    Nad_Param_Set b;
    Nad_Reset_Set(&b);
    ASSERT_EQ(Read(c.text, &b), 1) << c.word;
    const std::vector<Nad_Read_Note> notes = Nad_Take_Read_Notes();
    ASSERT_EQ(notes.size(), 1u) << c.block << " " << c.word;
    EXPECT_EQ(notes[0].block, c.block);
    EXPECT_EQ(notes[0].value_number, c.number) << c.word;
    EXPECT_EQ(notes[0].field, c.field) << c.word;
    EXPECT_EQ(notes[0].text, c.word);
    EXPECT_NE(notes[0].what.find(c.what), std::string::npos) << notes[0].what;
  }
  // Before the refused third value of the EC0 block, the file's values.
  Nad_Param_Set b;
  Nad_Reset_Set(&b);
  a.ec0.building[0][0][0] = 1.25;
  a.ec0.building[0][0][1] = 0.5;
  ASSERT_EQ(Read(With_Value(Set_Text(a), "#EC0", 3, "1,5"), &b), 1);
  EXPECT_EQ(b.ec0.building[0][0][0], 1.25);
  EXPECT_EQ(b.ec0.building[0][0][1], 0.5);
  Nad_Take_Read_Notes();
}

// An EC2 block with a national base code under a header without one, ended
// early by a damaged value: a set with a national base computes with 1 for
// the fire factors (fields 64, 65), so the set holds 1 there whether the
// block ends before them (the built-in value, no note) or after field 64
// (the file's 1.1, replaced and named), and written, read and written again
// the file stays the same.
TEST_F(SetFileTest, DamagedEC2BlockWithNationalBaseReadsBackTheSame) {
  Nad_Param_Set a;
  Nad_Reset_Set(&a);
  a.ec2.base_code = 18;  // the header's base code stays 0
  ASSERT_EQ(a.ec2.k_fire_reduction, 1.1);
  ASSERT_EQ(a.ec2.k_m_fire, 0.95);
  const std::string file = Set_Text(a);
  // Values 112, 120 and 122 of the block: the base code, fields 64 and 65.
  struct {
    int damaged;  // value number of the damaged word
    std::vector<std::string> fields;
  } cases[] = {
      {113, {""}},
      {121, {"", "64 (EN 1992-1-2 6.4.2.1(3))"}},
      {123, {"", "64 (EN 1992-1-2 6.4.2.1(3))", "65 (EN 1992-1-2 6.4.2.2(2))"}},
  };
  for (const auto& c : cases) {
    Nad_Param_Set b;
    Nad_Reset_Set(&b);
    ASSERT_EQ(Read(With_Value(file, "#EC2", c.damaged, "x"), &b), 1);
    std::vector<std::string> fields;
    for (const Nad_Read_Note& n : Nad_Take_Read_Notes()) fields.push_back(n.field);
    EXPECT_EQ(fields, c.fields) << c.damaged;
    EXPECT_EQ(b.ec2.base_code, 18);
    EXPECT_EQ(b.ec2.k_fire_reduction, 1.0) << c.damaged;
    EXPECT_EQ(b.ec2.k_m_fire, 1.0) << c.damaged;
    const std::string first = Set_Text(b);
    Nad_Param_Set d;
    Nad_Reset_Set(&d);
    ASSERT_EQ(Read(first, &d), 1);
    // Only the block's own base code, which gives way to the header's on loading.
    fields.clear();
    for (const Nad_Read_Note& n : Nad_Take_Read_Notes()) fields.push_back(n.field);
    EXPECT_EQ(fields, std::vector<std::string>{"Basiscode"}) << c.damaged;
    EXPECT_EQ(Set_Text(d), first) << c.damaged;
  }
}

// A set reads the same whatever stream holds it: a stream over the bytes in
// memory (as the loader reads a file), a file with the C library's buffer,
// a file with a buffer of 7 bytes (words cut by its ends) and an unbuffered
// one. The values and the notes are the same, for sound and damaged files.
TEST_F(SetFileTest, EveryKindOfStreamReadsTheSameSet) {
  Nad_Param_Set a;
  Make_Changed_Set(&a);
  Set_Base_Codes(&a, 18);
  a.ec0.building[0][0][0] = 0.1 + 1e-16;  // seventeen digits
  a.ec2.alpha_cc = 1e-300;
  const std::string file = Set_Text(a);
  std::string crlf;
  for (char c : file) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string texts[] = {
      file,
      crlf,
      With_Value(file, "#EC2", 1, "1.302"),
      With_Value(file, "#EC0", 3, "1,5"),
      With_Value(file, "#EC0", 7, "0x1p-2"),
      With_Value(file, "#EC0", 9, "1e999"),
      With_Value(file, "#EC0", 11, std::string(70, '7')),
      With_Value(file, "#EC2", 120, "1.1"),
      With_Value(file, "#EC5", 5, "0.5"),
      file.substr(0, file.find("#EC9") + 8),
      file.substr(0, file.find("#EC2") + 30),
  };
  struct Reading {
    std::string set;
    std::vector<std::string> notes;
  };
  auto read = [](FILE* f) {
    Nad_Param_Set b;
    Nad_Reset_Set(&b);
    EXPECT_EQ(Nad_Read_Set(f, &b), 1);
    std::fclose(f);
    Reading r{Set_Text(b), {}};
    for (const Nad_Read_Note& n : Nad_Take_Read_Notes())
      r.notes.push_back(n.block + "|" + std::to_string(n.value_number) + "|" + n.field + "|" +
                        n.text + "|" + n.what);
    return r;
  };
  for (const std::string& text : texts) {
    std::string bytes = text;
    const Reading memory = read(fmemopen(bytes.data(), bytes.size(), "r"));
    const Reading file_stream = read(Test_Stream_Of(text));
    FILE* small = Test_Stream_Of(text);
    char buffer[7];
    std::setvbuf(small, buffer, _IOFBF, sizeof buffer);
    const Reading small_buffer = read(small);
    FILE* unbuffered = Test_Stream_Of(text);
    std::setvbuf(unbuffered, nullptr, _IONBF, 0);
    const Reading no_buffer = read(unbuffered);
    int kind = 0;
    for (const Reading* other : {&file_stream, &small_buffer, &no_buffer}) {
      ++kind;
      EXPECT_TRUE(other->set == memory.set) << "text " << &text - texts << ", stream " << kind;
      EXPECT_EQ(other->notes, memory.notes) << "text " << &text - texts << ", stream " << kind;
    }
  }
  EXPECT_EQ(read(fmemopen(const_cast<char*>(file.data()), file.size(), "r")).set, file);
}

// Lines read from the stream's buffer are the lines fgets gives: without
// LF, CR LF and one more CR, cut to the buffer and the rest of a long line
// skipped, and a line with a zero byte as fgets leaves it.
TEST(NadReadLine, BufferedAndUnbufferedStreamsGiveTheSameLines) {
  const std::string text = std::string("eins\nzwei\r\ndrei\r\r\n\r\n\nvier\rfuenf\n") +
                           std::string(40, 'x') + "\n" + std::string(9, 'y') + "\n" +
                           std::string(10, 'z') + "\n" + std::string("a\0b\nc\n", 6) + "ende";
  auto lines = [](FILE* f) {
    std::vector<std::string> read;
    char line[11];
    while (Nad_Read_Line(f, line, sizeof line)) read.push_back(line);
    std::fclose(f);
    return read;
  };
  std::string bytes = text;
  const std::vector<std::string> memory = lines(fmemopen(bytes.data(), bytes.size(), "r"));
  FILE* unbuffered = Test_Stream_Of(text);
  std::setvbuf(unbuffered, nullptr, _IONBF, 0);
  EXPECT_EQ(lines(unbuffered), memory);
  EXPECT_EQ(lines(Test_Stream_Of(text)), memory);
  const std::vector<std::string> want = {"eins", "zwei", "drei", "", "", "vier\rfuenf",
                                         std::string(10, 'x'), std::string(9, 'y'),
                                         std::string(10, 'z'), "a", "ende"};
  EXPECT_EQ(memory, want);
}

// A block's numbers are strtod's values of their words, to the bit: plain
// decimals taken where they stand in the buffer, everything else through the
// general conversion, a word that is no number noted.
TEST(NadScanReal, BlockNumbersAreStrtodsValues) {
  const char* const words[] = {
      "0.700000", "1.35", "-1.35", "-0.000000", "+5", "5.", ".5", "0", "18", "0.1", "0.3",
      "0.2777777777777778", "0.5773503", "123456789012345", "999999999999999",
      "1234567890123456", "9007199254740993", "0.999999999999999", "0.000000000000001",
      "0.0000000000000001", "1e5", "-2.5e-3", "1.500000e+002", "00000000000000001.5",
      "1.7976931348623157e308", "4.9e-324", "007", "-.25"};
  std::string text;
  for (const char* w : words) text += std::string(" ") + w + "\n";
  text += "1.5.3 ";
  FILE* f = fmemopen(text.data(), text.size(), "r");
  ASSERT_NE(f, nullptr);
  Nad_Take_Read_Notes();  // notes another test left are not this one's
  Nad_Begin_Block("#EC2");
  for (const char* w : words) {
    double v = -1.0;
    ASSERT_TRUE(Nad_Scan_Real(f, &v)) << w;
    const double want = std::strtod(w, nullptr);
    EXPECT_EQ(std::memcmp(&v, &want, sizeof v), 0) << w << ": " << v << " " << want;
  }
  double v = 0.0;
  EXPECT_FALSE(Nad_Scan_Real(f, &v));  // "1.5.3"
  EXPECT_TRUE(Nad_Block_Failed());
  Nad_End_Block();
  std::fclose(f);
  EXPECT_EQ(Nad_Take_Read_Notes().size(), 1u);
}

// Words and integers outside a block are what fscanf's "%<n>s" (with the
// rest of a longer word skipped) and sscanf's "%d" give.
TEST(NadScanWord, WordsAndIntegersAreTheScannersOnes) {
  const std::string text =
      "kN/m2 m/s,kN/m2\n  -\tlangeswort next\vvert x\fy 12345\r\nz\n \n";
  auto words = [](FILE* f, bool scanner) {
    std::vector<std::string> got;
    for (;;) {
      char word[6];
      if (!scanner) {
        if (!Nad_Scan_Word(f, word, sizeof word)) break;
      } else {
        if (std::fscanf(f, "%5s", word) != 1) break;
        int c;
        while ((c = std::fgetc(f)) != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
        }
        if (c != EOF) std::ungetc(c, f);
      }
      got.push_back(word);
    }
    std::fclose(f);
    return got;
  };
  const std::vector<std::string> want = words(Test_Stream_Of(text), true);
  EXPECT_EQ(words(Test_Stream_Of(text), false), want);
  EXPECT_EQ(want.size(), 8u);  // a vertical tab or form feed behind a word skips the next one

  for (const char* t : {"3", " 12abc", "-7", "+", "", "x1", "99999999999", "  \t42", "0x10",
                        "-2147483649", "- 5", "007"}) {
    int mine = -99, theirs = -99;
    const bool scanned = std::sscanf(t, "%d", &theirs) == 1;
    EXPECT_EQ(Nad_Parse_Int(t, &mine), scanned) << t;
    EXPECT_EQ(mine, theirs) << t;
  }
}

// Block lines are found as lines are read in pieces of 510 bytes: a
// keyword at the start of a line's second piece opens its block, one a byte
// before does not.
TEST_F(SetFileTest, KeywordsAtTheStartOfALinePieceOpenTheirBlock) {
  Nad_Param_Set a;
  Make_Changed_Set(&a);
  const std::string file = Set_Text(a);
  const std::string ec5 = Block_Text(file, "#EC5");
  const std::string head = file.substr(0, file.find("\n\n\n#EC0") + 1);
  for (int at : {509, 510, 1020}) {
    const std::string text = head + std::string(static_cast<std::size_t>(at), 'x') + ec5;
    Nad_Param_Set b;
    Nad_Reset_Set(&b);
    const double before = b.ec5.kdef[1];
    ASSERT_EQ(Read(text, &b), 1);
    EXPECT_DOUBLE_EQ(b.ec5.kdef[1], at % 510 == 0 ? 0.85 : before) << at;
    Nad_Take_Read_Notes();
  }
}

TEST_F(SetFileTest, FindInSectionStopsAndGoesBack) {
  FILE* f = Test_Stream_Of("a\n Lastfaktoren 4\nb\n#NAD\n EC5 Parameter\n");
  int value = -1;
  EXPECT_EQ(Nad_Find_In_Section(f, " EC5 Parameter", "#NAD", &value), 2);
  EXPECT_EQ(std::ftell(f), 0);
  EXPECT_EQ(Nad_Find_In_Section(f, " Lastfaktoren", "#NAD", &value), 1);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(Test_Stream_Rest(f), "b\n#NAD\n EC5 Parameter\n");
  std::fseek(f, 0, SEEK_SET);
  EXPECT_EQ(Nad_Find_In_Section(f, " EC9", nullptr, nullptr), 0);
  EXPECT_EQ(std::ftell(f), 0);
  std::fclose(f);
}

// An old set file with three sections; the second has neither EC3 nor EC0
// data, so what it gets must be the defaults, not the first section's values.
std::string Old_Set_File() {
  Nad_EC2_Params ec2{};
  Nad_Init_EC2_Standard(&ec2);
  ec2.alpha_cc = 0.95;
  FILE* f = std::tmpfile();
  Nad_Write_EC2_Block(f, &ec2);
  const std::string block = Test_Stream_All(f);
  std::fclose(f);
  Nad_EC0_Params ec0;
  Nad_Init_EC0_Defaults(&ec0);
  ec0.building[0][0][0] = 1.4;
  f = std::tmpfile();
  Nad_Write_EC0_Block(f, &ec0);
  const std::string ec0_block = Test_Stream_All(f);
  std::fclose(f);
  return "#NAD 31 «Erster»\n"_cp + block +
         " EC3 Parameter\n 0\n EC3-1 Parameter\n 1 1.2 1.3 1.4 1 1 1\n" +
         " EC3-8 Parameter\n 1 2 2 2 2 2 2\n Lastfaktoren 5\n" + ec0_block + "\n" +
         "#NAD\n 32\n «Zweiter»\n"_cp + block +
         "#NAD 33 «Dritter Satz mit einem sehr langen Namen»\n"_cp + block;
}

TEST_F(SetFileTest, MigrationConvertsEachSectionFromDefaults) {
  Use_Scratch_Dram(false);
  scratch_.Write("DRAM/NADs-EC2.DEF", Old_Set_File());
  Safeguard_Proper_Version();
  ASSERT_TRUE(scratch_.Exists("DRAM/NADS/3.NAD"));
  EXPECT_FALSE(scratch_.Exists("DRAM/NADS/4.NAD"));
  Nad_Param_Set s[3];
  for (int n = 1; n <= 3; ++n) {
    Nad_Reset_Set(&s[n - 1]);
    ASSERT_EQ(Nad_Load_Set_File(n, nullptr, &s[n - 1]), 1) << n;
    EXPECT_EQ(s[n - 1].base_code, 0);
    EXPECT_EQ(s[n - 1].code, 30 + n);
    EXPECT_DOUBLE_EQ(s[n - 1].ec2.alpha_cc, 0.95);
  }
  EXPECT_STREQ(s[0].name, "Erster");
  EXPECT_STREQ(s[1].name, "Zweiter");
  EXPECT_STREQ(s[2].name, "Dritter Satz mit einem sehr");  // cut to 27 characters
  EXPECT_DOUBLE_EQ(s[0].ec3.ec3_1.gamma_M[0], 1.2);
  EXPECT_DOUBLE_EQ(s[0].ec0.building[0][0][0], 1.4);
  EXPECT_DOUBLE_EQ(s[1].ec3.ec3_1.gamma_M[0], 1.0);  // defaults, not section 1
  EXPECT_DOUBLE_EQ(s[1].ec0.building[0][0][0], 1.35);
  EXPECT_DOUBLE_EQ(s[1].ec6.gamma_M[0], 1.5);  // parts the old file lacks
  EXPECT_DOUBLE_EQ(s[1].ec9.factors[8], 1.2);
}

TEST_F(SetFileTest, MigrationRunsOnce) {
  Use_Scratch_Dram(false);
  scratch_.Write("DRAM/NADs-EC2.DEF", Old_Set_File());
  Safeguard_Proper_Version();
  ASSERT_TRUE(scratch_.Exists("DRAM/NADS/1.NAD"));
  std::filesystem::remove(scratch_ / "DRAM/NADS/1.NAD");
  Safeguard_Proper_Version();
  EXPECT_FALSE(scratch_.Exists("DRAM/NADS/1.NAD"));
  EXPECT_TRUE(scratch_.Exists("DRAM/NADs-EC2.DEF"));  // the old file stays
}

// A migration ended on its way leaves its folder under the building name,
// never a NADS with sets missing; the next start builds it anew.
TEST_F(SetFileTest, MigrationLeftUnfinishedIsBuiltAnew) {
  Use_Scratch_Dram(false);
  scratch_.Write("DRAM/NADs-EC2.DEF", Old_Set_File());
  scratch_.Write("DRAM/NADS.neu/1.NAD", "cut off");
  Safeguard_Proper_Version();
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "DRAM/NADS.neu"));
  ASSERT_TRUE(scratch_.Exists("DRAM/NADS/3.NAD"));
  Nad_Param_Set s;
  Nad_Reset_Set(&s);
  ASSERT_EQ(Nad_Load_Set_File(1, nullptr, &s), 1);
  EXPECT_STREQ(s.name, "Erster");
}

// A run ended after placing NADS but before removing its emptied building
// folder: the next start removes that empty folder and keeps NADS as it is.
// What is not that empty folder stays: a build under way, a file under its
// name, and empty folders of near names.
TEST_F(SetFileTest, EmptyBuildingFolderLeftBesideNadsIsRemoved) {
  Use_Scratch_Dram(false);
  scratch_.Write("DRAM/NADs-EC2.DEF", Old_Set_File());
  scratch_.Write("DRAM/NADS/1.NAD", "placed\n");
  std::filesystem::create_directories(scratch_ / "DRAM/NADS.neu");
  Safeguard_Proper_Version();
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "DRAM/NADS.neu"));
  EXPECT_EQ(scratch_.Read("DRAM/NADS/1.NAD"), "placed\n");
  EXPECT_FALSE(scratch_.Exists("DRAM/NADS/2.NAD"));

  struct Kept {
    const char* folder;
    const char* file;  // empty: an empty folder of that name
  } const kept[] = {{"DRAM2", "NADS.neu/a1b2c3/1.NAD"},
                    {"DRAM3", "NADS.neu"},
                    {"DRAM4", "nads.neu/"},
                    {"DRAM4", "NADS.neu~/"},
                    {"DRAM4", "NADS.neu.alt/"}};
  for (const Kept& k : kept) {
    const std::string path = std::string(k.folder) + "/" + k.file;
    if (path.back() == '/')
      std::filesystem::create_directories(scratch_ / path);
    else
      scratch_.Write(path, "the user's\n");
    scratch_.Write(std::string(k.folder) + "/NADS/1.NAD", "placed\n");
  }
  for (const char* folder : {"DRAM2", "DRAM3", "DRAM4"}) {
    ::setenv("DRAM", (scratch_ / folder).c_str(), 1);
    Safeguard_Proper_Version();
  }
  for (const Kept& k : kept) {
    const std::string path = std::string(k.folder) + "/" + k.file;
    SCOPED_TRACE(path);
    if (path.back() == '/')
      EXPECT_TRUE(std::filesystem::is_directory(scratch_ / path));
    else
      EXPECT_EQ(scratch_.Read(path), "the user's\n");
  }
}

TEST_F(SetFileTest, MigrationWithoutOldFileLeavesAnEmptyFolder) {
  Use_Scratch_Dram(false);
  Safeguard_Proper_Version();
  EXPECT_TRUE(std::filesystem::is_directory(scratch_ / "DRAM/NADS"));
  EXPECT_TRUE(std::filesystem::is_empty(scratch_ / "DRAM/NADS"));
}

// What the boxes shown so far said, in UTF-8; the boxes cleared.
std::string Said() {
  std::string text;
  for (const Plat_Message_Box& box : Plat_Message_Boxes())
    for (const std::string& line : box.lines) text += cp850::To_Utf8(line.c_str()) + "\n";
  Plat_Clear_Message_Boxes();
  return text;
}

// Starts at once on a DRAM folder without NADS: one migrates, the others
// wait for it or find its folder; each round ends with every set in NADS.
TEST_F(SetFileTest, ConcurrentMigrationsCommitEverySet) {
  constexpr int kStarts = 8, kRounds = 5;
  Use_Scratch_Dram(false);
  std::string old;
  for (int n = 1; n <= 120; ++n)
    old += "#NAD " + std::to_string(100 + n) + " \xAESatz " + std::to_string(n) + "\xAF\n" +
           "#EC2\n 1\n 1.5 1.15 1.0 0.85 1.3 1.2\n";
  scratch_.Write("DRAM/NADs-EC2.DEF", old);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::filesystem::remove_all(scratch_ / "DRAM/NADS");
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> starts;
    for (int i = 0; i < kStarts; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(go[1]);
        char c;
        (void)!::read(go[0], &c, 1);  // all released together
        Safeguard_Proper_Version();
        std::_Exit(0);
      }
      starts.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t pid : starts) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    }
    int sets = 0;
    for (const auto& e : std::filesystem::directory_iterator(scratch_ / "DRAM/NADS"))
      sets += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(sets, 120);
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "DRAM/NADS.neu"));
  }
}

// A read error on the old file (EIO: the process's own memory at address 0)
// is said and commits nothing; the next start, with the file readable,
// converts it.
TEST_F(SetFileTest, MigrationAfterAReadErrorCommitsNothingAndTriesAgain) {
  Use_Scratch_Dram(false);
  std::filesystem::create_symlink("/proc/self/mem", scratch_ / "DRAM/NADs-EC2.DEF");
  Safeguard_Proper_Version();
  const std::string said = Said();
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "DRAM/NADS"));
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "DRAM/NADS.neu"));
  EXPECT_NE(said.find("kann nicht gelesen werden"), std::string::npos) << said;
  EXPECT_NE(said.find("versucht es erneut"), std::string::npos) << said;
  std::filesystem::remove(scratch_ / "DRAM/NADs-EC2.DEF");
  scratch_.Write("DRAM/NADs-EC2.DEF", Old_Set_File());
  Safeguard_Proper_Version();
  EXPECT_TRUE(scratch_.Exists("DRAM/NADS/3.NAD"));
}

// What stands in the way is named, and nothing of it is replaced.
TEST_F(SetFileTest, MigrationNamesWhatStandsInItsWay) {
  for (const char* name : {"NADS", "NADS.neu"}) {
    SCOPED_TRACE(name);
    Use_Scratch_Dram(false);
    scratch_.Write("DRAM/NADs-EC2.DEF", Old_Set_File());
    scratch_.Write(std::string("DRAM/") + name, "a file of the user\n");
    Safeguard_Proper_Version();
    const std::string said = Said();
    EXPECT_NE(said.find("steht eine Datei, kein Ordner"), std::string::npos) << said;
    EXPECT_EQ(scratch_.Read(std::string("DRAM/") + name), "a file of the user\n");
    EXPECT_FALSE(std::filesystem::is_directory(scratch_ / "DRAM/NADS"));
    std::filesystem::remove(scratch_ / (std::string("DRAM/") + name));
  }
}

}  // namespace
