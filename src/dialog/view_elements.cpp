// The element adders of the view areas and the setters that act on the
// last element added.
#include "dialog/view_elements.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/text.h"
#include "dialog/view_areas.h"
#include "platform/pixel.h"
#include "platform/pixel_extras.h"

namespace {

// Builds the content of an area as a singly linked list of heap elements in the order of adding.
// Each adder gets a new tail element, or null for a free or invalid area, in which case it adds
// nothing; it then fills the fields its type uses and, for all but markers, enlarges the content
// size in the area's record. The setters act on the tail alone and only if its type fits, so each
// must directly follow its adder. Labels and choice texts are copied, while the caller's variables
// and buffers are held by pointer and must outlive the element.
Sva_Element* Append(int area, int type) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return nullptr;
  Sva_Element* e = new Sva_Element;
  e->type = type;
  if (a->last_element)
    a->last_element->next = e;
  else
    a->first_element = e;
  a->last_element = e;
  return e;
}

// Taking in both corners makes the result independent of which one is given first.
void Grow_Corners(int area, int x1, int y1, int x2, int y2) {
  Sva_Grow_Content(area, x1, y1);
  Sva_Grow_Content(area, x2, y2);
}

// The bold bit as the style; the font code without the style bits.
void Set_Bold_Font(Sva_Element* e, int font) {
  e->style = (font & SVA_FONT_BOLD) ? SVA_BOLD : SVA_PLAIN;
  e->font = font & ~SVA_FONT_EFFECTS;
}

// An element with its two corners.
Sva_Element* Append_Box(int area, int type, int x1, int y1, int x2, int y2) {
  Sva_Element* e = Append(area, type);
  if (!e) return nullptr;
  e->x1 = x1;
  e->y1 = y1;
  e->x2 = x2;
  e->y2 = y2;
  return e;
}

// Returns null when the tail is of another type, so a setter called after the wrong adder has no
// effect.
Sva_Element* Last(int area, std::initializer_list<int> types) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a || !a->last_element) return nullptr;
  for (int t : types)
    if (a->last_element->type == t) return a->last_element;
  return nullptr;
}

// Takes the coordinates as they are, without the margin of 10 that Sva_Grow_Content adds.
void Grow_Exact(int area, int x, int y) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  a->content_width = std::max(a->content_width, x);
  a->content_height = std::max(a->content_height, y);
}

// Style from the font-code bits: bold, then faint shadow, then strong
// shadow (a later bit wins); the bits are taken out of the font code.
void Split_Style(int font, int* plain_font, int* style) {
  *style = SVA_PLAIN;
  if (font & SVA_FONT_BOLD) *style = SVA_BOLD;
  if (font & SVA_FONT_FAINT_SHADOW) *style = SVA_FAINT_SHADOW;
  if (font & SVA_FONT_STRONG_SHADOW) *style = SVA_STRONG_SHADOW;
  *plain_font = font & ~SVA_FONT_EFFECTS;
}

// The format must take exactly one double. The length of the result serves as the width of a
// number field: "%8.3f" gives 8 characters and "%.2f" gives 4.
std::string Format_Zero(const char* format) {
  char text[256];
  std::snprintf(text, sizeof text, format ? format : "%f", 0.0);
  return text;
}

}  // namespace

// The style bits are masked off, so bold or shadowed text is measured like plain text. The two
// font calls enclose the measurement and must stay paired on every path.
int Sva_Element_Text_Width(const char* text, int font) {
  Pop_RFont(font & ~SVA_FONT_EFFECTS);
  int w = Get_Text_Pixel_Width(text);
  Push_RFont();
  return w;
}

void Sva_Grow_Content(int area, int x, int y) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  // Same as the larger of the old width and x + 10: for x = 100 a width of 109 becomes 110, and
  // one of 110 stays.
  if (a->content_width <= x + 9) a->content_width = x + 10;
  if (a->content_height <= y + 9) a->content_height = y + 10;
}

// Frees from the given element to the end of the list, which lets truncation pass in an inner
// element. The caller has to reset its own pointers to the list.
void Sva_Free_Elements(Sva_Element* first) {
  while (first) {
    // The link must be read before its element is deleted.
    Sva_Element* next = first->next;
    // Only text boxes are given this state here; for the other types the pointer is expected to be
    // null, where delete does nothing.
    delete first->box;
    delete first;
    first = next;
  }
}

