/*
 * Checks the reader and writer of the versioned data files, and the backup files built on them.
 * Datfile_Write_Data_Version and Datfile_Read_Data_Version take the stream and make it the current
 * one; the field calls after them name no stream, so each test has to begin with one of the two. A
 * field is read with the version that introduced it, and a file older than that yields the default
 * without moving the stream. Structures open a nested level with a version of its own. The second
 * half saves data through a callback into a temporary folder and compares the files byte by byte.
 */
#include "base/datfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/utl.h"
#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/numio.h"
#include "platform/test_temp_dir.h"
#include "test_streams.h"

namespace {

class DatfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Plat_Set_Message_Echo(0);
    Plat_Clear_Message_Boxes();
  }
  void TearDown() override {
    // The fixture owns the stream. A test that opens a second one has to close the first itself,
    // and a test that ends with a closed stream must set the pointer to null, or it would be
    // closed twice.
    if (stream_) std::fclose(stream_);
  }
  // Starts reading the bytes with the program's data version.
  int Open(const std::string& bytes, double program_version = 9.0) {
    stream_ = Test_Stream_Of(bytes);
    // The default program version 9.0 lies above the file versions used in these tests, so no file
    // is refused as too new unless a test asks for it.
    return Datfile_Read_Data_Version(stream_, program_version);
  }
  FILE* stream_ = nullptr;
};

TEST_F(DatfileTest, ExactBytesOfTheWriter) {
  FILE* f = std::tmpfile();
  ASSERT_EQ(Datfile_Write_Data_Version(f, 2.53), 0);
  ASSERT_EQ(Datfile_Write_Comment("Norm"), 0);
  double d = 1.5;
  int i = -7;
  char c = 'x';
  EXPECT_EQ(Datfile_Write_Field(&d, 'd'), 0);
  EXPECT_EQ(Datfile_Write_Field(&i, 'i'), 0);
  EXPECT_EQ(Datfile_Write_Field(&c, 'c'), 0);
  EXPECT_EQ(Datfile_Write_Field("C30/37", 's'), 0);
  EXPECT_EQ(Datfile_Write_Field("a b", 't'), 0);
  // An empty text is written as a single 0x8C byte; with nothing between the blanks the reader
  // would take the next value in its place.
  EXPECT_EQ(Datfile_Write_Field("", 't'), 0);
  EXPECT_EQ(Datfile_Write_Newline(), 0);
  EXPECT_EQ(Datfile_Write_Struct_Version(1.1), 0);
  for (char type : {'c', 'd', 'i', 's', 't'}) EXPECT_EQ(Datfile_Write_Placeholder(type), 0);
  // An unknown type letter gives 1 and writes nothing: the expected bytes below have no trace of
  // this call or the next.
  EXPECT_EQ(Datfile_Write_Placeholder('x'), 1);
  EXPECT_EQ(Datfile_Write_Field(&d, 'q'), 1);
  char* text = const_cast<char*>("ab\ncd");
  EXPECT_EQ(Datfile_Write_Counted_String(&text), 0);
  char* none = nullptr;
  EXPECT_EQ(Datfile_Write_Counted_String(&none), 0);
  // The literals are split behind \x8C because a hex escape takes every hex digit that follows,
  // and "b" is one. The length of a counted string covers its line feed, so "ab\ncd" counts 5, and
  // a null string is written as length 0.
  EXPECT_EQ(Test_Stream_All(f),
            " 2.530000  # Datenversionsnummer\n"
            "# Norm\n"
            " 1.500000e+000  -7  x  C30/37  a\x8C"
            "b  \x8C \n"
            " 1.100000 # Strukturversionsnummer\n"
            " *  -1.000000e+000  -1  ***  *** "
            " 5 ab\ncd\n"
            " 0 \n");
  std::fclose(f);
}

TEST_F(DatfileTest, CommentLineStartsOnALineOfItsOwn) {
  FILE* f = std::tmpfile();
  Datfile_Write_Data_Version(f, 1.0);
  int i = 4;
  Datfile_Write_Field(&i, 'i');
  // The open line of the value is ended first, so that "#" stands in the first column. The line
  // feed inside the comment becomes a blank, as "lines" would otherwise stand on a line without
  // "#" and be read as data.
  Datfile_Write_Comment("two\nlines");
  EXPECT_EQ(Test_Stream_All(f), " 1.000000  # Datenversionsnummer\n 4 \n# two lines\n");
  std::fclose(f);
}

