/*
 * Pins down the byte form of a multi-line text: a TXB header with the length, then chunks of up to
 * 100 bytes between 0xAE and 0xAF, each on its own line. Line breaks inside the text are stored as
 * 0x01, so the lines of the file mark only the chunks. Small helpers write to and read from
 * temporary streams, and the tests compare whole byte strings.
 */
#include "hostx/text_block.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "test_streams.h"

namespace {

std::string Written(const char* text) {
  FILE* f = std::tmpfile();
  Txb_Write_Text_Block(f, text);
  std::string s = Test_Stream_All(f);
  std::fclose(f);
  return s;
}

// Null becomes "<null>" so that a refused block can be told from an empty text.
std::string Read(const std::string& bytes, std::string* rest = nullptr) {
  FILE* f = Test_Stream_Of(bytes);
  char* text = Txb_Read_Text_Block(f);
  std::string s = text ? text : "<null>";
  Txb_Free(text);
  if (rest) *rest = Test_Stream_Rest(f);
  std::fclose(f);
  return s;
}

// The literals are split after a hex escape because a following a, b or c would be read as part of
// it.
TEST(TextBlock, ExactBytes) {
  EXPECT_EQ(Written("ab\nc"),
            "TXB4\n\xAE"
            "ab\x01"
            "c\xAF\n");
  EXPECT_EQ(Written("\n"), "TXB1\n\xAE\x01\xAF\n");
  EXPECT_EQ(Written(""), "TXB0\n");
  EXPECT_EQ(Written(nullptr), "TXB0\n");
  std::string t200(200, 'x');
  EXPECT_EQ(Written(t200.c_str()), "TXB200\n\xAE" + std::string(100, 'x') + "\xAF\n\xAE" +
                                       std::string(100, 'x') + "\xAF\n");
}

TEST(TextBlock, LongTextRoundTripsInThreeChunks) {
  std::string text;
  // Every 37th character is a line break, so breaks occur in each of the three chunks.
  for (int i = 0; i < 250; ++i) text += i % 37 == 36 ? '\n' : static_cast<char>('a' + i % 26);
  std::string bytes = Written(text.c_str());
  EXPECT_EQ(bytes.substr(0, 7), "TXB250\n");
  // Three chunks: 100, 100 and 50 bytes between the guillemets.
  std::size_t first = bytes.find('\xAF'), second = bytes.find('\xAF', first + 1),
              third = bytes.find('\xAF', second + 1);
  // 8 is the 7 header bytes plus the opening guillemet. The 3 below stands for the line end, the
  // opening and the closing guillemet.
  EXPECT_EQ(first - 8, 100u);
  EXPECT_EQ(second - first - 3, 100u);
  EXPECT_EQ(third - second - 3, 50u);
  EXPECT_EQ(bytes.find('\xAF', third + 1), std::string::npos);
  EXPECT_EQ(Read(bytes + "#EOC\n"), text);
}

// A chunk is taken whole or not at all: with 3 declared and "ab" read, "cd" would make 4 and is
// left out entirely.
TEST(TextBlock, ReaderEdges) {
  std::string rest;
  EXPECT_EQ(Read("TXB0\n"), "<null>");
  EXPECT_EQ(Read(" \n\n  TXB2\r\n\xAE"
                 "ok\xAF\n"),
            "ok");
  EXPECT_EQ(Read("xTXB2\n", &rest), "<null>");
  EXPECT_EQ(rest, "TXB2\n");  // only the stray byte was consumed
  EXPECT_EQ(Read("TXBz\n"), "<null>");
  // Truncated: the text read so far.
  EXPECT_EQ(Read("TXB8\n\xAE"
                 "abc\xAF\n"),
            "abc");
  // Never more than the declared length.
  EXPECT_EQ(Read("TXB3\n\xAE"
                 "ab\xAF\n\xAE"
                 "cd\xAF\n"),
            "ab");
  // No closing guillemet follows within 100 bytes, so the chunk is dropped; the header was valid,
  // hence an empty text and not null.
  EXPECT_EQ(Read("TXB300\n\xAE" + std::string(101, 'y') + "\xAF\n"), "");
  // A length beyond 100000 chunks of 100 bytes is refused before anything
  // is allocated; the largest one is read.
  EXPECT_EQ(Read("TXB2000000000\n\xAE"
                 "ok\xAF\n"),
            "<null>");
  EXPECT_EQ(Read("TXB10000000\n\xAE"
                 "ok\xAF\n"),
            "ok");
}

TEST(TextBlock, CopyAndSize) {
  // A null source gives a single line break, with the rest of the 5 + 1 bytes zeroed.
  char* copy = Txb_Copy_String(nullptr, 5);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy[0], '\n');
  for (int i = 1; i < 6; ++i) EXPECT_EQ(copy[i], '\0');
  Txb_Free(copy);
  copy = Txb_Copy_String("abcdef", 3);
  EXPECT_STREQ(copy, "abc");
  // The size includes the terminator, 3 + 1 = 4, while null counts as 0.
  EXPECT_EQ(Txb_String_Size(copy), 4);
  EXPECT_EQ(Txb_String_Size(nullptr), 0);
  Txb_Free(copy);
  Txb_Free(nullptr);
}

}  // namespace