void Sva_Add_Text(int area, int x, int y, const char* text, int font, int colour, int align) {
  Sva_Element* e = Append(area, SVA_TEXT);
  if (!e) return;
  Split_Style(font, &e->font, &e->style);
  e->text = text ? text : "";
  e->colour = colour;
  const int w = Sva_Element_Text_Width(e->text.c_str(), e->font);
  // With align 1 x is the right edge: x = 200 and a text 60 wide start at 140, and the content
  // grows to 210 through the right edge below.
  e->x1 = align == 1 ? x - w : x;
  e->y1 = y;
  Sva_Grow_Content(area, e->x1 + w, y);
}

void Sva_Add_Button_Text(int area, int x, int y, const char* text, int font, int colour,
                         int angle) {
  Sva_Element* e = Append(area, SVA_BUTTON_TEXT);
  if (!e) return;
  Set_Bold_Font(e, font);
  e->text = text ? text : "";
  e->colour = colour;
  e->x1 = x;
  e->y1 = y;
  // Any angle other than 90, 180 or 270 counts as unturned.
  e->angle = angle == 90 ? 0x100 : angle == 180 ? 0x200 : angle == 270 ? 0x400 : 0;
  const int w = Sva_Element_Text_Width(e->text.c_str(), e->font);
  // Unturned text lengthens the content to the right and text at 270 lengthens it downwards by the
  // same measured width; for 90 and 180 only the anchor point counts.
  if (e->angle == 0)
    Sva_Grow_Content(area, x + w, y);
  else if (e->angle == 0x400)
    Sva_Grow_Content(area, x, y + w);
  else
    Sva_Grow_Content(area, x, y);
}

void Sva_Add_Line(int area, int x1, int y1, int x2, int y2, int colour) {
  Sva_Element* e = Append_Box(area, SVA_LINE, x1, y1, x2, y2);
  if (!e) return;
  e->colour = colour;
  Grow_Corners(area, x1, y1, x2, y2);
}

void Sva_Add_Bitmap(int area, const char* file, int x1, int y1, int x2, int y2, int colour) {
  Sva_Element* e = Append_Box(area, SVA_BITMAP, x1, y1, x2, y2);
  if (!e) return;
  e->text = file ? file : "";
  e->colour = colour;
  Grow_Corners(area, x1, y1, x2, y2);
}

void Sva_Set_Bitmap_Fixed(int area) {
  if (Sva_Element* e = Last(area, {SVA_BITMAP})) e->fixed = 1;
}

// The user data is not copied, so it must live as long as the element; Sva_Add_User_Drawing_Data
// is the form that keeps its own copy.
void Sva_Add_User_Drawing(int area, int x1, int y1, int x2, int y2, const void* user,
                          Sva_User_Draw_Func callback) {
  Sva_Element* e = Append_Box(area, SVA_USER_DRAWING, x1, y1, x2, y2);
  if (!e) return;
  e->user = user;
  e->draw = callback;
  Grow_Corners(area, x1, y1, x2, y2);
}

void Sva_Add_User_Drawing_Data(int area, int x1, int y1, int x2, int y2, const double* data,
                               int count, Sva_User_Draw_Func callback) {
  Sva_Add_User_Drawing(area, x1, y1, x2, y2, nullptr, callback);
  // The shared adder returns nothing, so the new element is fetched as the tail; for a free or
  // invalid area this is null.
  Sva_Element* e = Last(area, {SVA_USER_DRAWING});
  if (!e) return;
  if (data && count > 0) e->user_data.assign(data, data + count);
  // Taken only after the copy, because filling the vector allocates its storage anew.
  e->user = e->user_data.data();
}

void Sva_Add_Masked_Image(int area, int x, int y, const Px_Mask* mask, int colour) {
  const int w = mask ? mask->width : 0, h = mask ? mask->height : 0;
  // The far corner is the last pixel of the image, hence the -1: x = 10 with a width of 16 gives
  // x2 = 25, and the content then grows to at least 34. A null mask counts as size 0.
  Sva_Element* e = Append_Box(area, SVA_MASKED_IMAGE, x, y, x + w - 1, y + h - 1);
  if (!e) return;
  e->mask = mask;
  e->colour = colour;
  Grow_Exact(area, e->x2 + 9, e->y2 + 9);
}