TEST_F(DatfileTest, WriteThenReadEveryType) {
  FILE* f = std::tmpfile();
  Datfile_Write_Data_Version(f, 2.0);
  double d = -1234.5e-7;
  int i = 42;
  char c = 'K';
  char zero = '\0';
  Datfile_Write_Comment("Werte");
  Datfile_Write_Field(&c, 'c');
  Datfile_Write_Field(&zero, 'c');
  Datfile_Write_Field(&d, 'd');
  Datfile_Write_Field(&i, 'i');
  Datfile_Write_Field("B500B", 's');
  Datfile_Write_Field("", 's');
  Datfile_Write_Field("Stütze am Rand"_cp, 't');
  Datfile_Write_Field("", 't');
  Datfile_Write_Newline();
  Datfile_Write_Struct_Version(1.5);
  char* note = const_cast<char*>("eins\nzwei ");
  Datfile_Write_Counted_String(&note);
  Datfile_Write_Field(&i, 'i');

  // From here the fixture closes the stream.
  stream_ = f;
  // C requires a repositioning call between writing and reading on the same stream.
  std::rewind(f);
  ASSERT_EQ(Datfile_Read_Data_Version(f, 2.0), 0);
  EXPECT_EQ(Datfile_Get_Version(), 2.0);
  // Started at 'z' so that the '\0' read back is seen to have been stored.
  char rc = 0, rzero = 'z';
  double rd = 0;
  int ri = 0;
  char s[DATFILE_TEXT_SIZE], s_empty[DATFILE_TEXT_SIZE], t[DATFILE_TEXT_SIZE],
      t_empty[DATFILE_TEXT_SIZE];
  EXPECT_EQ(Datfile_Read_Field(&rc, 'c', 2.0, 0), 0);
  EXPECT_EQ(Datfile_Read_Field(&rzero, 'c', 2.0, 0), 0);
  EXPECT_EQ(Datfile_Read_Field(&rd, 'd', 1.0, 0), 0);
  EXPECT_EQ(Datfile_Read_Field(&ri, 'i', 2.0, 0), 0);
  EXPECT_EQ(Datfile_Read_Field(s, 's', 2.0, 0), 0);
  EXPECT_EQ(Datfile_Read_Field(s_empty, 's', 2.0, 0), 0);
  EXPECT_EQ(Datfile_Read_Field(t, 't', 2.0, 0), 0);
  EXPECT_EQ(Datfile_Read_Field(t_empty, 't', 2.0, 0), 0);
  EXPECT_EQ(rc, 'K');
  EXPECT_EQ(rzero, '\0');
  EXPECT_EQ(rd, d);
  EXPECT_EQ(ri, 42);
  EXPECT_STREQ(s, "B500B");
  EXPECT_STREQ(s_empty, "");
  EXPECT_STREQ(t, "Stütze am Rand"_cp);
  EXPECT_STREQ(t_empty, "");
  // Reads the structure's version line and makes 1.5 the current version until Datfile_End_Struct
  // brings back the file's 2.0.
  ASSERT_EQ(Datfile_Begin_Struct(1.5), 0);
  EXPECT_EQ(Datfile_Get_Version(), 1.5);
  char* read_note = nullptr;
  EXPECT_EQ(Datfile_Read_Counted_String(&read_note, 1.0, nullptr), 0);
  ASSERT_NE(read_note, nullptr);
  EXPECT_STREQ(read_note, "eins\nzwei ");
  // The string read is the caller's to free.
  Utl_Free(&read_note);
  EXPECT_EQ(Datfile_Read_Int(), 42);
  Datfile_End_Struct();
  EXPECT_EQ(Datfile_Get_Version(), 2.0);
  // Past the end every read fails.
  EXPECT_EQ(Datfile_Read_Field(&ri, 'i', 2.0, 0), 1);
}

TEST_F(DatfileTest, FieldNewerThanFileTakesItsDefault) {
  // The file is 2.2 and holds two values. Fields of version 2.3 and later are absent from it and
  // must not consume any, which is why the last field still finds 12.
  ASSERT_EQ(Open(" 2.200000  # Datenversionsnummer\n 11  12 \n"), 0);
  int a = 0, b = 0, c = 0, d = 0;
  double x = 0;
  char t[DATFILE_TEXT_SIZE] = "old";
  EXPECT_EQ(Datfile_Read_Field(&a, 'i', 2.2, 0), 0);
  // The default is a double; for an int it is rounded to the nearest, halves away from zero: 2.5
  // gives 3 and -2.5 gives -3.
  EXPECT_EQ(Datfile_Read_Field(&b, 'i', 2.3, 2.5), 0);
  EXPECT_EQ(Datfile_Read_Field(&c, 'i', 2.3, -2.5), 0);
  EXPECT_EQ(Datfile_Read_Field(&x, 'd', 2.52, 0.5), 0);
  // An absent text becomes empty whatever the numeric default is, so "old" has to go.
  EXPECT_EQ(Datfile_Read_Field(t, 't', 2.4, 0), 0);
  EXPECT_EQ(Datfile_Read_Field(&d, 'i', 1.0, 0), 0);
  EXPECT_EQ(Datfile_Read_Int_Default(2.53, 1.6), 2);
  EXPECT_EQ(Datfile_Skip_Field('i', 2.3), 0);      // absent in the file: nothing read
  EXPECT_EQ(Datfile_Read_Int_Default(2.0, 0), 1);  // nothing left to read
  EXPECT_EQ(a, 11);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(c, -3);
  EXPECT_EQ(x, 0.5);
  EXPECT_STREQ(t, "");
  EXPECT_EQ(d, 12);
}

TEST_F(DatfileTest, VersionResults) {
  // The file's 2.54 is above the program's 2.53: result 2 and a message to the user.
  EXPECT_EQ(Open(" 2.540000  # Datenversionsnummer\n", 2.53), 2);
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  EXPECT_EQ(Plat_Message_Boxes()[0].lines.at(0), "Alte Programmversion -> kann Daten nicht lesen!");
  std::fclose(stream_);
  EXPECT_EQ(Open(" -1.000000  # Datenversionsnummer\n", 2.53), -1);
  std::fclose(stream_);
  // No number can be found at all, which is result 1 and differs from the negative version above.
  EXPECT_EQ(Open("# nur ein Kommentar\n", 2.53), 1);
  std::fclose(stream_);
  EXPECT_EQ(Open(" 2.530000  # Datenversionsnummer\n 1.2 # Strukturversionsnummer\n"), 0);
  EXPECT_EQ(Datfile_Begin_Struct(1.1), 2);
  // The second box comes from the structure of version 1.2 read by a program that knows 1.1; the
  // results -1 and 1 in between raised none.
  EXPECT_EQ(Plat_Message_Boxes().size(), 2u);
}

