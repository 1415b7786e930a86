// The user comment sheet and its writers.
#include "oli/user_comment.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/utl.h"
#include "hostx/text_block.h"
#include "oli/oli_format.h"
#include "oli/para_writer.h"
#include "platform/cp850.h"
#include "platform/gui_setup.h"
#include "platform/oli_layout.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/screen_tools.h"
#include "platform/sheet_controls.h"

namespace {

// Writes a user's free remark into the output list or a view area, broken into lines by measured
// pixel width, and runs the sheet in which it is edited. Wrap_Text_Lines does the breaking for
// both targets. Write_Comment sets wrap_width before Write_Wrapped_Text reads it, and that value
// stays set afterwards. The sheet draws through the registered toolkit and falls back to three
// buttons when no view area can be made. The toolkit, the wrap width and the sheet's last centre
// are process-wide.
constexpr int kWrapWithLogo = 600;
constexpr int kWrapPlain = 675;
constexpr int kCancel = 1, kHelp = 2, kConfirm = 3;
constexpr int kPlainHelpEvent = 4;  // the plain sheet's help button (2 means broken off)
constexpr int kEscapeEvent = 9;     // a click or mouse move in the view area

// A registered table may have null entries: each function pointer is tested before it is called.
Oli_Comment_Toolkit toolkit{};
bool have_toolkit = false;

// The centre outlives the call, so the sheet opens again where it last stood; placed stays false
// until the first call has taken the middle of the screen.
bool placed = false;
int centre_x = 0, centre_y = 0;
Px_Kept_Colour panel_colour(255, 251, 240), white_colour(255, 255, 255);
int wrap_width = kWrapPlain;

// Measures in the font that is current, so the caller has to select the font before wrapping.
int Prefix_Width(const char* text, std::size_t length) {
  std::string prefix(text, length);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX(prefix.c_str(), &x1, &y1, &x2, &y2);
  return x2 - x1;
}

// Exactly one blank or one line feed counts as empty; two blanks are already written as a comment.
bool Is_Empty_Comment(const char* text) {
  return !text || !*text || std::strcmp(text, " ") == 0 || std::strcmp(text, "\n") == 0;
}

void Write_Comment(FILE* stream, const char* text, bool logo) {
  // Leaves before the first flag is set, so a skipped comment puts no opening flags without their
  // end into the list.
  if (!stream || Is_Empty_Comment(text)) return;
  OLI_setFlags(stream, OLI_FLAGS_COMMENT_1);
  OLI_setFlags(stream, OLI_FLAGS_COMMENT_2);
  OLI_setFlags(stream, OLI_FLAGS_COMMENT_3);
  if (logo) {
    // The height is remembered before the logo and restored after it, so the text starts beside
    // the logo and not below it.
    OLI_storeYPosition(stream, 1);
    Oli_Put_Grafic_Head(stream);
    Utl_Fprintf(stream, "0 0 0\n");
    Utl_Fprintf(stream, "0 0 0\n");
    Utl_Fprintf(stream, "-1\n");
    Utl_Fprintf(stream, "0.0 1.2 1.2 0.0\n");
    Utl_Fprintf(stream, "27 0.0 0.0 %%FONT%%\\UserCommentLogo.ocm\n");
    Utl_Fprintf(stream, "-1\n");
    OLI_pushMargins(stream);
    OLI_setMarginsCM(stream, 1, 1.4f, 0.0f);
    OLI_restoreYPosition(stream, 1);
    wrap_width = kWrapWithLogo;
  } else {
    wrap_width = kWrapPlain;
  }
  // The font has to be set before Write_Wrapped_Text, because the line breaks are measured in it.
  Pop_RFont(0x1000);
  Oli_Para_Begin();
  Oli_Para_Set_Bit13();
  Write_Wrapped_Text(stream, text);
  Oli_Para_End(stream);
  Push_RFont();
  if (logo) {
    OLI_popMargins(stream);
    OLI_setYPositionCM(stream, 4, 0.0f);
  }
  OLI_setFlags(stream, OLI_FLAGS_COMMENT_END);
}

}  // namespace

