// The table editor: a view area as an editable list of fixed-size rows.
// Each row record is owned by the editor and drawn by the caller's row
// callback (which adds the row's fields, pointing at the row record, so
// edits land in the row). Optional per-row controls delete and duplicate a
// row, an add-row line appends the template row, row numbers are written
// beside the rows, and column handles above the rows open a menu to sort
// the rows by that column or fill it with a series of values.
//
// Up to 55 tables at a time, addressed by slot number 0 to 54.
#pragma once

inline constexpr int TBE_SLOT_COUNT = 55;

// Row-control kinds of Tbe_Set_Row_Control.
enum { TBE_DELETE_BUTTON = 1, TBE_DUPLICATE_BUTTON = 2, TBE_ADD_ROW = 3, TBE_ROW_NUMBERS = 4 };
// Column-handle flags.
inline constexpr int TBE_HANDLE_SORT = 1;
inline constexpr int TBE_HANDLE_FILL = 2;
// Built-in images of the controls (Draw_TreeViewImage).
enum {
  TBE_IMAGE_DELETE = 201,
  TBE_IMAGE_DUPLICATE = 202,
  TBE_IMAGE_DUPLICATE_GREY = 203,
  TBE_IMAGE_ADD = 204,
  TBE_IMAGE_HANDLE = 205
};

// Draws one row: mode 1 = draw; the callback adds the row's elements to the
// area at (left x, row y).
typedef void (*Tbe_Row_Func)(int mode, int area, int left_x, int row_y, void* row);

struct Tbe_Row_Node {
  void* data = nullptr;  // row-size bytes, owned by the node
  Tbe_Row_Node* previous = nullptr;
  Tbe_Row_Node* next = nullptr;
};

struct Tbe_Column_Handle {
  char format[36] = "%14.8f";
  int x = 0, y = 0;  // content coordinates
  int caller_value = 0;  // stored, not used
  int offset = 0;        // bytes of the column's double inside the row record
  int flags = 0;         // TBE_HANDLE_SORT, TBE_HANDLE_FILL
  Tbe_Column_Handle* next = nullptr;
};

// The click targets hold numbers, not pointers (a click region stores an
// int): the row number (from 1) of a clicked delete or duplicate button,
// the number (from 1) of a clicked column handle, 1 for the add-row line;
// 0 when nothing was clicked.
struct Tbe_Table {
  int in_use = 0;
  int area = -1;
  int row_count = 0;
  int row_size = 0;
  int top_y = 0;
  int left_x = 0;
  int right_x = 0;
  int row_height = 0;
  int add_target = 0;
  int max_rows = 0;  // 0 = unlimited
  int delete_on = 0, delete_dx = 0, delete_dy = 0;
  int duplicate_on = 0, duplicate_dx = 0, duplicate_dy = 0;
  int add_on = 0, add_dx = 0, add_dy = 0;
  int numbers_on = 0, numbers_dx = 0, numbers_dy = 0;
  int delete_target = 0;
  int duplicate_target = 0;
  Tbe_Row_Func row_callback = nullptr;
  Tbe_Column_Handle* first_handle = nullptr;
  Tbe_Column_Handle* last_handle = nullptr;
  int handle_target = 0;
  Tbe_Row_Node* template_row = nullptr;
  Tbe_Row_Node* first_row = nullptr;
  Tbe_Row_Node* last_row = nullptr;
  Tbe_Row_Node* cursor = nullptr;
  int reveal_row = 0;  // a row just added (from 1), brought into view when drawn; 0 none
};

int Tbe_Create_Table(int area, int top_y, int left_x, int right_x, int row_height, int row_size,
                     Tbe_Row_Func row_callback);
void Tbe_Set_Row_Control(int slot, int kind, int dx, int dy);
void Tbe_Set_Max_Rows(int slot, int n);
void Tbe_Set_Template_Row(int slot, const void* row);
void Tbe_Append_Row(int slot, const void* row);
void Tbe_Add_Column_Handle(int slot, int x, int y, int caller_value, int flags,
                           const char* format, int column_offset);
void Tbe_Move_Table(int slot, int top_y, int left_x);
// A row added by a click since the last drawing is scrolled into view, and
// with the last row the add-row line below it.
void Tbe_Draw_Rows(int slot);
// 0: the click was not in the table; 1: handled; 2: rows were added or removed.
int Tbe_Handle_Event(int slot);
void* Tbe_First_Row(int slot);
void* Tbe_Next_Row(int slot);
int Tbe_Get_Row_Count(int slot);
int Tbe_Get_Row_Number(int slot, const void* row);
void Tbe_Clear_Rows(int slot);
void Tbe_Delete_Table(int slot);
void Tbe_Delete_Area_Tables(int area);

// The table record of a slot in use, null otherwise.
const Tbe_Table* Tbe_Get_Table(int slot);
// Sorts the rows by the double at the handle's column offset (exchange
// sort; the row records move, the nodes stay).
void Tbe_Sort_Rows(int slot, int handle_number, int descending);
// Fills the handle's column: mode 1 every row, mode 2 the rows first..last
// (from 1); row k of the filled ones gets start + k x increment.
void Tbe_Fill_Column(int slot, int handle_number, int mode, int first, int last, double start,
                     double increment);
// The sheet "Tabellenspalte belegen" for a column; 1 when it filled.
int Tbe_Fill_Column_Sheet(int slot, int handle_number);