TEST_F(DatfileTest, CommentAndBlankLinesAreSkippedAndCrlfIsRead) {
  // Longer than a text field can hold: a skip that stopped at a fixed width would take the 99 at
  // the end for a value.
  std::string long_comment = "#" + std::string(1000, 'x') + " 99\n";
  ASSERT_EQ(Open(" 2.000000  # Datenversionsnummer\r\n# Norm\r\n\r\n\t 5 \r\n" + long_comment +
                 "\n 6.5 7 \n# Ende\n"),
            0);
  int a = 0, c = 0;
  double b = 0;
  // With version 0 the field is present in every file.
  EXPECT_EQ(Datfile_Read_Field(&a, 'i', 0, 0), 0);
  EXPECT_EQ(Datfile_Read_Field(&b, 'd', 0, 0), 0);
  EXPECT_EQ(Datfile_Read_Field(&c, 'i', 0, 0), 0);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 6.5);
  EXPECT_EQ(c, 7);
  // Only a comment line is left, and it does not count as a value.
  EXPECT_EQ(Datfile_Read_Field(&c, 'i', 0, 0), 1);
}

TEST_F(DatfileTest, ReadsTwoAndThreeDigitExponents) {
  // The writer puts out three exponent digits; files with two digits or a capital E must read as
  // well.
  ASSERT_EQ(Open(" 1.000000  # Datenversionsnummer\n 1.500000e+000  2.5e-03  -4E+02 \n"), 0);
  double a, b, c;
  Datfile_Read_Field(&a, 'd', 1.0, 0);
  Datfile_Read_Field(&b, 'd', 1.0, 0);
  Datfile_Read_Field(&c, 'd', 1.0, 0);
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, 0.0025);
  EXPECT_EQ(c, -400.0);
}

// A double is held as the writer writes it, seven significant digits, so a
// value refused at a bound (90.0000002 degrees) is not taken once written;
// a number beyond a double's range, given or after rounding, is no value.
TEST_F(DatfileTest, ADoubleIsHeldAsTheWriterWritesIt) {
  struct Case {
    const char* token;
    double held;  // 0 with readable false
    bool readable;
  };
  // The cases lie on both sides of the rounding: 90.00000049 is 9.000000e+001 at seven digits and
  // gives 90, while 90.0000051 becomes 9.000001e+001. The largest double rounds down to
  // 1.797693e308 and stays readable; 1.7976935e308 is already beyond the range as given.
  const Case cases[] = {
      {"9.0000002e+001", 90.0, true},
      {"90.00000049", 90.0, true},
      {"90.0000051", 90.00001, true},
      {"0.123456789", 0.1234568, true},
      {"-0.00000000123456789", -1.234568e-9, true},
      {"12345678", 12345680.0, true},
      {"1234.5678", 1234.568, true},
      {"12.34567e-3", 0.01234567, true},
      {"-0.000000e+000", 0.0, true},
      {"1.500000e+000", 1.5, true},
      {"0.1", 0.1, true},
      {"0000000000.0000001", 1e-7, true},
      {"1.797693e+308", 1.797693e308, true},
      {"1.7976931348623157e308", 1.797693e308, true},
      {"1.7976935e308", 0.0, false},
      {"1e400", 0.0, false},
  };
  for (const Case& c : cases) {
    const std::string line = std::string(" ") + c.token + " ";
    // Each token goes through both readers, as they have to hold the same value; the blank behind
    // it ends the field for the second one.
    for (bool ended : {false, true}) {
      ASSERT_EQ(Open(" 1.000000  # Datenversionsnummer\n" + line + "\n"), 0);
      double got = -1.0;
      const int result = ended ? Datfile_Read_Double_Ended(&got) : Datfile_Read_Field(&got, 'd', 1.0, 0);
      EXPECT_EQ(result, c.readable ? 0 : 1) << c.token;
      if (c.readable) {
        EXPECT_EQ(got, c.held) << c.token;
      }
      std::fclose(stream_);
      // Otherwise TearDown would close the stream again after the last case.
      stream_ = nullptr;
    }
    if (!c.readable) continue;
    // Written and read again, the value stays.
    FILE* f = std::tmpfile();
    ASSERT_EQ(Datfile_Write_Data_Version(f, 1.0), 0);
    ASSERT_EQ(Datfile_Write_Field(&c.held, 'd'), 0);
    std::rewind(f);
    // The writer's stream now becomes the reader's; the test closes it itself, so stream_ is left
    // alone.
    ASSERT_EQ(Datfile_Read_Data_Version(f, 9.0), 0);
    double again = -1.0;
    EXPECT_EQ(Datfile_Read_Field(&again, 'd', 1.0, 0), 0);
    EXPECT_EQ(again, c.held) << c.token;
    std::fclose(f);
  }
}