void Oli_Set_Comment_Toolkit(const Oli_Comment_Toolkit* t) {
  have_toolkit = t != nullptr;
  toolkit = t ? *t : Oli_Comment_Toolkit{};
}

// A line feed ends a line and is not part of it: "ab\n\ncd" gives "ab", "" and "cd", while the
// single line feed at the end of "ab\n" adds no empty line.
std::vector<std::string> Wrap_Text_Lines(const char* text, int width) {
  std::vector<std::string> lines;
  if (!text) return lines;
  const std::size_t n = std::strlen(text);
  std::size_t pos = 0;
  while (pos < n) {
    if (text[pos] == '\n') {
      lines.emplace_back();
      ++pos;
      continue;
    }
    // Lengthen the line one character at a time while it fits.
    std::size_t k = 0;
    for (;;) {
      std::size_t next = pos + k;
      if (next >= n || text[next] == '\n') {
        lines.emplace_back(text + pos, k);
        pos = next;
        break;
      }
      if (Prefix_Width(text + pos, k + 1) > width) {
        // Break after the last blank among the characters 2 .. k + 1, else
        // after the k + 1 characters themselves.
        std::size_t cut = k + 1;
        for (std::size_t j = k; j >= 1; --j)
          if (text[pos + j] == ' ') {
            cut = j + 1;
            break;
          }
        lines.emplace_back(text + pos, cut);
        pos += cut;
        break;
      }
      ++k;
    }
    // Takes the line feed that ended this line, also one right behind a width break; left there,
    // it would count as an extra empty line.
    if (pos < n && text[pos] == '\n') ++pos;
  }
  return lines;
}

void Write_Wrapped_Text(FILE* stream, const char* text) {
  if (!stream) return;
  for (const std::string& line : Wrap_Text_Lines(text, wrap_width))
    Oli_Para_Write_Text(stream, line.empty() ? " \n" : (line + "\n").c_str());
}

void Add_Wrapped_Text_To_Area(int area, int x, int width, int* y, const char* text, int font,
                              int colour, int line_height) {
  int local_y = 0;
  if (!y) y = &local_y;
  Pop_RFont(font);
  for (const std::string& line : Wrap_Text_Lines(text, width)) {
    // An empty line gets no text element, but *y still grows below, with or without a toolkit, so
    // the caller can place what follows.
    if (!line.empty() && have_toolkit && toolkit.add_text)
      toolkit.add_text(area, x, *y, line.c_str(), font, colour, 0);
    *y += line_height;
  }
  Push_RFont();
}

void Write_User_Comment_With_Logo(FILE* stream, const char* text) {
  Write_Comment(stream, text, true);
}

void Write_User_Comment(FILE* stream, const char* text) {
  Write_Comment(stream, text, false);
}

