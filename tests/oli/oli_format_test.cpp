/*
 * Checks the writers of the list's block heads and ends byte for byte, then reads a complete text
 * block back. The first test runs a table of small functions, each on a temporary file of its own,
 * and compares both the answer and the bytes written. The second writes to the fixture's stream,
 * so its block also goes through the reader again when the test ends.
 */
#include "oli/oli_format.h"

#include <gtest/gtest.h>

#include <string>

#include "oli_fixture.h"

namespace {

// Each block writer's bytes as the list's grammar fixes them.
TEST_F(OliTest, BlockWritersWriteTheirHeadsExactly) {
  // The leading argument decides only whether the number lines start with a blank; the keyword
  // line is the same either way.
  const struct {
    int (*write)(FILE*);
    const char* bytes;
  } cases[] = {
      {[](FILE* s) { return Oli_Put_Table_Head(s, 1, 0, 2, Oli_Lead::kBlank); },
       "#SHOWTABLE\n 1 0 2\n"},
      {[](FILE* s) { return Oli_Put_Table_Head(s, 0, 3, 0, Oli_Lead::kNone); },
       "#SHOWTABLE\n0 3 0\n"},
      {[](FILE* s) { return Oli_Put_Text_Block_Head(s, Oli_Lead::kBlank); },
       "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n"},
      {[](FILE* s) { return Oli_Put_Text_Block_Head(s, Oli_Lead::kNone); },
       "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"},
      {[](FILE* s) { return Oli_Put_Column_Line(s, 1, 0, 2, Oli_Lead::kNone); },
       "1 0 -1 -1 2\n"},
      {[](FILE* s) { return Oli_Put_Group_Block_End(s, Oli_Lead::kNone); },
       "0 0 -1 -1\n#END_OF_TEXT\n"},
      {[](FILE* s) { return Oli_Put_End_Of_Text(s); }, "#END_OF_TEXT\n"},
      {[](FILE* s) { return Oli_Put_Grafic_Head(s); }, "#SHOWGRAFIC\n"},
      {[](FILE* s) { return Oli_Put_Untitled_Grafic_Head(s); }, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n"},
      {[](FILE* s) { return Oli_Put_XY_Plot_Head(s, 0, 1, 0); }, "#SHOWXYPLOT\n0 1 0\n"},
      {[](FILE* s) { return Oli_Put_New_Page(s); }, "#NEWPAGE\n"},
  };
  check_parse = false;  // heads alone, not whole blocks
  for (const auto& c : cases) {
    FILE* s = std::tmpfile();
    ASSERT_NE(s, nullptr);
    // The answer is the number of bytes written, line feeds included: 9 for "#NEWPAGE\n". A
    // missing stream gives -1, which no successful write can return.
    EXPECT_EQ(c.write(s), static_cast<int>(std::string(c.bytes).size())) << c.bytes;
    EXPECT_EQ(Test_Stream_All(s), c.bytes);
    std::fclose(s);
    EXPECT_EQ(c.write(nullptr), -1) << c.bytes;
  }
}

// A text block opened and closed by the writers reads back as one block with
// its lines, the sign bytes rendered as their letters.
TEST_F(OliTest, TextBlockOfTheWritersReadsBackWithItsSigns) {
  Oli_Put_Text_Block_Head(f, Oli_Lead::kNone);
  std::fprintf(f, " %s = 1.15 %s 1.0\n", kOliSignBeta, kOliSignGreaterEq);
  Oli_Put_End_Of_Text(f);
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read(Bytes(), &doc));
  // Asserted rather than expected, because the next line reads the first block.
  ASSERT_EQ(doc.blocks.size(), 1u);
  EXPECT_EQ(doc.blocks[0].lines.size(), 1u);
  EXPECT_NE(Text().find("β = 1.15 ≥ 1.0"), std::string::npos) << Text();
}

}  // namespace