// Numbers are read where they stand in the stream's buffer when they can
// be: across many buffer ends, between blanks, tabs, line ends and comment
// lines, every value is the one strtod and strtol give its token, held at
// the writer's seven significant digits.
TEST_F(DatfileTest, ManyNumbersAcrossBufferEndsReadAsTheirTokens) {
  // The fixed seed produces the same file on each run, so a failure can be repeated.
  std::mt19937 random(5);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* separators[] = {" ", "  ", "\t", "\n", "\r\n", "\n# Kommentar 1.5\n ", " \n\n  "};
  struct Value {
    char type;
    std::string token;
  };
  std::vector<Value> values;
  std::string bytes = " 1.000000  # Datenversionsnummer\n";
  char token[80];
  for (int i = 0; i < 30000; ++i) {
    Value v;
    if (pick(4) == 0) {
      v.type = 'i';
      const long n = static_cast<std::int32_t>(random());
      // Dividing by a random power of two spreads the values over all lengths, from one digit to
      // ten.
      const long m = n / (1L << pick(31));
      // The plus sign is put only before values that are not negative, since "+-5" is no number.
      std::snprintf(token, sizeof token, m >= 0 && pick(8) == 0 ? "+%ld" : "%ld", m);
      if (pick(20) == 0) std::snprintf(token, sizeof token, "%s%d", pick(2) ? "-" : "", INT_MAX);
      // Up to twelve digits for a value below 100: the range must be judged by the value, not by
      // the length of the token.
      if (pick(20) == 0) std::snprintf(token, sizeof token, "0000000000%d", pick(100));
    } else {
      v.type = 'd';
      // The magnitudes reach from about 2^-60 to 2^51, so "%.3f" and "%.1f" also give tokens such
      // as "-0.0".
      const double x = std::ldexp(static_cast<double>(random()), pick(80) - 60) * (pick(2) ? 1 : -1);
      const char* formats[] = {" %e", "%.17g", "%.3f", "%g", "%.20e", "%.1f"};
      Plat_Format_Double(token, sizeof token, formats[pick(6)], x);
      // Only the first format begins with a blank. Moving strlen bytes from the second one takes
      // the terminator along: for " 1.5" these are the 4 bytes "1.5" and '\0'.
      if (token[0] == ' ') std::memmove(token, token + 1, std::strlen(token));
    }
    v.token = token;
    values.push_back(v);
    // One of the separators is a comment line with a number in it, which must not turn up as a
    // value.
    bytes += separators[pick(7)];
    bytes += token;
  }
  bytes += "\n";
  ASSERT_GT(bytes.size(), 40000u);
  ASSERT_EQ(Open(bytes), 0);
  for (const Value& v : values) {
    if (v.type == 'd') {
      double got = 0;
      ASSERT_EQ(Datfile_Read_Field(&got, 'd', 1.0, 0), 0) << v.token;
      char written[40];
      // The expected value takes the same way as a written one: the token's exact double is
      // printed with "%e" and read back.
      std::snprintf(written, sizeof written, "%e", std::strtod(v.token.c_str(), nullptr));
      const double want = std::strtod(written, nullptr);
      // Compares the bits, as == would let 0.0 pass for -0.0.
      ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << v.token;
    } else {
      int got = 0;
      ASSERT_EQ(Datfile_Read_Field(&got, 'i', 1.0, 0), 0) << v.token;
      ASSERT_EQ(got, std::strtol(v.token.c_str(), nullptr, 10)) << v.token;
    }
  }
  // The file must be used up: a token split in two at a buffer end would leave one value over.
  double rest;
  EXPECT_EQ(Datfile_Read_Field(&rest, 'd', 1.0, 0), 1);
}

// The readers that also tell whether the field ends behind the number give,
// over tokens good and bad, between blanks, line ends and comment lines and
// across many buffer ends, what the general field reader and a look at the
// next byte give: the same outcome, the same bits and the same position.
TEST_F(DatfileTest, FieldEndReadersAgreeWithTheGeneralReader) {
  std::mt19937 random(11);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Valid numbers stand beside ones too large for an int or a double, ones broken off and ones
  // with other bytes behind them. "#4" is a bad number behind a blank but opens a comment line
  // right behind a line feed.
  const char* tokens[] = {"1.5",  "-2.500000e+003", "7",     "+12",   "0000000000042", "1.5x",
                          "1.5e", "1.5-3",          "2,5",   "+-1",   "12345678901",   "0x10",
                          "#4",   "2147483647",     "-2147483648", "2147483648", "1e400",
                          "4.9e-324", "123456789012345678901234", "9*", "."};
  const char* separators[] = {" ", "  ", "\t", "\n", "\r\n", "\n# 1.5 Kommentar\n", " \n  "};
  std::string bytes = " 1.000000  # Datenversionsnummer\n";
  std::vector<char> types;
  for (int i = 0; i < 20000; ++i) {
    bytes += separators[pick(7)];
    bytes += tokens[pick(static_cast<int>(std::size(tokens)))];
    // The type is drawn apart from the token, so an int read also meets "1.5". Reads and tokens
    // need not stay in step; the test only demands that both runs do the same thing.
    types.push_back(pick(3) == 0 ? 'i' : 'd');
  }
  bytes += pick(2) ? "\n" : "";
  // The position is part of the outcome because two readers can give the same value and still
  // leave different bytes for the next field.
  struct Outcome {
    int result;
    std::uint64_t bits;
    long position;
    bool operator==(const Outcome&) const = default;
  };
  auto run = [&](bool ended_readers) {
    std::vector<Outcome> outcomes;
    EXPECT_EQ(Open(bytes), 0);
    for (char type : types) {
      union {
        double d;
        int i;
        std::uint64_t bits;
      } v;
      // A known pattern in all eight bytes: a refused value has to leave it whole, and an int may
      // change only its own four bytes.
      v.bits = 0x5555555555555555u;
      int result;
      if (ended_readers) {
        result = type == 'd' ? Datfile_Read_Double_Ended(&v.d) : Datfile_Read_Int_Ended(&v.i);
      } else {
        // The general reader does not tell whether the field ended. The byte behind the number
        // decides that here: end of file, a blank or a control byte gives 0, another byte 2, as
        // for the "x" of "1.5x".
        result = Datfile_Read_Field(&v, type, 1.0, 0);
        if (result == 0) {
          const int c = Plat_Peek_Byte(stream_);
          result = c == EOF || c <= ' ' ? 0 : 2;
        }
      }
      outcomes.push_back({result, v.bits, Datfile_Tell()});
      // A byte such as "*" is left in place by the failed read; without this step the remaining
      // reads would all fail at the same spot.
      if (result == 1) Datfile_Skip_Field('c', 1.0);  // past a byte that stops every number
    }
    std::fclose(stream_);
    stream_ = nullptr;
    return outcomes;
  };
  const std::vector<Outcome> general = run(false);
  const std::vector<Outcome> ended = run(true);
  ASSERT_EQ(general.size(), ended.size());
  // One counter per result: 0 read, 1 refused, 2 read but with another byte right behind the
  // number.
  int counts[3] = {0, 0, 0};
  for (std::size_t k = 0; k < general.size(); ++k) {
    ASSERT_EQ(general[k], ended[k]) << "value " << k;
    ++counts[general[k].result];
  }
  // Every outcome occurs often.
  for (int count : counts) EXPECT_GT(count, 1000);
}

