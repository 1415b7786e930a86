// The parameter-set editor on the dialog runner: five tabs whose content
// callbacks fill the pages from the working copy on every pass, so that a
// changed mode or an opened section shows at once.
#include "dialog/nad_set_editor.h"

#include <cstdio>

#include "dialog/dialog_runner.h"
#include "dialog/nad_ec0_sheet.h"
#include "dialog/nad_ec2_sheet.h"
#include "dialog/nad_ec3_sheet.h"
#include "dialog/nad_ec5_sheet.h"
#include "dialog/nad_ec6_page.h"

namespace {

// The parts the pages edit.
struct Working_Copy {
  Nad_EC0_Params ec0;
  Nad_EC2_Params ec2;
  Nad_EC3_Params ec3;
  Nad_EC5_Params ec5;
  Nad_EC6_Params ec6;
};
Working_Copy work;
int work_editable = 0;

void EC0_Page(int area, int) {
  Nad_EC0_Fill_Sheet(area, &work.ec0, work_editable);
}
void EC2_Page(int area, int) {
  Nad_EC2_Fill_Sheet(area, &work.ec2, work_editable);
}
void EC3_Page(int area, int) {
  Nad_EC3_Fill_Pages(area, &work.ec3, work_editable);
}
void EC5_Page(int area, int) {
  Nad_EC5_Fill_Sheet(area, &work.ec5, work_editable);
}
void EC6_Page(int area, int) {
  Nad_EC6_Fill_Page(area, &work.ec6, work_editable);
}

}  // namespace

int Nad_Edit_Set_Parts(Nad_Param_Set* set, int editable) {
  if (!set) return 0;
  work = Working_Copy{set->ec0, set->ec2, set->ec3, set->ec5, set->ec6};
  work_editable = editable ? 1 : 0;

  Iva_Dialog_Record record;
  Iva_Init_Dialog_Record(&record);
  std::snprintf(record.title, sizeof record.title, "%s", set->name);
  record.maximum_width = 420;
  record.maximum_height = 600;
  constexpr int kTabs = 5;
  Iva_Tab_Record tabs[kTabs];
  Iva_Init_Tab_Records(kTabs, tabs);
  const char* const titles[kTabs] = {"EC 0", "EC 2", "EC 3", "EC 5", "EC 6"};
  void (*const pages[kTabs])(int, int) = {EC0_Page, EC2_Page, EC3_Page, EC5_Page, EC6_Page};
  for (int i = 0; i < kTabs; ++i) {
    std::snprintf(tabs[i].title, sizeof tabs[i].title, "%s", titles[i]);
    tabs[i].vertical_slider = 1;
    tabs[i].content_callback = pages[i];
  }
  const int confirmed = Iva_Run_Dialog(&record, kTabs, tabs);
  Nad_Set_EC5_Edited_Part(nullptr);  // the working copy is no longer edited
  if (!confirmed) return 0;
  if (!editable) return 1;
  set->ec0 = work.ec0;
  set->ec2 = work.ec2;
  set->ec3 = work.ec3;
  set->ec5 = work.ec5;
  set->ec6 = work.ec6;
  return 1;
}