void Sva_Add_Icon_Image(int area, int image, int x1, int y1, int x2, int y2, int colour) {
  Sva_Element* e = Append_Box(area, SVA_ICON_IMAGE, x1, y1, x2, y2);
  if (!e) return;
  e->image_clear = image;
  e->colour = colour;
  Grow_Corners(area, x1, y1, x2, y2);
}

namespace {
// Common part of check box and radio button. The state stays in the caller's variable, of which
// the element holds only the address.
Sva_Element* Add_Mark(int area, int type, int x, int y, const char* label, int font, int colour,
                      int* variable, int* enable) {
  Sva_Element* e = Append(area, type);
  if (!e) return nullptr;
  Set_Bold_Font(e, font);
  e->text = label ? label : "";
  e->colour = colour;
  e->x1 = x;
  e->y1 = y;
  e->value = variable;
  e->enable = enable;
  Sva_Grow_Content(area, x + Sva_Element_Text_Width(e->text.c_str(), e->font), y);
  return e;
}
}  // namespace

void Sva_Add_Check_Box(int area, int x, int y, const char* label, int font, int colour, int* state,
                       int* enable) {
  Add_Mark(area, SVA_CHECK_BOX, x, y, label, font, colour, state, enable);
}

void Sva_Add_Radio_Button(int area, int x, int y, const char* label, int font, int colour,
                          int own_value, int* variable, int* enable) {
  // The own value is set here because the common part does not know it; a null result means that
  // nothing was added.
  if (Sva_Element* e = Add_Mark(area, SVA_RADIO_BUTTON, x, y, label, font, colour, variable, enable))
    e->own_value = own_value;
}

void Sva_Set_Check_Images(int area, int image_set, int image_clear) {
  if (Sva_Element* e = Last(area, {SVA_CHECK_BOX, SVA_RADIO_BUTTON})) {
    e->image_set = image_set;
    e->image_clear = image_clear;
  }
}

void Sva_Add_Value_Text(int area, int x, int y, const char* text, int font, int colour, int align,
                        int highlight, int own_value, int* target) {
  Sva_Element* e = Append(area, SVA_VALUE_TEXT);
  if (!e) return;
  // Keeps only bold as a style; shadow bits are dropped, unlike in Sva_Add_Text.
  Set_Bold_Font(e, font);
  e->text = text ? text : "";
  e->colour = colour;
  const int w = Sva_Element_Text_Width(e->text.c_str(), e->font);
  e->x1 = align == 1 ? x - w : x;
  e->y1 = y;
  e->aux_colour = highlight;
  e->own_value = own_value;
  e->target = target;
  Sva_Grow_Content(area, e->x1 + w, y);
}

void Sva_Add_Number_Field(int area, int x, int y, double* value, const char* format, int font,
                          int colour, int* enable) {
  Sva_Element* e = Append(area, SVA_NUMBER_FIELD);
  if (!e) return;
  e->style = (font & SVA_FONT_BOLD) ? SVA_BOLD : SVA_PLAIN;
  // Clears one more bit than the other adders do, so that it reaches neither the measurement nor
  // the stored font code.
  e->font = font & ~SVA_FONT_EFFECTS & ~0x1000;
  e->text = format ? format : "%f";
  // The length follows from the format applied to zero, not from the present value, so it stays
  // the same whatever the variable holds.
  e->length = static_cast<int>(Format_Zero(e->text.c_str()).size());
  e->number = value;
  e->colour = colour;
  e->enable = enable;
  e->x1 = x;
  e->y1 = y;
  char shown[256];
  // The content grows by the text of the value at this moment, with 0 standing in for a null
  // pointer; a longer value later does not enlarge it.
  std::snprintf(shown, sizeof shown, e->text.c_str(), value ? *value : 0.0);
  Sva_Grow_Content(area, x + Sva_Element_Text_Width(shown, e->font), y);
}

void Sva_Add_Text_Field(int area, int x, int y, char* buffer, int font, int colour, int* enable) {
  Sva_Element* e = Append(area, SVA_TEXT_FIELD);
  if (!e) return;
  Set_Bold_Font(e, font);
  e->buffer = buffer;
  // The length of the string at this moment becomes the length of the field, so the buffer must be
  // filled before the call.
  e->length = buffer ? static_cast<int>(std::strlen(buffer)) : 0;
  e->visible_length = e->length;
  e->colour = colour;
  e->enable = enable;
  e->x1 = x;
  e->y1 = y;
  Sva_Grow_Content(area, x, y);
}