// What no token of a number is stays refused, also where it stands whole in
// the buffer: the next value starts behind what the number took.
TEST_F(DatfileTest, NumberTokensWithOtherBytes) {
  ASSERT_EQ(Open(" 1.0  # Datenversionsnummer\n 1.5e 2 1.5-3 7 12345678901 8 1.5x 2147483648 -2147483648"
                 " 9 +-1 4 0x10 \n"),
            0);
  double d = -7;
  int i = 0;
  // A broken number is taken as far as it looks like one, here up to the "e", so the next read
  // finds the 2.
  EXPECT_EQ(Datfile_Read_Field(&d, 'd', 1.0, 0), 1);  // "1.5e"
  EXPECT_EQ(d, -7);                                   // a refused value writes nothing
  EXPECT_EQ(Datfile_Read_Field(&i, 'i', 1.0, 0), 0);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(Datfile_Read_Field(&d, 'd', 1.0, 0), 1);  // "1.5-3"
  // The 7 shows that the refused read also took the "-3".
  EXPECT_EQ(Datfile_Read_Field(&i, 'i', 1.0, 0), 0);
  EXPECT_EQ(i, 7);
  EXPECT_EQ(Datfile_Read_Field(&i, 'i', 1.0, 0), 1);  // beyond an int
  EXPECT_EQ(Datfile_Read_Field(&i, 'i', 1.0, 0), 0);
  EXPECT_EQ(i, 8);
  EXPECT_EQ(Datfile_Read_Field(&d, 'd', 1.0, 0), 0);  // "1.5", the "x" stays
  EXPECT_EQ(d, 1.5);
  char c = 0;
  EXPECT_EQ(Datfile_Read_Field(&c, 'c', 1.0, 0), 0);
  EXPECT_EQ(c, 'x');
  // 2147483648 is one more than an int holds, whereas the same digits with a minus sign are
  // INT_MIN and are accepted next.
  EXPECT_EQ(Datfile_Read_Field(&i, 'i', 1.0, 0), 1);  // 2^31
  EXPECT_EQ(Datfile_Read_Field(&i, 'i', 1.0, 0), 0);
  EXPECT_EQ(i, INT_MIN);
  EXPECT_EQ(Datfile_Read_Field(&i, 'i', 1.0, 0), 0);
  EXPECT_EQ(i, 9);
  EXPECT_EQ(Datfile_Read_Field(&i, 'i', 1.0, 0), 1);  // "+-1"
  EXPECT_EQ(Datfile_Read_Field(&i, 'i', 1.0, 0), 0);
  EXPECT_EQ(i, 4);
  EXPECT_EQ(Datfile_Read_Field(&d, 'd', 1.0, 0), 0);  // "0", the "x10" stays
  EXPECT_EQ(d, 0.0);
}

TEST_F(DatfileTest, TextBeginningWithHashRoundTrips) {
  FILE* f = std::tmpfile();
  Datfile_Write_Data_Version(f, 1.0);
  Datfile_Write_Newline();  // a value may follow a line end
  // The writer puts a blank before each field, so the "#" lands in the second column, and only in
  // the first does it open a comment.
  Datfile_Write_Field("#3 oben", 't');
  Datfile_Write_Newline();
  Datfile_Write_Field("#x", 's');
  int i = 8;
  Datfile_Write_Field(&i, 'i');
  stream_ = f;
  std::rewind(f);
  ASSERT_EQ(Datfile_Read_Data_Version(f, 1.0), 0);
  char t[DATFILE_TEXT_SIZE], s[DATFILE_TEXT_SIZE];
  int r = 0;
  EXPECT_EQ(Datfile_Read_Field(t, 't', 1.0, 0), 0);
  EXPECT_EQ(Datfile_Read_Field(s, 's', 1.0, 0), 0);
  EXPECT_EQ(Datfile_Read_Field(&r, 'i', 1.0, 0), 0);
  EXPECT_STREQ(t, "#3 oben");
  EXPECT_STREQ(s, "#x");
  EXPECT_EQ(r, 8);
}

TEST_F(DatfileTest, OldWriterStructureLineAfterAValue) {
  // A record opened behind a value on the same line, its comment to the line end.
  ASSERT_EQ(Open(" 2.530000  # Datenversionsnummer\n# Material\n 20  1.200000 # "
                 "Strukturversionsnummer\n 3 \n"),
            0);
  int choice = 0, v = 0;
  EXPECT_EQ(Datfile_Read_Field(&choice, 'i', 0, 0), 0);
  // Has to drop the comment behind the version up to the line end, or the next field would meet
  // the "#" instead of the 3.
  EXPECT_EQ(Datfile_Begin_Struct(1.2), 0);
  EXPECT_EQ(Datfile_Read_Field(&v, 'i', 1.2, 0), 0);
  EXPECT_EQ(choice, 20);
  EXPECT_EQ(v, 3);
}

