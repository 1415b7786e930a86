// The table editor: row controls, linking, sorting and filling columns, and
// edits through scripted user actions in a running sheet.
#include <cstddef>
#include <vector>

#include "dialog/number_fields.h"
#include "dialog_test_env.h"

namespace {

// Checks the table editor at two levels. The first tests call the table functions directly on a
// slot and look at the linked rows or the drawn elements. The later ones run a whole dialog on
// pushed script events: the setup callback fills the table, the events change it, and the check
// callback copies the rows out for the assertions. Rows start with the second value at ten times
// the first, which shows whether a record moved as a whole.
struct Row {
  double a;
  double b;
};

// The fields receive the address of this flag, so it sits at namespace scope and outlives each
// draw call.
int on = 1;

// Draws for mode 1 and ignores other modes. The fields are bound to the row's own record, so an
// edit lands in the table's data. Starting at left + 60 keeps them clear of the row buttons that
// the tests place at offsets 5 and 25.
void Draw_Row(int mode, int area, int left, int y, void* data) {
  if (mode != 1) return;
  Row* row = static_cast<Row*>(data);
  Sva_Add_Number_Field(area, left + 60, y + 15, &row->a, "%6.2f", 0, BLACK_CI, &on);
  Sva_Add_Number_Field(area, left + 160, y + 15, &row->b, "%6.2f", 0, BLACK_CI, &on);
}

// Returns copies, which stay valid after the table changes. Tbe_Next_Row is given just the slot,
// so the walk's position is kept outside this function: finish one walk before starting another on
// the same slot.
std::vector<Row> Rows(int slot) {
  std::vector<Row> out;
  for (void* r = Tbe_First_Row(slot); r; r = Tbe_Next_Row(slot)) out.push_back(*static_cast<Row*>(r));
  return out;
}

// The list is linked both ways and counted right.
void Expect_Linked(int slot) {
  const Tbe_Table* t = Tbe_Get_Table(slot);
  int forward = 0;
  // Starts as null, so the first node must have no predecessor, and an empty list passes only with
  // a null last_row and a count of 0.
  const Tbe_Row_Node* last = nullptr;
  for (const Tbe_Row_Node* n = t->first_row; n; n = n->next, ++forward) {
    EXPECT_EQ(n->previous, last);
    last = n;
  }
  EXPECT_EQ(last, t->last_row);
  EXPECT_EQ(forward, t->row_count);
}

class TableEditor : public DialogTest {
 protected:
  // Puts the table's top at 40 and its left edge at 10, with rows 20 pixels high; the click
  // positions computed in the deletion test depend on these numbers.
  int Table_With(int area, std::vector<double> a) {
    const int slot = Tbe_Create_Table(area, 40, 10, 350, 20, sizeof(Row), Draw_Row);
    for (double v : a) {
      Row r{v, 10 * v};
      // The record is a local that ends with each pass, so the tests rely on the append copying
      // its bytes.
      Tbe_Append_Row(slot, &r);
    }
    return slot;
  }
};

TEST_F(TableEditor, AtTheMaximumNeitherDuplicateNorAddRowIsOffered) {
  const int area = Open_Area();
  const int slot = Table_With(area, {1, 2, 3});
  Tbe_Set_Row_Control(slot, TBE_DUPLICATE_BUTTON, 25, 2);
  Tbe_Set_Row_Control(slot, TBE_ADD_ROW, 5, 2);
  // The limit equals the three rows present, so one more row by either control would exceed it.
  Tbe_Set_Max_Rows(slot, 3);
  Tbe_Draw_Rows(slot);
  int regions = 0, grey = 0;
  for (const Sva_Element* e : Elements(area)) {
    if (e->type == SVA_CLICK_REGION) ++regions;
    if (e->type == SVA_ICON_IMAGE && e->image_clear == TBE_IMAGE_DUPLICATE_GREY) ++grey;
  }
  EXPECT_EQ(regions, 0);
  // Each of the three rows still shows its duplicate button, but as a grey image with no click
  // region behind it.
  EXPECT_EQ(grey, 3);
  // A maximum of 0 means no limit, so both controls come back.
  Tbe_Set_Max_Rows(slot, 0);
  // Without clearing, the elements of the first drawing would be counted again.
  Sva_Clear_Area(area);
  Tbe_Draw_Rows(slot);
  regions = 0;
  for (const Sva_Element* e : Elements(area)) regions += e->type == SVA_CLICK_REGION;
  // One duplicate region for each of the three rows, plus one for adding a row.
  EXPECT_EQ(regions, 3 + 1);
  Close_Sheet();
}

TEST_F(TableEditor, DeletingFirstMiddleAndLastRowsKeepsTheListLinked) {
  const int area = Open_Area();
  const int slot = Table_With(area, {1, 2, 3, 4, 5});
  Tbe_Set_Row_Control(slot, TBE_DELETE_BUTTON, 5, 2);
  // The numbers are positions at the time of the click: 1 2 3 4 5 becomes 2 3 4 5, then 2 4 5,
  // then 2 4.
  for (int row : {1, 2, 3}) {  // first of five, middle of four, last of three
    // Rows move up after a deletion, so the area is rebuilt before each click to match regions and
    // rows again.
    Sva_Clear_Area(area);
    Tbe_Draw_Rows(slot);
    Sva_Update_Area(area);
    // Table origin plus button offset plus a few pixels into the button. Row 2 gives x = 10 + 5 +
    // 7 = 22 and y = 40 + 20 + 2 + 8 = 70.
    Press(area, 10 + 5 + 7, 40 + (row - 1) * 20 + 2 + 8);
    EXPECT_EQ(Tbe_Handle_Event(slot), 2);
    Expect_Linked(slot);
  }
  std::vector<double> left;
  for (const Row& r : Rows(slot)) left.push_back(r.a);
  EXPECT_EQ(left, (std::vector<double>{2, 4}));
  Close_Sheet();
}

TEST_F(TableEditor, SortingMovesTheRecordsNotTheNodes) {
  const int area = Open_Area();
  const int slot = Table_With(area, {3, 1, 2});
  // The offset tells the sort which double in the record to compare; this first handle is column 1
  // in the calls below.
  Tbe_Add_Column_Handle(slot, 70, 20, 0, TBE_HANDLE_SORT, nullptr, offsetof(Row, a));
  std::vector<const Tbe_Row_Node*> nodes;
  for (const Tbe_Row_Node* n = Tbe_Get_Table(slot)->first_row; n; n = n->next) nodes.push_back(n);
  Tbe_Sort_Rows(slot, 1, 0);
  std::vector<double> a;
  for (const Row& r : Rows(slot)) a.push_back(r.a);
  EXPECT_EQ(a, (std::vector<double>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(Rows(slot)[0].b, 10.0);  // whole records moved
  std::vector<const Tbe_Row_Node*> after;
  for (const Tbe_Row_Node* n = Tbe_Get_Table(slot)->first_row; n; n = n->next) after.push_back(n);
  // The same nodes in the same order, though the values changed places: a node pointer held across
  // a sort therefore leads to another row's data.
  EXPECT_EQ(after, nodes);
  // The last argument 1 sorts descending, so 3 comes first.
  Tbe_Sort_Rows(slot, 1, 1);
  EXPECT_DOUBLE_EQ(Rows(slot)[0].a, 3.0);
  Close_Sheet();
}

TEST_F(TableEditor, FillColumnRowsOfASection) {
  const int area = Open_Area();
  const int slot = Table_With(area, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Tbe_Add_Column_Handle(slot, 70, 20, 0, TBE_HANDLE_FILL, "%6.2f", offsetof(Row, a));
  // Mode 2 fills a section, with rows counted from 1 and both ends included: rows 3, 4 and 5 get
  // 2, 2.5 and 3.
  Tbe_Fill_Column(slot, 1, 2, 3, 5, 2.0, 0.5);
  std::vector<double> a;
  for (const Row& r : Rows(slot)) a.push_back(r.a);
  EXPECT_EQ(a, (std::vector<double>{0, 0, 2, 2.5, 3, 0, 0, 0, 0, 0}));
  Tbe_Fill_Column(slot, 1, 2, 12, 15, 1.0, 1.0);  // past the end: nothing
  // Mode 1 disregards the row numbers, here 0 and 0. Row 10 gets 1 + 9 * 1 = 10.
  Tbe_Fill_Column(slot, 1, 1, 0, 0, 1.0, 1.0);    // the whole column
  EXPECT_DOUBLE_EQ(Rows(slot)[9].a, 10.0);
  Close_Sheet();
}

TEST_F(TableEditor, AllSlotsInUse) {
  for (int i = 0; i < TBE_SLOT_COUNT; ++i) ASSERT_EQ(Tbe_Create_Table(0, 0, 0, 10, 20, 8, nullptr), i);
  // With the slots used up, creation reports -1 instead of a slot number.
  EXPECT_EQ(Tbe_Create_Table(0, 0, 0, 10, 20, 8, nullptr), -1);
  Tbe_Delete_Table(17);
  EXPECT_EQ(Tbe_Get_Row_Count(17), 0);
  // The freed slot is the only one open, so it is handed out again.
  EXPECT_EQ(Tbe_Create_Table(0, 0, 0, 10, 20, 8, nullptr), 17);
}

// A sheet with one tab holding the table; the check callback keeps the rows.
std::vector<Row> kept;
// Must be set before Run, because the setup callback reads it while the dialog runs. SetUp empties
// kept but not this vector, so a test that leaves it alone would inherit the values of an earlier
// one.
std::vector<double> initial;

// Builds the one-tab dialog anew for each test. The callbacks capture nothing and so exchange data
// with the tests through the two vectors above.
class TableSheet : public TableEditor {
 protected:
  void SetUp() override {
    TableEditor::SetUp();
    kept.clear();
    Iva_Init_Dialog_Record(&record);
    record.maximum_width = 500;
    record.maximum_height = 400;
    Iva_Init_Tab_Records(1, &tab);
    tab.row_size = sizeof(Row);
    tab.row_callback = Draw_Row;
    tab.table_y = 40;
    tab.table_x = 10;
    tab.setup_callback = [](int slot) {
      for (double v : initial) {
        Row r{v, 10 * v};
        Tbe_Append_Row(slot, &r);
      }
      // The 99 marks rows made from the template, since 10 * 0 would give 0.
      const Row blank{0, 99};
      Tbe_Set_Template_Row(slot, &blank);
      Tbe_Set_Row_Control(slot, TBE_DELETE_BUTTON, 5, 2);
      Tbe_Set_Row_Control(slot, TBE_DUPLICATE_BUTTON, 25, 2);
      Tbe_Set_Row_Control(slot, TBE_ADD_ROW, 5, 2);
      Tbe_Set_Row_Control(slot, TBE_ROW_NUMBERS, -2, 15);
      Tbe_Add_Column_Handle(slot, 90, 28, 0, TBE_HANDLE_SORT | TBE_HANDLE_FILL, "%6.2f",
                            offsetof(Row, a));
    };
    tab.content_callback = [](int, int) {};
    tab.check_callback = [](int slot) {
      // Copied here, during the run, so that the assertions need no table afterwards.
      kept = Rows(slot);
      return 0;
    };
  }
  // Queues the whole script first, because Iva_Run_Dialog takes the events while it runs and
  // returns only at the end.
  int Run(std::vector<std::pair<const char*, const char*>> events) {
    for (auto& e : events) Plat_Script_Push(e.first, e.second);
    return Iva_Run_Dialog(&record, 1, &tab);
  }
  Iva_Dialog_Record record;
  Iva_Tab_Record tab;
};

// Row numbers in the events refer to the table as it then stands. After the edits, deleting row 1
// leaves 7.5 and 3; duplicating row 1 gives 7.5, 7.5, 3; the added row comes last from the
// template.
TEST_F(TableSheet, CellEditsAndRowControlsThroughScriptedActions) {
  initial = {1, 2, 3};
  EXPECT_EQ(Run({{"cell", "2 1 7.5"},
                 {"cell", "3 2 -4"},
                 {"row_delete", "1"},
                 {"row_duplicate", "1"},
                 {"row_add", ""},
                 {"sheet", "200"}}),
            1);
  // A leftover event would mean that the dialog ended before the script did.
  EXPECT_EQ(Plat_Script_Pending(), 0);
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_DOUBLE_EQ(kept[0].a, 7.5);
  EXPECT_DOUBLE_EQ(kept[1].a, 7.5);
  EXPECT_DOUBLE_EQ(kept[2].a, 3.0);
  EXPECT_DOUBLE_EQ(kept[2].b, -4.0);
  EXPECT_DOUBLE_EQ(kept[3].b, 99.0);
}

TEST_F(TableSheet, ColumnMenuSortsAscending) {
  initial = {3, 1, 2};
  // The menu event names its entry by the text shown, here one inside the sorting submenu.
  Run({{"column", "1"}, {"menu", "aufsteigend"}, {"sheet", "200"}});
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_DOUBLE_EQ(kept[0].a, 1.0);
  EXPECT_DOUBLE_EQ(kept[2].a, 3.0);
  EXPECT_STREQ(Plat_Last_Menu(), "Spalte sortieren>aufsteigend|absteigend<|Spalte belegen");
}

TEST_F(TableSheet, FillSheetFillsASectionOfTheColumn) {
  initial = std::vector<double>(10, 0.0);
  // Fields 1 to 4 are first row, last row, start value and step. Sheet event 1 confirms the fill
  // sheet, and 200 then closes the table's own sheet.
  Run({{"column", "1"},
       {"menu", "Spalte belegen"},
       {"radio", "2"},
       {"float", "1 3"},
       {"float", "2 5"},
       {"float", "3 2"},
       {"float", "4 0.5"},
       {"sheet", "1"},
       {"sheet", "200"}});
  ASSERT_EQ(kept.size(), 10u);
  std::vector<double> a;
  for (const Row& r : kept) a.push_back(r.a);
  EXPECT_EQ(a, (std::vector<double>{0, 0, 2, 2.5, 3, 0, 0, 0, 0, 0}));
}

TEST_F(TableSheet, FillSheetKeepsTheFirstRowAtOrBelowTheLast) {
  initial = std::vector<double>(6, 0.0);
  Run({{"column", "1"},
       {"menu", "Spalte belegen"},
       {"radio", "2"},
       {"float", "2 4"},
       {"float", "1 6"},  // above the last row: the last row is raised to 6
       {"float", "2 2"},  // below the first row: the first row is lowered to 2
       {"float", "3 9"},
       {"sheet", "1"},
       {"sheet", "200"}});
  std::vector<double> a;
  for (const Row& r : kept) a.push_back(r.a);
  // Both ends finish at 2, so the start value 9 goes into row 2 alone.
  EXPECT_EQ(a, (std::vector<double>{0, 9, 0, 0, 0, 0}));
}

TEST_F(TableSheet, FillSheetTakesTheRowNumbersAsShown) {
  // "%5.0f" shows 2.6 as row 3 and 3.4 as row 3.
  initial = std::vector<double>(5, 0.0);
  Run({{"column", "1"},
       {"menu", "Spalte belegen"},
       {"radio", "2"},
       {"float", "2 3.4"},
       {"float", "1 2.6"},
       {"float", "3 7"},
       {"sheet", "1"},
       {"sheet", "200"}});
  std::vector<double> a;
  for (const Row& r : kept) a.push_back(r.a);
  // Both ends count as row 3. Cutting off the decimals instead would start the section at row 2
  // and put the 7 there.
  EXPECT_EQ(a, (std::vector<double>{0, 0, 7, 0, 0}));
}

TEST_F(TableSheet, CancelledFillSheetChangesNothing) {
  initial = {1, 2};
  // Button 2 leaves the fill sheet and drops the typed 9; the table's sheet is still confirmed
  // with 200, so the check callback runs.
  Run({{"column", "1"}, {"menu", "Spalte belegen"}, {"float", "3 9"}, {"sheet", "2"},
       {"sheet", "200"}});
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_DOUBLE_EQ(kept[0].a, 1.0);
}


// Rows shown in other units: a length in m shown in cm and a count edited
// through its integer copy.
struct Unit_Row {
  double length;
  int count;
};
std::vector<Unit_Row> unit_kept;

void Draw_Unit_Row(int mode, int, int left, int y, void* data) {
  if (mode != 1) return;
  Unit_Row* row = static_cast<Unit_Row*>(data);
  // The factor applies to the display only: 0.25 in the record appears as 25.00.
  Iva_Add_Number_Field_Factor(left + 60, y + 15, &row->length, 100.0, 7, 2, &on);
  Iva_Add_Integer_Field(left + 160, y + 15, &row->count, 4, &on);
}

TEST_F(DialogTest, RowsWithUnitFieldsKeepTheirUnitsThroughRowControlsAndSorting) {
  Iva_Dialog_Record record;
  Iva_Init_Dialog_Record(&record);
  record.maximum_width = 500;
  record.maximum_height = 400;
  Iva_Tab_Record tab;
  Iva_Init_Tab_Records(1, &tab);
  tab.row_size = sizeof(Unit_Row);
  tab.row_callback = Draw_Unit_Row;
  tab.table_y = 40;
  tab.setup_callback = [](int slot) {
    const Unit_Row rows[2] = {{0.25, 3}, {0.5, 1}};
    for (const Unit_Row& r : rows) Tbe_Append_Row(slot, &r);
    const Unit_Row blank{0.1, 7};
    Tbe_Set_Template_Row(slot, &blank);
    Tbe_Set_Row_Control(slot, TBE_DELETE_BUTTON, 5, 2);
    Tbe_Set_Row_Control(slot, TBE_DUPLICATE_BUTTON, 25, 2);
    Tbe_Set_Row_Control(slot, TBE_ADD_ROW, 5, 2);
    Tbe_Add_Column_Handle(slot, 90, 28, 0, TBE_HANDLE_SORT, "%7.2f", offsetof(Unit_Row, length));
  };
  tab.content_callback = [](int, int) {};
  tab.check_callback = [](int slot) {
    // The loop appends, so rows from an earlier call must go first.
    unit_kept.clear();
    for (void* r = Tbe_First_Row(slot); r; r = Tbe_Next_Row(slot))
      unit_kept.push_back(*static_cast<Unit_Row*>(r));
    return 0;
  };
  // The lengths go from 0.25, 0.5 to 0.25, 0.25, 0.5, then 0.25, 0.25, and with the template 0.25,
  // 0.25, 0.1. Sorting moves 0.1 to the front, and its count 7 must come along.
  const char* events[][2] = {{"cell", "1 2 4"},          // count of row 1 typed as 4
                             {"row_duplicate", "1"},     // 25 cm and 4 again
                             {"row_delete", "3"},        // the 50 cm row
                             {"row_add", ""},            // the template: 10 cm, 7
                             {"column", "1"},            {"menu", "aufsteigend"},
                             {"sheet", "200"}};
  for (auto& e : events) Plat_Script_Push(e[0], e[1]);
  EXPECT_EQ(Iva_Run_Dialog(&record, 1, &tab), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  ASSERT_EQ(unit_kept.size(), 3u);
  EXPECT_DOUBLE_EQ(unit_kept[0].length, 0.10);
  EXPECT_EQ(unit_kept[0].count, 7);
  for (int i = 1; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(unit_kept[static_cast<std::size_t>(i)].length, 0.25) << i;
    EXPECT_EQ(unit_kept[static_cast<std::size_t>(i)].count, 4) << i;
  }
  for (int r = 0; r < 3; ++r) EXPECT_EQ(Iva_Get_Field_Entry_Count(r, 1), 0);
}

}  // namespace