void Sva_Set_Text_Field_Length(int area, int n) {
  // Can only shorten the visible part: with a length of 20, n = 12 gives 12 and n = 30 gives 20.
  if (Sva_Element* e = Last(area, {SVA_TEXT_FIELD})) e->visible_length = std::min(n, e->length);
}

void Sva_Set_Disabled_Text(int area, const char* text) {
  if (Sva_Element* e = Last(area, {SVA_NUMBER_FIELD, SVA_TEXT_FIELD})) {
    // Null takes the text back, while an empty string still counts as a text.
    e->has_second_text = text != nullptr;
    e->second_text = text ? text : "";
  }
}

void Sva_Add_Choice_List(int area, int x, int y, const Sva_Choice* choices, int font,
                         int width_chars, int count, int* selected, int* enable) {
  Sva_Element* e = Append(area, SVA_CHOICE_LIST);
  if (!e) return;
  Set_Bold_Font(e, font);
  e->width_chars = width_chars;
  e->width_pixels = width_chars * (RFONT_SPACE + RFONT_WIDTH);
  e->count = std::max(count, 0);
  // The entries are copied: the caller may free its list at once.
  e->choice_texts.reserve(static_cast<std::size_t>(e->count));
  // A null list or a null entry becomes an empty text, so count alone decides the number of
  // entries.
  for (int i = 0; i < e->count; ++i)
    e->choice_texts.emplace_back(choices && choices[i].text ? choices[i].text : "");
  // A second loop, because the entries point into the copied strings: were a string moved by later
  // growth of its vector, such a pointer would dangle. For the same reason choice_texts must not
  // be changed afterwards.
  for (int i = 0; i < e->count; ++i)
    e->choices.push_back({choices ? choices[i].colour : 0,
                          e->choice_texts[static_cast<std::size_t>(i)].c_str()});
  e->value = selected;
  // An index out of range is corrected in the caller's variable at once: with 5 entries a 7
  // becomes 0. With no entries the result is 0 as well, so 0 does not prove that an entry exists.
  if (selected && (*selected < 0 || *selected >= e->count)) *selected = 0;
  e->enable = enable;
  e->x1 = x;
  e->y1 = y;
  Sva_Grow_Content(area, x, y);
}

void Sva_Add_List(int area, int x, int y, const char* bitmap, int width, int height, int count,
                  int caller_value, int* selected, int* enable) {
  Sva_Element* e = Append(area, SVA_PICTURE_LIST);
  if (!e) return;
  e->text = bitmap ? bitmap : "";
  e->width_pixels = width;
  e->height_pixels = height;
  e->count = std::max(count, 0);
  e->caller_value = caller_value;
  e->value = selected;
  if (selected && (*selected < 0 || *selected >= e->count)) *selected = 0;
  e->enable = enable;
  e->x1 = x;
  e->y1 = y;
  // Cannot be null here, since Append has just succeeded with the same number.
  Sva_Area* a = Sva_Get_Area(area);
  // Leaves 31 pixels beyond the given width and 16 beyond the height: x = 10 and width = 100 give
  // a content width of at least 141.
  a->content_width = std::max(a->content_width, x + width + 31);
  a->content_height = std::max(a->content_height, y + height + 16);
}

void Sva_Add_Rectangle(int area, int x1, int y1, int x2, int y2, int colour) {
  Sva_Element* e = Append_Box(area, SVA_RECTANGLE, x1, y1, x2, y2);
  if (!e) return;
  e->colour = colour;
  // No margin is added, so a rectangle that ends at the content's edge does not enlarge the
  // content.
  Grow_Exact(area, x1, y1);
  Grow_Exact(area, x2, y2);
}

void Sva_Add_Click_Region(int area, int x1, int y1, int x2, int y2, int own_value, int* target) {
  Sva_Element* e = Append_Box(area, SVA_CLICK_REGION, x1, y1, x2, y2);
  if (!e) return;
  e->own_value = own_value;
  e->target = target;
  Sva_Area* a = Sva_Get_Area(area);
  a->content_width = std::max(a->content_width, x2 + 10);
  a->content_height = std::max(a->content_height, y1 + 10);
}

void Sva_Set_Click_Cursor(int area, int cursor) {
  if (Sva_Element* e = Last(area, {SVA_CLICK_REGION})) e->cursor = cursor;
}