TEST_F(DatfileTest, LongWordsAreReadWithABoundedWidth) {
  std::string word(300, 'w');
  ASSERT_EQ(Open(" 1.000000  # Datenversionsnummer\n " + word + "  17 \n"), 0);
  char s[DATFILE_TEXT_SIZE];
  int i = 0;
  EXPECT_EQ(Datfile_Read_Field(s, 's', 1.0, 0), 0);
  // DATFILE_TEXT_SIZE less the terminator. The other 46 of the 300 bytes are dropped with the
  // word, as the 17 read next shows.
  EXPECT_EQ(std::strlen(s), 254u);
  EXPECT_EQ(Datfile_Read_Field(&i, 'i', 1.0, 0), 0);
  EXPECT_EQ(i, 17);
  // The writer cuts a text to the same 254 characters.
  FILE* f = std::tmpfile();
  Datfile_Write_Data_Version(f, 1.0);
  EXPECT_EQ(Datfile_Write_Field(word.c_str(), 't'), 0);
  EXPECT_EQ(Test_Stream_All(f),
            " 1.000000  # Datenversionsnummer\n " + std::string(254, 'w') + " ");
  std::fclose(f);
}

// Words of every length up to beyond the field's width, of bytes above 32
// of either half of the code page, across many buffer ends: each reads as
// its first 254 bytes and the number behind it as that number.
TEST_F(DatfileTest, ManyWordsAcrossBufferEndsReadAsTheirFirstBytes) {
  std::mt19937 random(3);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* separators[] = {" ", "\t", "\r\n", "\n# Kommentar\n "};
  std::vector<std::string> words;
  std::string bytes = " 1.000000  # Datenversionsnummer\n";
  for (int k = 0; k < 3000; ++k) {
    // One word in ten may have up to 300 bytes, which passes the limit of 254; the others have 1
    // to 12.
    std::string word(static_cast<std::size_t>(1 + (pick(10) == 0 ? pick(300) : pick(12))), 'x');
    for (char& c : word) {
      // Covers 33 to 255, so no byte is a separator. 0x8C is drawn again because it stands for a
      // blank in the file's texts.
      do c = static_cast<char>(33 + pick(223));
      while (static_cast<unsigned char>(c) == 0x8C);
    }
    if (word[0] == '#') word[0] = '+';  // in the first column it would open a comment
    words.push_back(word);
    // The running number behind the word reveals a reader that stops too early or too late in it.
    bytes += separators[pick(4)] + word + separators[pick(4)] + std::to_string(k);
  }
  ASSERT_EQ(Open(bytes + "\n"), 0);
  for (std::size_t k = 0; k < words.size(); ++k) {
    char s[DATFILE_TEXT_SIZE];
    int i = -1;
    ASSERT_EQ(Datfile_Read_Field(s, 's', 1.0, 0), 0) << k;
    // For a word of fewer than 255 bytes substr gives the whole word.
    ASSERT_EQ(std::string(s), words[k].substr(0, DATFILE_TEXT_SIZE - 1)) << k;
    ASSERT_EQ(Datfile_Read_Field(&i, 'i', 1.0, 0), 0) << k;
    ASSERT_EQ(i, static_cast<int>(k));
  }
}

TEST_F(DatfileTest, CountedStrings) {
  ASSERT_EQ(Open(" 1.000000  # Datenversionsnummer\n 5 ab\ncd\n 0 \n 3 xyz\n"), 0);
  char* s = nullptr;
  EXPECT_EQ(Datfile_Read_Counted_String(&s, 1.0, "default"), 0);
  EXPECT_STREQ(s, "ab\ncd");
  EXPECT_EQ(Datfile_Read_Counted_String(&s, 1.0, "default"), 0);
  // Length 0 gives a null pointer, not an empty string, in keeping with the writer, which writes
  // null as 0.
  EXPECT_EQ(s, nullptr);
  // A file older than the field gives a copy of the default.
  EXPECT_EQ(Datfile_Read_Counted_String(&s, 1.1, "default"), 0);
  EXPECT_STREQ(s, "default");
  EXPECT_EQ(Datfile_Read_Counted_String(&s, 1.1, nullptr), 0);
  EXPECT_EQ(s, nullptr);
  // Versions that agree at two decimals count as equal.
  EXPECT_EQ(Datfile_Read_Counted_String(&s, 1.004, nullptr), 0);
  EXPECT_STREQ(s, "xyz");
  Utl_Free(&s);
}

TEST_F(DatfileTest, BrokenCountedStrings) {
  char* s = nullptr;
  // Ten bytes are announced but only "abc" and a line feed follow.
  ASSERT_EQ(Open(" 1.000000  # Datenversionsnummer\n 10 abc\n"), 0);
  EXPECT_EQ(Datfile_Read_Counted_String(&s, 1.0, nullptr), 1);  // short read
  EXPECT_EQ(s, nullptr);
  std::fclose(stream_);
  // A length far beyond the file must end in an error and a null pointer, as a short read does.
  ASSERT_EQ(Open(" 1.000000  # Datenversionsnummer\n 2000000000 abc\n"), 0);
  EXPECT_EQ(Datfile_Read_Counted_String(&s, 1.0, nullptr), 1);  // no such length
  EXPECT_EQ(s, nullptr);
  std::fclose(stream_);
  ASSERT_EQ(Open(" 1.000000  # Datenversionsnummer\n abc\n"), 0);
  EXPECT_EQ(Datfile_Read_Counted_String(&s, 1.0, nullptr), 1);
  EXPECT_EQ(s, nullptr);
}

