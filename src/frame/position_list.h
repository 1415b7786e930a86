// The output list of the component: opened for a new report of either norm,
// headed by its contents line with the position number and name.
#pragma once

#include <cstdio>

// Opens identifier + the per-process "_%02d.OLI" for writing (truncating),
// writes "#NEWPAGE" unless no_new_page is nonzero, the flags 896 and layout
// 4115, and the contents line " POS. number: name". Null (nothing written)
// when the file cannot be opened; null texts count as empty.
FILE* Open_Position_Output_List(const char* number, const char* name, int no_new_page);