char* Edit_User_Comment(char* text, const char* title) {
  if (!placed) {
    centre_x = NPIXEL_X / 2;
    centre_y = NPIXEL_Y / 2;
    placed = true;
  }
  // Screens narrower than 650 pixels leave 50 free: 640 gives a sheet 590 wide.
  const int w = NPIXEL_X < 650 ? NPIXEL_X - 50 : 600;
  int x1 = centre_x - w / 2, y1 = centre_y - 200;
  int x2 = x1 + w - 1, y2 = centre_y + 199;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // The frame check gets the corners by address and may change them, so the centre is worked out
  // again from the result.
  centre_x = x1 + w / 2;
  centre_y = y1 + 200;

  const int previous_buffer = pxBuff(-1);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title ? title : "", 1, 1);
  // Escape area (screen pixels) and view area (sheet pixels) over the sheet below its title.
  int escape = Add_Escape_Area_to_PS(x1 + 5, y1 + 34, x2 - 5, y2 - 5, kEscapeEvent);
  Set_Escape_Area_to_MouseMoveEvent(escape);
  // The same rectangle as the escape area, counted from the sheet's corner: x1 + 5 becomes 5.
  const int ax1 = 5, ay1 = 34, ax2 = x2 - x1 - 5, ay2 = y2 - y1 - 5;
  Set_Windows_Break_Button(2);
  const bool viewed = have_toolkit && toolkit.create_area;
  int area = viewed ? toolkit.create_area(ax1, ay1, ax2, ay2, 0, 0) : -1;
  if (area < 0) {
    Add_Single_Button_to_PS(ax2 - 300, ay2 - 30, ax2 - 210, ay2, "abbrechen", kCancel);
    Add_Single_Button_to_PS(ax2 - 200, ay2 - 30, ax2 - 110, ay2, "Hilfe", kPlainHelpEvent);
    Add_Single_Button_to_PS(ax2 - 100, ay2 - 30, ax2 - 10, ay2, "bestätigen"_cp, kConfirm);
  }
  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  // Room to grow: a text of 2000 characters may reach 8000, one of 100 gets the minimum of 5000.
  const int limit = std::max(5000, 4 * length);
  char* buffer = Txb_Copy_String(text, limit);
  int choice = 0;
  Activate_Prop_Sheet();
  if (area >= 0) {
    int aw = 0, ah = 0;
    if (toolkit.get_area_size) toolkit.get_area_size(area, &aw, &ah);
    if (toolkit.set_area_background) toolkit.set_area_background(area, panel_colour.Index());
    if (toolkit.add_bitmap)
      toolkit.add_bitmap(area, "UComment.bmp", 14, 5, 75, 70, panel_colour.Index());
    if (toolkit.add_text) {
      const char* lines[3] = {"Geben Sie hier ihre Anmerkungen ein.",
                              "Diese werden an geeigneter Stelle", "in der Druckliste ausgegeben."};
      for (int i = 0; i < 3; ++i)
        toolkit.add_text(area, 85, 20 + 15 * i, lines[i], 0x41003, BLACK_CI, 0);
    }
    if (toolkit.add_image_button) {
      const char* labels[3] = {"abbrechen", "Hilfe", "bestätigen"_cp};
      for (int i = 0; i < 3; ++i)
        toolkit.add_image_button(area, aw - 120 + 40 * i, 15, 36, 36, "Glory3.bmp", 36 * i,
                                 panel_colour.Index(), labels[i], i + 1, &choice);
    }
    if (toolkit.add_text_box && buffer)
      toolkit.add_text_box(area, 5, 60, aw - 5, ah - 5, buffer, limit, BLACK_CI,
                           white_colour.Index());
    if (toolkit.update_area) toolkit.update_area(area);
  }
  pxBuff(previous_buffer);
  pxFlsh();

  char* result = text;
  // Without a buffer the loop is skipped and the text comes back unchanged after the clean-up.
  while (buffer) {
    int event = Edit_Prop_Sheet();
    if (event == 2) {
      choice = kCancel;
    } else if (area >= 0) {
      if (!toolkit.handle_event || !toolkit.handle_event(area)) continue;
    } else {
      if (event == kConfirm)
        choice = kConfirm;
      else if (event == kPlainHelpEvent)
        choice = kHelp;
      else if (event == kCancel || event == PS_ESCAPE_CODE)
        choice = kCancel;
      else
        continue;
    }
    if (choice == kHelp) {
      Helpview("USER_COMMENT");
      // Without the reset, the next handled event, such as a typed character, would open the help
      // again.
      choice = 0;
      continue;
    }
    if (choice == kConfirm) {
      // The old text is freed only once the copy exists; if copying fails, the caller keeps the
      // text passed in.
      char* copy = Mem_Strdup(__FILE__, __LINE__, "user comment", buffer);
      if (copy) {
        if (text) Mem_Free(__FILE__, __LINE__, "user comment", text);
        result = copy;
      }
      break;
    }
    if (choice == kCancel) break;
  }
  Txb_Free(buffer);
  if (area >= 0 && toolkit.delete_area) toolkit.delete_area(area);
  Undefine_Prop_Sheet();
  return result;
}