TEST_F(DatfileTest, CountedStringOfACrlfFile) {
  // Written in text mode on the host: each line feed of the text became CR LF.
  ASSERT_EQ(Open(" 1.000000  # Datenversionsnummer\r\n 5 ab\r\ncd\r\n 7 \r\n"), 0);
  char* s = nullptr;
  EXPECT_EQ(Datfile_Read_Counted_String(&s, 1.0, nullptr), 0);
  EXPECT_STREQ(s, "ab\ncd");
  EXPECT_EQ(Datfile_Read_Int(), 7);
  Utl_Free(&s);
  std::fclose(stream_);
  // In a file with LF line ends a CR is a byte of the text.
  ASSERT_EQ(Open(" 1.000000  # Datenversionsnummer\n 3 a\r\n\n 7 \n"), 0);
  EXPECT_EQ(Datfile_Read_Counted_String(&s, 1.0, nullptr), 0);
  EXPECT_STREQ(s, "a\r\n");
  EXPECT_EQ(Datfile_Read_Int(), 7);
  Utl_Free(&s);
}

TEST_F(DatfileTest, NestingDeeperThanTheTableIsAnError) {
  std::string file = " 1.000000  # Datenversionsnummer\n";
  for (int k = 0; k < 25; ++k) file += " 1.000000 # Strukturversionsnummer\n";
  ASSERT_EQ(Open(file), 0);
  // Level 0 is the file itself, which leaves room for DATFILE_LEVELS - 1 nested structures.
  for (int k = 1; k < DATFILE_LEVELS; ++k) ASSERT_EQ(Datfile_Begin_Struct(1.0), 0) << k;
  EXPECT_EQ(Datfile_Get_State()->level, DATFILE_LEVELS - 1);
  EXPECT_EQ(Datfile_Begin_Struct(1.0), 1);
  // A refused structure must not change the level, or its caller's fields would be read with the
  // wrong version.
  EXPECT_EQ(Datfile_Get_State()->level, DATFILE_LEVELS - 1);
  // More ends than open structures: the level stops at 0 and does not become negative.
  for (int k = 0; k < 30; ++k) Datfile_End_Struct();
  EXPECT_EQ(Datfile_Get_State()->level, 0);
}

TEST_F(DatfileTest, UnreadableValueLeavesTheLevel) {
  ASSERT_EQ(Open(" 1.000000  # Datenversionsnummer\n 1.0 # Strukturversionsnummer\n abc \n"), 0);
  ASSERT_EQ(Datfile_Begin_Struct(1.0), 0);
  int i = 5;
  EXPECT_EQ(Datfile_Read_Field(&i, 'i', 1.0, 0), 1);
  EXPECT_EQ(i, 5);
  // "abc" is no version either, so no level is opened and the structure around it remains the
  // current one.
  EXPECT_EQ(Datfile_Begin_Struct(1.0), 1);
  EXPECT_EQ(Datfile_Get_State()->level, 1);
  char s[DATFILE_TEXT_SIZE];
  // Neither failed read has taken a byte: the whole word is still there to be read as text.
  EXPECT_EQ(Datfile_Read_Field(s, 's', 1.0, 0), 0);
  EXPECT_STREQ(s, "abc");
}

TEST_F(DatfileTest, SeekBackAndReadAgain) {
  ASSERT_EQ(Open(" 1.000000  # Datenversionsnummer\n# Kopf\n 1.2 # Strukturversionsnummer\n 4 \n"),
            0);
  // The position behind the version line, at the start of the "# Kopf" line.
  long start = Datfile_Tell();
  ASSERT_EQ(Datfile_Begin_Struct(1.2), 0);
  int v = 0;
  Datfile_Read_Field(&v, 'i', 1.2, 0);
  // Closed before going back, so that the second Datfile_Begin_Struct opens the same level again.
  Datfile_End_Struct();
  // Back at a line start: the comment line is a comment again.
  ASSERT_EQ(Datfile_Seek(start), 0);
  ASSERT_EQ(Datfile_Begin_Struct(1.2), 0);
  v = 0;
  EXPECT_EQ(Datfile_Read_Field(&v, 'i', 1.2, 0), 0);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(Datfile_Get_Read_Stream(), stream_);
}

TEST_F(DatfileTest, EncodeAndDecodeText) {
  char text[8] = "a b c";
  // Works in place and returns the new length; each blank becomes one 0x8C byte, so the length of
  // a text with characters in it does not change.
  EXPECT_EQ(Datfile_Encode_Text(text), 5);
  EXPECT_STREQ(text,
               "a\x8C"
               "b\x8C"
               "c");
  EXPECT_EQ(Datfile_Decode_Text(text), 5);
  EXPECT_STREQ(text, "a b c");
  // Two bytes are needed: the empty text grows to the marker 0x8C and its terminator.
  char empty[2] = "";
  EXPECT_EQ(Datfile_Encode_Text(empty), 1);
  EXPECT_STREQ(empty, "\x8C");
  EXPECT_EQ(Datfile_Decode_Text(empty), 0);
  EXPECT_STREQ(empty, "");
}

// ---- Backup and compare ----

int g_write_calls = 0;
// Stands in for the program's writer of its data. Returning nonzero reports a failed write, and
// the counter shows whether it was called at all.
int Write_Data(FILE* stream) {
  ++g_write_calls;
  return std::fputs("data\n", stream) < 0 ? 1 : 0;
}

class DatfileBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running without a folder.
    ASSERT_FALSE(dir_.path().empty());
    // The file names are appended directly to the prefix, so it has to end in a separator: prefix,
    // "Pos1", ".bak".
    prefix_ = dir_.path() + "/";
    Datfile_Backup_On();
    Datfile_Set_Backup_Names(Write_Data, prefix_.c_str(), "Pos1");
  }
  // The switch is module-level, and one test leaves it off.
  void TearDown() override { Datfile_Backup_On(); }
  void Write(const std::string& name, const std::string& bytes) { dir_.Write(name, bytes); }
  bool Exists(const std::string& name) { return dir_.Exists(name); }
  Test_Temp_Dir dir_;
  std::string prefix_;
};

TEST_F(DatfileBackupTest, CompareFiles) {
  Write("a", "abc");
  Write("b", "abc");
  // The same beginning but one byte longer. It is compared in both orders, as a comparison ending
  // with the shorter file would call the two equal in one of them.
  Write("c", "abcd");
  std::string a = prefix_ + "a", b = prefix_ + "b", c = prefix_ + "c";
  EXPECT_EQ(Datfile_Compare_Files(a.c_str(), a.c_str()), 0);
  EXPECT_EQ(Datfile_Compare_Files(a.c_str(), b.c_str()), 0);
  EXPECT_EQ(Datfile_Compare_Files(a.c_str(), c.c_str()), 1);
  EXPECT_EQ(Datfile_Compare_Files(c.c_str(), a.c_str()), 1);
  // A file that cannot be opened counts as different.
  EXPECT_EQ(Datfile_Compare_Files(a.c_str(), (prefix_ + "missing").c_str()), 1);
}

TEST_F(DatfileBackupTest, SaveCompareAndRemove) {
  EXPECT_EQ(Datfile_Backup_Exists(), 0);
  EXPECT_EQ(Datfile_Save_Backup(), 0);
  EXPECT_EQ(Datfile_Backup_Exists(), 1);
  EXPECT_TRUE(Exists("Pos1.bak"));
  // Writes the present data to "Pos1.cmp" and compares that file with the backup; it stays behind
  // until Datfile_Remove_Backups.
  EXPECT_EQ(Datfile_Compare_With_Backup(), 0);
  EXPECT_TRUE(Exists("Pos1.cmp"));
  EXPECT_EQ(Datfile_Compare_With_Calc_Backup(), 1);  // not saved yet
  EXPECT_EQ(Datfile_Save_Calc_Backup(), 0);
  EXPECT_EQ(Datfile_Compare_With_Calc_Backup(), 0);
  // Changing the backup on disk has the same effect as data changed since the last save.
  Write("Pos1.bak", "changed\n");
  EXPECT_EQ(Datfile_Compare_With_Backup(), 1);
  FILE* f = Datfile_Open_Backup();
  ASSERT_NE(f, nullptr);
  // The opened backup is the caller's to close.
  std::fclose(f);
  EXPECT_EQ(Datfile_Remove_Backups(), 0);
  EXPECT_FALSE(Exists("Pos1.bak"));
  EXPECT_FALSE(Exists("Pos1.clcbak"));
  EXPECT_FALSE(Exists("Pos1.cmp"));
}

// Leaves two bytes in the stream before it reports failure, so there is a partial file that must
// not become the backup.
int Write_Half(FILE* stream) {
  std::fputs("da", stream);
  return 1;  // the write broke off
}

TEST_F(DatfileBackupTest, FailedSaveKeepsTheOldFile) {
  Write("Pos1.bak", "old\n");
  Datfile_Set_Backup_Names(Write_Half, prefix_.c_str(), "Pos1");
  EXPECT_EQ(Datfile_Save_Backup(), 1);
  // The old content survives because a save replaces the file only after the callback has
  // succeeded.
  EXPECT_EQ(dir_.Read("Pos1.bak"), "old\n");
  EXPECT_EQ(dir_.Count(), 1);  // no half-written file left beside it
  // A whole write replaces it; the folder may be given with "\".
  std::string windows_prefix = dir_.path() + "\\";
  Datfile_Set_Backup_Names(Write_Data, windows_prefix.c_str(), "Pos1");
  EXPECT_EQ(Datfile_Save_Backup(), 0);
  EXPECT_EQ(dir_.Read("Pos1.bak"), "data\n");
  EXPECT_EQ(dir_.Count(), 1);
  EXPECT_EQ(Datfile_Backup_Exists(), 1);
  EXPECT_EQ(Datfile_Save_To((dir_ / "no/such/folder/x").c_str()), 1);
}

TEST_F(DatfileBackupTest, SwitchedOff) {
  Write("Pos1.bak", "data\n");
  Datfile_Backup_Off();
  // The counter runs on through the tests, so only its change is checked.
  int calls = g_write_calls;
  EXPECT_EQ(Datfile_Backup_Exists(), 0);
  EXPECT_EQ(Datfile_Open_Backup(), nullptr);
  // Switched off, a save reports failure without calling the writer.
  EXPECT_EQ(Datfile_Save_Backup(), 1);
  EXPECT_EQ(g_write_calls, calls);
  std::string bak = prefix_ + "Pos1.bak";
  // Even a file compared with itself counts as different while backups are off.
  EXPECT_EQ(Datfile_Compare_Files(bak.c_str(), bak.c_str()), 1);
  // Reports success but deletes nothing, so an existing backup outlasts the time switched off.
  EXPECT_EQ(Datfile_Remove_Backups(), 0);
  EXPECT_TRUE(Exists("Pos1.bak"));
}

}  // namespace
