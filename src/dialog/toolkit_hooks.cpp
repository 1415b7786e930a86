// The toolkit's functions in the hook records of the base and the
// national-annex libraries.
#include "dialog/toolkit_hooks.h"

#include <cstdio>
#include <string>

#include "base/messages.h"
#include "dialog/dialog_runner.h"
#include "dialog/draw_helpers.h"
#include "dialog/field_widgets.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "dialog/view_events.h"
#include "material/bars.h"
#include "nad/sheet_toolkit.h"
#include "oli/user_comment.h"
#include "platform/host_programs.h"
#include "platform/pixel.h"
#include "platform/pixel_extras.h"

namespace {

// Fills records of function pointers with the dialog toolkit's area, element and event functions
// and hands them to four library setters, so that those libraries can draw without calling the
// toolkit by name. Functions whose signature fits go in directly; small adapters reorder or supply
// arguments for the others. Iva_Register_Toolkit_Hooks has to run before a library uses its
// record, and Iva_Unregister_Toolkit_Hooks passes null to the same setters.
int always_on = 1;
// Painter of the list window now running, null when none is. The tab's content callback takes only
// two ints, so the painter has to reach it through this variable.
void (*list_paint)(void) = nullptr;

void List_Content(int, int) {
  if (list_paint) list_paint();
}

// The message-list window: a kind-1 sheet ("Weiter") with one tab whose
// content the message collector paints.
void Run_List_Window(const char* title, int width, int height, int horizontal_scroll,
                     void (*paint)(void)) {
  Iva_Dialog_Record record;
  Iva_Init_Dialog_Record(&record);
  record.kind = 1;
  std::snprintf(record.title, sizeof record.title, "%s", title ? title : "");
  record.maximum_width = width;
  record.maximum_height = height;
  Iva_Tab_Record tab;
  Iva_Init_Tab_Records(1, &tab);
  tab.horizontal_slider = horizontal_scroll ? 1 : 0;
  // Taller than the screen allows: a vertical slider.
  tab.vertical_slider = height > NPIXEL_Y - 150 ? 1 : 0;
  tab.content_callback = List_Content;
  // The previous painter is kept and put back, so a list window opened from within another does
  // not leave the outer one without its content.
  void (*outer)(void) = list_paint;
  list_paint = paint;
  Iva_Run_One_Tab_Dialog(&record, &tab);
  list_paint = outer;
}

// The hook passes a colour but no area, so the area current at the time of the call is meant.
void Fill_Background(int colour) { Sva_Set_Area_Background(Iva_Get_Current_Area(), colour); }

int Create_Area(int x1, int y1, int x2, int y2, int vertical, int horizontal) {
  // The hook passes vertical before horizontal and Sva_Create_Area takes them the other way round.
  // Both are ints, so the compiler would not notice a mix-up.
  return Sva_Create_Area(x1, y1, x2, y2, horizontal, vertical);
}

void Add_Click_Region(int area, int x1, int y1, int x2, int y2, int* target, int value) {
  // Here too the last two arguments change places.
  Sva_Add_Click_Region(area, x1, y1, x2, y2, value, target);
}

void Add_Image_Button(int area, int x, int y, int width, int height, const char* bitmap,
                      int offset, int transparent, const char* text, int code, int* choice) {
  // The hook has no activity argument, so the address of always_on stands in. It is static, so the
  // address stays valid after this call returns.
  Sva_Add_Image_Button(area, x, y, width, height, bitmap, offset, transparent, 0, text, code,
                       choice, &always_on);
}

void Add_Radio_Button(int area, int x, int y, const char* label, int font, int colour, int own,
                      int* variable) {
  Sva_Add_Radio_Button(area, x, y, label, font, colour, own, variable, &always_on);
}

void Draw_Bitmap_Part(const char* bitmap, int sx, int sy, int sw, int sh, int x1, int y1, int x2,
                      int y2, int red, int green, int blue) {
  pxDrawPartialTransparentDIB(bitmap, sx, sy, sw, sh, x1, y1, x2, y2, 201, -1, red, green, blue);
}

void Add_Text_Box(int area, int x1, int y1, int x2, int y2, char* buffer, int limit,
                  int text_colour, int background) {
  Sva_Add_Text_Box(area, x1, y1, x2, y2, buffer, limit, text_colour, background, 0, &always_on);
}

int Spawn(const char* directory, const char* program, const char* argument) {
  // "bin" and "a.exe" give "bin\a.exe". A null directory leaves the leading backslash.
  const std::string path = std::string(directory ? directory : "") + "\\" + (program ? program : "");
  // The program name comes first and null ends the list. A missing argument is passed as an empty
  // string, not left out.
  const char* argv[3] = {program ? program : "", argument ? argument : "", nullptr};
  // Turns the result into the hook's convention: 1 for zero or more, 0 for a negative value.
  return JOVSpawnv(0, path.c_str(), argv) >= 0 ? 1 : 0;
}

}  // namespace

