/*
 * Checks how a user's comment is wrapped into lines, written to the report with or without a logo,
 * and edited in a sheet. The writer tests compare the bytes that reach the file. The sheet tests
 * run Edit_User_Comment twice over: against the platform's plain sheet, answered from a script
 * queue, and against a fake toolkit that logs its calls and plays the user. The fake's functions
 * share one global record, which has to be set up before the sheet opens and is read once it has
 * returned.
 */
#include "oli/user_comment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "oli_fixture.h"
#include "platform/gui_setup.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"

namespace {

// Texts are measured at 8 pixels a byte by the headless screen.
TEST(WrapText, BreaksAfterBlanksOrInsideTooLongWords) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // At 8 pixels a byte, width 40 holds five characters. A word that has to be cut keeps the
  // character that crosses the limit, so "abcdef" is 48 pixels wide and a line may exceed the
  // width by one character.
  const Case cases[] = {
      {"abcdefgh", 40, {"abcdef", "gh"}},                // cut where the prefix first exceeds
      {"xy abcdefghij", 40, {"xy ", "abcdef", "ghij"}},  // the long word on lines of its own
      {"ab cd ef", 48, {"ab cd ", "ef"}},                // the blank stays at the line end
      {"ab\n\ncd\n", 40, {"ab", "", "cd"}},              // an empty line; the last feed ends it
      {"\nab", 40, {"", "ab"}},
      {"abcde", 40, {"abcde"}},     // exactly the width
      {"abc", 0, {"a", "b", "c"}},  // nothing fits: one character a line
      {"", 40, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap_Text_Lines(c.text, c.width), c.lines) << c.text;
}

class UserComment : public OliTest {};

TEST_F(UserComment, NothingForAnEmptyComment) {
  // The cast gives the list a single element type; a bare nullptr beside string literals would not
  // let the compiler deduce one.
  for (const char* text : {static_cast<const char*>(nullptr), "", " ", "\n"}) {
    Write_User_Comment(f, text);
    Write_User_Comment_With_Logo(f, text);
  }
  EXPECT_EQ(Bytes(), "");
}

TEST_F(UserComment, WithLogoAsAGraphicBesideTheText) {
  Write_User_Comment_With_Logo(f, "Hallo Welt\n\nZweite Zeile");
  // The position stored before the graphic is restored after it, so the text starts at the logo's
  // height, indented by margins that are popped again at the end. Each text line gets a leading
  // blank, and the empty line is written as a blank of its own, hence two blanks there.
  EXPECT_EQ(Bytes(),
            "@OLI setFlags 0x1000000\n@OLI setFlags 0x8000000\n@OLI setFlags 0x200\n"
            "@OLI storeYPosition 1\n"
            "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.0 1.2 1.2 0.0\n"
            "27 0.0 0.0 %FONT%\\UserCommentLogo.ocm\n-1\n"
            "@OLI pushMargins\n@OLI setMarginsCM 0x1 1.4 0\n@OLI restoreYPosition 1\n"
            "\n#SHOWPARA\n0x0\n4\n-1\n Hallo Welt\n  \n Zweite Zeile\n#END_OF_TEXT\n0x0\n-1\n"
            "@OLI popMargins\n@OLI setYPositionCM 4 0\n@OLI setFlags 0x2000000\n");
}

TEST_F(UserComment, WrapWidthDependsOnTheLogo) {
  // 80 characters of 8 pixels: 640 pixels, wider than 600 and narrower than 675.
  std::string text = std::string(39, 'a') + " " + std::string(40, 'b');
  Write_User_Comment(f, text.c_str());
  std::string plain = Bytes();
  EXPECT_NE(plain.find(" " + text + "\n"), std::string::npos);
  // A reset writer and a new file keep the plain output out of the second comparison.
  Reset_Oli_Writer();
  std::fclose(f);
  f = std::tmpfile();
  Write_User_Comment_With_Logo(f, text.c_str());
  std::string logo = Bytes();
  // The break falls after the blank between the words, so that blank stays at the end of the first
  // line, in front of the line feed.
  EXPECT_NE(logo.find(" " + std::string(39, 'a') + " \n " + std::string(40, 'b') + "\n"),
            std::string::npos);
}

// ---- The sheet ----

struct Fake {
  std::vector<std::string> calls;
  // Buffer and choice point into storage of the code under test, so they may be used only while
  // its sheet is running.
  char* buffer = nullptr;
  int limit = 0;
  int* choice = nullptr;
  std::string typed;
  int press = 0;  // the button that handle_event presses
};
// Global because the toolkit's functions are lambdas without captures and have no other place to
// keep state.
Fake fake;

const Oli_Comment_Toolkit kFakeToolkit = {
    [](int x1, int y1, int x2, int y2, int v, int h) {
      fake.calls.push_back("area " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                           std::to_string(x2) + " " + std::to_string(y2) + " " + std::to_string(v) +
                           std::to_string(h));
      // The area's handle; it comes back in the log as "update 3" and "delete 3".
      return 3;
    },
    [](int area) { fake.calls.push_back("delete " + std::to_string(area)); },
    [](int, int* w, int* h) {
      *w = 590;
      *h = 360;
    },
    [](int, int) {},
    [](int, const char* file, int x1, int y1, int x2, int y2, int) {
      fake.calls.push_back(std::string("bitmap ") + file + " " + std::to_string(x1) + " " +
                           std::to_string(y1) + " " + std::to_string(x2) + " " +
                           std::to_string(y2));
    },
    [](int, int x, int y, const char* text, int font, int, int) {
      fake.calls.push_back("text " + std::to_string(x) + " " + std::to_string(y) + " " + text +
                           " " + std::to_string(font));
    },
    [](int, int x, int y, int w, int h, const char* bitmap, int offset, int, const char* text,
       int code, int* choice) {
      fake.calls.push_back("button " + std::to_string(x) + " " + std::to_string(y) + " " +
                           std::to_string(w) + "x" + std::to_string(h) + " " + bitmap + " " +
                           std::to_string(offset) + " " + text + " " + std::to_string(code));
      // Each button overwrites this pointer, so the last one made counts. A press therefore works
      // only if the buttons share one choice variable.
      fake.choice = choice;
    },
    [](int, int x1, int y1, int x2, int y2, char* buffer, int limit, int, int) {
      fake.calls.push_back("textbox " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                           std::to_string(x2) + " " + std::to_string(y2));
      fake.buffer = buffer;
      fake.limit = limit;
    },
    [](int area) { fake.calls.push_back("update " + std::to_string(area)); },
    [](int) {
      // The user types, then presses a button.
      std::snprintf(fake.buffer, static_cast<std::size_t>(fake.limit) + 1, "%s",
                    fake.typed.c_str());
      *fake.choice = fake.press;
      // One call does all the user's work: it needs the text box and the buttons to exist already,
      // as it writes through the pointers they left. The limit excludes the terminating zero,
      // hence the + 1 in the copy.
      return 1;
    },
};

class CommentSheet : public testing::Test {
 protected:
  void SetUp() override {
    fake = Fake{};
    Plat_Clear_Sheets();
    Plat_Script_Clear();
    Plat_Reset_Gui();
  }
  // The toolkit setting outlives a test; null brings back the plain sheet that the scripted test
  // relies on.
  void TearDown() override { Oli_Set_Comment_Toolkit(nullptr); }
};

// Allocated with strdup because Edit_User_Comment takes over the text on confirm and releases it;
// a literal could not be freed.
char* Owned(const char* text) {
  return text ? ::strdup(text) : nullptr;
}

TEST_F(CommentSheet, PlainSheetCancelsOrConfirmsAsScripted) {
  char* text = Owned("alt");
  EXPECT_EQ(Edit_User_Comment(text, "Anmerkungen"), text);  // first button: cancel
  ASSERT_EQ(Plat_Sheets().size(), 1u);
  const Plat_Sheet& sheet = Plat_Sheets()[0];
  EXPECT_EQ(sheet.title, "Anmerkungen");
  // 600 x 400 about the screen centre (640, 512).
  EXPECT_EQ(sheet.x1, 340);
  EXPECT_EQ(sheet.y1, 312);
  EXPECT_EQ(sheet.x2, 939);
  EXPECT_EQ(sheet.y2, 711);
  EXPECT_FALSE(sheet.defined);

  // Both answers serve a single call: help records its topic and leaves the sheet open, then
  // confirm closes it.
  Plat_Script_Push("sheet", "4");                            // help
  Plat_Script_Push("sheet", "3");                            // confirm
  char* confirmed = Edit_User_Comment(text, "Anmerkungen");  // frees text
  ASSERT_NE(confirmed, nullptr);
  EXPECT_STREQ(confirmed, "alt");
  EXPECT_EQ(Plat_Gui().help_topics, std::vector<std::string>{"USER_COMMENT"});
  std::free(confirmed);

  Plat_Script_Push("sheet", "3");
  char* fresh = Edit_User_Comment(nullptr, "Anmerkungen");
  ASSERT_NE(fresh, nullptr);
  EXPECT_STREQ(fresh, "\n");  // the edit buffer of no text starts as one line feed
  std::free(fresh);
}

TEST_F(CommentSheet, ToolkitSheetEditsACopyOfTheText) {
  Oli_Set_Comment_Toolkit(&kFakeToolkit);
  char* text = Owned("alt");
  fake.typed = "neu getippt";
  fake.press = 1;  // cancel after editing: the very text passed in, unchanged
  EXPECT_EQ(Edit_User_Comment(text, "Anmerkungen"), text);
  EXPECT_STREQ(text, "alt");
  EXPECT_EQ(fake.limit, 5000);
  const char* const confirm = "bestätigen"_cp;
  // The order matters too: everything is placed before the update, and the area is deleted even on
  // cancel. The three buttons take their pictures from one bitmap, 36 pixels apart.
  const std::vector<std::string> expected = {
      "area 5 34 594 394 00",
      "bitmap UComment.bmp 14 5 75 70",
      "text 85 20 Geben Sie hier ihre Anmerkungen ein. 266243",
      "text 85 35 Diese werden an geeigneter Stelle 266243",
      "text 85 50 in der Druckliste ausgegeben. 266243",
      "button 470 15 36x36 Glory3.bmp 0 abbrechen 1",
      "button 510 15 36x36 Glory3.bmp 36 Hilfe 2",
      "button 550 15 36x36 Glory3.bmp 72 " + std::string(confirm) + " 3",
      "textbox 5 60 585 355",
      "update 3",
      "delete 3",
  };
  EXPECT_EQ(fake.calls, expected);

  fake = Fake{};
  fake.typed = "neu getippt";
  fake.press = 3;
  char* confirmed = Edit_User_Comment(text, "Anmerkungen");
  ASSERT_NE(confirmed, text);
  EXPECT_STREQ(confirmed, "neu getippt");
  std::free(confirmed);

  // A long text gets four times its length to grow.
  std::string long_text(2000, 'x');
  fake = Fake{};
  fake.typed = "kurz";
  fake.press = 1;
  char* owned = Owned(long_text.c_str());
  EXPECT_EQ(Edit_User_Comment(owned, "Anmerkungen"), owned);
  // 4 x 2000 = 8000, whereas the three characters of "alt" above still got 5000.
  EXPECT_EQ(fake.limit, 8000);
  std::free(owned);
}

TEST_F(CommentSheet, WrappedTextInAViewArea) {
  Oli_Set_Comment_Toolkit(&kFakeToolkit);
  int y = 10;
  // No sheet is opened here; the area handle 3 is simply passed through.
  Add_Wrapped_Text_To_Area(3, 7, 40, &y, "ab cdefgh\n\nxy", 0x1000, 0, 15);
  // Lines "ab ", "cdefgh" (cut at 6 characters), "", "xy": four lines, three drawn.
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"text 7 10 ab  4096", "text 7 25 cdefgh 4096",
                                                  "text 7 55 xy 4096"}));
  // The empty line draws nothing but still takes its 15 pixels: 10 + 4 x 15 = 70, ready for the
  // next text below.
  EXPECT_EQ(y, 70);
}

}  // namespace
