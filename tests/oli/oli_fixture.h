// A fresh output-list writer and an open list for each test. Whatever a test
// writes into the list must parse with the reader of the output list.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "oli/legend.h"
#include "oli/message_lists.h"
#include "oli/para_writer.h"
#include "oli/table_keys.h"
#include "oli/table_options.h"
#include "oli/table_writer.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/oli_reader.h"
#include "test_streams.h"

// The writer's process-wide state back to its start values.
inline void Reset_Oli_Writer() {
  Oli_Para_Reset();
  Oli_Set_Format_Version(338);
  Oli_Set_Line_Switch(1);
  Oli_Set_Block_Line_Switch(1);
  Oli_Set_Legend_Switch(1);
  Oli_Set_Literature_Switch(1);
  Oli_Set_Text_Style(7);
  Oli_Set_Row_Style(7);
  Oli_Set_Strip_Zeros(0);
  Oli_Clear_Positions();
  Oli_Init_Headings(3, 1, 0);
  Oli_Set_Bookmark_Depth(2);
  Oli_Set_Bookmark_Limit(3);
  FILE* scratch = std::tmpfile();
  Oli_Set_Left_Margin(scratch, 0.0);
  Oli_Set_Right_Margin(scratch, 0.0);
  Oli_End_Tab_Rows(scratch);
  Oli_Para_Reset();
  std::fclose(scratch);
  Oli_Clear_Legend();
  Oli_Clear_Literature();
  Oli_Clear_Keys();
  for (int k = 0; k < 9; ++k) Oli_Clear_Message_List(k);
  Oli_Set_Line_Width(17.0);
  Oli_Set_Picture_Folder("");
  Oli_Set_Table_Row_Limit(100);
  Oli_Set_Table_Call_Options(nullptr, -1);
  Oli_Set_Version_Text_Source(nullptr);
}

class OliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Oli_Writer();
    f = std::tmpfile();
    ASSERT_NE(f, nullptr);
  }
  void TearDown() override {
    if (check_parse) {
      Oli_View_Document doc;
      const std::string bytes = Test_Stream_All(f);
      EXPECT_TRUE(Oli_View_Read(bytes, &doc))
          << "the list does not parse: " << (doc.errors.empty() ? "" : doc.errors[0]) << "\n"
          << bytes;
    }
    std::fclose(f);
    Reset_Oli_Writer();  // no switch a test turned stays behind for the next
  }
  // Everything written so far.
  std::string Bytes() { return Test_Stream_All(f); }
  // The text rendering of what was written.
  std::string Text() {
    Oli_View_Document doc;
    Oli_View_Read(Bytes(), &doc);
    return Oli_View_Render_Text(doc, nullptr);
  }

  FILE* f = nullptr;
  bool check_parse = true;
};

// Code-page-850 bytes from UTF-8 written in a test.
inline std::string Cp(const char* utf8) {
  return cp850::From_Utf8(utf8);
}
inline std::string Cp(const std::string& utf8) {
  return cp850::From_Utf8(utf8);
}

// A styled paragraph of one line as the paragraph writer opens and closes it.
inline std::string Para(const std::string& style, const std::string& text) {
  return "\n#SHOWPARA\n0x0\n" + style + "\n-1\n " + text + "\n#END_OF_TEXT\n0x0\n-1\n";
}