void Iva_Register_Toolkit_Hooks() {
  // The braces set all members to null first, so a hook not assigned below stays null instead of
  // undefined; the other three records do the same.
  Msg_Window_Toolkit m{};
  m.run_list_window = Run_List_Window;
  m.fill_background = Fill_Background;
  m.get_label_width = Iva_Get_Label_Width;
  m.select_area = Iva_Select_Area;
  m.set_font = Iva_Set_Font;
  m.set_text_colour = Iva_Set_Text_Colour;
  m.get_text_colour = Iva_Get_Text_Colour;
  m.set_line_colour = Iva_Set_Line_Colour;
  m.add_label = Iva_Add_Label;
  m.add_label_aligned = Iva_Add_Label_Aligned;
  m.add_label_shadowed = Iva_Add_Label_Shadowed;
  m.add_check_box = Iva_Add_Check_Box;
  m.draw_world_rectangle = Iva_Draw_World_Rectangle;
  m.draw_world_box = Iva_Draw_World_Box;
  m.scale_colour_lightness = Ips_Scale_Colour_Lightness;
  // All three records with this hook use the adapter, never Sva_Create_Area itself, because of its
  // argument order.
  m.create_area = Create_Area;
  m.set_area_background = Sva_Set_Area_Background;
  m.clear_area = Sva_Clear_Area;
  m.delete_area = Sva_Delete_Area;
  m.set_area_activity = Sva_Set_Area_Activity;
  m.update_area = Sva_Update_Area;
  Msg_Set_Window_Toolkit(&m);

  Nad_Sheet_Toolkit n{};
  n.create_area = Create_Area;
  n.set_area_background = Sva_Set_Area_Background;
  n.clear_area = Sva_Clear_Area;
  n.delete_area = Sva_Delete_Area;
  n.update_area = Sva_Update_Area;
  n.handle_event = Sva_Handle_Event;
  n.scroll_to_rect = Sva_Scroll_To_Rect;
  n.add_text = Sva_Add_Text;
  n.add_line = Sva_Add_Line;
  n.add_rectangle = Sva_Add_Rectangle;
  n.add_user_drawing = Sva_Add_User_Drawing;
  n.add_click_region = Add_Click_Region;
  n.add_image_button = Add_Image_Button;
  n.add_radio_button = Add_Radio_Button;
  n.label_width = Iva_Get_Label_Width;
  n.draw_bitmap_part = Draw_Bitmap_Part;
  n.spawn = Spawn;
  Nad_Set_Sheet_Toolkit(&n);

  Oli_Comment_Toolkit o{};
  o.create_area = Create_Area;
  o.delete_area = Sva_Delete_Area;
  o.get_area_size = Sva_Get_Area_Size;
  o.set_area_background = Sva_Set_Area_Background;
  o.add_bitmap = Sva_Add_Bitmap;
  o.add_text = Sva_Add_Text;
  o.add_image_button = Add_Image_Button;
  o.add_text_box = Add_Text_Box;
  o.update_area = Sva_Update_Area;
  o.handle_event = Sva_Handle_Event;
  Oli_Set_Comment_Toolkit(&o);

  Bew_Sheet_Toolkit b{};
  b.draw_field_frame = Ips_Draw_Field_Frame;
  b.draw_text_by_state = Ips_Draw_Text_By_State;
  Bew_Set_Sheet_Toolkit(&b);
}

void Iva_Unregister_Toolkit_Hooks() {
  // Mirrors the four setters used when registering; a further record added there needs its line
  // here too.
  Msg_Set_Window_Toolkit(nullptr);
  Nad_Set_Sheet_Toolkit(nullptr);
  Oli_Set_Comment_Toolkit(nullptr);
  Bew_Set_Sheet_Toolkit(nullptr);
}
