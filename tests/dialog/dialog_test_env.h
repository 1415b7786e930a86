// Fixture of the dialog tests: a clean headless screen, sheet list, script
// queue and toolkit state, and helpers that find elements and draw calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/messages.h"
#include "dialog/dialog_runner.h"
#include "dialog/field_widgets.h"
#include "dialog/table_editor.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "platform/gui_setup.h"
#include "platform/host.h"
#include "platform/input_events.h"
#include "platform/message_box.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"
#include "platform/sheet_controls.h"

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Sva_Delete_All_Areas();
    for (int i = 0; i < TBE_SLOT_COUNT; ++i) Tbe_Delete_Table(i);
    while (Iva_Get_Hover_Area_Count() > 0) Iva_Pop_Hover_Area();
    EXPECT_EQ(Iva_Get_Dialog_Level(), 0);
    Plat_Script_Clear();
  }
  static void Reset() {
    Sva_Delete_All_Areas();
    for (int i = 0; i < TBE_SLOT_COUNT; ++i) Tbe_Delete_Table(i);
    while (Iva_Get_Hover_Area_Count() > 0) Iva_Pop_Hover_Area();
    Plat_Script_Clear();
    Plat_Clear_Sheets();
    Plat_Clear_Sheet_Controls();
    Plat_Reset_Screen();
    Plat_Reset_Host();
    Plat_Set_Message_Echo(0);
    Plat_Clear_Message_Boxes();
    Msg_Switch_On();
    Msg_Set_Mode(0);
    M_LEFT = M_RIGHT = 0;
    M_XPOS = M_YPOS = 0;
    Iva_Enable_Hover(1);
    Sva_Read_Short_Key_Settings();
  }
  // A sheet with one view area over (100, 100)-(500, 400), selected for the widgets.
  int Open_Area(int horizontal_slider = 0, int vertical_slider = 0) {
    Define_Prop_Sheet(50, 50, 600, 500, 1, 0, "Test", 100, 1);
    const int area = Sva_Create_Area(100, 100, 500, 400, horizontal_slider, vertical_slider);
    Iva_Select_Area(area);
    return area;
  }
  void Close_Sheet() { Undefine_Prop_Sheet(); }
  // The elements of an area in order.
  static std::vector<const Sva_Element*> Elements(int area) {
    std::vector<const Sva_Element*> out;
    if (const Sva_Area* a = Sva_Get_Area(area))
      for (const Sva_Element* e = a->first_element; e; e = e->next) out.push_back(e);
    return out;
  }
  static const Sva_Element* Last_Element(int area) {
    const Sva_Area* a = Sva_Get_Area(area);
    return a ? a->last_element : nullptr;
  }
  // Texts drawn so far (pxText), in order.
  static std::vector<std::string> Drawn_Texts() {
    std::vector<std::string> out;
    for (const Plat_Draw_Op& op : Plat_Draw_Log())
      if (op.op == "Text") out.push_back(op.text);
    return out;
  }
  // Presses the left button at the screen point of a content point of an area.
  static void Press(int area, int x, int y) {
    int ox = 0, oy = 0, sx = 0, sy = 0;
    Sva_Get_Area_Origin(area, &ox, &oy);
    Sva_Inquire_Scroll(area, &sx, &sy);
    M_LEFT = 1;
    M_XPOS = ox + x - sx;
    M_YPOS = oy + y - sy;
  }
};