void Sva_Set_Click_Hover_Text(int area, const char* text, int font, int colour, int mode) {
  if (Sva_Element* e = Last(area, {SVA_CLICK_REGION})) {
    e->has_second_text = text != nullptr;
    e->second_text = text ? text : "";
    e->hover_font = font;
    e->hover_colour = colour;
    // Packs two choices into one number: 16 for mode 1 and 1 for bold, so mode 1 with a bold font
    // gives 17. The font code itself is kept above with its style bits.
    e->hover_mode = (mode == 1 ? 16 : 0) + ((font & SVA_FONT_BOLD) ? 1 : 0);
  }
}

void Sva_Add_Image_Button(int area, int x, int y, int width, int height, const char* bitmap,
                          int first_row, int transparent_colour, int cursor,
                          const char* hover_text, int value, int* target, int* enable) {
  // The far corner is x + width, without the -1 used for masked images.
  Sva_Element* e = Append_Box(area, SVA_IMAGE_BUTTON, x, y, x + width, y + height);
  if (!e) return;
  e->text = bitmap ? bitmap : "";
  e->first_row = first_row;
  e->aux_colour = transparent_colour;
  // For this type the colour field carries the cursor, and aux_colour the transparent colour; code
  // that treats colours for all types alike must leave it out.
  e->colour = cursor;
  e->has_second_text = hover_text != nullptr;
  e->second_text = hover_text ? hover_text : "";
  e->own_value = value;
  e->target = target;
  e->enable = enable;
  Grow_Exact(area, e->x2, e->y2);
}

void Sva_Add_Marker(int area, int id) {
  if (Sva_Element* e = Append(area, SVA_MARKER)) e->marker = id;
}

// Cuts the list at the first marker with this id and frees the marker too, so it must be added
// again before the next cut. Without a match the list is unchanged. The content size is not
// reduced, even if the removed elements had set it.
void Sva_Truncate_At_Marker(int area, int id) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  Sva_Element* before = nullptr;
  for (Sva_Element* e = a->first_element; e; before = e, e = e->next) {
    if (e->type != SVA_MARKER || e->marker != id) continue;
    if (before)
      before->next = nullptr;
    else
      a->first_element = nullptr;
    // If the marker was the first element this becomes null together with first_element, the state
    // in which Append starts a new list.
    a->last_element = before;
    Sva_Free_Elements(e);
    return;
  }
}

void Sva_Add_Text_Box(int area, int x1, int y1, int x2, int y2, char* buffer, int capacity,
                      int text_colour, int fill_colour, int frame_flag, int* enable) {
  Sva_Element* e = Append_Box(area, SVA_TEXT_BOX, x1, y1, x2, y2);
  if (!e) return;
  e->buffer = buffer;
  e->colour = text_colour;
  e->aux_colour = fill_colour;
  e->frame_flag = frame_flag;
  e->enable = enable;
  // The state belongs to the element and is released with it in Sva_Free_Elements.
  e->box = new Sva_Text_Box_State;
  e->box->line_starts.assign(static_cast<std::size_t>(e->box->line_capacity), 0);
  e->box->capacity = capacity;
  e->box->text = buffer;
  // The buffer is edited in place of a copy, so capacity must match its real size and the string
  // must be terminated when added.
  e->box->length = buffer ? static_cast<int>(std::strlen(buffer)) : 0;
  e->box->fill_colour = fill_colour;
  e->box->text_colour = text_colour;
  // The link back stays valid because elements are allocated singly and do not move when the list
  // grows.
  e->box->element = e;
  Sva_Area* a = Sva_Get_Area(area);
  a->content_width = std::max(a->content_width, x2 + 4);
  a->content_height = std::max(a->content_height, y2 + 4);
}

void Sva_Set_Text_Box_Font(int area, int font) {
  if (Sva_Element* e = Last(area, {SVA_TEXT_BOX})) e->box->font = font;
}

void Sva_Set_Change_Callback(int area, Sva_Change_Func callback) {
  // Text fields and text boxes are not among the accepted types, so a call directly after one of
  // them sets nothing.
  if (Sva_Element* e = Last(area, {SVA_CHECK_BOX, SVA_RADIO_BUTTON, SVA_NUMBER_FIELD,
                                   SVA_CHOICE_LIST, SVA_PICTURE_LIST}))
    e->change = callback;
}
